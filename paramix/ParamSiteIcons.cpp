/*
 * Draws the status pictures by key and loads them into two image lists. Each picture starts as a
 * square of the mask colour, and a chain of key comparisons then paints shapes over it with a few
 * shared helpers. The list fillers pass a fixed key table to one common routine, which sets up the
 * list and draws every entry afresh.
 */
#include "paramix/ParamSiteIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <string>

#include "platform/forms/ImageList.h"

namespace paramix {
namespace {

// Must stay equal to the mask colour that Fill sets on the list, or the background of the pictures
// would no longer match it.
const QColor kMask(0xC0, 0xC0, 0xC0);

// The 15-pixel circle starts at 1.5, so its centre is (9, 9), the middle of the 18-pixel square,
// where Glyph centres its text.
void Disc(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(fill.darker(160), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
}

// Leaves its font and pen set on the painter, so shapes drawn after it must set their own pen.
void Glyph(QPainter& p, const QString& text, const QColor& color)
{
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRect(0, 0, kStatusPictureSize, kStatusPictureSize), Qt::AlignCenter, text);
}

void Triangle(QPainter& p, const QColor& fill)
{
    QPainterPath path;
    path.moveTo(9, 1.5);
    path.lineTo(16.5, 16);
    path.lineTo(1.5, 16);
    path.closeSubpath();
    p.setPen(QPen(fill.darker(170), 1));
    p.setBrush(fill);
    p.drawPath(path);
}

void Padlock(QPainter& p)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 from 0 draws the upper half of
    // the ellipse.
    p.drawArc(QRectF(5, 2, 8, 9), 0, 180 * 16);
    p.setPen(QPen(QColor(0x60, 0x50, 0x00), 1));
    p.setBrush(QColor(0xE0, 0xB0, 0x20));
    p.drawRect(QRectF(3.5, 7.5, 11, 8));
}

// Painter state carries over between the steps of a branch, so each branch sets its pen and brush
// before its first shape. A key that matches no branch paints nothing.
void Draw(QPainter& p, std::string_view key)
{
    if (key == "AnyErr") {
        Disc(p, QColor(0xD0, 0x20, 0x20));
        Glyph(p, "!", Qt::white);
    } else if (key == "CommErr") {
        Disc(p, QColor(0xD0, 0x20, 0x20));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(5, 9, 13, 9);
        p.drawLine(9, 5, 9, 13);
        p.drawLine(6, 6, 12, 12);
    } else if (key == "RangeErr") {
        Triangle(p, QColor(0xF0, 0xC0, 0x10));
        Glyph(p, "<>", Qt::black);
    } else if (key == "InputErr") {
        Triangle(p, QColor(0xF0, 0xC0, 0x10));
        Glyph(p, "?", Qt::black);
    } else if (key == "Changed") {
        p.setPen(QPen(QColor(0x10, 0x40, 0xC0), 2));
        p.drawLine(4, 14, 13, 5);
        p.setBrush(QColor(0x10, 0x40, 0xC0));
        p.drawEllipse(QPointF(4, 14), 1.5, 1.5);
    } else if (key == "Dynamic1" || key == "Dynamic2" || key == "DynamicOff") {
        const bool first = key == "Dynamic1";
        const QColor on(0x20, 0xA0, 0x20), off(0x90, 0x90, 0x90);
        p.setPen(Qt::NoPen);
        // Dynamic1 lights the left dot and Dynamic2 the right one, so showing them in turn looks
        // like blinking; DynamicOff leaves both grey.
        p.setBrush(key == "DynamicOff" ? off : (first ? on : off));
        p.drawEllipse(QRectF(2, 5, 7, 7));
        p.setBrush(key == "DynamicOff" ? off : (first ? off : on));
        p.drawEllipse(QRectF(9, 5, 7, 7));
    } else if (key == "Needed") {
        Disc(p, QColor(0xF0, 0x80, 0x10));
        Glyph(p, "*", Qt::white);
    } else if (key == "Info") {
        Disc(p, QColor(0x20, 0x60, 0xD0));
        Glyph(p, "i", Qt::white);
    } else if (key == "Initial") {
        // A blank sheet with a turned corner: no value stored yet. No digit, which would read as a value.
        QPainterPath sheet;
        sheet.moveTo(3.5, 1.5);
        sheet.lineTo(10.5, 1.5);
        sheet.lineTo(14.5, 5.5);
        sheet.lineTo(14.5, 16.5);
        sheet.lineTo(3.5, 16.5);
        sheet.closeSubpath();
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        p.setBrush(QColor(0xD8, 0xD8, 0xD8));
        // The grey triangle joins the two ends of the cut corner to (10.5, 5.5), which makes the
        // corner look folded over. It must follow the sheet, whose white fill would otherwise
        // cover part of it.
        p.drawPolygon(QPolygonF({QPointF(10.5, 1.5), QPointF(10.5, 5.5), QPointF(14.5, 5.5)}));
    } else if (key == "Locked") {
        // OfflineValue and SavedValue below share one picture, so only their keys tell them apart.
        Padlock(p);
    } else if (key == "OfflineValue" || key == "SavedValue") {
        p.setPen(QPen(QColor(0x20, 0x20, 0x60), 1));
        p.setBrush(QColor(0x30, 0x50, 0xA0));
        p.drawRect(QRectF(2.5, 2.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 2.5, 7, 5));
    } else if (key == "OnlineValue") {
        p.setPen(QPen(QColor(0x10, 0x70, 0x10), 2));
        p.drawLine(2, 9, 6, 9);
        p.drawLine(12, 9, 16, 9);
        p.setBrush(QColor(0x30, 0xB0, 0x30));
        p.drawRect(QRectF(6, 5, 6, 8));
    } else if (key == "Arrow") {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(3, 9, 14, 9);
        p.drawLine(10, 5, 14, 9);
        p.drawLine(10, 13, 14, 9);
    } else if (key == "Checked") {
        p.setPen(QPen(QColor(0x10, 0x80, 0x10), 2));
        p.drawLine(3, 9, 7, 13);
        p.drawLine(7, 13, 15, 4);
    } else if (key == "OptionalParam") {
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 2.5, 13, 13));
        Glyph(p, "o", QColor(0x70, 0x70, 0x70));
    }
    // "Blank" stays the mask colour.
}

// Clears the list first, so filling it again replaces the entries instead of adding to them.
// Entries are added in table order under their key.
void Fill(platform::ImageList& list, const std::string_view* keys, size_t count)
{
    list.Clear();
    list.SetImageSize(kStatusPictureSize, kStatusPictureSize);
    list.SetMaskColor(0xC0C0C0);
    list.SetUseMaskColor(true);
    for (size_t i = 0; i < count; ++i) list.Add(std::string(keys[i]), DrawStatusPicture(keys[i]));
}

}  // namespace

QPixmap DrawStatusPicture(std::string_view key)
{
    QPixmap pixmap(kStatusPictureSize, kStatusPictureSize);
    // The fill comes before the painter opens, because smoothed edges blend with the colour
    // already there.
    pixmap.fill(kMask);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    Draw(painter, key);
    return pixmap;
}

// The order of the table sets the position of each picture, so a new key in the middle would shift
// all later ones.
void FillImageList1(platform::ImageList& list)
{
    static constexpr std::array<std::string_view, 19> kKeys = {
        "Blank",       "AnyErr",     "CommErr", "RangeErr",   "InputErr",     "Changed", "Dynamic1",
        "Dynamic2",    "DynamicOff", "Needed",  "Info",       "Initial",      "Locked",  "OfflineValue",
        "OnlineValue", "Arrow",      "Checked", "SavedValue", "OptionalParam"};
    Fill(list, kKeys.data(), kKeys.size());
}

// Lacks DynamicOff, Info and OfflineValue and puts SavedValue before Arrow. Only the first eight
// positions agree with the other list: Needed is the tenth entry there but the ninth here, so a
// position must not be carried from one list to the other.
void FillImageListFDT(platform::ImageList& list)
{
    static constexpr std::array<std::string_view, 16> kKeys = {
        "Blank",  "AnyErr",  "CommErr", "RangeErr",    "InputErr",   "Changed", "Dynamic1", "Dynamic2",
        "Needed", "Initial", "Locked",  "OnlineValue", "SavedValue", "Arrow",   "Checked",  "OptionalParam"};
    Fill(list, kKeys.data(), kKeys.size());
}

}  // namespace paramix
