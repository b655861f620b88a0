/*
 * Converts Variants between VB's types and does the date arithmetic behind them. Most numeric
 * conversions go through CDbl, after which the integer ones round and check the range in one
 * shared template. Dates pass through a day count from 1970 that is shifted to the serial epoch,
 * for parsing, composing and splitting alike. Failures leave through VbError::Raise, wrapped in
 * helpers that do not return, so the switches need no value after them.
 */
#include "platform/core/VbConv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/VbNumberText.h"

namespace platform {

namespace {

[[noreturn]] void RaiseNull()
{
    VbError::Raise(vbErrInvalidUseOfNull);
}
[[noreturn]] void RaiseMismatch()
{
    VbError::Raise(vbErrTypeMismatch);
}
[[noreturn]] void RaiseOverflow()
{
    VbError::Raise(vbErrOverflow);
}

// Rounds first and checks the range afterwards: for a Byte 255.4 becomes 255, while 255.5 rounds
// to 256 and overflows. Not-a-number is tested separately because it would pass both range
// comparisons. The limits of T must be exact as a double, which holds for up to 32 bits.
template <typename T>
T RoundToRange(double x)
{
    if (std::isnan(x)) RaiseOverflow();
    const double r = RoundHalfEven(x);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        RaiseOverflow();
    return static_cast<T>(r);
}

// The longest 64-bit value takes 20 characters with its sign, so the buffer suffices and the error
// code is left unread.
std::string IntegerText(int64_t n)
{
    std::array<char, 24> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), n);
    return std::string(buf.data(), end);
}

// Expects 0 to 99; other values would not give digits.
std::string TwoDigits(int n)
{
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string DateText(double serial)
{
    const DateParts p = SplitDateSerial(serial);
    // The whole part of the serial decides whether a date is shown: 0.5 gives "12:00:00", 2.0
    // gives "1900-01-01".
    const bool hasDate = std::trunc(serial) != 0.0;
    const bool hasTime = p.hour != 0 || p.minute != 0 || p.second != 0;
    std::string s;
    if (hasDate) {
        // Padded to four digits, so the year 100 reads "0100", the width ParseDateText demands.
        std::string year = IntegerText(p.year);
        s = std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year + "-" + TwoDigits(p.month) + "-" +
            TwoDigits(p.day);
    }
    if (hasTime || !hasDate) {  // serial 0 shows as a time, as in VB
        if (hasDate) s += " ";
        s += TwoDigits(p.hour) + ":" + TwoDigits(p.minute) + ":" + TwoDigits(p.second);
    }
    return s;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Shifting negative years makes the division round down, which keeps yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 -
    // 719468 gives 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil; the two must use the same offset and the same March-based year.
void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March. Day 306 gives 1532 / 153 = 10, hence January, and the day is
    // 306 - 306 + 1 = 1.
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Subtracting this from a 1970-based count gives the serial, so 1970-01-01 is serial 25569.
constexpr int64_t kSerialEpochDays = -25569;          // 1899-12-30 counted from 1970-01-01
constexpr double kMinDateSerial = -657434.0;          // 100-01-01
constexpr double kMaxDateSerial = 2958465.999988426;  // 9999-12-31 23:59:59

// Stops after maxDigits and leaves further digits for the caller to reject. `pos` moves on even
// when too few digits were found; the small maxima used here keep the sum from overflowing.
bool ParseFixedInt(std::string_view s, size_t& pos, size_t minDigits, size_t maxDigits, int& out)
{
    size_t n = 0;
    int v = 0;
    while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        v = v * 10 + (s[pos] - '0');
        ++pos;
        ++n;
    }
    out = v;
    return n >= minDigits;
}

// Seconds are optional: "7:05" gives 25500. `pos` ends behind the last digit read, and the caller
// must check that nothing follows.
bool ParseTime(std::string_view s, size_t& pos, int& seconds)
{
    int h = 0, mi = 0, sec = 0;
    if (!ParseFixedInt(s, pos, 1, 2, h) || pos >= s.size() || s[pos] != ':') return false;
    ++pos;
    if (!ParseFixedInt(s, pos, 2, 2, mi)) return false;
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        if (!ParseFixedInt(s, pos, 2, 2, sec)) return false;
    }
    if (h > 23 || mi > 59 || sec > 59) return false;
    seconds = h * 3600 + mi * 60 + sec;
    return true;
}

bool ParseDateText(std::string_view s, double& serial)
{
    s = TrimBlanks(s);
    size_t pos = 0;
    int time = 0;
    // A dash after the first character marks a date; without one the text must be a time alone. An
    // empty text lands here too and fails for want of a digit.
    if (s.find('-', 1) == std::string_view::npos) {
        if (!ParseTime(s, pos, time) || pos != s.size()) return false;
        serial = time / 86400.0;
        return true;
    }
    int y = 0, m = 0, d = 0;
    if (!ParseFixedInt(s, pos, 4, 4, y) || pos >= s.size() || s[pos++] != '-') return false;
    if (!ParseFixedInt(s, pos, 1, 2, m) || pos >= s.size() || s[pos++] != '-') return false;
    if (!ParseFixedInt(s, pos, 1, 2, d)) return false;
    if (m < 1 || m > 12 || d < 1) return false;
    int cy = 0, cm = 0, cd = 0;
    // A day too large for its month carries over, so the trip there and back exposes it:
    // 2023-02-30 returns as March 2.
    CivilFromDays(DaysFromCivil(y, m, d), cy, cm, cd);
    if (cd != d || cm != m) return false;  // day beyond the month's end
    if (pos < s.size()) {
        if (s[pos] != ' ' && s[pos] != 'T') return false;
        ++pos;
        if (!ParseTime(s, pos, time) || pos != s.size()) return false;
    }
    // The time goes in as plain seconds, and DateSerialOf gives it the right sign for dates before
    // the epoch.
    serial = DateSerialOf(y, m, d, 0, 0, time);
    return true;
}

}  // namespace

double RoundHalfEven(double x)
{
    if (!std::isfinite(x)) return x;
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

double DateSerialOf(int year, int month, int day, int hour, int minute, int second)
{
    // Out-of-range parts carry over as in VB's DateSerial/TimeSerial: month 13 is January of the next year,
    // day 0 the last day of the previous month.
    const int64_t monthIndex = static_cast<int64_t>(year) * 12 + (month - 1);
    // Rounds down for negative indexes as well: -1 gives year -1 and month 12, so the month stays
    // within 1 to 12.
    const int64_t y = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const int m = static_cast<int>(monthIndex - y * 12) + 1;
    // The day is added to the first of the month as a plain count, which is what lets it run past
    // either end.
    const double linear = static_cast<double>(DaysFromCivil(y, m, 1) - kSerialEpochDays + (day - 1)) +
                          (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    if (linear >= 0) return linear;
    // Before the epoch the time still counts forward from midnight: -1.25 is 1899-12-29 06:00.
    const double days = std::floor(linear);
    // The fraction is mirrored: 06:00 on 1899-12-29 is -0.75 linearly, its floor is -1, and -1 -
    // 0.25 gives -1.25.
    return days - (linear - days);
}

bool IsDateSerialInRange(double serial)
{
    return serial >= kMinDateSerial && serial <= kMaxDateSerial;
}

DateParts SplitDateSerial(double serial)
{
    // A serial the Date type cannot hold (not a number, beyond 100-01-01 .. 9999-12-31) is split as
    // the nearest date it can hold; the check of the value reports it.
    if (std::isnan(serial)) serial = 0.0;
    serial = std::clamp(serial, kMinDateSerial, kMaxDateSerial);
    // Truncation and the absolute fraction undo the mirrored form: -1.25 splits into day -1 and
    // 21600 seconds, 06:00.
    int64_t days = static_cast<int64_t>(std::trunc(serial));
    int64_t seconds = std::llround(std::fabs(serial - std::trunc(serial)) * 86400.0);
    // Rounding to whole seconds can reach midnight: 1.999999 gives 86400 seconds and becomes
    // 00:00:00 of day 2. The upper clamp lies at 23:59:59, so this cannot go past the last day.
    if (seconds >= 86400) {
        seconds -= 86400;
        days += 1;
    }
    DateParts p{};
    CivilFromDays(days + kSerialEpochDays, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

// The common path to a number for the other conversions. Null and arrays raise errors, and a text
// must be a number as a whole.
double CDbl(const Variant& v)
{
    switch (v.Type()) {
        case VarType::Empty:
            return 0.0;
        case VarType::Null:
            RaiseNull();
        case VarType::Boolean:
            // VB's True is -1 as a number, so CInt and CLng give -1 for it as well.
            return *v.Get<bool>() ? -1.0 : 0.0;
        case VarType::Byte:
            return *v.Get<uint8_t>();
        case VarType::Integer:
            return *v.Get<int16_t>();
        case VarType::Long:
            return *v.Get<int32_t>();
        case VarType::Single:
            return *v.Get<float>();
        case VarType::Double:
            return *v.Get<double>();
        case VarType::Date:
            return v.Get<DateValue>()->serial;
        case VarType::String: {
            double d = 0.0;
            switch (ParseNumberText(*v.Get<std::string>(), d)) {
                case NumberTextResult::Ok:
                    return d;
                case NumberTextResult::Overflow:
                    RaiseOverflow();
                case NumberTextResult::NotANumber:
                    // Leaves only the inner switch; the mismatch is raised right after it.
                    break;
            }
            RaiseMismatch();
        }
        default:
            RaiseMismatch();
    }
}

// The words True and False are matched in any case with blanks trimmed; another text must be a
// number, so "0" is False, "2" is True and "abc" raises a mismatch.
bool CBool(const Variant& v)
{
    if (const auto* s = v.Get<std::string>()) {
        const std::string_view t = TrimBlanks(*s);
        if (EqualsAsciiNoCase(t, "True")) return true;
        if (EqualsAsciiNoCase(t, "False")) return false;
    }
    if (const auto* b = v.Get<bool>()) return *b;
    return CDbl(v) != 0.0;
}

uint8_t CByte(const Variant& v)
{
    // VB stores True as all bits set, which CByte keeps as 255.
    if (const auto* b = v.Get<bool>()) return *b ? 255 : 0;
    // The number -1 overflows here, which is why a Boolean has to be handled before this point.
    return RoundToRange<uint8_t>(CDbl(v));
}

int16_t CInt(const Variant& v)
{
    return RoundToRange<int16_t>(CDbl(v));
}

int32_t CLng(const Variant& v)
{
    return RoundToRange<int32_t>(CDbl(v));
}

float CSng(const Variant& v)
{
    if (const auto* f = v.Get<float>()) return *f;
    const double d = CDbl(v);
    const auto f = static_cast<float>(d);
    // Only a finite number that turns infinite, such as 1E+39, is an overflow; a value that was
    // already infinite or not a number passes through.
    if (std::isfinite(d) && !std::isfinite(f)) RaiseOverflow();
    return f;
}

// A Date is returned as it is, without a range check. The Long 45000 is taken as a serial, but the
// text "45000" raises a mismatch because texts must have a date or time form.
Variant CDate(const Variant& v)
{
    if (const auto* d = v.Get<DateValue>()) return Variant(*d);
    double serial = 0.0;
    if (const auto* s = v.Get<std::string>()) {
        if (!ParseDateText(*s, serial)) RaiseMismatch();
    } else {
        serial = CDbl(v);
    }
    if (!IsDateSerialInRange(serial)) RaiseOverflow();
    return Variant::Date(serial);
}

std::string CStr(const Variant& v)
{
    switch (v.Type()) {
        case VarType::Empty:
            return {};
        case VarType::Null:
            RaiseNull();
        case VarType::Boolean:
            return *v.Get<bool>() ? "True" : "False";
        case VarType::Byte:
            return IntegerText(*v.Get<uint8_t>());
        case VarType::Integer:
            return IntegerText(*v.Get<int16_t>());
        case VarType::Long:
            return IntegerText(*v.Get<int32_t>());
        case VarType::Single:
            return FloatText(*v.Get<float>(), 7);
        case VarType::Double:
            return FloatText(*v.Get<double>(), 15);
        case VarType::Date:
            return DateText(v.Get<DateValue>()->serial);
        case VarType::String:
            return *v.Get<std::string>();
        default:
            RaiseMismatch();
    }
}

namespace {
// The whole text reads as `d`; a text beyond every double (DBL_MAX rounded up) reads as nothing.
bool ReadsBackAs(const std::string& text, double d)
{
    double back = 0.0;
    // ParseNumberText returns an overflow as a result where Val would raise it; the search has to
    // go on to more digits instead.
    return ParseNumberText(text, back) == NumberTextResult::Ok && back == d;
}
}  // namespace

// Tries one more digit at a time until the text reads back as the same value. The last count, 9 or
// 17, is accepted untested, which ends the loop. Infinities and not-a-number skip the search and
// get CStr's text.
std::string CStrRoundTrip(const Variant& v)
{
    if (const auto* f = v.Get<float>(); f && std::isfinite(*f)) {
        for (int digits = 7;; ++digits) {
            std::string text = FloatText(*f, digits);
            if (digits == 9 || static_cast<float>(Val(text)) == *f) return text;
        }
    }
    if (const auto* d = v.Get<double>(); d && std::isfinite(*d)) {
        // One third fails with 15 digits and succeeds with 16.
        for (int digits = 15;; ++digits) {
            std::string text = FloatText(*d, digits);
            if (digits == 17 || ReadsBackAs(text, *d)) return text;
        }
    }
    return CStr(v);
}

std::string Hex(const Variant& v)
{
    uint32_t pattern = 0;
    switch (v.Type()) {
        case VarType::Byte:
            pattern = *v.Get<uint8_t>();
            break;
        case VarType::Integer:
            // Going through 16 unsigned bits stops the sign from spreading: an Integer of -1 gives
            // "FFFF", a Long of -1 "FFFFFFFF".
            pattern = static_cast<uint16_t>(*v.Get<int16_t>());
            break;
        case VarType::Boolean:
            pattern = *v.Get<bool>() ? 0xFFFF : 0;
            break;
        default:
            // CLng brings its errors along: Null, a text that is no number and a value beyond 32
            // bits all raise.
            pattern = static_cast<uint32_t>(CLng(v));
            break;
    }
    std::array<char, 16> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), pattern, 16);
    std::string s(buf.data(), end);
    for (char& c : s)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
    return s;
}

// Never raises: a text too large for a Double is False here, although CDbl reports it as an
// overflow and not as a mismatch.
bool IsNumeric(const Variant& v)
{
    switch (v.Type()) {
        case VarType::Empty:
        case VarType::Boolean:
        case VarType::Byte:
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double:
            return true;
        case VarType::String: {
            double d = 0.0;
            return ParseNumberText(*v.Get<std::string>(), d) == NumberTextResult::Ok;
        }
        default:
            return false;
    }
}

double Val(std::string_view text)
{
    double d = 0.0;
    // Only an overflow raises an error; with other outcomes the value in `d` is returned, which
    // starts as 0.
    if (ParseValPrefix(text, d) == NumberTextResult::Overflow) RaiseOverflow();
    return d;
}

}  // namespace platform
