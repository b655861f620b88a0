#pragma once
// VB's conversion functions on Variant, with VB's rules: integer conversions round halves to even,
// results outside the target range raise error 6 (overflow), values that cannot convert raise
// error 13 (type mismatch) and Null raises error 94 (invalid use of Null).
// Texts are read and written with a fixed locale: "." is the decimal separator, no thousands
// separators, dates as "yyyy-mm-dd hh:nn:ss". The process locale is never consulted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Variant.h"
#include "platform/core/VbError.h"

namespace platform {

bool CBool(const Variant& v);
uint8_t CByte(const Variant& v);
int16_t CInt(const Variant& v);
int32_t CLng(const Variant& v);
float CSng(const Variant& v);
double CDbl(const Variant& v);
// A Date variant; numbers are taken as date serials, texts as "yyyy-mm-dd[ hh:nn[:ss]]" or "hh:nn[:ss]".
Variant CDate(const Variant& v);
// Single with 7, Double with 15 significant digits; "True"/"False"; Empty gives "".
std::string CStr(const Variant& v);
// CStr, except that a Single or Double has as many significant digits as it takes to read back (Val,
// then its own type) as the same number: CStr's text where that does, at most 9 or 17 digits.
std::string CStrRoundTrip(const Variant& v);

// VB's Hex: upper-case digits of a Byte, of the 16-bit pattern of an Integer or Boolean ("FFFF" for
// -1) and of the 32-bit pattern of any other number (rounded like CLng); Empty gives "0".
std::string Hex(const Variant& v);

// VB's Val: reads the longest leading number (blanks are skipped anywhere, "&H"/"&O" prefixes
// allowed) and ignores the rest; a text without a leading number gives 0.
double Val(std::string_view text);
// True for Empty, numbers and Booleans, and texts that CDbl accepts; False for Null, dates, arrays.
bool IsNumeric(const Variant& v);

// VB's Format with a numeric pattern: "0" digit always shown, "#" digit shown when significant,
// "." decimal point, "," thousands grouping, "%" percent, "E+"/"E-" exponent, "\x" and "..." literals,
// up to four ";"-separated sections (positive;negative;zero;null). Rounds halves away from zero.
// An empty pattern gives CStr; a text that is not a number is returned unchanged; Null and Empty give "".
std::string Format(const Variant& v, std::string_view pattern = {});

// Rounds halves to the even neighbour (VB's CInt/CLng rounding) without a range check.
double RoundHalfEven(double x);

// VB's comparison operators. The result is <0, 0 or >0, or nullopt when the comparison yields Null.
// VbCompare: both operands are Variants: numbers compare as numbers, texts as texts (binary),
// a number is less than a text, Empty is 0 against a number and "" against a text.
std::optional<int> VbCompare(const Variant& a, const Variant& b);
// VbCompareTyped: `b` stands for a typed (non-Variant) expression, as in `If v = 0` or `If v = "x"`:
// against a number a numeric text compares as a number (any other text raises error 13);
// against a text `a` is compared as its CStr.
std::optional<int> VbCompareTyped(const Variant& a, const Variant& b);

// `If a = b` and `If a <> b`: a Null comparison is False for both.
bool VbEquals(const Variant& a, const Variant& b);
bool VbNotEquals(const Variant& a, const Variant& b);
bool VbEqualsTyped(const Variant& a, const Variant& b);

// Date serial (days since 1899-12-30, time as the fraction) to and from its parts.
double DateSerialOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
struct DateParts {
    int year, month, day, hour, minute, second;
};
// Serials the Date type can hold are split exactly; others as the nearest date it can hold (not a
// number as serial 0).
DateParts SplitDateSerial(double serial);
// True for a serial between 100-01-01 and 9999-12-31 23:59:59 (not a number is outside).
bool IsDateSerialInRange(double serial);

}  // namespace platform
