/*
 * Decides whether a request may go to the desktop, and in what form. Check trims the text, refuses
 * it when empty or holding control characters, then sends text with a URL scheme to CheckLink and
 * the rest to CheckDocument. The result carries either a target or the reason for refusing.
 */
#include "platform/core/ShellOpenPolicy.h"

#include <algorithm>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view s)
{
    std::string r(s);
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

std::string Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

bool HasControlCharacter(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would count as
        // below 0x20 without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// The URL scheme ("http" of "http://..."), or empty when the text does not start with one.
// One letter before ":" is a Windows drive, not a scheme.
std::string SchemeOf(std::string_view s)
{
    const size_t colon = s.find(':');
    // The colon of "C:\a.pdf" is at 1, so the text goes on as a document.
    if (colon == std::string_view::npos || colon < 2) return {};
    auto isSchemeChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '-' || c == '.';
    };
    // A slash or blank before the colon means no scheme, so "a/b:c" is a document, while
    // "notes:1.txt" counts as a link and is refused for its scheme.
    if (!std::all_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(colon), isSchemeChar)) return {};
    return Lower(s.substr(0, colon));
}

// Compares whole path components, so "/app/docs2/a" is not inside "/app/docs", though its text
// starts the same. Both paths must already be canonical. The folder itself does not count as
// inside.
bool IsInside(const fs::path& file, const fs::path& folder)
{
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty()) continue;  // trailing separator of the folder
        if (f == file.end() || *f != *d) return false;
    }
    return f != file.end();
}

ShellOpenCheck Refuse(std::string reason)
{
    ShellOpenCheck c;
    c.error = std::move(reason);
    return c;
}

}  // namespace

ShellOpenPolicy::ShellOpenPolicy(fs::path allowedFolder) : folder_(std::move(allowedFolder)) {}

ShellOpenCheck ShellOpenPolicy::Check(const std::string& request) const
{
    const std::string text = Trim(request);
    if (text.empty()) return Refuse("Nothing to open");
    if (HasControlCharacter(text)) return Refuse("Refused to open \"" + text + "\": control characters");
    if (!SchemeOf(text).empty()) return CheckLink(text);
    return CheckDocument(text);
}

ShellOpenCheck ShellOpenPolicy::CheckLink(const std::string& url) const
{
    const std::string scheme = SchemeOf(url);
    // Lowering keeps the length, so the scheme's size also fits the original text; the 1 skips the
    // colon.
    const std::string_view rest = std::string_view(url).substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//" || rest.size() == 2 || rest[2] == '/')
            return Refuse("Refused to open \"" + url + "\": not a valid web address");
    } else if (scheme == "mailto") {
        if (rest.empty()) return Refuse("Refused to open \"" + url + "\": no mail address");
    } else {
        return Refuse("Refused to open \"" + url + "\": only http, https and mailto links are opened");
    }
    if (url.find(' ') != std::string::npos)
        return Refuse("Refused to open \"" + url + "\": blanks in a link");
    ShellOpenCheck ok;
    ok.target = ShellTarget{ShellTarget::Kind::Link, url};
    return ok;
}

ShellOpenCheck ShellOpenPolicy::CheckDocument(const std::string& path) const
{
    // A policy without a folder refuses every document but still allows links.
    if (folder_.empty()) return Refuse("Refused to open \"" + path + "\": no document folder is allowed");
    std::string unixPath = path;
    std::replace(unixPath.begin(), unixPath.end(), '\\', '/');
    fs::path p(unixPath);
    // An absolute path is taken as it stands and must pass the same containment test below.
    if (p.is_relative()) p = folder_ / p;

    std::error_code ec;
    const fs::path file = fs::canonical(p, ec);
    if (ec) return Refuse("Cannot open \"" + path + "\": the file does not exist");
    if (!fs::is_regular_file(file, ec)) return Refuse("Cannot open \"" + path + "\": not a document");
    // The folder is resolved too; otherwise a symbolic link in its own path would make its files
    // seem outside.
    const fs::path folder = fs::canonical(folder_, ec);
    if (ec || !IsInside(file, folder))
        return Refuse("Refused to open \"" + path + "\": outside the folder " + folder_.string());
    ShellOpenCheck ok;
    // Hands on the resolved path, the one that was checked, not the text of the request.
    ok.target = ShellTarget{ShellTarget::Kind::Document, file.string()};
    return ok;
}

}  // namespace platform
