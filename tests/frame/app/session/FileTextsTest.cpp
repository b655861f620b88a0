// What the session says of a file it may not write: read-only by its mode for everyone, or not
// writable by this user, with the system's reason.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/app/session/FileTexts.h"
#include "frame/app/session/FrameTexts.h"

namespace {

constexpr uid_t kNobody = 65534;

// FileTexts::NotWritable as the user `nobody` sees the path, in a child process of that user.
std::string NotWritableForNobody(const frame::FrameTexts& texts, const std::string& path)
{
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0)
            ::_exit(2);
        const std::string text = frame::FileTexts::NotWritable(texts, path);
        const bool written = ::write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "the child failed";
}

// Every folder from the root down to `folder` lets others pass.
bool OthersReach(const std::filesystem::path& folder)
{
    for (std::filesystem::path p = folder;; p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
        if (p == p.parent_path()) return true;
    }
}

// A folder that `nobody` can reach whatever the modes of the folders above the build are: in the
// temporary folder, or in /tmp where the temporary folder is private to this user; removed at the end.
class ReachableFolder {
public:
    ReachableFolder()
    {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        if (!OthersReach(base)) base = "/tmp";
        std::string name = (base / "corvex_file_texts_XXXXXX").string();
        if (::mkdtemp(name.data())) path_ = name;
        if (!path_.empty()) ::chmod(path_.c_str(), 0755);
    }
    ~ReachableFolder()
    {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ReachableFolder(const ReachableFolder&) = delete;
    ReachableFolder& operator=(const ReachableFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(FileTexts, AFileThisUserMayNotWriteIsNamedWithTheCauseNotAsReadOnly)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    ReachableFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string path = (folder.Path() / "project.xml").string();
    std::ofstream(path) << "<CorvexProject/>";
    const frame::FrameTexts texts(9);
    const struct {
        mode_t mode;
        std::string said;
    } cases[] = {
        {0644, path + " cannot be written by this user (Permission denied); it is left as it is"},
        {0444, path + " is read-only; it is left as it is"},
        // Writable, but a new file of this user could not keep root as its owner.
        {0666,
         path +
             " belongs to another user or group that a save by this user cannot keep; it is left as it is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        EXPECT_EQ(NotWritableForNobody(texts, path), c.said);
    }
    // Root may write the file of mode 0644; the mode without a write bit stops everyone.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(frame::FileTexts::NotWritable(texts, path), "");
}

}  // namespace
