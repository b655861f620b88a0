/*
 * Keeps a byte vector and one moving position, and converts typed values to and from the bytes
 * found there. Numeric reads go through ReadBigEndian and the other reads call Need themselves, so
 * the bounds check comes before a byte is touched. Writes check their value first and then end in
 * Put, which copies the finished bytes, grows the vector when needed and moves the position behind
 * them. A value that is rejected therefore leaves both data and position unchanged. PackAscii and
 * UnpackAscii do the six-bit text coding for WriteString and ReadString and can be used without a
 * buffer.
 */
#include "runtime/ByteBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/Cp1252.h"
#include "platform/core/Utf8.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"

namespace runtime {

namespace {

constexpr const char* kSource = "ByteBuffer";

[[noreturn]] void Overflow(const std::string& what)
{
    throw platform::VbError(platform::vbErrOverflow, kSource, what);
}

[[noreturn]] void Invalid(const std::string& what)
{
    throw platform::VbError(platform::vbErrInvalidProcedureCall, kSource, what);
}

// The packed code of a character, or -1 when packed ASCII has none for it.
std::string CodePointName(char32_t c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// DecodeUtf8 advances pos itself, so the loop has no step of its own and yields one entry per
// character, not per byte.
std::u32string CodePoints(const std::string& text)
{
    std::u32string out;
    for (size_t pos = 0; pos < text.size();) out.push_back(platform::DecodeUtf8(text, pos));
    return out;
}

// Keeps the low six bits, which are unique only within 0x20 to 0x5F; hence the range check after
// folding lower case. 'a' (0x61) becomes 'A' (0x41) and gives 1, a blank (0x20) gives 0x20, and
// '_' (0x5F) gives 0x1F.
int PackedCode(char32_t c)
{
    if (c >= U'a' && c <= U'z') c -= 0x20;
    if (c < 0x20 || c > 0x5F) return -1;
    return static_cast<int>(c & 0x3F);
}

}  // namespace

platform::Variant ByteBuffer::Data() const
{
    return platform::Variant::Bytes(bytes_);
}

void ByteBuffer::SetData(const platform::Variant& data)
{
    if (data.IsEmpty()) {
        SetBytes({});
        return;
    }
    const auto* array = data.Get<platform::ByteArray>();
    if (!array)
        throw platform::VbError(platform::vbErrTypeMismatch, kSource, "ByteBuffer data must be a byte array");
    SetBytes(array->data);
}

// The position goes back to 0 because the old one has no meaning in the new data.
void ByteBuffer::SetBytes(std::vector<uint8_t> bytes)
{
    bytes_ = std::move(bytes);
    position_ = 0;
}

void ByteBuffer::SetPosition(int32_t position)
{
    if (position < 0) Invalid("ByteBuffer position " + std::to_string(position) + " is negative");
    position_ = position;
}

// The sum is made in 64 bits so that a large count cannot wrap and pass the test. Reading up to
// the exact end is allowed: position 3 with count 1 passes for 4 bytes, count 2 raises.
void ByteBuffer::Need(int32_t count, const char* what) const
{
    if (count < 0 || static_cast<int64_t>(position_) + count > Length()) {
        throw platform::VbError(platform::vbErrSubscriptOutOfRange, kSource,
                                std::string("Reading ") + what + " (" + std::to_string(count) +
                                    " bytes) at position " + std::to_string(position_) +
                                    " passes the end of the data (" + std::to_string(Length()) + " bytes)");
    }
}

// Shifts the earlier bytes up by eight for each new one, so 0x12 0x34 gives 0x1234. The result
// holds at most 4 bytes, and signed readers must extend the sign themselves.
uint32_t ByteBuffer::ReadBigEndian(int32_t count, const char* what)
{
    Need(count, what);
    uint32_t v = 0;
    for (int32_t i = 0; i < count; ++i)
        v = (v << 8) | bytes_[static_cast<size_t>(position_) + static_cast<size_t>(i)];
    position_ += count;
    return v;
}

uint8_t ByteBuffer::ReadByte()
{
    return static_cast<uint8_t>(ReadBigEndian(1, "a byte"));
}

std::vector<uint8_t> ByteBuffer::ReadBytes(int32_t count)
{
    // With the position beyond the end, the rest counts as 0 bytes, but Need still raises because
    // the position itself lies outside the data.
    if (count == -1) count = std::max(0, Length() - position_);
    Need(count, "bytes");
    std::vector<uint8_t> out(bytes_.begin() + position_, bytes_.begin() + position_ + count);
    position_ += count;
    return out;
}

int32_t ByteBuffer::ReadUInt16()
{
    return static_cast<int32_t>(ReadBigEndian(2, "an unsigned 16-bit integer"));
}

int32_t ByteBuffer::ReadUInt24()
{
    return static_cast<int32_t>(ReadBigEndian(3, "an unsigned 24-bit integer"));
}

// Returned as double because values up to 4294967295 exceed int32_t; a double holds each of them
// exactly.
double ByteBuffer::ReadUInt32()
{
    return static_cast<double>(ReadBigEndian(4, "an unsigned 32-bit integer"));
}

int16_t ByteBuffer::ReadInt16()
{
    return static_cast<int16_t>(static_cast<uint16_t>(ReadBigEndian(2, "a 16-bit integer")));
}

int32_t ByteBuffer::ReadInt24()
{
    uint32_t v = ReadBigEndian(3, "a 24-bit integer");
    // Bit 23 is the sign of a 24-bit value and is copied into the top byte: 0xFFFFFE becomes
    // 0xFFFFFFFE, which is -2.
    if (v & 0x800000u) v |= 0xFF000000u;
    return static_cast<int32_t>(v);
}

int32_t ByteBuffer::ReadInt32()
{
    return static_cast<int32_t>(ReadBigEndian(4, "a 32-bit integer"));
}

float ByteBuffer::ReadSingle()
{
    const uint32_t bits = ReadBigEndian(4, "a single-precision number");
    float f;
    // Copies the bit pattern; a cast would convert the integer's numeric value instead.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

platform::Variant ByteBuffer::ReadDate(int32_t format)
{
    if (format != 0) Invalid("Unknown date format " + std::to_string(format));
    // The three bytes are looked at in place and the position moves only after the date has been
    // built, so an error raised while building it leaves the position unchanged.
    Need(3, "a date");
    const auto at = static_cast<size_t>(position_);
    const int day = bytes_[at];
    const int month = bytes_[at + 1];
    const int year = bytes_[at + 2] + 1900;
    auto date = platform::Variant::Date(platform::DateSerialOf(year, month, day));
    position_ += 3;
    return date;
}

std::string ByteBuffer::ReadString(int32_t byteCount, int32_t coding)
{
    // An unknown coding is refused before the position moves.
    if (coding != hscPackedAscii && coding != hscLatin1)
        Invalid("Unknown string coding " + std::to_string(coding));
    Need(byteCount, "a string");
    const std::vector<uint8_t> raw(bytes_.begin() + position_, bytes_.begin() + position_ + byteCount);
    position_ += byteCount;
    return coding == hscPackedAscii ? UnpackAscii(raw)
                                    : platform::Cp1252ToUtf8(std::string(raw.begin(), raw.end()));
}

// The one place where writes change the data. The new end counts from the position, so even an
// empty write at position 10 of a 4-byte buffer grows it to 10 bytes. Bytes behind the written
// range stay as they are.
void ByteBuffer::Put(const std::vector<uint8_t>& bytes)
{
    const size_t end = static_cast<size_t>(position_) + bytes.size();
    if (end > bytes_.size()) bytes_.resize(end, 0);
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + position_);
    position_ = static_cast<int32_t>(end);
}

// Fills from the last byte backwards, taking the low eight bits each time: 0x1234 with count 2
// stores 0x34, then 0x12 in front of it. Higher bits beyond count bytes are dropped, so callers
// check the range first.
void ByteBuffer::WriteBigEndian(uint32_t value, int32_t count)
{
    std::vector<uint8_t> out(static_cast<size_t>(count));
    for (int32_t i = count - 1; i >= 0; --i) {
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(value & 0xFF);
        value >>= 8;
    }
    Put(out);
}

void ByteBuffer::WriteByte(uint8_t value)
{
    Put({value});
}

void ByteBuffer::WriteBytes(const std::vector<uint8_t>& bytes, int32_t count)
{
    if (count < -1) Invalid("Byte count " + std::to_string(count) + " is negative");
    // The copy can be cut or padded without changing the caller's array, and it stays readable
    // while Put resizes bytes_, even when the caller passes this buffer's own Bytes().
    std::vector<uint8_t> out = bytes;
    if (count >= 0) out.resize(static_cast<size_t>(count), 0);
    Put(out);
}

void ByteBuffer::WriteBytes(const platform::Variant& bytes, int32_t count)
{
    const auto* array = bytes.Get<platform::ByteArray>();
    if (!array && !bytes.IsEmpty()) {
        throw platform::VbError(platform::vbErrTypeMismatch, kSource, "WriteBytes needs a byte array");
    }
    // An Empty variant counts as an array without bytes, so together with a count of 4 it writes
    // four zeros.
    WriteBytes(array ? array->data : std::vector<uint8_t>{}, count);
}

void ByteBuffer::WriteUInt16(int32_t value)
{
    if (value < 0 || value > 0xFFFF)
        Overflow(std::to_string(value) + " does not fit an unsigned 16-bit integer");
    WriteBigEndian(static_cast<uint32_t>(value), 2);
}

void ByteBuffer::WriteUInt24(int32_t value)
{
    if (value < 0 || value > 0xFFFFFF)
        Overflow(std::to_string(value) + " does not fit an unsigned 24-bit integer");
    WriteBigEndian(static_cast<uint32_t>(value), 3);
}

void ByteBuffer::WriteUInt32(double value)
{
    const double r = platform::RoundHalfEven(value);
    // The range is tested on the rounded value, so -0.4 is written as 0. The negated form also
    // catches NaN, for which both comparisons are false.
    if (!(r >= 0.0 && r <= 4294967295.0))
        Overflow(platform::CStr(value) + " does not fit an unsigned 32-bit integer");
    WriteBigEndian(static_cast<uint32_t>(r), 4);
}

void ByteBuffer::WriteInt16(int32_t value)
{
    if (value < -32768 || value > 32767) Overflow(std::to_string(value) + " does not fit a 16-bit integer");
    // The mask keeps the two's complement bits of the type's width: -2 becomes 0xFFFE and is
    // written as FF FE.
    WriteBigEndian(static_cast<uint32_t>(value) & 0xFFFFu, 2);
}

void ByteBuffer::WriteInt24(int32_t value)
{
    if (value < -0x800000 || value > 0x7FFFFF)
        Overflow(std::to_string(value) + " does not fit a 24-bit integer");
    WriteBigEndian(static_cast<uint32_t>(value) & 0xFFFFFFu, 3);
}

void ByteBuffer::WriteInt32(int32_t value)
{
    WriteBigEndian(static_cast<uint32_t>(value), 4);
}

void ByteBuffer::WriteSingle(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteBigEndian(bits, 4);
}

void ByteBuffer::WriteDate(const platform::Variant& date, int32_t format)
{
    if (format != 0) Invalid("Unknown date format " + std::to_string(format));
    const platform::Variant d = platform::CDate(date);
    const auto parts = platform::SplitDateSerial(d.Get<platform::DateValue>()->serial);
    // The year is one byte counted from 1900, so 2024 is stored as 124 and 2155 as 255, the
    // largest value that fits.
    if (parts.year < 1900 || parts.year > 2155) {
        Overflow("The year " + std::to_string(parts.year) + " cannot be coded in a HART date (1900 to 2155)");
    }
    Put({static_cast<uint8_t>(parts.day), static_cast<uint8_t>(parts.month),
         static_cast<uint8_t>(parts.year - 1900)});
}

void ByteBuffer::WriteString(const std::string& text, int32_t byteCount, int32_t coding)
{
    if (byteCount < 0) Invalid("Byte count " + std::to_string(byteCount) + " is negative");
    std::vector<uint8_t> out;
    if (coding == hscPackedAscii) {
        // Rounds byteCount * 8 / 6 up, so that the characters cover every bit of the field: 6
        // bytes take 8 characters, 4 bytes take 6. PackAscii fills those 6 up to 8 and returns 6
        // bytes, which are cut to 4 below.
        const size_t chars = (static_cast<size_t>(byteCount) * 4 + 2) / 3;
        std::string fitted;
        // The whole text is checked, including characters that the field has no room for, so an
        // uncodable character raises even where it would have been cut off.
        for (char32_t c : CodePoints(text)) {
            if (PackedCode(c) < 0) {
                Invalid("The character " + CodePointName(c) + " in \"" + text +
                        "\" cannot be coded in HART packed ASCII");
            }
            if (fitted.size() < chars) fitted.push_back(static_cast<char>(c));
        }
        fitted.resize(chars, ' ');
        out = PackAscii(fitted);
    } else if (coding == hscLatin1) {
        for (char32_t c : CodePoints(text)) {
            const int b = platform::UnicodeToCp1252(c);
            if (b < 0) {
                Invalid("The character " + CodePointName(c) + " in \"" + text + "\" has no one-byte code");
            }
            out.push_back(static_cast<uint8_t>(b));
        }
    } else {
        Invalid("Unknown string coding " + std::to_string(coding));
    }
    out.resize(static_cast<size_t>(byteCount), ' ');  // packed output is never shorter: this only cuts
    Put(out);
}

// Each character adds six bits to a 24-bit group that is stored high byte first: "ABCD" has the
// codes 1, 2, 3, 4 and gives 04 20 C4. The result length is a multiple of 3, and an empty text
// gives no bytes.
std::vector<uint8_t> PackAscii(const std::string& text)
{
    std::string padded = text;
    while (padded.size() % 4 != 0) padded.push_back(' ');
    std::vector<uint8_t> out;
    out.reserve(padded.size() / 4 * 3);
    for (size_t i = 0; i < padded.size(); i += 4) {
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int code = PackedCode(static_cast<unsigned char>(padded[i + k]));
            // A byte without a packed code becomes 0x3F, which is '?'. WriteString rejects such
            // characters beforehand, so this matters to direct callers.
            group = (group << 6) | static_cast<uint32_t>(code < 0 ? 0x3F : code);
        }
        out.push_back(static_cast<uint8_t>(group >> 16));
        out.push_back(static_cast<uint8_t>(group >> 8));
        out.push_back(static_cast<uint8_t>(group));
    }
    return out;
}

std::string UnpackAscii(const std::vector<uint8_t>& bytes)
{
    std::string out;
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int k = 3; k >= 0; --k) {
            const uint32_t v = (group >> (6 * k)) & 0x3F;
            // Bit 6 of the character is the inverse of bit 5 of the code: 1 becomes 0x41 ('A'),
            // while 0x20 stays a blank and 0x30 stays '0'.
            out.push_back(static_cast<char>(v | ((~v & 0x20) << 1)));
        }
    }
    // A partial group at the end still holds whole characters.
    if (i < bytes.size()) {
        uint32_t group = 0;
        const size_t rest = bytes.size() - i;
        for (size_t k = 0; k < 3; ++k) group = (group << 8) | (k < rest ? bytes[i + k] : 0);
        // One left-over byte holds one whole character and two bytes hold two; the remaining 2 or
        // 4 bits are dropped. Four bytes therefore give 5 characters.
        const size_t chars = rest * 8 / 6;
        for (size_t k = 0; k < chars; ++k) {
            const uint32_t v = (group >> (18 - 6 * k)) & 0x3F;
            out.push_back(static_cast<char>(v | ((~v & 0x20) << 1)));
        }
    }
    return out;
}

}  // namespace runtime
