#pragma once
// The checksum component: the zlib crc32 of a file's bytes.
#include <cstdint>
#include <string>

namespace wayfell {

class CrcCalculator {
public:
    // 1 when the file was read and `crc` holds its checksum; 0 otherwise (`crc` unchanged).
    int32_t GetFileCrc(const std::string& path, int32_t& crc) const;
};

}  // namespace wayfell
