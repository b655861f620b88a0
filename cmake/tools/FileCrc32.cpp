// Build tool: writes a header holding the zlib crc32 of a file, so that the library expects the
// checksum of the very file it ships.
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: FileCrc32 <file> <header> <constant>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "FileCrc32: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
    std::ofstream out(argv[2], std::ios::trunc);
    out << "#pragma once\n// Generated at build time from " << argv[1] << ".\n#include <cstdint>\n\n"
        << "inline constexpr uint32_t " << argv[3] << " = 0x" << std::hex << std::uppercase << crc << "u;\n";
    return out ? 0 : 1;
}
