#pragma once
// The decimal separator of what a person types and reads, by the locale id (LCID) the DTM is given;
// never the process locale. Everything stored or exchanged keeps the fixed "." of the VB conversions.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class NumberLocale {
public:
    // The C locale: "." as decimal separator.
    NumberLocale() = default;
    // The locale of a Windows locale id; 0 and unknown ids give the C locale.
    static NumberLocale OfLcid(int32_t lcid);

    char Decimal() const { return decimal_; }

    // A number text of the fixed form ("." decimal point, "," grouping) as the person reads it: a
    // decimal point with no digit after it ("15." of the pattern "0.#####") is left out.
    std::string Shown(std::string_view fixedText) const;
    // A number the person typed, in the fixed form: the locale's separators are swapped as Shown swaps
    // them, so a point typed where the decimal comma is in force (a thousands group, "1.000") comes
    // out as a comma and is no number, just as a comma typed where the point is in force.
    std::string Typed(std::string_view text) const;
    // A text that holds both separators: a number written with grouping, in any locale.
    static bool IsGrouped(std::string_view text);

private:
    explicit NumberLocale(char decimal) : decimal_(decimal) {}
    // The locale's separators in place of the fixed ones.
    std::string Swapped(std::string_view text) const;
    char decimal_ = '.';
};

}  // namespace platform
