#include "wayfell/panes/toolbar/ToolbarComposite.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include "platform/forms/OleColor.h"
#include "wayfell/frame/SubClassPaintSDK.h"

namespace wayfell {

namespace {

QRgb ButtonFace()
{
    return platform::ToQColor(SubClassPaintSDK::TranslateOleColor(platform::vbButtonFace)).rgb();
}

// The scale of the device the window paints on (a picture rendered at 200 % included).
qreal DeviceScale(QWidget* window)
{
    const QPainter painter(window);
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    return device ? device->devicePixelRatio() : window->devicePixelRatio();
}

QRect ToDevice(const QRect& r, qreal scale)
{
    return QRectF(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale).toAlignedRect();
}

void Blit(QImage& destination, const QPoint& at, const QImage& source, const QRect& from,
          QPainter::CompositionMode operation)
{
    QPainter painter(&destination);
    painter.setCompositionMode(operation);
    painter.drawImage(at, source, from);
}

}  // namespace

void ToolbarComposite::EnsureBuffer(BufferIndex i, const QSize& size)
{
    QImage& buffer = buffers_[static_cast<size_t>(i - 1)];
    if (!buffer.isNull() && buffer.width() >= size.width() && buffer.height() >= size.height()) return;
    buffer = QImage(size, i == kMask ? QImage::Format_Mono : QImage::Format_RGB32);
    if (buffer.isNull()) return;
    if (i == kMask) {
        buffer.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        buffer.fill(1);
    } else {
        buffer.fill(ButtonFace());
    }
}

void ToolbarComposite::Release()
{
    for (QImage& buffer : buffers_) buffer = QImage();
}

// White where the drawing shows the button face, black elsewhere. Rows are read and written whole: the
// drawing is 32-bit, the mask one bit a pixel, the leftmost in the high bit.
void ToolbarComposite::MakeMask(const QRect& area)
{
    const QImage& drawing = buffers_[kDrawing - 1];
    QImage& mask = buffers_[kMask - 1];
    const QRgb face = ButtonFace() | 0xFF000000u;
    for (int y = 0; y < area.height(); ++y) {
        uchar* bits = mask.scanLine(y);
        const int sy = area.top() + y;
        const auto* row = sy >= 0 && sy < drawing.height()
                              ? reinterpret_cast<const QRgb*>(drawing.constScanLine(sy))
                              : nullptr;
        for (int x = 0; x < area.width(); ++x) {
            const int sx = area.left() + x;
            const bool white = row && sx >= 0 && sx < drawing.width() && (row[sx] | 0xFF000000u) == face;
            const uchar bit = static_cast<uchar>(0x80u >> (x & 7));
            bits[x >> 3] = white ? (bits[x >> 3] | bit) : (bits[x >> 3] & static_cast<uchar>(~bit));
        }
    }
}

void ToolbarComposite::Paint(QWidget* window, const QRect& update, std::optional<QRgb> fill,
                             const std::function<void(QPainter&)>& drawNative)
{
    const qreal scale = DeviceScale(window);
    const QSize client = window->size() * scale;
    const QRect area = ToDevice(update, scale);
    EnsureBuffer(kDrawing, client);
    EnsureBuffer(kBackground, client);
    EnsureBuffer(kMask, area.size());
    QImage& drawing = buffers_[kDrawing - 1];
    QImage& background = buffers_[kBackground - 1];
    QImage& mask = buffers_[kMask - 1];
    if (drawing.isNull() || background.isNull() || mask.isNull() || area.isEmpty()) return;

    drawing.setDevicePixelRatio(scale);
    {
        QPainter native(&drawing);
        drawNative(native);
    }
    drawing.setDevicePixelRatio(1.0);
    if (fill) background.fill(*fill);
    MakeMask(area);
    const QImage maskColours = mask.convertToFormat(QImage::Format_RGB32);
    const QRect maskArea(QPoint(), area.size());
    // The background stays under the button face and turns black under the drawing ...
    Blit(background, area.topLeft(), maskColours, maskArea, QPainter::RasterOp_SourceAndDestination);
    // ... the drawing stays off the button face and turns black on it ...
    Blit(drawing, area.topLeft(), maskColours, maskArea, QPainter::RasterOp_NotSourceAndDestination);
    // ... and the two together make the picture.
    Blit(background, area.topLeft(), drawing, area, QPainter::RasterOp_SourceOrDestination);
    QPainter target(window);
    target.drawImage(QRectF(update), background, QRectF(area));
}

}  // namespace wayfell
