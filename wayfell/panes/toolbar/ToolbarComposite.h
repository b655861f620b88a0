#pragma once
// The toolbar's background in a colour of the host's choosing: the strip's window draws itself into
// memory, a monochrome mask marks the pixels of that drawing in the button-face colour, and the
// drawing is laid over the background through the mask, so that only the button face takes the
// colour. The three buffers (drawing, background, mask) live from one paint to the next and are made
// anew only when a paint needs a larger size.
#include <QImage>
#include <QRect>
#include <array>
#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace wayfell {

class ToolbarComposite {
public:
    enum BufferIndex { kDrawing = 1, kBackground = 2, kMask = 3 };

    // One paint of `window` (inside its paint event) over its update rectangle `update`, in logical
    // pixels; `drawNative` is the window's own drawing. `fill` colours the background buffer;
    // without it the buffer keeps what it holds.
    void Paint(QWidget* window, const QRect& update, std::optional<QRgb> fill,
               const std::function<void(QPainter&)>& drawNative);
    void Release();
    // Buffer 1-3, in device pixels; a null image while it was never needed.
    const QImage& Buffer(BufferIndex i) const { return buffers_[static_cast<size_t>(i - 1)]; }

private:
    void EnsureBuffer(BufferIndex i, const QSize& size);
    void MakeMask(const QRect& area);

    std::array<QImage, 3> buffers_;
};

}  // namespace wayfell
