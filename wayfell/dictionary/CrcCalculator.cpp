/*
 * Computes a file's zlib checksum in blocks, so memory use does not grow with the file.
 */
#include "wayfell/dictionary/CrcCalculator.h"

#include <zlib.h>

#include <array>
#include <fstream>

namespace wayfell {

int32_t CrcCalculator::GetFileCrc(const std::string& path, int32_t& crc) const
{
    if (path.empty()) return 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    uLong sum = crc32(0L, Z_NULL, 0);
    std::array<char, 8192> buffer{};
    // The last read may fail yet still deliver bytes: 10000 bytes come as 8192, then 1808.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        sum = crc32(sum, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(in.gcount()));
    }
    if (in.bad()) return 0;
    crc = static_cast<int32_t>(static_cast<uint32_t>(sum));
    return 1;
}

}  // namespace wayfell
