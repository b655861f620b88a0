#pragma once
// Request and response bytes of a HART transaction, read and written at a moving position in the
// data types of the HART protocol: integers most significant byte first, IEEE 754 single,
// packed ASCII, 3-byte date. Writing past the end grows the buffer; bytes skipped over are zero.
// A read past the end raises a VbError and leaves the position where it was.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace runtime {

enum HartStringCoding : int32_t {
    hscPackedAscii = 0,  // 4 characters in 3 bytes, characters " " to "_"
    hscLatin1 = 1,       // one byte per character (cp1252)
};

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // The bytes as a byte array (lower bound 0). Setting accepts a byte array or Empty and puts the
    // position back to 0; anything else raises a type mismatch.
    platform::Variant Data() const;
    void SetData(const platform::Variant& data);
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    void SetBytes(std::vector<uint8_t> bytes);

    int32_t Length() const { return static_cast<int32_t>(bytes_.size()); }
    int32_t Position() const { return position_; }
    // Any position from 0 on; beyond the end is allowed (a write there fills the gap with zeros).
    void SetPosition(int32_t position);

    uint8_t ReadByte();
    // `count` bytes; -1 reads the rest.
    std::vector<uint8_t> ReadBytes(int32_t count);
    int32_t ReadUInt16();
    int32_t ReadUInt24();
    double ReadUInt32();
    int16_t ReadInt16();
    int32_t ReadInt24();
    int32_t ReadInt32();
    float ReadSingle();
    // HART date (day, month, year - 1900) as a Date variant; `format` 0 is the only format.
    platform::Variant ReadDate(int32_t format = 0);
    // `byteCount` bytes as text; packed ASCII gives byteCount * 4 / 3 characters. Trailing blanks and
    // NULs are kept: what a text means is the caller's business.
    std::string ReadString(int32_t byteCount, int32_t coding);

    void WriteByte(uint8_t value);
    // The first `count` bytes of `bytes` (-1 = all); a count beyond the array pads with zeros.
    void WriteBytes(const std::vector<uint8_t>& bytes, int32_t count = -1);
    void WriteBytes(const platform::Variant& bytes, int32_t count = -1);
    // Values outside the type's range raise an overflow error and write nothing.
    void WriteUInt16(int32_t value);
    void WriteUInt24(int32_t value);
    void WriteUInt32(double value);
    void WriteInt16(int32_t value);
    void WriteInt24(int32_t value);
    void WriteInt32(int32_t value);
    void WriteSingle(float value);
    void WriteDate(const platform::Variant& date, int32_t format = 0);
    // Exactly `byteCount` bytes: a shorter text is padded with blanks, a longer one cut. Packed ASCII
    // takes lower-case letters as upper case; any other character outside " " to "_", or a character
    // cp1252 cannot hold, raises an error and writes nothing.
    void WriteString(const std::string& text, int32_t byteCount, int32_t coding);

private:
    void Need(int32_t count, const char* what) const;
    uint32_t ReadBigEndian(int32_t count, const char* what);
    void Put(const std::vector<uint8_t>& bytes);
    void WriteBigEndian(uint32_t value, int32_t count);

    std::vector<uint8_t> bytes_;
    int32_t position_ = 0;
};

// HART packed ASCII: 4 characters of " " to "_" in 3 bytes. Pack pads a partial group with blanks.
std::vector<uint8_t> PackAscii(const std::string& text);
std::string UnpackAscii(const std::vector<uint8_t>& bytes);

}  // namespace runtime
