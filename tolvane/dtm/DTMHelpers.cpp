/*
 * Turns element values into bit texts and back, compares two values, and makes message texts and
 * small digit and bit conversions. The bit texts start with bit 0 while a byte array holds that
 * bit in its last byte, so ValueToBitString walks the bytes backwards and BitStringToValue places
 * bits through SetByteArrayBit. IsSameValue and IsSameArray call each other, so arrays held inside
 * arrays are compared too.
 */
#include "tolvane/dtm/DTMHelpers.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Cp1252.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"

namespace tolvane::DTMHelpers {

using platform::Variant;

namespace {

std::string BitsOf(uint32_t pattern, int width)
{
    std::string s;
    for (int k = 0; k < width; ++k) {
        if (k > 0) s += '|';
        s += (pattern >> k) & 1u ? '1' : '0';
    }
    return s;
}

bool IsSetBitPart(const std::string& part)
{
    // The numeric test comes first so that CDbl never sees a part that is no number; such a part
    // counts as a clear bit.
    const Variant v(part);
    return platform::IsNumeric(v) && platform::CDbl(v) != 0.0;
}

// The caller must know that v is an array: whatever is not a byte array is dereferenced as a
// general one.
int32_t ArrayLBound(const Variant& v)
{
    if (const auto* b = v.Get<platform::ByteArray>()) return b->LBound();
    return v.GetArray()->LBound();
}

int32_t ArrayUBound(const Variant& v)
{
    if (const auto* b = v.Get<platform::ByteArray>()) return b->UBound();
    return v.GetArray()->UBound();
}

Variant ArrayItem(const Variant& v, size_t i)
{
    if (const auto* b = v.Get<platform::ByteArray>()) return Variant(b->data[i]);
    return v.GetArray()->items[i];
}

bool IsSameArray(const Variant& a, const Variant& b)
{
    if (ArrayLBound(a) != ArrayLBound(b) || ArrayUBound(a) != ArrayUBound(b)) return false;
    // Counted in 64 bits so that the subtraction cannot overflow; bounds 0 and -1 give 0 items,
    // and two such arrays are equal.
    const int64_t count = static_cast<int64_t>(ArrayUBound(a)) - ArrayLBound(a) + 1;
    for (int64_t i = 0; i < count; ++i)
        if (!IsSameValue(ArrayItem(a, static_cast<size_t>(i)), ArrayItem(b, static_cast<size_t>(i))))
            return false;
    return true;
}

}  // namespace

bool IsInvalidFloat(const Variant& value)
{
    if (const auto* f = value.Get<float>()) return !std::isfinite(*f);
    if (const auto* d = value.Get<double>()) return !std::isfinite(*d);
    return false;
}

std::string MessageText(const Variant& value)
{
    const auto* date = value.Get<platform::DateValue>();
    // Kinds other than date, single and double leave 0.0 here, pass both tests below and go
    // straight to CStr.
    const double number = date                  ? date->serial
                          : value.Get<float>()  ? *value.Get<float>()
                          : value.Get<double>() ? *value.Get<double>()
                                                : 0.0;
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    try {
        return platform::CStr(value);
    } catch (const std::exception&) {
        return {};
    }
}

bool ByteArrayBit(const platform::ByteArray& bytes, int32_t k)
{
    // In a 2-byte array bit 10 gives index 2 - 1 - 1 = 0 and shift 2. The sign of k needs its own
    // test: -1 / 8 truncates to 0 and would give a valid index.
    const int64_t index = static_cast<int64_t>(bytes.data.size()) - 1 - k / 8;
    if (k < 0 || index < 0) return false;
    return (bytes.data[static_cast<size_t>(index)] >> (k % 8)) & 1u;
}

void SetByteArrayBit(platform::ByteArray& bytes, int32_t k)
{
    const int64_t index = static_cast<int64_t>(bytes.data.size()) - 1 - k / 8;
    if (k < 0 || index < 0) return;
    bytes.data[static_cast<size_t>(index)] |= static_cast<uint8_t>(1u << (k % 8));
}

std::string ValueToBitString(const Variant& value)
{
    switch (value.Type()) {
        case platform::VarType::Byte:
            return BitsOf(*value.Get<uint8_t>(), 8);
        case platform::VarType::Integer:
            return BitsOf(static_cast<uint16_t>(*value.Get<int16_t>()), 16);
        case platform::VarType::Long:
            return BitsOf(static_cast<uint32_t>(*value.Get<int32_t>()), 32);
        case platform::VarType::Double: {
            double d = *value.Get<double>();
            // CLng takes only the signed range, so the upper half moves down by 2^32 with its bit
            // pattern kept: 4294967295 becomes -1, which is 32 set bits.
            if (d > 2147483647.0) d -= 4294967296.0;
            return BitsOf(static_cast<uint32_t>(platform::CLng(d)), 32);
        }
        default:
            break;
    }
    const auto* bytes = value.Get<platform::ByteArray>();
    if (!bytes) return {};
    std::string s;
    for (auto it = bytes->data.rbegin(); it != bytes->data.rend(); ++it) {
        if (!s.empty()) s += '|';
        s += BitsOf(*it, 8);
    }
    return s;
}

Variant BitStringToValue(std::string_view bits, int32_t valueType, int32_t length)
{
    const std::vector<std::string> parts = platform::Split(bits, "|");
    const auto count = static_cast<int32_t>(parts.size());
    if (valueType == 1) {
        if (parts.empty()) return {};
        platform::ByteArray bytes;
        // The text can ask for more bytes than length: 9 parts with length 1 give (9 + 7) / 8 = 2.
        // A shorter text leaves the leading bytes 0.
        bytes.data.assign(static_cast<size_t>(std::max(length, (count + 7) / 8)), 0);
        for (int32_t k = 0; k < count; ++k)
            if (IsSetBitPart(parts[k])) SetByteArrayBit(bytes, k);
        return Variant(std::move(bytes));
    }
    uint32_t mask = 0;
    // The cap keeps the shift below the width of the mask, where it would be undefined; a set part
    // past the 32nd lands on bit 31.
    for (int32_t k = 0; k < count; ++k)
        if (IsSetBitPart(parts[k])) mask |= 1u << std::min(k, 31);
    switch (valueType) {
        case 2:
            return mask <= 0xFF ? Variant(static_cast<uint8_t>(mask)) : Variant::Null();
        case 5:
            return mask <= 0xFFFF ? Variant(static_cast<int16_t>(mask)) : Variant::Null();
        case 3:
        case 4:
        case 6:
        case 7:
            return Variant(static_cast<int32_t>(mask));
        case 16:
            return Variant(static_cast<double>(mask));  // the unsigned reading of the mask
        default:
            return Variant::Null();
    }
}

bool IsSameValue(const Variant& a, const Variant& b)
{
    if (a.IsArray() != b.IsArray()) return false;
    if (a.IsArray()) return IsSameArray(a, b);
    // Null and Empty are settled before VbEquals because VB's "=" gives Null for a Null operand
    // and holds Empty equal to 0 and "".
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
    // NaN is unequal even to itself, so without this an unchanged invalid value would count as
    // different.
    if (IsInvalidFloat(a) || IsInvalidFloat(b)) return IsInvalidFloat(a) && IsInvalidFloat(b);
    return platform::VbEquals(a, b);
}

int16_t HexDigitValue(std::string_view text)
{
    const std::string upper = platform::UCase(text);
    if (upper.size() == 1) {
        const char c = upper[0];
        if (c >= '0' && c <= '9') return static_cast<int16_t>(c - '0');
        if (c >= 'A' && c <= 'F') return static_cast<int16_t>(c - 'A' + 10);
    }
    // Reached by a single character that is no hex digit and by longer texts: "G" gives 71 - 55 =
    // 16, "12" gives 49 - 55 = -6.
    return static_cast<int16_t>(platform::AscCp1252(upper) - 55);
}

uint8_t ReverseBitOrder(uint8_t value)
{
    uint8_t r = 0;
    // Bit i moves to bit 7 - i: 0x06 has bits 1 and 2, which become 0x40 and 0x20, so the result
    // is 0x60.
    for (int i = 0; i < 8; ++i)
        if (value & (1u << i)) r |= static_cast<uint8_t>(0x80u >> i);
    return r;
}

}  // namespace tolvane::DTMHelpers
