/*
 * Formats a Variant by a VB pattern such as "#,##0.00;(0.00)". Format splits the pattern at its
 * semicolons, picks a section by the value's sign, and ParseSection turns that section into tokens
 * plus counts of its placeholders. FormatNumber then shifts and rounds the decimal digits, and
 * walks the tokens in pattern order to write the result. Work is done on decimal digit strings,
 * not on the double, so rounding and carrying act on the digits that will be printed. No state
 * outlives a call.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/VbConv.h"
#include "platform/core/VbNumberText.h"

namespace platform {

namespace {

enum class TokenKind { Literal, IntDigit, Point, FracDigit, Exponent, ExpDigit };

// One piece of a section. The tokens keep pattern order, which lets literals stand between digits.
struct Token {
    TokenKind kind;
    std::string text;  // literal text; "0" or "#" for digits; "E+"/"e-"... for the exponent
};

// A parsed section: the tokens say where output goes, the counts say how far to round and pad
// before the tokens are walked.
struct Section {
    std::vector<Token> tokens;
    int intPlaceholders = 0;
    int intZeros = 0;  // digits always shown before the point: from the first "0" on
    int fracMin = 0;
    int fracMax = 0;
    // Number of "0" placeholders after the exponent marker; "E+00" gives 2, so an exponent of 4
    // prints as "04".
    int expMin = 0;
    bool hasPoint = false;
    bool grouping = false;
    bool percent = false;
    bool scientific = false;
    bool hasDigits() const { return intPlaceholders > 0 || fracMax > 0; }
};

// Cuts the pattern at semicolons outside quotes. Quotes and backslashes stay in the text because
// ParseSection interprets them later. The result has at least one entry, even for an empty
// pattern, so the first section can be indexed without a check.
std::vector<std::string> SplitSections(std::string_view pattern)
{
    std::vector<std::string> sections(1);
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') quoted = !quoted;
        // An escaped character is copied along with its backslash, so "\;" does not split and an
        // escaped quote does not open a quoted run.
        if (!quoted && c == '\\' && i + 1 < pattern.size()) {
            sections.back() += c;
            sections.back() += pattern[++i];
            continue;
        }
        if (!quoted && c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

bool IsPlaceholder(char c)
{
    return c == '0' || c == '#';
}

Section ParseSection(std::string_view s)
{
    Section sec;
    auto literal = [&](std::string text) {
        if (!sec.tokens.empty() && sec.tokens.back().kind == TokenKind::Literal)
            sec.tokens.back().text += text;
        else
            sec.tokens.push_back({TokenKind::Literal, std::move(text)});
    };
    // Index of the first "0" among the integer placeholders, or -1 while there is none.
    int firstZero = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            const size_t end = s.find('"', i + 1);
            // A quote without a partner takes the rest of the section as literal text.
            literal(std::string(s.substr(i + 1, end == std::string_view::npos ? end : end - i - 1)));
            if (end == std::string_view::npos) break;
            i = end;
        } else if (c == '\\') {
            if (i + 1 < s.size()) literal(std::string(1, s[++i]));
        } else if (IsPlaceholder(c)) {
            if (sec.scientific) {
                sec.tokens.push_back({TokenKind::ExpDigit, std::string(1, c)});
                if (c == '0') ++sec.expMin;
            } else if (sec.hasPoint) {
                sec.tokens.push_back({TokenKind::FracDigit, std::string(1, c)});
                ++sec.fracMax;
                if (c == '0') sec.fracMin = sec.fracMax;
            } else {
                sec.tokens.push_back({TokenKind::IntDigit, std::string(1, c)});
                if (c == '0' && firstZero < 0) firstZero = sec.intPlaceholders;
                ++sec.intPlaceholders;
            }
        } else if (c == '.' && !sec.hasPoint && !sec.scientific) {
            sec.hasPoint = true;
            sec.tokens.push_back({TokenKind::Point, "."});
        } else if (c == ',' && !sec.hasPoint && !sec.scientific) {
            // Grouping when it stands between digit placeholders; scaling commas are not supported.
            if (sec.intPlaceholders > 0 && i + 1 < s.size() && IsPlaceholder(s[i + 1])) sec.grouping = true;
        } else if ((c == 'E' || c == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') &&
                   !sec.scientific) {
            sec.scientific = true;
            // Keeps the marker's letter and sign, since "E+" and "E-" print positive exponents
            // differently.
            sec.tokens.push_back({TokenKind::Exponent, std::string{c, s[i + 1]}});
            ++i;
        } else {
            // The percent sign both scales the value and stays a literal, so it prints where it
            // stands in the pattern.
            if (c == '%') sec.percent = true;
            literal(std::string(1, c));
        }
    }
    // A "#" after the first "0" also forces a digit: "0##" gives 3, while "#,##0" gives 4 - 3 = 1.
    if (firstZero >= 0) sec.intZeros = sec.intPlaceholders - firstZero;
    return sec;
}

// Rounds to `keep` digits, halves away from zero.
void RoundDigits(DecimalDigits& d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The value lies too far below the last kept place to round up: 0.004 to one decimal has keep
    // = -1 and becomes zero. With keep = 0 it can still round up, as 0.06 becomes 0.1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // The carry ran through every kept digit, so the number grows by one place: 9.99 to
            // one decimal turns "99" into "100" and pointPos from 1 to 2, that is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

std::string Grouped(const std::string& digits)
{
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the count of digits still to come is a multiple of three:
        // "1234567" gets one before 6 and before 3 remaining digits.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Spreads the integer digits over the placeholders from the right; the leftmost takes the rest.
std::vector<std::string> PlaceIntegerDigits(const Section& sec, std::string intText)
{
    // With four placeholders in "00-00", 12345 fills the slots "12", "3", "4", "5" and prints as
    // "123-45".
    std::vector<std::string> slots(sec.intPlaceholders);
    if (sec.intPlaceholders == 0) return slots;
    if (sec.grouping) {
        slots.front() = Grouped(intText);
        return slots;
    }
    for (int j = sec.intPlaceholders - 1; j > 0 && !intText.empty(); --j) {
        slots[j] = intText.back();
        intText.pop_back();
    }
    slots.front() = intText;
    return slots;
}

std::string FormatNumber(const Section& sec, DecimalDigits d, bool withSign)
{
    // Multiplies by 100 by moving the point, and must precede rounding: 0.256 under "0%" becomes
    // 25.6 and then 26.
    if (sec.percent && !d.digits.empty()) d.pointPos += 2;
    int exponent = 0;
    if (sec.scientific && !d.digits.empty()) {
        const int intDigits = std::max(1, sec.intPlaceholders);
        // Rounding comes before the exponent is taken because a carry can move the point: 9999
        // under "0.00E+00" rounds to 10000, giving exponent 4 and "1.00E+04".
        RoundDigits(d, intDigits + sec.fracMax);
        if (!d.digits.empty()) {
            exponent = d.pointPos - intDigits;
            d.pointPos = intDigits;
        }
    } else {
        RoundDigits(d, d.pointPos + sec.fracMax);
    }
    // Tested after rounding, so -0.001 under "0.00" prints without a minus.
    const bool zero = d.digits.empty();

    std::string intText, fracText;
    // Trailing zeros are not stored in the digits, so they are put back here: 1200 is "12" with
    // pointPos 4. A negative pointPos instead puts zeros at the start of the fraction.
    for (int i = 0; i < d.pointPos; ++i) intText += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    if (d.pointPos >= 0)
        fracText = d.digits.substr(std::min(d.digits.size(), static_cast<size_t>(d.pointPos)));
    else
        fracText = std::string(-d.pointPos, '0') + d.digits;
    if (static_cast<int>(intText.size()) < sec.intZeros)
        intText.insert(0, sec.intZeros - intText.size(), '0');

    const std::vector<std::string> slots = PlaceIntegerDigits(sec, intText);
    // The sign precedes the first token, literals included: -5 under "$0" gives "-$5".
    std::string out = withSign && !zero ? "-" : "";
    int intIndex = 0, fracIndex = 0;
    for (const Token& t : sec.tokens) {
        switch (t.kind) {
            case TokenKind::Literal:
                out += t.text;
                break;
            case TokenKind::IntDigit:
                out += slots[intIndex++];
                break;
            case TokenKind::Point:
                if (sec.intPlaceholders == 0) out += intText;  // digits before a point without placeholders
                out += '.';
                break;
            case TokenKind::FracDigit:
                // Once the digits run out, "0" still prints a zero and "#" prints nothing: 2.5 is
                // "2.50" under "0.00" but "2.5" under "0.0#".
                if (fracIndex < static_cast<int>(fracText.size()))
                    out += fracText[fracIndex];
                else if (t.text == "0")
                    out += '0';
                ++fracIndex;
                break;
            case TokenKind::Exponent: {
                std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
                if (static_cast<int>(digits.size()) < sec.expMin)
                    digits.insert(0, sec.expMin - digits.size(), '0');
                out += t.text[0];
                if (exponent < 0)
                    out += '-';
                else if (t.text[1] == '+')
                    out += '+';
                out += digits;
                break;
            }
            // Prints nothing, as the Exponent token has already written the whole padded exponent.
            case TokenKind::ExpDigit:
                break;
        }
    }
    return out;
}

std::string LiteralsOf(const Section& sec)
{
    std::string out;
    for (const Token& t : sec.tokens)
        if (t.kind == TokenKind::Literal) out += t.text;
    return out;
}

// A Single widened to double shows noise past its seventh digit; cutting there makes 0.1 read as
// 0.1.
int SignificantDigitsOf(const Variant& v)
{
    return v.Type() == VarType::Single ? 7 : 15;
}

}  // namespace

std::string Format(const Variant& v, std::string_view pattern)
{
    const std::vector<std::string> parts = SplitSections(pattern);
    // Null and Empty are settled before any conversion to a number. Null yields text only from a
    // fourth section, and just its literals.
    if (v.IsNull()) return parts.size() >= 4 ? LiteralsOf(ParseSection(parts[3])) : std::string();
    if (v.IsEmpty()) return {};
    if (pattern.empty()) return CStr(v);
    // Text that is no number comes back unchanged, whatever the pattern says.
    if (v.IsString() && !IsNumeric(v)) return *v.Get<std::string>();

    const double value = CDbl(v);
    const DecimalDigits digits = ToDecimalDigits(value, SignificantDigitsOf(v));
    size_t index = 0;
    // The choice uses the unrounded value, so -0.001 under "0.00;(0.00)" gives "(0.00)". An empty
    // section falls back to the first.
    if (value < 0 && parts.size() >= 2 && !parts[1].empty())
        index = 1;
    else if (value == 0 && parts.size() >= 3 && !parts[2].empty())
        index = 2;
    const Section sec = ParseSection(parts[index]);
    if (!sec.hasDigits()) return LiteralsOf(sec);
    // The second section supplies its own mark for negatives, so no minus is added: -5 under
    // "0;(0)" gives "(5)".
    return FormatNumber(sec, digits, digits.negative && index != 1);
}

}  // namespace platform
