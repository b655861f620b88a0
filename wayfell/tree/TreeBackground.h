#pragma once
// The background drawn behind the nodes of the navigation tree: a plain colour, three gradients or a
// tiled picture. It paints only; the tree decides when.
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <cstdint>

#include "platform/forms/OleColor.h"
#include "wayfell/tree/TreeDrawingEnums.h"

class QPainter;

namespace wayfell {

class TreeBackground {
public:
    int Background() const { return background_; }
    void SetBackground(int background) { background_ = background; }
    bool BackScroll() const { return backScroll_; }
    void SetBackScroll(bool backScroll) { backScroll_ = backScroll; }
    platform::OleColor BackColor() const { return backColor_; }
    void SetBackColor(platform::OleColor color) { backColor_ = color; }
    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture) { picture_ = picture; }

    // Derives whether the background stays right when the tree scrolls: a colour, the horizontal
    // gradient and a picture that moves with the nodes do; the others must be redrawn whole.
    void UpdateScrollStable();
    bool ScrollStable() const { return scrollStable_; }
    // False where the tree paints itself as usual: no background, or a tiled picture without picture.
    bool Draws() const;

    // The offset of the tiled picture from the first root node's text rectangle (moving with it when
    // BackScroll is on).
    void TrackFirstRoot(const QRect& firstRootText);
    QPoint ScrollOffset() const { return scrollOffset_; }

    // Paints the part `update` of a client area `client` wide and high.
    void Paint(QPainter& painter, const QSize& client, const QRect& update);

    // 16-bit colour channel of a gradient vertex: value - 65536 kept to 16 bits (65280 gives 0xFF00).
    static uint16_t ToColor16(int32_t value);

private:
    void PaintTriangles(QPainter& painter, const QSize& client);
    void TilePicture(QPainter& painter, const QRect& update) const;

    int background_ = fvColor;
    bool backScroll_ = false;
    platform::OleColor backColor_ = platform::vbWindowBackground;
    QPixmap picture_;
    bool scrollStable_ = false;
    QPoint scrollOffset_;
    int largestRootLeft_ = 0;
    QImage triangles_;  // the last triangle gradient, made again for another client size
};

}  // namespace wayfell
