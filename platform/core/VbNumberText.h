#pragma once
// Number <-> text primitives shared by the VB conversions and Format. Fixed locale: "." only.
#include <string>
#include <string_view>

namespace platform {

enum class NumberTextResult { Ok, NotANumber, Overflow };

// A whole text as CDbl reads it: blanks around, sign, digits with one ".", exponent "E"/"D",
// or "&H"/"&O" forms (up to 32 bits; up to &HFFFF they read as a signed 16-bit value, as in VB).
NumberTextResult ParseNumberText(std::string_view text, double& out);
// The leading number of a text as Val reads it; the rest is ignored.
NumberTextResult ParseValPrefix(std::string_view text, double& out);
// A text that is one number as a whole, in the fixed form the export writes: blanks around it aside,
// an optional sign, digits with at most one ".", an optional exponent "E"/"e" with digits. Nothing
// else is a number: no grouping, "&H"/"&O", "D" exponent, letters, nor any spelling of not-a-number or
// infinity. A number beyond every double, or one no double but zero holds, is Overflow.
NumberTextResult ParseExactNumber(std::string_view text, double& out);
// The same text read straight to the nearest float (rounded once, from its decimal digits).
NumberTextResult ParseExactNumber(std::string_view text, float& out);
// Whether a text ParseExactNumber takes states a number with a fraction, judged on its digits: any
// digit but 0 after the point its exponent sets ("0." and 9,998 nines is no whole number).
bool ExactNumberHasFraction(std::string_view text);

// VB's text of a float with `digits` significant digits: "0.1", "-40", "1E+20", "1.5E-07".
std::string FloatText(double value, int digits);

// A number as decimal digits without leading or trailing zeros: value = 0.d1d2d3... * 10^pointPos.
// Zero has no digits.
struct DecimalDigits {
    std::string digits;
    int pointPos = 0;
    bool negative = false;
};
DecimalDigits ToDecimalDigits(double value, int significantDigits);

std::string_view TrimBlanks(std::string_view s);
bool EqualsAsciiNoCase(std::string_view a, std::string_view b);

}  // namespace platform
