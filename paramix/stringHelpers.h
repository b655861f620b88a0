#pragma once
// Cutting texts to the width of their field. Every text of the library that can be too narrow goes
// through FitTextToWidth; the cut text is shown and the whole text becomes its tool tip.
#include <string>

#include "platform/core/ITextMeasure.h"

namespace platform {
class Control;
}

namespace paramix::stringHelpers {

// Fits `Text` into `Width` pixels, measured with the text measure service in `Font` or, when null,
// in the font of `Surface`. A text that does not fit keeps as many leading characters as fit with the
// whole `TrimString`; when not even one does, the first character with as much of the trim string as
// fits (down to one character). OutToolTip is the whole text when it was cut, else empty.
// A width of 0 or less returns the text unchanged and measures nothing.
void FitTextToWidth(const platform::Control& Surface, const std::string& Text, const platform::FontSpec* Font,
                    float Width, const std::string& TrimString, std::string& OutText,
                    std::string& OutToolTip);

// FitTextToWidth for a label: a text that even cut to one character is wider than `Width` gives
// nothing, so that no part of a character shows. OutToolTip is the whole text then.
void FitLabelToWidth(const platform::Control& Surface, const std::string& Text,
                     const platform::FontSpec* Font, float Width, const std::string& TrimString,
                     std::string& OutText, std::string& OutToolTip);

}  // namespace paramix::stringHelpers
