#pragma once
// Qt's styles key their cached drawings by the palette's cache key, and every widget with a palette of
// its own has a key of its own, so controls made again with the same colours would add new drawings
// each time. Handing the style one palette per set of colours lets them share the cached drawings.
#include <QPalette>

namespace platform {

// A palette with the colours and current colour group of `palette` whose cache key is the same for
// every palette of these colours (up to a fixed number of distinct colour sets; beyond that `palette`).
QPalette SharedStylePalette(const QPalette& palette);

// A Qt widget whose style options carry the shared palette of its colours.
template <class Widget, class StyleOption>
class SharedPaletteWidget : public Widget {
protected:
    void initStyleOption(StyleOption* option) const override
    {
        Widget::initStyleOption(option);
        option->palette = SharedStylePalette(option->palette);
    }
};

}  // namespace platform
