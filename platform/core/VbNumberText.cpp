#include "platform/core/VbNumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

namespace platform {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int RadixDigit(char c, int radix)
{
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    return d >= 0 && d < radix ? d : -1;
}

// VB reads &H and &O numbers of up to 16 bits as Integer (so &HFFFF is -1), wider ones as Long.
double RadixValue(uint64_t v)
{
    if (v <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(v));
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// Reads the digits of an &H/&O number from `pos`; returns the count read.
size_t ReadRadixDigits(std::string_view s, size_t& pos, int radix, uint64_t& v, bool& overflow)
{
    size_t n = 0;
    for (; pos < s.size(); ++pos, ++n) {
        const int d = RadixDigit(s[pos], radix);
        if (d < 0) break;
        v = v * radix + d;
        if (v > 0xFFFFFFFFull) overflow = true;
        if (overflow) v = 0xFFFFFFFFull;
    }
    return n;
}

int RadixOf(std::string_view s)
{
    if (s.size() < 2 || s[0] != '&') return 0;
    if (s[1] == 'H' || s[1] == 'h') return 16;
    if (s[1] == 'O' || s[1] == 'o') return 8;
    return 0;
}

// Scans a decimal number from `pos`; `whole` asks for an exponent marker to be followed by digits
// (else the text is not a number) instead of ending the number before it, as Val does.
// Returns the end of the number, or npos when there are no mantissa digits.
size_t ScanDecimal(std::string_view s, size_t pos, bool whole, bool& badExponent)
{
    badExponent = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    size_t digits = 0;
    while (pos < s.size() && IsDigit(s[pos])) ++pos, ++digits;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        while (pos < s.size() && IsDigit(s[pos])) ++pos, ++digits;
    }
    if (digits == 0) return std::string_view::npos;
    if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'e' || s[pos] == 'D' || s[pos] == 'd')) {
        size_t p = pos + 1;
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
        size_t expDigits = 0;
        while (p < s.size() && IsDigit(s[p])) ++p, ++expDigits;
        if (expDigits > 0)
            pos = p;
        else if (whole)
            badExponent = true;
    }
    return pos;
}

NumberTextResult ConvertDecimal(std::string_view number, double& out)
{
    std::string t;
    t.reserve(number.size());
    bool negativeExponent = false;
    for (size_t i = 0; i < number.size(); ++i) {
        char c = number[i];
        if (c == '+' && i == 0) continue;  // from_chars takes no leading plus
        if (c == 'D' || c == 'd' || c == 'E') c = 'e';
        if (c == '-' && i > 0) negativeExponent = true;
        t += c;
    }
    double d = 0.0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec == std::errc::result_out_of_range) {
        if (!negativeExponent) return NumberTextResult::Overflow;
        d = 0.0;  // below the smallest double: VB gives 0
    } else if (ec != std::errc() || p != t.data() + t.size()) {
        return NumberTextResult::NotANumber;
    }
    out = d;
    return NumberTextResult::Ok;
}

}  // namespace

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool EqualsAsciiNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

NumberTextResult ParseNumberText(std::string_view text, double& out)
{
    const std::string_view t = TrimBlanks(text);
    if (const int radix = RadixOf(t)) {
        size_t pos = 2;
        uint64_t v = 0;
        bool overflow = false;
        if (ReadRadixDigits(t, pos, radix, v, overflow) == 0 || pos != t.size())
            return NumberTextResult::NotANumber;
        if (overflow) return NumberTextResult::Overflow;
        out = RadixValue(v);
        return NumberTextResult::Ok;
    }
    bool badExponent = false;
    const size_t end = ScanDecimal(t, 0, true, badExponent);
    if (end != t.size() || badExponent) return NumberTextResult::NotANumber;
    return ConvertDecimal(t, out);
}

NumberTextResult ParseValPrefix(std::string_view text, double& out)
{
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    out = 0.0;
    if (const int radix = RadixOf(s)) {
        size_t pos = 2;
        uint64_t v = 0;
        bool overflow = false;
        ReadRadixDigits(s, pos, radix, v, overflow);
        if (overflow) return NumberTextResult::Overflow;
        out = RadixValue(v);
        return NumberTextResult::Ok;
    }
    bool badExponent = false;
    const size_t end = ScanDecimal(s, 0, false, badExponent);
    if (end == std::string_view::npos) return NumberTextResult::Ok;
    return ConvertDecimal(std::string_view(s).substr(0, end), out);
}

namespace {

// The number of a text ParseExactNumber takes, without the blanks around it and a leading plus
// (from_chars takes none); nothing for any other text.
std::optional<std::string_view> ExactNumberBody(std::string_view text)
{
    const std::string_view t = TrimBlanks(text);
    // The export writes no "D" exponent: only "E"/"e" marks one here.
    if (t.find_first_of("Dd") != std::string_view::npos) return std::nullopt;
    bool badExponent = false;
    const size_t end = ScanDecimal(t, 0, true, badExponent);
    if (end == std::string_view::npos || badExponent || end != t.size()) return std::nullopt;
    return t.front() == '+' ? t.substr(1) : t;
}

// The text read straight to the nearest value of T, rounded once from its decimal digits.
template <typename T>
NumberTextResult ReadExact(std::string_view text, T& out)
{
    const std::optional<std::string_view> number = ExactNumberBody(text);
    if (!number) return NumberTextResult::NotANumber;
    T value{};
    const auto [last, ec] = std::from_chars(number->data(), number->data() + number->size(), value);
    if (ec == std::errc::result_out_of_range) return NumberTextResult::Overflow;
    if (ec != std::errc() || last != number->data() + number->size() || !std::isfinite(value))
        return NumberTextResult::NotANumber;
    out = value;
    return NumberTextResult::Ok;
}

}  // namespace

NumberTextResult ParseExactNumber(std::string_view text, double& out)
{
    return ReadExact(text, out);
}

NumberTextResult ParseExactNumber(std::string_view text, float& out)
{
    return ReadExact(text, out);
}

bool ExactNumberHasFraction(std::string_view text)
{
    const std::optional<std::string_view> number = ExactNumberBody(text);
    if (!number) return false;
    std::string_view mantissa = *number;
    int64_t exponent = 0;
    if (const size_t e = mantissa.find_first_of("Ee"); e != std::string_view::npos) {
        std::string_view ex = mantissa.substr(e + 1);
        mantissa = mantissa.substr(0, e);
        const bool negative = !ex.empty() && ex.front() == '-';
        if (!ex.empty() && (ex.front() == '-' || ex.front() == '+')) ex.remove_prefix(1);
        // Beyond any digit count a text can have: the exponent alone decides.
        for (const char c : ex) exponent = std::min<int64_t>(exponent * 10 + (c - '0'), int64_t{1} << 40);
        if (negative) exponent = -exponent;
    }
    if (!mantissa.empty() && mantissa.front() == '-') mantissa.remove_prefix(1);
    const size_t point = mantissa.find('.');
    const int64_t wholeDigits =
        static_cast<int64_t>(point == std::string_view::npos ? mantissa.size() : point);
    // Digit i (of the digits without the point) stands at 10^(wholeDigits - 1 - i + exponent): a
    // fraction digit is one below 10^0.
    int64_t i = 0;
    for (const char c : mantissa) {
        if (c == '.') continue;
        if (c != '0' && wholeDigits - 1 - i + exponent < 0) return true;
        ++i;
    }
    return false;
}

std::string FloatText(double value, int digits)
{
    if (std::isnan(value)) return "1.#QNAN";
    if (std::isinf(value)) return value > 0 ? "1.#INF" : "-1.#INF";
    if (value == 0.0) return "0";
    std::array<char, 64> buf{};
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, digits);
    std::string s(buf.data(), end);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

DecimalDigits ToDecimalDigits(double value, int significantDigits)
{
    DecimalDigits r;
    if (value == 0.0 || !std::isfinite(value)) return r;
    r.negative = value < 0;
    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                   std::chars_format::scientific, significantDigits - 1);
    const std::string_view s(buf.data(), end - buf.data());
    const size_t e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (IsDigit(s[i])) r.digits += s[i];
    int exponent = 0;
    std::string_view ex = s.substr(e + 1);
    if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
    r.pointPos = exponent + 1;
    while (!r.digits.empty() && r.digits.back() == '0') r.digits.pop_back();
    return r;
}

}  // namespace platform
