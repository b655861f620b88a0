#pragma once
// Byte helpers of the simulated device: the two number codings on the wire, HART packed text and
// the hexadecimal forms of logs and state files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frame::SimBytes {

// OBX coding keeps the memory image, least significant byte first.
std::vector<uint8_t> FloatLittleEndian(float value);
float FloatFromLittleEndian(const uint8_t* bytes);
std::vector<uint8_t> DoubleLittleEndian(double value);
double DoubleFromLittleEndian(const uint8_t* bytes);
// HART coding: IEEE 754 single, most significant byte first.
std::vector<uint8_t> FloatBigEndian(float value);
float FloatFromBigEndian(const uint8_t* bytes);

// HART packed ASCII: four 6-bit characters in three bytes; `bytes` is a multiple of 3.
std::vector<uint8_t> PackAscii(std::string_view text, size_t bytes);
std::string UnpackAscii(const std::vector<uint8_t>& bytes);

std::string ToHex(const std::vector<uint8_t>& bytes);  // "0A1B", no separators
bool FromHex(std::string_view text, std::vector<uint8_t>& bytes);
std::string ToSpacedHex(const std::vector<uint8_t>& bytes);  // "0A 1B"

}  // namespace frame::SimBytes
