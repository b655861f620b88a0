/*
 * Finds how much of a text fits a width by measuring heads of it through the caller's function.
 * Texts are counted and cut by decoded characters, so a cut never falls inside a multi-byte
 * sequence. Both public functions rest on Shortened and differ in how they treat a failing
 * measurement.
 */
#include "wayfell/panes/headline/SizeHelpers.h"

#include <optional>

#include "platform/core/TextFitting.h"
#include "platform/core/Utf8.h"

namespace wayfell::SizeHelpers {

namespace {

// Counts by letting DecodeUtf8 move pos on: "é" takes two bytes but counts once.
size_t Characters(const std::string& text)
{
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) platform::DecodeUtf8(text, pos);
    return n;
}

// The first n characters, re-encoded.
std::string Head(const std::string& text, size_t n)
{
    std::string head;
    for (size_t pos = 0; n > 0 && pos < text.size(); --n)
        platform::AppendUtf8(head, platform::DecodeUtf8(text, pos));
    return head;
}

// The shortened text; nullopt when the text fits whole. May throw from the surface.
std::optional<std::string> Shortened(const std::string& text, const MeasureText& measure, float maximum)
{
    const size_t characters = Characters(text);
    const auto fitsHead = [&](size_t n) {
        // The whole text is measured as given, without a needless round through decoding.
        return measure(n == characters ? text : Head(text, n)) <= maximum;
    };
    const auto fitsTrimmed = [&](size_t n) { return measure(Head(text, n) + "...") <= maximum; };
    const std::optional<size_t> kept = platform::KeptCharacters(characters, fitsHead, fitsTrimmed);
    if (!kept) return std::nullopt;
    return Head(text, *kept) + "...";
}

}  // namespace

std::string FitTextWithEllipsis(const std::string& text, const MeasureText& measure, float maximum)
{
    try {
        return Shortened(text, measure, maximum).value_or(text);
    } catch (const std::exception&) {
        return text;
    }
}

float GetFittedWidth(const std::string& text, std::string& fitted, const MeasureText& measure, float minimum,
                     float maximum)
{
    fitted = text;
    if (maximum >= 0) {
        // A text too wide takes the maximum; it is never measured whole.
        std::optional<std::string> shortened;
        try {
            shortened = Shortened(text, measure, maximum);
        } catch (const std::exception&) {
        }
        if (shortened) {
            fitted = *shortened;
            // Gives the full maximum even if the shortened text is narrower: a text cut to 1950
            // under a maximum of 2000 still takes 2000.
            return maximum;
        }
    }
    // Outside the try block, so a surface that fails here throws to the caller.
    float w = measure(text);
    if (minimum >= 0 && w < minimum) w = minimum;
    // Still needed when the minimum is above the maximum: 2100 and 2000 give 2000.
    if (maximum >= 0 && w > maximum) w = maximum;
    return w;
}

}  // namespace wayfell::SizeHelpers
