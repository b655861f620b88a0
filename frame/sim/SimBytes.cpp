/*
 * Converts numbers and text to and from byte strings. Floats and doubles go through their bit
 * pattern and shifts, so the result does not depend on the host's byte order; the big-endian pair
 * reverses the little-endian one. Packed text is one bit stream, six bits a character. The pointer
 * decoders get no length, so the caller must supply four or eight readable bytes.
 */
#include "frame/sim/SimBytes.h"

#include <bit>
#include <cstring>

#include "runtime/fdt/HartCommunicationXml.h"

namespace frame::SimBytes {
namespace {

std::vector<uint8_t> ImageOf(float value)
{
    uint32_t bits = std::bit_cast<uint32_t>(value);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
            static_cast<uint8_t>(bits >> 24)};
}

}  // namespace

std::vector<uint8_t> FloatLittleEndian(float value)
{
    return ImageOf(value);
}

float FloatFromLittleEndian(const uint8_t* b)
{
    uint32_t bits = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    return std::bit_cast<float>(bits);
}

std::vector<uint8_t> DoubleLittleEndian(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    std::vector<uint8_t> bytes(8);
    for (size_t i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    return bytes;
}

double DoubleFromLittleEndian(const uint8_t* b)
{
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i) bits |= uint64_t{b[i]} << (8 * i);
    return std::bit_cast<double>(bits);
}

std::vector<uint8_t> FloatBigEndian(float value)
{
    std::vector<uint8_t> image = ImageOf(value);
    return {image[3], image[2], image[1], image[0]};
}

float FloatFromBigEndian(const uint8_t* b)
{
    const uint8_t little[4] = {b[3], b[2], b[1], b[0]};
    return FloatFromLittleEndian(little);
}

std::vector<uint8_t> PackAscii(std::string_view text, size_t bytes)
{
    std::vector<uint8_t> out(bytes, 0);
    // Three bytes hold four characters: 24 bytes take 32. Longer text is cut, shorter text filled
    // with blanks.
    size_t characters = bytes / 3 * 4;
    for (size_t i = 0; i < characters; ++i) {
        unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        // Fold case before masking, or 'a' (0x61) would become 0x21 and read back as '!'.
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        uint32_t code = c & 0x3F;
        size_t bit = i * 6;  // from the most significant bit of the byte string
        // Codes can straddle bytes: character 1 starts at bit 6, the last two bits of byte 0.
        for (int k = 5; k >= 0; --k, ++bit)
            if (code & (1u << k)) out[bit / 8] |= static_cast<uint8_t>(0x80 >> (bit % 8));
    }
    return out;
}

std::string UnpackAscii(const std::vector<uint8_t>& bytes)
{
    std::string text;
    size_t characters = bytes.size() / 3 * 4;
    for (size_t i = 0; i < characters; ++i) {
        uint32_t code = 0;
        size_t bit = i * 6;
        for (int k = 0; k < 6; ++k, ++bit) code = code << 1 | ((bytes[bit / 8] >> (7 - bit % 8)) & 1);
        // Packing dropped bit 6, so codes below 0x20 get it back: 0x01 becomes 'A' (0x41), while
        // 0x20 stays a blank. Filling blanks are kept.
        text += static_cast<char>(code < 0x20 ? code + 0x40 : code);
    }
    return text;
}

std::string ToHex(const std::vector<uint8_t>& bytes)
{
    return fdt::HartCommunicationXml::BytesToHex(bytes);
}

bool FromHex(std::string_view text, std::vector<uint8_t>& bytes)
{
    return fdt::HartCommunicationXml::HexToBytes(text, bytes);
}

std::string ToSpacedHex(const std::vector<uint8_t>& bytes)
{
    std::string hex = ToHex(bytes);
    std::string text;
    for (size_t i = 0; i < hex.size(); i += 2) {
        if (i) text += ' ';
        text += hex.substr(i, 2);
    }
    return text;
}

}  // namespace frame::SimBytes
