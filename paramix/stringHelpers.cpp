/*
 * Shortens texts by measuring ever different heads of them until one fits the width.
 * FitTextToWidth does the cutting, and FitLabelToWidth runs it first and then checks its result
 * once more. A non-empty tool tip is the sign between them that a text was cut. Exceptions from
 * measuring are caught, so the caller gets usable outputs.
 */
#include "paramix/stringHelpers.h"

#include <exception>
#include <optional>

#include "platform/core/Services.h"
#include "platform/core/TextFitting.h"
#include "platform/core/VbString.h"
#include "platform/forms/Control.h"

namespace paramix::stringHelpers {

namespace {

bool Fits(const std::string& text, const platform::FontSpec& font, float width)
{
    const int twips = platform::Services::Current().TextMeasure().TextWidth(text, font);
    // The cast keeps the fraction of a pixel, so a text even slightly wider than the width does
    // not fit.
    return static_cast<float>(twips) / platform::TwipsPerPixel <= width;
}

// `text` must not be empty, or the length passed to Left would be -1; the loop below calls it only
// above one character.
std::string WithoutLastCharacter(const std::string& text)
{
    return platform::Left(text, platform::Len(text) - 1);
}

}  // namespace

void FitTextToWidth(const platform::Control& Surface, const std::string& Text, const platform::FontSpec* Font,
                    float Width, const std::string& TrimString, std::string& OutText, std::string& OutToolTip)
{
    // Both outputs are set before the first return. OutToolTip must not be the same string as
    // Text, which would be emptied here before it is read.
    OutToolTip.clear();
    OutText = Text;
    if (Width <= 0) return;
    const platform::FontSpec& font = Font ? *Font : Surface.Font();
    try {
        const auto fitsHead = [&](size_t n) {
            return Fits(platform::Left(Text, static_cast<int32_t>(n)), font, Width);
        };
        const auto fitsTrimmed = [&](size_t n) {
            return Fits(platform::Left(Text, static_cast<int32_t>(n)) + TrimString, font, Width);
        };
        const std::optional<size_t> kept =
            platform::KeptCharacters(static_cast<size_t>(platform::Len(Text)), fitsHead, fitsTrimmed);
        // No count means that the text needs no cut, and OutText already holds it.
        if (!kept) return;
        OutToolTip = Text;
        std::string candidate = platform::Left(Text, static_cast<int32_t>(*kept)) + TrimString;
        // Cuts into the trim string, then into the head, when not even one character fits with it.
        while (!Fits(candidate, font, Width) && platform::Len(candidate) > 1) {
            candidate = WithoutLastCharacter(candidate);
        }
        OutText = candidate;
    } catch (const std::exception&) {
        // A failing measure leaves the text whole; the outputs keep what they had reached.
    }
}

void FitLabelToWidth(const platform::Control& Surface, const std::string& Text,
                     const platform::FontSpec* Font, float Width, const std::string& TrimString,
                     std::string& OutText, std::string& OutToolTip)
{
    FitTextToWidth(Surface, Text, Font, Width, TrimString, OutText, OutToolTip);
    if (OutToolTip.empty()) return;
    try {
        // The cutting stops at one character whether it fits or not, so this last measure is
        // needed.
        if (!Fits(OutText, Font ? *Font : Surface.Font(), Width)) OutText.clear();
    } catch (const std::exception&) {
        // A failing measure leaves what FitTextToWidth gave.
    }
}

}  // namespace paramix::stringHelpers
