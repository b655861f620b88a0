#pragma once
// Windows private-profile (INI) reading. Section and key names compare case-insensitively; values
// are trimmed and lose one pair of enclosing quotes ("x" or 'x'); a missing file, section or key
// reads as the empty text; lines starting with ';' are comments. With a repeated section or key the
// first one counts. Text is UTF-8; a file that is not valid UTF-8 is read as Windows-1252.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    // Why a file was not read: it is missing or unreadable, holds bytes no text file holds, or is far
    // larger than any settings file.
    enum class Problem { None, Missing, NotText, TooLarge };
    static constexpr std::uintmax_t kMaxFileSize = 1 << 20;

    IniFile() = default;
    // Reads the whole file (through the FileCache: again only when it changed); a file that cannot be
    // read as settings gives an empty IniFile (Loaded() false) with its Problem.
    static IniFile Load(const std::filesystem::path& path);
    static IniFile Parse(std::string_view text);

    bool Loaded() const { return loaded_; }
    Problem LoadProblem() const { return problem_; }

    // GetPrivateProfileString with an empty default. The value is returned whole, however long.
    std::string ReadString(std::string_view section, std::string_view key) const;
    // The lines of a section in file order, each trimmed of surrounding blanks, without blank and
    // comment lines (GetPrivateProfileSection). Keys and values are not split or unquoted.
    std::vector<std::string> ReadSectionLines(std::string_view section) const;
    bool HasSection(std::string_view section) const;

private:
    struct Section {
        std::string name;
        std::vector<std::string> lines;
    };
    const Section* FindSection(std::string_view name) const;

    std::vector<Section> sections_;
    bool loaded_ = false;
    Problem problem_ = Problem::None;
};

// One key of one file, as it is now (the text is cached until the file changes).
std::string ReadPrivateProfileString(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key);

}  // namespace platform
