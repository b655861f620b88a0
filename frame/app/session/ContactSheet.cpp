/*
 * Lays the shots of a session out as a grid of equal cells, paints them into one image and can
 * write that image to a file as PNG. Compose sizes the sheet, then takes each cell's rectangles
 * from Thumbnail and CaptionArea and hands them to DrawPicture and DrawCaption, so sheet size and
 * drawing rest on the same arithmetic. The column count fixed at construction is the only state of
 * an object. Caption heights are measured from the application's font, so a QGuiApplication has to
 * exist first.
 */
#include "frame/app/session/ContactSheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <filesystem>

#include "frame/app/session/WholeFile.h"
#include "frame/host/PngBytes.h"

namespace frame {
namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QFont CaptionFont(bool bold)
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(9);
    font.setBold(bold);
    return font;
}

}  // namespace

const QColor ContactSheet::kBackground(0xf2, 0xf2, 0xf2);
const QColor ContactSheet::kFailed(0xf8, 0xd0, 0xd0);

// At least one column, because Thumbnail and Compose divide by it.
ContactSheet::ContactSheet(int columns) : columns_(std::max(1, columns)) {}

int ContactSheet::CaptionHeight() const
{
    // Measured with the two fonts DrawCaption uses. Of the 6 extra pixels CaptionArea takes 4 off
    // again for the gap under the picture.
    return QFontMetrics(CaptionFont(true)).height() + QFontMetrics(CaptionFont(false)).height() + 6;
}

QRect ContactSheet::Thumbnail(size_t index) const
{
    const int column = static_cast<int>(index % columns_);
    const int row = static_cast<int>(index / columns_);
    // The step from one row to the next. With 6 columns, index 7 is column 1 of row 1: its left
    // edge is 12 + 1 * (256 + 12) = 280 and its top is 12 plus one cellHeight.
    const int cellHeight = kThumbnailHeight + CaptionHeight() + kMargin;
    return {kMargin + column * (kThumbnailWidth + kMargin), kMargin + row * cellHeight, kThumbnailWidth,
            kThumbnailHeight};
}

QRect ContactSheet::CaptionArea(size_t index) const
{
    const QRect thumbnail = Thumbnail(index);
    return {thumbnail.left(), thumbnail.bottom() + 4, kThumbnailWidth, CaptionHeight() - 4};
}

QImage ContactSheet::Compose(const std::vector<SessionShot>& shots, const FileReplace::Folder* pictures) const
{
    // Rounded up: 7 shots in 6 columns give (7 + 5) / 6 = 2 rows. No shots still give one row and
    // one column, so the image never has an empty size.
    const int rows = std::max<int>(1, static_cast<int>((shots.size() + columns_ - 1) / columns_));
    // Fewer shots than columns narrow the sheet: 2 shots make it 12 + 2 * 268 = 548 pixels wide.
    const int columns = std::min<int>(columns_, std::max<int>(1, static_cast<int>(shots.size())));
    const QRect last = CaptionArea(static_cast<size_t>(rows - 1) * columns_);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get a height before
    // the margin.
    QImage sheet(kMargin + columns * (kThumbnailWidth + kMargin), last.bottom() + 1 + kMargin,
                 QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels; the gaps between cells show this fill.
    sheet.fill(kBackground);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (size_t i = 0; i < shots.size(); ++i) {
        DrawPicture(painter, Thumbnail(i), shots[i], pictures);
        DrawCaption(painter, CaptionArea(i), shots[i]);
    }
    return sheet;
}

void ContactSheet::DrawPicture(QPainter& painter, const QRect& box, const SessionShot& shot,
                               const FileReplace::Folder* pictures) const
{
    // Stays null when the shot has no file or its file cannot be read or decoded; that alone
    // decides below between picture and full box.
    QImage picture;
    if (shot.file.empty()) {
    } else if (!pictures) {
        picture = QImage(Q(shot.file));
    } else if (std::string bytes, error;
               pictures->Read(std::filesystem::path(shot.file).filename().string(), bytes, error)) {
        picture = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                   static_cast<int>(bytes.size()), "PNG");
    }
    // The shot's own failure goes before the read error, which would only be its consequence.
    std::string problem = shot.failure;
    if (problem.empty() && picture.isNull()) problem = "cannot read " + shot.file;
    if (picture.isNull()) {
        DrawProblem(painter, box, kFailed, problem);
        return;
    }
    // Fitted into the box with its proportions kept, then centred: a 1024 x 768 picture becomes
    // 240 x 180 and starts 8 pixels in from the left.
    const QImage scaled = picture.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QRect placed(box.left() + (box.width() - scaled.width()) / 2,
                       box.top() + (box.height() - scaled.height()) / 2, scaled.width(), scaled.height());
    painter.drawImage(placed, scaled);
    painter.setPen(QColor(0xa0, 0xa0, 0xa0));
    // A one-pixel outline drawn by QPainter reaches one pixel past the rectangle's width and
    // height; the adjustment keeps it on the picture.
    painter.drawRect(placed.adjusted(0, 0, -1, -1));
    // A picture taken in spite of a fault carries the reason over its lower part.
    if (!problem.empty()) DrawProblem(painter, box.adjusted(0, box.height() * 2 / 3, 0, 0), kFailed, problem);
}

void ContactSheet::DrawProblem(QPainter& painter, const QRect& box, const QColor& colour,
                               const std::string& text) const
{
    painter.fillRect(box, colour);
    painter.setPen(colour.darker(250));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(CaptionFont(false));
    painter.drawText(box.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, Q(text));
}

void ContactSheet::DrawCaption(QPainter& painter, const QRect& box, const SessionShot& shot) const
{
    const QFont bold = CaptionFont(true);
    const QFont plain = CaptionFont(false);
    const int firstLine = QFontMetrics(bold).height();
    painter.setPen(Qt::black);
    painter.setFont(bold);
    // Cut with an ellipsis at the cell's width, so that a long caption does not run into the next
    // column.
    const QString caption = QFontMetrics(bold).elidedText(Q(shot.caption), Qt::ElideRight, box.width());
    painter.drawText(QRect(box.left(), box.top(), box.width(), firstLine), Qt::AlignLeft | Qt::AlignVCenter,
                     caption);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setFont(plain);
    const QString name = QFontMetrics(plain).elidedText(Q(shot.name), Qt::ElideRight, box.width());
    painter.drawText(QRect(box.left(), box.top() + firstLine, box.width(), box.height() - firstLine),
                     Qt::AlignLeft | Qt::AlignTop, name);
}

bool ContactSheet::Write(const std::vector<SessionShot>& shots, const std::string& pngPath,
                         const FrameTexts& texts, std::string& error, const FileReplace::Folder* into,
                         const FileReplace::Folder* pictures) const
{
    // Encoded in memory before the target is touched: a sheet that cannot be encoded leaves the
    // file at pngPath as it was.
    std::string png;
    if (PngBytes(Compose(shots, pictures), png))
        return WholeFile::Write(texts, pngPath, png, error, nullptr, into);
    error = "cannot write " + pngPath + ": the contact sheet cannot be encoded as PNG";
    return false;
}

}  // namespace frame
