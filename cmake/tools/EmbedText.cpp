// Build tool: writes a C++ source whose function returns the bytes of a file, so that a library carries
// the very file it ships (for instance the English texts that stand in for a damaged dictionary).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: EmbedText <file> <source> <namespace::Function>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "EmbedText: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const std::string qualified = argv[3];
    const size_t split = qualified.rfind("::");
    const std::string ns = split == std::string::npos ? std::string() : qualified.substr(0, split);
    const std::string name = split == std::string::npos ? qualified : qualified.substr(split + 2);

    std::ofstream out(argv[2], std::ios::trunc);
    out << "// Generated at build time from " << argv[1] << ".\n#include <string_view>\n\n";
    if (!ns.empty()) out << "namespace " << ns << " {\n\n";
    out << "std::string_view " << name << "()\n{\n    static constexpr unsigned char kBytes[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0) out << "\n        ";
        out << static_cast<int>(bytes[i]) << ",";
    }
    out << "\n        0};\n    return std::string_view(reinterpret_cast<const char*>(kBytes), sizeof(kBytes) "
           "- 1);\n}\n";
    if (!ns.empty()) out << "\n}  // namespace " << ns << "\n";
    return out ? 0 : 1;
}
