// A file of the session replaced whole or not at all: owner, group, mode and links are kept or the
// file is left alone, a new file follows the umask, a file changed since it was read is never
// replaced, and a write that fails leaves the old file and no temporary file.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/host/FileReplace.h"
#include "tests/runtime/TempFolder.h"

namespace {

using frame::FileReplace::Refusal;
using frame::FileReplace::Replace;
using frame::FileReplace::Seen;

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct stat StatOf(const std::filesystem::path& file)
{
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st;
}

size_t EntriesIn(const std::filesystem::path& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class FileReplaceTest : public ::testing::Test {
protected:
    std::filesystem::path File(const char* name) const { return folder.Path() / name; }
    void Make(const std::filesystem::path& file, const std::string& text) const
    {
        std::ofstream(file, std::ios::binary) << text;
    }
    runtime::test::TempFolder folder{"file_replace"};
};

TEST_F(FileReplaceTest, ANewFileFollowsTheUmask)
{
    for (const mode_t mask : {mode_t{077}, mode_t{022}, mode_t{002}}) {
        SCOPED_TRACE(mask);
        const std::filesystem::path file = File("new.xml");
        std::filesystem::remove(file);
        const mode_t before = ::umask(mask);
        std::string error;
        const Refusal refusal = Replace(file.string(), "new", nullptr, error);
        ::umask(before);
        ASSERT_EQ(refusal, Refusal::None) << error;
        EXPECT_EQ(StatOf(file).st_mode & 07777, 0666 & ~mask);
    }
}

TEST_F(FileReplaceTest, AReplacedFileKeepsItsModeOwnerAndGroup)
{
    const std::filesystem::path file = File("kept.xml");
    Make(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    if (::geteuid() == 0) {
        // Another user's file, as root saves it.
        if (const passwd* nobody = ::getpwnam("nobody")) owner = nobody->pw_uid;
        if (const struct group* other = ::getgrnam("nogroup")) group = other->gr_gid;
        ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
    }
    const mode_t before = ::umask(077);
    std::string error;
    const Refusal refusal = Replace(file.string(), "new", nullptr, error);
    ::umask(before);
    ASSERT_EQ(refusal, Refusal::None) << error;
    const struct stat st = StatOf(file);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(ReadAll(file), "new");
}

TEST_F(FileReplaceTest, AFileWithAnotherNameIsLeftAloneAndSaysSo)
{
    const std::filesystem::path file = File("linked.xml");
    Make(file, "old");
    std::filesystem::create_hard_link(file, File("other-name.xml"));
    EXPECT_EQ(frame::FileReplace::Keepable(file.string()), Refusal::SeveralLinks);
    std::string error;
    EXPECT_EQ(Replace(file.string(), "new", nullptr, error), Refusal::SeveralLinks);
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(ReadAll(File("other-name.xml")), "old");
    EXPECT_EQ(StatOf(file).st_nlink, 2u);
    EXPECT_EQ(EntriesIn(folder.Path()), 2u) << "no temporary file left";
}

// What was read is compared with what the file holds just before it is replaced.
TEST_F(FileReplaceTest, AFileChangedSinceItWasReadIsLeftAlone)
{
    const std::filesystem::path file = File("shared.xml");
    const struct {
        const char* what;
        std::string read;       // "" for a file that was not there
        std::string meanwhile;  // "" for a file removed meanwhile
        Refusal result;
    } cases[] = {
        {"unchanged", "<a/>", "<a/>", Refusal::None},
        {"rewritten", "<a/>", "<b/>", Refusal::ChangedMeanwhile},
        {"same size", "<a/>", "<x/>", Refusal::ChangedMeanwhile},
        {"removed", "<a/>", "", Refusal::ChangedMeanwhile},
        {"made meanwhile", "", "<b/>", Refusal::ChangedMeanwhile},
        {"still not there", "", "", Refusal::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        const Seen seen = c.read.empty() ? Seen{} : Seen::Of(c.read);
        if (!c.meanwhile.empty()) Make(file, c.meanwhile);
        std::string error;
        EXPECT_EQ(Replace(file.string(), "<mine/>", &seen, error), c.result) << error;
        if (c.result == Refusal::None)
            EXPECT_EQ(ReadAll(file), "<mine/>");
        else if (!c.meanwhile.empty())
            EXPECT_EQ(ReadAll(file), c.meanwhile);
        else
            EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(EntriesIn(folder.Path()), std::filesystem::exists(file) ? 1u : 0u);
    }
}

// A write the file system refuses half way (here: the file size limit, as a full disk would) names the
// file and the cause; the old file stays whole.
TEST_F(FileReplaceTest, AWriteThatFailsKeepsTheOldFileAndNamesItWithTheCause)
{
    const std::filesystem::path file = File("project.xml");
    Make(file, "old");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const Refusal refusal = Replace(file.string(), std::string(100000, 'x'), nullptr, error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(refusal, Refusal::Failed);
    EXPECT_EQ(error, "cannot write " + file.string() + ": File too large; it is left as it was");
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file left";
}

// The temporary name beside the file is cut to fit: a file whose name has the longest length the
// folder allows is replaced like any other, and no temporary file stays.
TEST_F(FileReplaceTest, AFileWithTheLongestNameIsReplaced)
{
    for (const size_t length : {size_t{247}, size_t{248}, size_t{255}}) {
        SCOPED_TRACE(length);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        const std::filesystem::path file = folder.Path() / std::string(length, 'p');
        Make(file, "old");
        std::string error;
        ASSERT_EQ(Replace(file.string(), "new", nullptr, error), Refusal::None) << error;
        EXPECT_EQ(ReadAll(file), "new");
        EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file left";
    }
}

}  // namespace
