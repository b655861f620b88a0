#include "wayfell/panes/headline/SizeHelpers.h"

#include <algorithm>
#include <vector>

#include "platform/core/Utf8.h"

namespace wayfell::SizeHelpers {

std::string FitTextWithEllipsis(const std::string& text, const MeasureText& measure, float maximum)
{
    try {
        if (measure(text) <= maximum) return text;
        // The text re-encoded, with the byte length of every head of n characters.
        std::string encoded;
        std::vector<size_t> headLength{0};
        for (size_t pos = 0; pos < text.size();) {
            platform::AppendUtf8(encoded, platform::DecodeUtf8(text, pos));
            headLength.push_back(encoded.size());
        }
        const auto candidate = [&](size_t characters) {
            return encoded.substr(0, headLength[characters]) + "...";
        };
        // Longer heads are never narrower: the longest head that fits is found by halving.
        size_t fits = 1;
        size_t tooWide = headLength.size();
        while (tooWide - fits > 1) {
            const size_t middle = fits + (tooWide - fits) / 2;
            if (measure(candidate(middle)) <= maximum)
                fits = middle;
            else
                tooWide = middle;
        }
        return candidate(std::min(fits, headLength.size() - 1));
    } catch (const std::exception&) {
        return text;
    }
}

float GetFittedWidth(const std::string& text, std::string& fitted, const MeasureText& measure, float minimum,
                     float maximum)
{
    fitted = text;
    float w = measure(text);
    if (minimum >= 0 && w < minimum) w = minimum;
    if (maximum >= 0 && w > maximum) {
        w = maximum;
        fitted = FitTextWithEllipsis(text, measure, maximum);
    }
    return w;
}

}  // namespace wayfell::SizeHelpers
