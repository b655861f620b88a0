#pragma once
// Fitting texts into a width: measured in twips on a drawing surface, shortened with "...".
#include <functional>
#include <string>

namespace wayfell::SizeHelpers {

// Twips width of a text in the surface's font; may throw when the surface fails.
using MeasureText = std::function<float(const std::string&)>;

// The text unchanged when it fits; otherwise the longest head (at least one character) followed by
// "..." that fits. A failing surface gives the text unchanged.
std::string FitTextWithEllipsis(const std::string& text, const MeasureText& measure, float maximum);
// The width the text takes within [minimum, maximum] (a negative bound is no bound) and, in
// `fitted`, the text shortened to the maximum.
float GetFittedWidth(const std::string& text, std::string& fitted, const MeasureText& measure, float minimum,
                     float maximum);

}  // namespace wayfell::SizeHelpers
