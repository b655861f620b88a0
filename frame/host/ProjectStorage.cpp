#include "frame/host/ProjectStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include "frame/host/FileKind.h"
#include "platform/core/XmlHelpers.h"

namespace frame::ProjectStorage {
namespace {

constexpr const char* kRoot = "CorvexProject";

std::string Reason()
{
    return std::strerror(errno);
}

// Closes the descriptor and removes the temporary file unless the save went through.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target)
    {
        // A name of its own (O_EXCL under mkstemp): never an existing file or a symbolic link.
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
        fd_ = ::mkstemp(pattern.data());
        if (fd_ >= 0) path_ = pattern;
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Opened() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    bool Write(const std::string& text, mode_t mode)
    {
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return ::fchmod(fd_, mode) == 0 && ::fsync(fd_) == 0 && ::close(std::exchange(fd_, -1)) == 0;
    }
    bool RenameTo(const std::string& target)
    {
        if (::rename(path_.c_str(), target.c_str()) != 0) return false;
        path_.clear();
        return true;
    }

private:
    int fd_ = -1;
    std::string path_;
};

// The mode of the project it replaces, or rw-r--r-- for a new one.
mode_t ModeFor(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return 0644;
}

void SyncFolder(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string Text(const ProjectInstance& instance)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    root.append_attribute("version") = 1;
    pugi::xml_node node = root.append_child("Instance");
    node.append_attribute("systemTag") = instance.systemTag.c_str();
    instance.bag.SaveXml(node);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace

bool Save(const ProjectInstance& instance, const std::string& path, std::string& error)
{
    const std::string text = Text(instance);
    // A project given as a symbolic link stays one: the file it leads to is replaced.
    std::string target;
    if (!FileKind::Target(path, target, error)) return false;
    TemporaryFile temporary{std::filesystem::path(target)};
    if (!temporary.Opened()) {
        error = "cannot create a temporary file beside " + target + ": " + Reason();
        return false;
    }
    if (!temporary.Write(text, ModeFor(target))) {
        error = "cannot write " + target + ": " + Reason() + "; it is left as it was";
        return false;
    }
    if (!temporary.RenameTo(target)) {
        error = "cannot replace " + target + ": " + Reason();
        return false;
    }
    SyncFolder(target);
    return true;
}

bool Load(const std::string& path, ProjectInstance& instance, std::string& error, size_t* instances)
{
    pugi::xml_document doc;
    if (const auto loaded = platform::xml::LoadFile(doc, path); !loaded) {
        error = loaded.error;
        return false;
    }
    pugi::xml_node root = doc.child(kRoot);
    if (!root || std::string_view(root.attribute("version").value()) != "1") {
        error = path + ": no project of version 1";
        return false;
    }
    pugi::xml_node node = root.child("Instance");
    if (instances)
        *instances = static_cast<size_t>(
            std::distance(root.children("Instance").begin(), root.children("Instance").end()));
    pugi::xml_node bagNode = node.child("PropertyBag");
    if (!node || !bagNode) {
        error = path + ": the project holds no instance with a property bag";
        return false;
    }
    ProjectInstance loaded;
    loaded.systemTag = node.attribute("systemTag").value();
    std::string bagError;
    if (!loaded.bag.LoadXml(bagNode, &bagError)) {
        error = path + ": " + bagError;
        return false;
    }
    instance = std::move(loaded);
    return true;
}

}  // namespace frame::ProjectStorage
