#include "platform/core/NumberLocale.h"

#include <algorithm>
#include <array>

#include "platform/core/VbNumberText.h"

namespace platform {

namespace {

// Primary languages whose default sublanguage writes a decimal comma.
constexpr std::array<int32_t, 37> kCommaLanguages = {
    0x02, 0x03, 0x05, 0x06, 0x07, 0x08, 0x0A, 0x0B, 0x0C, 0x0E, 0x0F, 0x10, 0x13,
    0x14, 0x15, 0x16, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1F, 0x21, 0x22, 0x23,
    0x24, 0x25, 0x26, 0x27, 0x2A, 0x2C, 0x2D, 0x2F, 0x36, 0x3F, 0x56};

// Locales of those languages that write a decimal point (Swiss German, French and Italian,
// Liechtenstein, and the Spanish of Mexico, the United States and Central America).
constexpr std::array<int32_t, 13> kPointLocales = {0x0807, 0x1407, 0x100C, 0x0810, 0x080A, 0x540A, 0x100A,
                                                   0x1C0A, 0x180A, 0x4C0A, 0x480A, 0x440A, 0x500A};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal point right after a digit and before no digit ("15.", "2. mA").
std::string WithoutBareSeparator(std::string_view fixedText)
{
    std::string text(fixedText);
    const size_t point = text.find('.');
    if (point == std::string::npos || point == 0 || !IsDigit(text[point - 1])) return text;
    if (point + 1 < text.size() && text[point + 1] != ' ') return text;
    text.erase(point, 1);
    return text;
}

template <typename Table>
bool Holds(const Table& table, int32_t value)
{
    return std::find(table.begin(), table.end(), value) != table.end();
}

}  // namespace

NumberLocale NumberLocale::OfLcid(int32_t lcid)
{
    const int32_t langId = lcid & 0xFFFF;
    if (langId == 0 || Holds(kPointLocales, langId)) return NumberLocale{};
    return Holds(kCommaLanguages, langId & 0x3FF) ? NumberLocale(',') : NumberLocale{};
}

std::string NumberLocale::Shown(std::string_view fixedText) const
{
    return Swapped(WithoutBareSeparator(fixedText));
}

std::string NumberLocale::Typed(std::string_view text) const
{
    return Swapped(text);
}

std::string NumberLocale::Swapped(std::string_view text) const
{
    std::string swapped(text);
    if (decimal_ == '.') return swapped;
    for (char& c : swapped) {
        if (c == '.')
            c = ',';
        else if (c == ',')
            c = '.';
    }
    return swapped;
}

bool NumberLocale::IsGrouped(std::string_view text)
{
    return text.find('.') != std::string_view::npos && text.find(',') != std::string_view::npos;
}

}  // namespace platform
