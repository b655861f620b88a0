#pragma once
// Text measurement for tests: every character has the same width and every line the same height,
// scaled linearly with the font size relative to 8.25 pt; bold adds one pixel per character.
#include "platform/core/ITextMeasure.h"

namespace platform {

class FakeTextMeasure : public ITextMeasure {
public:
    // Defaults: 6 px a character, 13 px a line at 8.25 pt.
    explicit FakeTextMeasure(int charWidthTwips = 90, int lineHeightTwips = 195)
        : charWidth_(charWidthTwips), lineHeight_(lineHeightTwips)
    {
    }
    TextExtent Measure(const std::string& text, const FontSpec& font) const override;

private:
    int charWidth_;
    int lineHeight_;
};

}  // namespace platform
