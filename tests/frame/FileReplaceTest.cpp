// A file of the session replaced whole or not at all: owner, group, mode and links are kept or the
// file is left alone, a new file follows the umask, a file changed since it was read is never
// replaced, and a write that fails leaves the old file and no temporary file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "frame/host/FileReplace.h"
#include "tests/frame/LockingRun.h"
#include "tests/runtime/TempFolder.h"

namespace {

using frame::FileReplace::Folder;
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

// Inside an opened folder nothing under a name is followed, whenever it was put there: what stands under
// the name when the file is written (after the folder was opened) decides. A link, symbolic or hard,
// another user's file and another kind of file are refused and left as they are; the file outside stays
// as it was; a regular file is replaced and a missing one made, by the writer that replaces, by the one
// that opens a log from its start and by the one that removes an old file.
TEST_F(FileReplaceTest, InAFolderNoLinkIsFollowedWhenEverItAppears)
{
    const std::filesystem::path out = File("out");
    const std::filesystem::path outside = File("outside");
    std::filesystem::create_directories(outside);
    const std::filesystem::path notes = outside / "notes.txt";
    const bool root = ::geteuid() == 0;  // only the superuser gives a file away
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> place;  // puts it under the name
        Refusal refusal;
        Refusal removal;  // what Remove says of it
    } cases[] = {
        {"nothing", [](const std::filesystem::path&) {}, Refusal::None, Refusal::None},
        {"a regular file", [&](const std::filesystem::path& at) { Make(at, "an earlier run's"); },
         Refusal::None, Refusal::None},
        {"a symbolic link to a file outside",
         [&](const std::filesystem::path& at) { std::filesystem::create_symlink(notes, at); }, Refusal::Link,
         Refusal::Link},
        {"a dangling symbolic link",
         [&](const std::filesystem::path& at) { std::filesystem::create_symlink(outside / "new.txt", at); },
         Refusal::Link, Refusal::Link},
        {"a hard link to a file outside",
         [&](const std::filesystem::path& at) { std::filesystem::create_hard_link(notes, at); },
         Refusal::SeveralLinks, Refusal::SeveralLinks},
        {"another user's file",
         [&](const std::filesystem::path& at) {
             Make(at, "another user's");
             if (root) {
                 ASSERT_EQ(::chown(at.c_str(), 65534, 65534), 0);  // nobody:nogroup
             }
         },
         root ? Refusal::NotOwn : Refusal::None, root ? Refusal::NotOwn : Refusal::None},
        {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
         Refusal::NotRegular, Refusal::NotRegular},
        {"a FIFO", [](const std::filesystem::path& at) { ::mkfifo(at.c_str(), 0600); }, Refusal::NotRegular,
         Refusal::NotRegular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(out);
        std::filesystem::remove(outside / "new.txt");
        std::filesystem::create_directories(out);
        Make(notes, "my notes");
        Folder folder;
        std::string error;
        ASSERT_TRUE(folder.Open(out.string(), error)) << error;
        const std::filesystem::path at = out / "parameters.xml";
        c.place(at);
        const auto placed = std::filesystem::symlink_status(at).type();
        EXPECT_EQ(folder.Check("parameters.xml"), c.refusal);

        EXPECT_EQ(frame::FileReplace::ReplaceIn(folder, "parameters.xml", "the run's", nullptr, error),
                  c.refusal)
            << error;
        Refusal opened = Refusal::None;
        const int log = folder.OpenEmptied("parameters.xml", opened, error);
        EXPECT_EQ(opened, c.refusal) << error;
        if (log >= 0) {
            EXPECT_EQ(::write(log, "log", 3), 3);
            ::close(log);
        }
        if (c.refusal == Refusal::None) {
            EXPECT_EQ(ReadAll(at), "log");
        } else {
            EXPECT_EQ(std::filesystem::symlink_status(at).type(), placed);
        }
        EXPECT_EQ(ReadAll(notes), "my notes");
        EXPECT_FALSE(std::filesystem::exists(outside / "new.txt"));
        EXPECT_EQ(EntriesIn(out), 1u) << "no temporary file left";

        EXPECT_EQ(folder.Remove("parameters.xml", error), c.removal);
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(at)), c.removal != Refusal::None);
        EXPECT_EQ(ReadAll(notes), "my notes");
    }
}

// The folder is opened once, not through a link; moved meanwhile, its files still go into it and never
// through a link put in its place.
TEST_F(FileReplaceTest, AFolderIsOpenedOnceAndNotThroughALink)
{
    const std::filesystem::path out = File("out");
    const std::filesystem::path outside = File("outside");
    std::filesystem::create_directories(out);
    std::filesystem::create_directories(outside);
    std::string error;
    Folder folder;
    std::filesystem::create_directory_symlink(out, File("link"));
    EXPECT_FALSE(folder.Open(File("link").string(), error));
    EXPECT_EQ(error, File("link").string() + " is a symbolic link");
    EXPECT_FALSE(folder.Open(File("link").string() + "/", error));

    ASSERT_TRUE(folder.Open(out.string(), error)) << error;
    Folder screens;
    ASSERT_TRUE(screens.Open(folder, "screens", error)) << error;
    EXPECT_TRUE(folder.Holds("screens", screens));
    std::filesystem::rename(out / "screens", out / "moved");
    std::filesystem::create_directory_symlink(outside, out / "screens");
    EXPECT_FALSE(folder.Holds("screens", screens));
    EXPECT_EQ(folder.Check("screens"), Refusal::Link);
    ASSERT_EQ(frame::FileReplace::ReplaceIn(screens, "node_Node1.png", "png", nullptr, error), Refusal::None)
        << error;
    EXPECT_EQ(ReadAll(out / "moved" / "node_Node1.png"), "png");
    EXPECT_EQ(EntriesIn(outside), 0u);
    Folder again;
    EXPECT_FALSE(again.Open(folder, "screens", error));
    EXPECT_EQ(error, (out / "screens").string() + " is a symbolic link");
}

// Holds the turn of a folder as another run of the program does: its own lock on the folder.
class TurnHeld {
public:
    explicit TurnHeld(const std::filesystem::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY))
    {
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~TurnHeld() { ::close(fd_); }
    TurnHeld(const TurnHeld&) = delete;
    TurnHeld& operator=(const TurnHeld&) = delete;
    void LetGo() const { ::flock(fd_, LOCK_UN); }

private:
    int fd_;
};

// Sets the wait and the notice of the saves for one test and puts back what was there.
class TurnWait {
public:
    TurnWait(std::chrono::milliseconds bound, frame::FileReplace::WaitNotice notice)
        : bound_(frame::FileReplace::SetLockWait(bound)),
          notice_(frame::FileReplace::SetWaitNotice(std::move(notice)))
    {
    }
    ~TurnWait()
    {
        frame::FileReplace::SetLockWait(bound_);
        frame::FileReplace::SetWaitNotice(std::move(notice_));
    }
    TurnWait(const TurnWait&) = delete;
    TurnWait& operator=(const TurnWait&) = delete;

private:
    std::chrono::milliseconds bound_;
    frame::FileReplace::WaitNotice notice_;
};

// The two writers: by the path, and by the name in an opened folder.
Refusal ReplaceBy(bool inFolder, const std::filesystem::path& file, const std::string& text, std::string& error)
{
    if (!inFolder) return Replace(file.string(), text, nullptr, error);
    Folder opened;
    if (!opened.Open(file.parent_path().string(), error)) return Refusal::Failed;
    return frame::FileReplace::ReplaceIn(opened, file.filename().string(), text, nullptr, error);
}

// A save that finds its folder's turn taken by another run says so at once, naming the file and the
// folder, and waits: it goes through when the turn comes within the wait, and otherwise gives up, the
// old file whole and no temporary file left. A folder given up on is not waited for again.
TEST_F(FileReplaceTest, ASaveWaitsForItsFolderAtMostTheBoundAndSaysSoAtOnce)
{
    for (const bool inFolder : {false, true}) {
        for (const bool letGo : {true, false}) {
            SCOPED_TRACE(std::string(inFolder ? "in an opened folder" : "by the path") +
                         (letGo ? ", the turn comes" : ", the turn does not come"));
            const std::filesystem::path file = File("project.xml");
            Make(file, "old");
            const TurnHeld other(folder.Path());
            std::vector<std::string> told;
            // Let go from the notice: the turn comes after the save has started to wait, whenever that is.
            const TurnWait wait(letGo ? frame::FileReplace::kLockWait : std::chrono::milliseconds(20),
                                [&](const std::string& f, const std::string& in, std::chrono::milliseconds) {
                                    told.push_back(f + " in " + in);
                                    if (letGo) other.LetGo();
                                });
            std::string error;
            EXPECT_EQ(ReplaceBy(inFolder, file, "new", error), letGo ? Refusal::None : Refusal::FolderBusy)
                << error;
            EXPECT_EQ(told, std::vector<std::string>{file.string() + " in " + folder.Path().string()});
            EXPECT_EQ(ReadAll(file), letGo ? "new" : "old");
            EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file left";
            if (letGo) continue;
            EXPECT_NE(error.find(folder.Path().string()), std::string::npos) << error;
            EXPECT_EQ(ReplaceBy(inFolder, file, "newer", error), Refusal::FolderBusy);
            EXPECT_EQ(told.size(), 1u) << "given up on, the folder is not waited for again";
            EXPECT_EQ(ReadAll(file), "old");
        }
    }
}

// A turn held over a span keeps other runs out of the folder until the last holder lets it go; the
// saves of this process into the folder meanwhile go through at once, by the path and in an opened
// folder, and a file given as a link holds the folder of the file it leads to.
TEST_F(FileReplaceTest, AHeldTurnKeepsOtherRunsOutAndTakesThisRunsSavesAsItsOwn)
{
    using frame::FileReplace::FolderTurn;
    std::vector<std::string> told;
    const TurnWait wait(std::chrono::milliseconds(20), [&](const std::string& f, const std::string&,
                                                           std::chrono::milliseconds) { told.push_back(f); });
    const std::filesystem::path project = File("project.xml"), memory = File("device.xml");
    Make(project, "old");
    std::string error;
    {
        FolderTurn first, second;
        ASSERT_EQ(first.Take(project.string(), error), Refusal::None) << error;
        EXPECT_FALSE(frametest::TurnFree(folder.Path()));
        for (const bool inFolder : {false, true}) {
            EXPECT_EQ(ReplaceBy(inFolder, project, inFolder ? "in" : "by", error), Refusal::None) << error;
        }
        EXPECT_EQ(ReadAll(project), "in");
        ASSERT_EQ(second.Take(memory.string(), error), Refusal::None) << error;
        first.Release();
        EXPECT_FALSE(frametest::TurnFree(folder.Path())) << "the second holder keeps it";
        second.Release();
        EXPECT_TRUE(frametest::TurnFree(folder.Path()));
        ASSERT_EQ(first.Take(memory.string(), error), Refusal::None) << error;
    }
    EXPECT_TRUE(frametest::TurnFree(folder.Path())) << "let go at the end of its life";
    EXPECT_TRUE(told.empty()) << told.front();

    const std::filesystem::path elsewhere = folder.Path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    Make(elsewhere / "project.xml", "old");
    std::filesystem::create_symlink(elsewhere / "project.xml", File("link.xml"));
    FolderTurn linked;
    ASSERT_EQ(linked.Take(File("link.xml").string(), error), Refusal::None) << error;
    EXPECT_FALSE(frametest::TurnFree(elsewhere));
    EXPECT_TRUE(frametest::TurnFree(folder.Path()));
}

// Taking a turn another run holds waits as a save does: the notice once, then the pauses (the sleep
// unless a pause is set, which a window fills with its events); the turn that comes meanwhile is
// taken, one that does not is given up on and not waited for again.
TEST_F(FileReplaceTest, ATurnAnotherRunHoldsIsWaitedForAtMostTheBound)
{
    using frame::FileReplace::FolderTurn;
    for (const bool letGo : {true, false}) {
        SCOPED_TRACE(letGo ? "the turn comes" : "the turn does not come");
        const TurnHeld other(folder.Path());
        std::vector<std::string> told;
        const TurnWait wait(letGo ? frame::FileReplace::kLockWait : std::chrono::milliseconds(20),
                            [&](const std::string& f, const std::string& in, std::chrono::milliseconds) {
                                told.push_back(f + " in " + in);
                            });
        size_t pauses = 0;
        const frame::FileReplace::WaitPause pauseBefore =
            frame::FileReplace::SetWaitPause([&](std::chrono::milliseconds span) {
                ++pauses;
                if (letGo) other.LetGo();
                std::this_thread::sleep_for(span);
            });
        const std::filesystem::path file = File("project.xml");
        FolderTurn turn;
        std::string error;
        const Refusal refusal = turn.Take(file.string(), error);
        const Refusal again = turn.Take(file.string(), error);
        frame::FileReplace::SetWaitPause(pauseBefore);
        EXPECT_EQ(refusal, letGo ? Refusal::None : Refusal::FolderBusy) << error;
        EXPECT_EQ(again, refusal);
        EXPECT_EQ(told, std::vector<std::string>{file.string() + " in " + folder.Path().string()});
        EXPECT_GE(pauses, 1u);
    }
}

// A run ended by SIGTERM or SIGINT while a save waits removes the save's temporary file and ends by
// the signal; the old file stays whole. The save runs in a child process that tells through a pipe
// when it waits.
TEST_F(FileReplaceTest, ARunEndedByASignalLeavesNoTemporaryFile)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        for (const bool inFolder : {false, true}) {
            SCOPED_TRACE(std::string(signal == SIGTERM ? "SIGTERM" : "SIGINT") +
                         (inFolder ? " in an opened folder" : " by the path"));
            const std::filesystem::path file = File("m.mem");
            Make(file, "old");
            const TurnHeld other(folder.Path());
            int waits[2];
            ASSERT_EQ(::pipe(waits), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(waits[0]);
                // A run started in the background inherits SIGINT ignored, and keeps it so: the signals
                // are this test's to send.
                for (const int each : {SIGTERM, SIGINT}) ::signal(each, SIG_DFL);
                frame::FileReplace::RemoveTemporariesOnSignals();
                // Long beyond the test, yet bounded: a signal that does not end the save fails, not hangs.
                frame::FileReplace::SetLockWait(std::chrono::seconds(60));
                frame::FileReplace::SetWaitNotice(
                    [&](const std::string&, const std::string&, std::chrono::milliseconds) {
                        (void)!::write(waits[1], "w", 1);
                    });
                std::string error;
                ReplaceBy(inFolder, file, std::string(100000, 'n'), error);
                ::_exit(0);
            }
            ::close(waits[1]);
            char told = 0;
            const bool waiting = ::read(waits[0], &told, 1) == 1;
            ::close(waits[0]);
            EXPECT_TRUE(waiting) << "the save waits for the folder";
            EXPECT_EQ(EntriesIn(folder.Path()), 2u) << "its temporary file is there while it waits";
            ::kill(child, signal);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file left";
            EXPECT_EQ(ReadAll(file), "old");
        }
    }
}

}  // namespace
