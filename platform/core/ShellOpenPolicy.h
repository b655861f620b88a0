#pragma once
// What the system may hand to the desktop's "open": an existing regular file inside the allowed
// (install) folder, or an http, https or mailto link. Nothing is ever passed through a shell.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct ShellTarget {
    enum class Kind { Document, Link };
    Kind kind = Kind::Document;
    // Document: the canonical absolute path. Link: the URL as given (surrounding blanks removed).
    std::string target;
};

struct ShellOpenCheck {
    std::optional<ShellTarget> target;  // set when allowed
    std::string error;                  // why not, when refused
    bool Allowed() const { return target.has_value(); }
};

class ShellOpenPolicy {
public:
    ShellOpenPolicy() = default;
    explicit ShellOpenPolicy(std::filesystem::path allowedFolder);

    // Windows separators ("Help\Manual.pdf") are accepted; a relative path is taken below the
    // allowed folder. Symbolic links and ".." are resolved before the containment check.
    ShellOpenCheck Check(const std::string& request) const;

    const std::filesystem::path& AllowedFolder() const { return folder_; }

private:
    ShellOpenCheck CheckLink(const std::string& url) const;
    ShellOpenCheck CheckDocument(const std::string& path) const;

    std::filesystem::path folder_;
};

}  // namespace platform
