#include "wayfell/panes/headline/SizeHelpers.h"

#include "platform/core/Utf8.h"

namespace wayfell::SizeHelpers {

std::string FitTextWithEllipsis(const std::string& text, const MeasureText& measure, float maximum)
{
    try {
        if (measure(text) <= maximum) return text;
        std::u32string s;
        for (size_t pos = 0; pos < text.size();) s.push_back(platform::DecodeUtf8(text, pos));
        for (;;) {
            std::string candidate;
            for (char32_t c : s) platform::AppendUtf8(candidate, c);
            candidate += "...";
            if (s.size() <= 1 || measure(candidate) <= maximum) return candidate;
            s.pop_back();
        }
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
