/*
 * Cuts fields at fixed positions out of a hex text and joins them into one line. Init stores the
 * text, and both getters hand it to the same Render with a different Layout, which sets the
 * positions and the byte order. Each field helper checks the text length, decodes through BytesAt
 * and returns an empty text on failure, so one unreadable field leaves the others intact.
 */
#include "tolvane/rules/clsIdentStructure.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Cp1252.h"
#include "platform/core/VbConv.h"

namespace tolvane {

namespace {

// Where the fields lie: hex-digit positions counted from 1, and the text length each field needs.
struct Layout {
    // Positions count hex digits, not bytes: position 5 is index 4, the start of the third byte.
    int32_t Serial, SerialLetter, Number, Version, FirstDate, SecondDate;
    // Affects the serial number and the year of a date; version bytes are read in text order in
    // both layouts.
    bool LeastSignificantFirst;
};

constexpr Layout kHart{5, 13, 15, 17, 25, 33, false};
constexpr Layout kObx{1, 9, 11, 13, 21, 29, true};

// Both layouts share these minimum lengths, and BytesAt still checks the real end: a HART version
// passes here with 18 digits but needs 24 there.
constexpr size_t kSerialNeeds = 14;
constexpr size_t kNumberNeeds = 16;
constexpr size_t kVersionNeeds = 18;
constexpr size_t kFirstDateNeeds = 26;
constexpr size_t kSecondDateNeeds = 34;

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// `count` bytes from hex-digit position `position`; nothing when the text ends inside them or a digit
// is no hex digit, so a field is never read past the end of the structure.
std::optional<std::vector<uint8_t>> BytesAt(const std::string& hex, int32_t position, size_t count)
{
    const size_t start = static_cast<size_t>(position - 1);
    if (hex.size() < start + 2 * count) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < count; ++i) {
        const int high = HexValue(hex[start + 2 * i]);
        const int low = HexValue(hex[start + 2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::string LetterText(uint8_t code)
{
    // A control code adds no letter, so a zero byte leaves the number without a suffix.
    return code < 32 ? std::string() : platform::ChrCp1252(code);
}

uint32_t Number(const std::vector<uint8_t>& bytes, size_t from, size_t count, bool leastSignificantFirst)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t k = leastSignificantFirst ? from + count - 1 - i : from + i;
        // Bytes 01 02 give 1 * 256 + 2 = 258, or 2 * 256 + 1 = 513 when the least significant
        // comes first.
        value = value * 256 + bytes[k];
    }
    return value;
}

std::string SerialField(const std::string& hex, const Layout& layout)
{
    if (hex.size() < kSerialNeeds) return {};
    const auto serial = BytesAt(hex, layout.Serial, 4);
    const auto letter = BytesAt(hex, layout.SerialLetter, 1);
    if (!serial || !letter) return {};
    return std::to_string(Number(*serial, 0, 4, layout.LeastSignificantFirst)) + LetterText((*letter)[0]);
}

std::string NumberField(const std::string& hex, const Layout& layout)
{
    if (hex.size() < kNumberNeeds) return {};
    const auto number = BytesAt(hex, layout.Number, 1);
    return number ? std::to_string((*number)[0]) : std::string();
}

std::string VersionField(const std::string& hex, const Layout& layout)
{
    if (hex.size() < kVersionNeeds) return {};
    const auto version = BytesAt(hex, layout.Version, 4);
    if (!version) return {};
    const auto& v = *version;
    // Bytes 01 02 03 41 give "1.2.3A".
    return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + LetterText(v[3]);
}

// The year is read unsigned: a value of 0x8000 or more stays a positive year.
std::string DateField(const std::string& hex, const Layout& layout, int32_t position, size_t needs)
{
    if (hex.size() < needs) return {};
    const auto date = BytesAt(hex, position, 4);
    if (!date) return {};
    const auto& d = *date;
    // In the HART layout, bytes 07 E8 03 05 give "2024-3-5"; nothing is padded with zeros.
    return std::to_string(Number(d, 0, 2, layout.LeastSignificantFirst)) + "-" + std::to_string(d[2]) + "-" +
           std::to_string(d[3]);
}

std::string Render(const std::string& hex, const Layout& layout)
{
    // Separators stay even around empty fields, so a field keeps its place in the line.
    return SerialField(hex, layout) + ", " + NumberField(hex, layout) + ", " + VersionField(hex, layout) +
           ", " + DateField(hex, layout, layout.FirstDate, kFirstDateNeeds) + ", " +
           DateField(hex, layout, layout.SecondDate, kSecondDateNeeds);
}

}  // namespace

void clsIdentStructure::Init(const std::string& IdentStructHexStr)
{
    m_Hex = IdentStructHexStr;
}

int16_t clsIdentStructure::Get_Length() const
{
    // An odd digit count ends in a half: 5 digits give 2.5 and so 2, 7 digits give 3.5 and so 4.
    return static_cast<int16_t>(platform::RoundHalfEven(static_cast<double>(m_Hex.size()) / 2.0));
}

std::string clsIdentStructure::Get_IdentStructureFromHARTCmd() const
{
    return Render(m_Hex, kHart);
}

std::string clsIdentStructure::Get_IdentStructureFromOBXCmd() const
{
    return Render(m_Hex, kObx);
}

}  // namespace tolvane
