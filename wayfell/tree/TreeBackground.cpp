#include "wayfell/tree/TreeBackground.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace wayfell {
namespace {

struct Vertex {
    double x, y;
    uint16_t red, green, blue;
};

QColor ToQColor(const Vertex& v)
{
    return QColor::fromRgba64(v.red, v.green, v.blue);
}

// Corners of the gradients: upper left, upper right, lower right, lower left.
Vertex RectStart()
{
    return {0, 0, 0, 0x00FF, 0};
}
Vertex RectEnd(const QSize& client)
{
    return {double(client.width()), double(client.height()), 0, TreeBackground::ToColor16(65280),
            TreeBackground::ToColor16(65280)};
}

int Modulo(int value, int divisor)
{
    const int m = value % divisor;
    return m < 0 ? m + divisor : m;
}

// Colour at (x, y) inside triangle (a, b, c), by barycentric weights.
QRgb Shade(const Vertex& a, const Vertex& b, const Vertex& c, double x, double y)
{
    const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (d == 0) return qRgb(0, 0, 0);
    const double wa = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / d;
    const double wb = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / d;
    const double wc = 1 - wa - wb;
    auto channel = [&](uint16_t Vertex::*ch) {
        return std::clamp(static_cast<int>((wa * (a.*ch) + wb * (b.*ch) + wc * (c.*ch)) / 257.0), 0, 255);
    };
    return qRgb(channel(&Vertex::red), channel(&Vertex::green), channel(&Vertex::blue));
}

}  // namespace

uint16_t TreeBackground::ToColor16(int32_t value)
{
    return static_cast<uint16_t>(value - 65536);
}

void TreeBackground::UpdateScrollStable()
{
    switch (background_) {
        case fvColor:
        case fvGrdntRectHor:
            scrollStable_ = true;
            break;
        case fvgNone:
        case fvGrdntRectVer:
        case fvGrdntTri:
            scrollStable_ = false;
            break;
        case fvPicturedTiled:
            scrollStable_ = backScroll_;
            break;
        default:
            break;
    }
}

bool TreeBackground::Draws() const
{
    if (background_ == fvgNone) return false;
    return background_ != fvPicturedTiled || !picture_.isNull();
}

void TreeBackground::TrackFirstRoot(const QRect& firstRootText)
{
    if (!backScroll_ || firstRootText.isNull()) {
        scrollOffset_ = {};
        return;
    }
    largestRootLeft_ = std::max(largestRootLeft_, firstRootText.left());
    scrollOffset_ = {largestRootLeft_ - firstRootText.left(), -firstRootText.top()};
}

void TreeBackground::Paint(QPainter& painter, const QSize& client, const QRect& update)
{
    const QRect all(QPoint(0, 0), client);
    switch (background_) {
        case fvColor:
            painter.fillRect(update, platform::ToQColor(backColor_));
            break;
        case fvGrdntRectHor:
        case fvGrdntRectVer: {
            const Vertex a = RectStart();
            const Vertex b = RectEnd(client);
            const bool across = background_ == fvGrdntRectHor;
            QLinearGradient g(0, 0, across ? b.x : 0, across ? 0 : b.y);
            g.setColorAt(0, ToQColor(a));
            g.setColorAt(1, ToQColor(b));
            painter.fillRect(all.intersected(update), g);
            break;
        }
        case fvGrdntTri:
            PaintTriangles(painter, client);
            break;
        case fvPicturedTiled:
            TilePicture(painter, update);
            break;
        default:
            break;
    }
}

void TreeBackground::PaintTriangles(QPainter& painter, const QSize& client)
{
    if (client.isEmpty()) return;
    if (triangles_.size() != client) {
        const double w = client.width(), h = client.height();
        const Vertex a{0, 0, 0, 0xFF00, 0}, b{w, 0, 0, 0, 0xFF00}, c{w, h, 0xFF00, 0, 0},
            d{0, h, 0, 0xFF00, 0xFF00};
        triangles_ = QImage(client, QImage::Format_RGB32);
        for (int y = 0; y < client.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(triangles_.scanLine(y));
            for (int x = 0; x < client.width(); ++x) {
                // The diagonal from A to C splits the two triangles (A, B, C) and (A, C, D).
                const bool upper = x * h >= y * w;
                line[x] = upper ? Shade(a, b, c, x, y) : Shade(a, c, d, x, y);
            }
        }
    }
    painter.drawImage(0, 0, triangles_);
}

void TreeBackground::TilePicture(QPainter& painter, const QRect& update) const
{
    if (picture_.isNull() || picture_.width() == 0 || picture_.height() == 0) return;
    const QPoint start(Modulo(update.x() + scrollOffset_.x(), picture_.width()),
                       Modulo(update.y() + scrollOffset_.y(), picture_.height()));
    painter.drawTiledPixmap(update, picture_, start);
}

}  // namespace wayfell
