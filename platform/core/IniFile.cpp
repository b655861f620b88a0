/*
 * Turns INI text into a list of sections holding trimmed lines, and finds values by scanning those
 * lines at each read. Load checks the size, takes the text from FileCache, converts it to UTF-8
 * where needed and hands it to Parse, keeping the latest result in a static cache behind a mutex.
 * Keys are split, matched and unquoted in ReadString, so ReadSectionLines can return the lines
 * just as Parse stored them.
 */
#include "platform/core/IniFile.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "platform/core/Cp1252.h"
#include "platform/core/FileCache.h"
#include "platform/core/Utf8.h"

namespace platform {

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters alone, independent of the process locale; bytes of accented letters must
// match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view Unquote(std::string_view v)
{
    // The size check keeps a lone quote character from counting as both its own opening and
    // closing quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// A decoded U+FFFD that was not written as such marks bytes that are not UTF-8.
bool IsValidUtf8(std::string_view s)
{
    // The loop header has no step because DecodeUtf8 moves pos past what it decoded.
    for (size_t pos = 0; pos < s.size();) {
        const size_t start = pos;
        if (DecodeUtf8(s, pos) == U'\uFFFD' && s.substr(start, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

bool IsComment(std::string_view trimmedLine)
{
    return !trimmedLine.empty() && trimmedLine.front() == ';';
}

}  // namespace

IniFile IniFile::Parse(std::string_view text)
{
    IniFile ini;
    ini.loaded_ = true;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Section* current = nullptr;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // The last line may lack a newline; then the rest of the text is consumed, which ends the
        // loop.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = Trim(line);
        if (line.empty() || IsComment(line)) continue;
        if (line.front() == '[') {
            std::string_view name = line.substr(1);
            // Text after ']' is dropped, and without a ']' the name runs to the end of the line.
            name = name.substr(0, name.find(']'));
            ini.sections_.push_back(Section{std::string(Trim(name)), {}});
            // push_back may move the sections, so the pointer is taken anew after each one.
            current = &ini.sections_.back();
            continue;
        }
        if (current) current->lines.emplace_back(line);  // lines before the first section belong nowhere
    }
    return ini;
}

IniFile IniFile::Load(const std::filesystem::path& path)
{
    const auto failed = [](Problem problem) {
        IniFile ini;
        ini.problem_ = problem;
        return ini;
    };
    // Settings are read very often: a huge or binary file is refused before it is read or parsed.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return failed(Problem::Missing);
    if (size > kMaxFileSize) return failed(Problem::TooLarge);
    const std::shared_ptr<const std::string> text = FileCache::Text(path);
    if (!text) return failed(Problem::Missing);
    // This also refuses UTF-16 files with ASCII characters, since those contain zero bytes.
    if (text->find('\0') != std::string::npos) return failed(Problem::NotText);

    // The same text parses to the same settings: the last file's parse serves until its text changes.
    static std::mutex mutex;
    static std::filesystem::path lastPath;
    static std::shared_ptr<const std::string> lastText;
    static IniFile lastIni;
    const std::lock_guard<std::mutex> lock(mutex);
    // Compares the pointers, not the characters. Holding lastText keeps the old string alive, so a
    // new text cannot appear at the same address and pass for the old one.
    if (text != lastText || path != lastPath) {
        lastIni = Parse(IsValidUtf8(*text) ? *text : Cp1252ToUtf8(*text));
        lastText = text;
        lastPath = path;
    }
    // The copy is made while the lock is still held, so another thread cannot replace lastIni
    // during it.
    return lastIni;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const
{
    name = Trim(name);
    for (const Section& s : sections_) {
        if (EqualsNoCase(s.name, name)) return &s;
    }
    return nullptr;
}

bool IniFile::HasSection(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key) const
{
    const Section* s = FindSection(section);
    if (!s) return {};
    key = Trim(key);
    for (const std::string& line : s->lines) {
        // The first '=' splits the line: "a=b=c" gives key "a" and value "b=c".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;  // a bare word has no value
        if (!EqualsNoCase(Trim(std::string_view(line).substr(0, eq)), key)) continue;
        // Trimming comes before unquoting, so blanks inside the quotes survive.
        return std::string(Unquote(Trim(std::string_view(line).substr(eq + 1))));
    }
    return {};
}

std::vector<std::string> IniFile::ReadSectionLines(std::string_view section) const
{
    const Section* s = FindSection(section);
    return s ? s->lines : std::vector<std::string>{};
}

std::string ReadPrivateProfileString(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key)
{
    return IniFile::Load(file).ReadString(section, key);
}

}  // namespace platform
