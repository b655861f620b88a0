// The files of one run: one file serves one role, what is written whole must be a regular file, and a
// file far larger than any project is not read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include <QImage>

#include "frame/app/session/ContactSheet.h"
#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/app/session/RunFiles.h"
#include "frame/host/FileKind.h"
#include "frame/host/HartChannel.h"
#include "frame/sim/DeviceMemoryFile.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/FakeServices.h"
#include "tests/runtime/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using frame::FrameSession;
using frame::SessionOptions;

// Sets or clears the immutable mark of a file or folder; false where the file system or the user
// cannot.
bool SetImmutable(const fs::path& path, bool on)
{
    // O_NONBLOCK lets the open return at once should the path be a FIFO, where a plain read-only
    // open would wait for a writer. Reading rights are enough here: the marks are read and set
    // through ioctl, not through the file's content.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    // FS_IOC_SETFLAGS replaces the whole set of flags, so the present ones are fetched first and
    // just the immutable bit is changed. If they cannot be fetched, nothing is set: writing back
    // from the initial 0 would clear the other marks of the file.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    // True means that both calls went through. Callers take false as "this case cannot be made
    // here" and not as a failure of the test.
    return done;
}

// Gives `path` to the user nobody: another user's file or folder. False where this user cannot.
bool GiveAway(const fs::path& path)
{
    // The result is null where the system has no such user, which the next line turns into false.
    const passwd* nobody = ::getpwnam("nobody");
    // The conditions run from left to right, so a user other than root changes nothing. lchown
    // acts on the name itself: given a link it would change the link's owner, not that of the file
    // it leads to.
    return ::geteuid() == 0 && nobody && ::lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
}

// Another user's file under `name` in `folder`, which is made sticky and writable by all as a shared
// folder is, with the mode that lets everyone write it.
bool OtherUsersFile(const fs::path& folder, const std::string& name)
{
    std::ofstream(folder / name) << "another user's";
    // Read and write for all three classes without execute, that is mode 0666. The mode alone
    // would let anyone write the file, so a refusal in these cases has to rest on who owns it.
    fs::permissions(folder / name, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                      fs::perms::others_exec));
    // Mode 01777, as on /tmp. The sticky bit keeps users from removing or renaming each other's
    // files although all may create files there.
    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
    // The giving away comes last and decides the result. On false the file stays behind under this
    // user's own name, so the caller has to drop the case; the test's loop clears the folder
    // before the next one.
    return GiveAway(folder / name);
}

// Every entry below the folder with its content and inode; links as their target.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    // The map sorts by relative name, so two snapshots compare equal whatever order the folder is
    // listed in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Links are asked for first because is_regular_file() follows them: a link to a file would
        // otherwise be recorded as that file, and swapping one for the other could go unseen. The
        // iterator does not descend into linked folders by default.
        if (entry.is_symlink()) {
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            // The inode goes in front of the content, as in "4711:mine". A file replaced by a new
            // one with the same bytes thus still counts as changed. Mode, owner and times are not
            // recorded, so a change to those alone does not show.
            struct stat st {};
            ::stat(entry.path().c_str(), &st);
            std::ifstream in(entry.path(), std::ios::binary);
            files[name] =
                std::to_string(st.st_ino) + ":" + std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            // A FIFO ends up here as "other" and is never opened, which would block until a writer
            // came. Folders get an entry too, so that a new empty folder is noticed.
            files[name] = entry.is_directory() ? "folder" : "other";
        }
    }
    return files;
}

// Gives each test a fresh folder with a small project, a parameter document, a device memory and
// an empty "out". Run() carries out a whole session on given options and keeps what the tests ask
// about afterwards, since the session itself is gone by then.
class RunFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each stream is a temporary that closes at the end of its statement, so the content is on
        // disk before a test starts. The files hold little more than their root element; a test
        // that needs a complete device memory writes its own.
        std::ofstream(Path("p.xml")) << "<CorvexProject version=\"1\"/>";
        std::ofstream(Path("doc.xml")) << "<FDT/>";
        std::ofstream(Path("s.xml")) << "<CorvexDeviceMemory version=\"1\"/>";
        fs::create_directory(Path("out"));
    }
    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }

    // Runs one session to its end and returns its exit status. The tests expect 2 where the
    // options themselves are refused and 1 where the run ends over a file it meets.
    int Run(const SessionOptions& o)
    {
        // Both texts are emptied first, so that a test looping over cases finds only the words of
        // the latest run in them.
        err.str("");
        out.str("");
        FrameSession session(o, out, err);
        const int status = session.Run();
        // These are read while the session still lives, as it is destroyed on return. A run
        // refused early may have made neither object: a null Dtm() counts as not started, a null
        // Channel() as no transactions.
        started = session.Dtm() != nullptr;
        transactions = session.Channel() ? session.Channel()->Transactions() : 0;
        return status;
    }

    platform::FakeServices services;
    runtime::test::TempFolder folder{"run_files"};
    // What the latest Run() printed; emptied at the start of the next one.
    std::ostringstream out;
    std::ostringstream err;
    bool started = false;
    size_t transactions = 0;
};

// A file named in two roles is refused before anything is opened: a log over the project, a screenshot
// over it, a log over the parameter document would each destroy a file.
TEST_F(RunFilesTest, AFileInTwoRolesIsRefusedBeforeAnythingIsOpened)
{
    // The target of a relative link is resolved from the link's own folder, so this one leads to
    // the p.xml beside it.
    fs::create_symlink("p.xml", Path("link.xml"));
    // A second name for the same inode. No link can be resolved here and the two paths stay
    // different, so only the identity of the file shows that they are one.
    fs::create_hard_link(Path("p.xml"), Path("hard.xml"));
    // Neither this target nor the file behind it exists yet. It matters to the case whose log
    // would create out/new.xml: the project would then be the log.
    fs::create_symlink("out/new.xml", Path("dangling.xml"));
    const std::string p = Path("p.xml");
    const std::string outDir = Path("out");
    // `set` fills fresh options and may also put files in place. `first` is looked for right
    // behind the program's name and `second` right behind " and ", so the order in which the roles
    // are named is checked as well. Where a text leaves out the path, just the role is checked.
    struct Case {
        const char* what;
        std::function<void(SessionOptions&)> set;
        std::string first, second;  // the roles named
    };
    const Case cases[] = {
        {"the log over the project",
         [&](SessionOptions& o) {
             o.verb = "parameters";
             o.project = o.log = p;
         },
         "the project (--project " + p + ")", "the log (--log " + p + ")"},
        {"the log as a link to the project",
         [&](SessionOptions& o) {
             o.verb = "download";
             o.project = p;
             o.log = Path("link.xml");
         },
         "the project (--project " + p + ")", "the log (--log " + Path("link.xml") + ")"},
        {"the log as a second hard link of the project",
         [&](SessionOptions& o) {
             o.verb = "upload";
             o.project = p;
             o.log = Path("hard.xml");
         },
         "the project", "the log (--log " + Path("hard.xml") + ")"},
        {"the screenshot over the project",
         [&](SessionOptions& o) {
             o.verb = "open";
             o.project = o.screenshot = p;
         },
         "the project", "the screenshot " + p},
        {"open's default screenshot over the project",
         [&](SessionOptions& o) {
             // No screenshot is named here, so the run falls back on function10.png in the --out
             // folder. The project is placed at exactly that path to show that a name the program
             // picks itself is compared too.
             o.verb = "open";
             o.out = outDir;
             o.project = outDir + "/function10.png";
             std::ofstream(o.project) << "<CorvexProject/>";
         },
         "the project", "the screenshot " + outDir + "/function10.png"},
        {"the log over the parameter document",
         [&](SessionOptions& o) {
             o.verb = "set";
             o.verbFile = o.log = Path("doc.xml");
         },
         "the log (--log " + Path("doc.xml") + ")", "the parameter document (set " + Path("doc.xml") + ")"},
        {"the device memory as the project",
         [&](SessionOptions& o) {
             o.verb = "upload";
             o.project = o.simState = p;
         },
         "the project", "the device memory (--sim-state " + p + ")"},
        {"a project yet to be made as the log, by another path",
         [&](SessionOptions& o) {
             // Neither file exists, so there is no inode to compare. The paths have to be resolved
             // instead: out/../new.xml steps into "out" and back, and ends at the same new.xml.
             o.verb = "upload";
             o.project = Path("new.xml");
             o.log = outDir + "/../new.xml";
         },
         "the project (--project " + Path("new.xml") + ")", "the log"},
        {"a link that leads nowhere yet, to where the log goes",
         [&](SessionOptions& o) {
             o.verb = "upload";
             o.project = Path("dangling.xml");
             o.log = outDir + "/new.xml";
         },
         "the project (--project " + Path("dangling.xml") + ")", "the log (--log " + outDir + "/new.xml)"},
        {"the session's parameters as the project",
         [&](SessionOptions& o) {
             // Without a verb the default session runs. It writes files under fixed names into the
             // --out folder, and those count as roles just like the files given by an option.
             o.out = outDir;
             o.project = outDir + "/parameters.xml";
         },
         "the project", "the session's file " + outDir + "/parameters.xml (--out)"},
        {"the session's project copy as the project",
         [&](SessionOptions& o) {
             o.out = outDir;
             o.project = outDir + "/project.xml";
         },
         "the project", "the session's file " + outDir + "/project.xml (--out)"},
        {"the session's contact sheet as the log",
         [&](SessionOptions& o) {
             o.out = outDir;
             o.log = outDir + "/contact_sheet.png";
         },
         "the log", "the session's file " + outDir + "/contact_sheet.png (--out)"},
        {"the session's log as the device memory",
         [&](SessionOptions& o) {
             o.out = outDir;
             o.simState = outDir + "/transactions.log";
         },
         "the device memory", "the session's file " + outDir + "/transactions.log (--out)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionOptions o;
        // The options are set before the snapshot is taken, because the default screenshot case
        // writes its project at this point. Taken earlier, the snapshot would blame that file on
        // the run.
        c.set(o);
        const auto before = Snapshot(folder.Path());
        // Status 2 sets a clash of roles apart from the status 1 that the later tests expect for
        // files that cannot be used.
        EXPECT_EQ(Run(o), 2);
        EXPECT_FALSE(started) << "nothing was started";
        const std::string said = err.str();
        EXPECT_NE(said.find("corvex-frame: " + c.first), std::string::npos) << said;
        EXPECT_NE(said.find(" and " + c.second), std::string::npos) << said;
        EXPECT_NE(
            said.find("are the same file; a file serves one role in a run, so nothing was read or written"),
            std::string::npos)
            << said;
        // Equal snapshots also rule out a log created and left empty, or a project truncated on
        // opening, which the message alone would not show.
        EXPECT_EQ(Snapshot(folder.Path()), before);
    }
}

// The default session removes the pictures of an earlier run from its screenshots' folder: no other
// file of the run may lie in it.
TEST_F(RunFilesTest, NoFileOfTheRunLiesInTheFolderTheSessionEmpties)
{
    fs::create_directories(Path("out/screens"));
    std::ofstream(Path("out/screens/s.xml")) << "<CorvexDeviceMemory version=\"1\"/>";
    // The link itself lies outside the screens folder and just its target is inside, so the check
    // has to follow it to find the file that would be removed.
    fs::create_symlink("out/screens/s.xml", Path("s-link.xml"));
    for (const std::string& simState : {Path("out/screens/s.xml"), Path("s-link.xml")}) {
        SCOPED_TRACE(simState);
        SessionOptions o;
        o.out = Path("out");
        o.simState = simState;
        const auto before = Snapshot(folder.Path());
        EXPECT_EQ(Run(o), 2);
        // The message names the device memory as the option gave it but the folder by its resolved
        // path. The expected text therefore goes through canonical(), or it would not match where
        // the temporary folder is reached through a link.
        EXPECT_NE(err.str().find("the device memory (--sim-state " + simState + ") lies in " +
                                 fs::canonical(Path("out")).string() +
                                 "/screens, where the session writes its screenshots"),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(Snapshot(folder.Path()), before);
    }
}

// Distinct files, and the kinds a role refuses itself, are no clash.
TEST_F(RunFilesTest, DistinctFilesAndDevicesAreNoClash)
{
    const frame::FrameTexts texts(0x0409);
    struct Case {
        const char* what;
        std::function<void(SessionOptions&)> set;
    };
    // These cases go straight to the check and run no session, so it does not matter that t.log
    // does not exist or that the documents are nearly empty.
    const Case cases[] = {
        {"project, log, device memory and document apart",
         [&](SessionOptions& o) {
             o.verb = "set";
             o.project = Path("p.xml");
             o.log = Path("t.log");
             o.simState = Path("s.xml");
             o.verbFile = Path("doc.xml");
         }},
        {"one device as log and device memory",
         [&](SessionOptions& o) {
             o.verb = "parameters";
             // Two roles share one path here, yet writing to /dev/null destroys nothing, so it is
             // no clash. The same sharing with a regular file is refused in the first test.
             o.log = o.simState = "/dev/null";
         }},
        {"the document of another verb is none",
         [&](SessionOptions& o) {
             o.verb = "upload";
             // The verb decides whether verbFile is a role at all. With "set" the same path would
             // clash as the parameter document; with "upload" it is not counted.
             o.project = o.verbFile = Path("p.xml");
         }},
        {"the session's files beside a project elsewhere",
         [&](SessionOptions& o) {
             o.out = Path("out");
             o.project = Path("p.xml");
             // The log may lie in the session's folder as long as it does not take one of the
             // names the session writes there. out/contact_sheet.png in its place is refused by
             // the first test.
             o.log = Path("out/other.log");
         }},
        {"open with its screenshot beside the project",
         [&](SessionOptions& o) {
             o.verb = "open";
             o.project = Path("p.xml");
             o.out = Path("out");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionOptions o;
        c.set(o);
        // An empty text means no clash; a clash would be reported here with its full message,
        // which the failing check then prints.
        EXPECT_EQ(frame::RunFiles::Clash(o, false, texts), "");
    }
}

// A FIFO would hold the run until something reads it; the run ends at once, naming it, before any
// transfer.
TEST_F(RunFilesTest, AFileWrittenWholeThatIsNoRegularFileIsRefusedBeforeTheWork)
{
    const std::string fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // This FIFO stays in place for the second case, and the third one removes it. The cases
    // therefore depend on the order they stand in.
    ASSERT_EQ(::mkfifo(Path("out/parameters.xml").c_str(), 0644), 0);
    const struct {
        const char* what;
        std::function<void(SessionOptions&)> set;
        std::string named;
    } cases[] = {
        {"open with a FIFO as its screenshot",
         [&](SessionOptions& o) {
             o.verb = "open";
             o.screenshot = fifo;
         },
         fifo},
        {"the session's parameters as a FIFO", [&](SessionOptions& o) { o.out = Path("out"); },
         Path("out/parameters.xml")},
        {"the session's contact sheet as a FIFO",
         [&](SessionOptions& o) {
             // The FIFO under the parameters' name has to go first, or the run could be refused
             // over that one and name the wrong file.
             fs::remove(Path("out/parameters.xml"));
             // ASSERT_EQ inside a lambda leaves just the lambda. The loop would go on with options
             // that have no --out folder, but the test is already marked as failed.
             ASSERT_EQ(::mkfifo(Path("out/contact_sheet.png").c_str(), 0644), 0);
             o.out = Path("out");
         },
         Path("out/contact_sheet.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionOptions o;
        c.set(o);
        EXPECT_EQ(Run(o), 1);
        // The name in the message is the FIFO's own path, which shows that the right file stopped
        // the run and not some other trouble along the way.
        EXPECT_NE(err.str().find("corvex-frame: " + c.named + " is a FIFO (named pipe), not a regular file"),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(out.str().find("Upload of"), std::string::npos) << out.str();
        // The FIFO is still one after the run: it was neither removed nor replaced by a regular
        // file of the same name.
        EXPECT_EQ(frame::FileKind::Of(c.named), frame::FileKind::Kind::Fifo);
    }
}

// A file far larger than any project is named with its size and never read: a sparse file of 100 GB
// would exhaust the memory.
TEST_F(RunFilesTest, AFileFarLargerThanAnyProjectIsNamedWithItsSizeAndNotRead)
{
    const std::string big = Path("big.xml");
    {
        std::ofstream(big) << "<FDT/>";
    }
    // The cast comes before the shift because 100 << 30 does not fit an int. The result is
    // 107374182400 bytes, the number expected in the message.
    const auto size = static_cast<uintmax_t>(100) << 30;
    // Growing a file this way adds a hole that reads as zeros. On a file system with sparse files
    // it takes next to no space, so the test can afford the size.
    fs::resize_file(big, size);
    const std::string said = big + " has " + std::to_string(size) +
                             " bytes, far more than any file this frame reads (at most 64 MB)";
    const struct {
        const char* what;
        std::function<void(SessionOptions&)> set;
    } cases[] = {
        {"as the project",
         [&](SessionOptions& o) {
             o.verb = "parameters";
             o.project = big;
         }},
        {"as the parameter document",
         [&](SessionOptions& o) {
             o.verb = "set";
             o.verbFile = big;
         }},
        {"as the device memory",
         [&](SessionOptions& o) {
             o.verb = "parameters";
             o.simState = big;
         }},
    };
    // The same text is expected for each of the roles, since the bound belongs to reading a file
    // and not to what the file is for.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionOptions o;
        c.set(o);
        EXPECT_EQ(Run(o), 1);
        EXPECT_NE(err.str().find(said), std::string::npos) << err.str();
        // An unchanged size shows that the file was neither cut short nor replaced while it was
        // being refused.
        EXPECT_EQ(fs::file_size(big), size) << "left as it was";
    }
    // The bound itself is read whole; one byte more is not.
    fs::resize_file(big, frame::FileKind::kLargestRead);
    std::string text, error;
    frame::FileKind::Kind kind{};
    // At the bound the file is "<FDT/>" followed by zeros. The size of the text proves that the
    // zeros came along and that reading did not end at the first of them.
    EXPECT_TRUE(frame::FileKind::ReadRegular(big, text, kind, error)) << error;
    EXPECT_EQ(text.size(), frame::FileKind::kLargestRead);
    fs::resize_file(big, frame::FileKind::kLargestRead + 1);
    EXPECT_FALSE(frame::FileKind::ReadRegular(big, text, kind, error));
    // The kind is still reported as regular, so a caller can tell a refusal over the size from one
    // over a FIFO or a device.
    EXPECT_EQ(kind, frame::FileKind::Kind::Regular);
}

// A file the transfer would change but could not save ends the run before the transfer: nothing is sent
// to the device, nothing is written.
TEST_F(RunFilesTest, AFileTheTransferCannotSaveIsRefusedBeforeTheTransfer)
{
    const std::string memory = Path("s.xml");
    // One byte more than the 255 the expected message gives as the limit. No such file can be
    // created, so the trouble has to be found without one.
    const std::string longName = Path(std::string(256, 'p'));
    const struct {
        const char* what;
        const char* verb;
        std::function<void(SessionOptions&)> set;
        std::string said;
    } cases[] = {
        {"a read-only device memory", "download",
         [&](SessionOptions& o) {
             // The case makes no exception for root, who could write the file in spite of its
             // mode. The refusal therefore has to follow from the mode itself and not from a
             // failed attempt to write.
             fs::permissions(memory, fs::perms::owner_read);
             o.simState = memory;
         },
         "The download was not started: device memory: " + memory + " is read-only"},
        {"a device memory with a second name", "download",
         [&](SessionOptions& o) {
             // A save puts a new file in place of the old one, so the second name would go on
             // showing the old data. That is why a second name is reason enough to refuse.
             fs::create_hard_link(memory, Path("s-other.xml"));
             o.simState = memory;
         },
         "The download was not started: device memory: " + memory + " has more than one hard link"},
        {"a device memory in a folder that does not exist", "download",
         [&](SessionOptions& o) { o.simState = Path("none/s.xml"); },
         "The download was not started: device memory: " + Path("none/s.xml") + " cannot be saved"},
        {"a device memory name longer than the folder allows", "download",
         [&](SessionOptions& o) { o.simState = longName; },
         "The download was not started: device memory: " + longName +
             " cannot be saved: its name is longer than the 255 bytes its folder allows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the complete text of a fresh simulated device. The bare root
        // element from SetUp() might be refused for its content before the question of saving
        // comes up.
        std::ofstream(memory) << frame::DeviceMemoryFile::Text(frame::SimulatedDevice());
        SessionOptions o;
        o.verb = c.verb;
        o.log = Path("t.log");
        c.set(o);
        const auto before = Snapshot(folder.Path());
        EXPECT_EQ(Run(o), 1);
        EXPECT_NE(err.str().find("corvex-frame: " + c.said), std::string::npos) << err.str();
        // file_size() throws for a missing file, so this also shows that the log was opened. It
        // stayed empty because nothing was sent to the device.
        EXPECT_EQ(fs::file_size(o.log), 0u) << "no transaction";
        // The log came into being during the run and is not in the earlier snapshot. It has to go
        // before the two are compared.
        fs::remove(o.log);
        EXPECT_EQ(Snapshot(folder.Path()), before);
        // Undoes what a case did. With s.xml still read-only, a user other than root could not
        // rewrite it for the next case. Removing s-other.xml is no error where it was never made.
        fs::permissions(memory, fs::perms::owner_all);
        fs::remove(Path("s-other.xml"));
    }
}

// The default session writes only into its folder. Headless, its pictures follow the upload: a link
// under any name the run writes there, and whatever would keep a picture from being written (a screens
// folder that is no folder or may not be written, a folder under a picture's name, a picture of an
// earlier run that cannot be removed), end the run before the upload, naming the file; nothing inside
// or outside the folder changes.
TEST_F(RunFilesTest, TheDefaultSessionWritesOnlyIntoItsFolderAndStopsBeforeTheUpload)
{
    const fs::path outDir = Path("out");
    const fs::path screens = outDir / "screens";
    // Stands for the user's files outside the session's folder. The links in the cases lead here,
    // and as the snapshots cover the whole temporary folder, a write through one of them would
    // show.
    const fs::path elsewhere = Path("elsewhere");
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "mine.txt") << "a file of mine";
    std::ofstream(elsewhere / "node_Node0.png") << "a picture of mine";
    // Mode bits do not hold root back, so some cases are made in another way for root and expect
    // another system error.
    const bool root = ::geteuid() == 0;
    std::vector<fs::path> locked;
    // Root removes any file but an immutable one; false where the file system cannot mark it.
    const auto lock = [&](const fs::path& path) {
        // The path is noted only once the mark is set. The loop clears the mark after each case,
        // as an immutable file would withstand the removal of the folder.
        if (!SetImmutable(path, true)) return false;
        locked.push_back(path);
        return true;
    };
    // Returns the maker of a case and does not make the link yet. `name` is copied into it because
    // the parameter is gone by the time the case runs; the paths may be held by reference, as they
    // live as long as the test.
    const auto linked = [&](const char* name) {
        return [&, name] {
            fs::create_symlink(elsewhere / "mine.txt", outDir / name);
            return true;
        };
    };
    // Trouble with the screens folder or a picture in it is expected with these words in front. A
    // link or a foreign owner at a file directly in the session's folder is expected without them.
    const std::string notStarted = "The upload was not started: ";
    const std::string otherUsers = " belongs to another user: the session writes into its folder " +
                                   outDir.string() +
                                   " only files and folders of its own; nothing was read or written";
    const std::string outLink = " is a symbolic link: the session writes only into its folder " +
                                outDir.string() +
                                " and follows no link out of it; nothing was read or written";
    // `set` does nothing unless a case gives its own, so the cases run the default session, apart
    // from those that turn it into "open" to check the one picture that verb writes.
    const struct {
        const char* what;
        std::function<bool()> make;  // false: this user cannot make the case
        std::string said;
        std::function<void(SessionOptions&)> set = [](SessionOptions&) {};
    } cases[] = {
        {"screens a link to another folder",
         [&] {
             fs::create_directory_symlink(elsewhere, screens);
             return true;
         },
         notStarted + screens.string() +
             " is a symbolic link: the session writes its screenshots only into its folder " +
             outDir.string()},
        {"the contact sheet a link out of the folder", linked("contact_sheet.png"),
         (outDir / "contact_sheet.png").string() + outLink},
        {"the parameters a link out of the folder", linked("parameters.xml"),
         (outDir / "parameters.xml").string() + outLink},
        {"the project copy a link out of the folder", linked("project.xml"),
         (outDir / "project.xml").string() + outLink},
        {"the log a link out of the folder", linked("transactions.log"),
         (outDir / "transactions.log").string() + outLink},
        {"the log a hard link to a file outside",
         [&] {
             // A hard link looks like any regular file and only its link count gives it away.
             // Writing the log in place would change mine.txt, which is the same file.
             fs::create_hard_link(elsewhere / "mine.txt", outDir / "transactions.log");
             return true;
         },
         (outDir / "transactions.log").string() +
             " has more than one hard link: the session writes only into its folder " + outDir.string() +
             " and follows no link out of it; nothing was read or written"},
        {"the folder a dangling link",
         [&] {
             // remove() takes a folder only when it is empty, which holds because the loop has
             // just made it anew. The link that takes its place leads to a folder that does not
             // exist.
             fs::remove(outDir);
             fs::create_directory_symlink(elsewhere / "new", outDir);
             return true;
         },
         outDir.string() + " is a symbolic link: the session writes only into the folder --out names and "
                           "follows no link to it; nothing was read or written"},
        {"the folder a link to another folder",
         [&] {
             fs::remove(outDir);
             fs::create_directory_symlink(elsewhere, outDir);
             return true;
         },
         outDir.string() + " is a symbolic link: the session writes only into the folder --out names"},
        {"the parameters a link inside the folder",
         [&] {
             // Even a link that stays inside the folder is refused, and in the same words. What
             // counts is that the name is a link, not where it leads.
             std::ofstream(outDir / "mine.xml") << "mine";
             fs::create_symlink("mine.xml", outDir / "parameters.xml");
             return true;
         },
         (outDir / "parameters.xml").string() + outLink},
        {"open's picture a link out of the folder", linked("function10.png"),
         (outDir / "function10.png").string() + outLink, [](SessionOptions& o) { o.verb = "open"; }},
        {"screens is a file",
         [&] {
             std::ofstream(screens) << "notes";
             return true;
         },
         notStarted + screens.string() + " is not a folder, so the screenshots cannot be written into it"},
        {"a link under a picture's name",
         [&] {
             fs::create_directories(screens);
             fs::create_symlink(elsewhere / "node_Node0.png", screens / "node_Node0.png");
             return true;
         },
         notStarted + (screens / "node_Node0.png").string() +
             " bears the name of a screenshot but is no picture file"},
        {"a folder under a picture's name",
         [&] {
             // A folder with something in it, so clearing away the old pictures would have to
             // delete a user's notes to get past it. The name differs from open's function10.png,
             // which lies directly in the --out folder.
             fs::create_directories(screens / "function_10.png");
             std::ofstream(screens / "function_10.png" / "notes.txt") << "notes";
             return true;
         },
         notStarted + (screens / "function_10.png").string() +
             " bears the name of a screenshot but is no picture file"},
        {"screens may not be written",
         [&] {
             fs::create_directories(screens);
             // Taking away the right to write is enough for an ordinary user. Root passes over
             // that, so for root the folder is made immutable, and the expected error changes from
             // "Permission denied" to "Operation not permitted".
             if (!root) fs::permissions(screens, fs::perms::owner_read | fs::perms::owner_exec);
             return !root || lock(screens);
         },
         notStarted + "the screenshots cannot be written into " + screens.string() +
             (root ? " (Operation not permitted)" : " (Permission denied)")},
        {"a picture of an earlier run that cannot be removed",
         [&] {
             fs::create_directories(screens);
             std::ofstream(screens / "node_Node0.png") << "an earlier run's";
             // The && keeps anyone but root from trying the mark, and the case is then skipped.
             return root && lock(screens / "node_Node0.png");
         },
         notStarted + "the screenshot of an earlier run " + (screens / "node_Node0.png").string() +
             " cannot be removed (Operation not permitted)"},
        {"a hard link under a picture's name",
         [&] {
             fs::create_directories(screens);
             fs::create_hard_link(elsewhere / "node_Node0.png", screens / "node_Node0.png");
             return true;
         },
         notStarted + (screens / "node_Node0.png").string() +
             " has more than one hard link: the session writes only into its folder " + screens.string() +
             " and follows no link out of it; it is left as it is"},
        {"the contact sheet a hard link",
         [&] {
             fs::create_hard_link(elsewhere / "node_Node0.png", outDir / "contact_sheet.png");
             return true;
         },
         (outDir / "contact_sheet.png").string() +
             " has more than one hard link: the session writes only into its folder " + outDir.string() +
             " and follows no link out of it; nothing was read or written"},
        {"the project copy another user's", [&] { return OtherUsersFile(outDir, "project.xml"); },
         (outDir / "project.xml").string() + otherUsers},
        {"the parameters another user's", [&] { return OtherUsersFile(outDir, "parameters.xml"); },
         (outDir / "parameters.xml").string() + otherUsers},
        {"the log another user's", [&] { return OtherUsersFile(outDir, "transactions.log"); },
         (outDir / "transactions.log").string() + otherUsers},
        {"the contact sheet another user's", [&] { return OtherUsersFile(outDir, "contact_sheet.png"); },
         (outDir / "contact_sheet.png").string() + otherUsers},
        {"open's picture another user's", [&] { return OtherUsersFile(outDir, "function10.png"); },
         (outDir / "function10.png").string() + otherUsers, [](SessionOptions& o) { o.verb = "open"; }},
        {"screens another user's folder",
         [&] {
             fs::create_directories(screens);
             // Everyone may write into the folder, so the refusal cannot come from missing rights
             // but has to come from the owner.
             fs::permissions(screens, fs::perms::all);
             return GiveAway(screens);
         },
         notStarted + screens.string() +
             " belongs to another user: the session writes its screenshots only into a folder of its own"},
        {"a picture of an earlier run another user's",
         [&] {
             fs::create_directories(screens);
             return OtherUsersFile(screens, "function_10.png");
         },
         notStarted + (screens / "function_10.png").string() +
             " belongs to another user: the session writes into its folder " + screens.string() +
             " only files and folders of its own; it is left as it is"},
        {"the folder another user's", [&] { return GiveAway(outDir); },
         outDir.string() + " belongs to another user: the session writes only into a folder of its own or "
                           "the superuser's; nothing was read or written"},
        {"a contact sheet of an earlier run that cannot be removed",
         [&] {
             std::ofstream(outDir / "contact_sheet.png") << "an earlier run's";
             return root && lock(outDir / "contact_sheet.png");
         },
         notStarted + "the screenshot of an earlier run " + (outDir / "contact_sheet.png").string() +
             " cannot be removed (Operation not permitted)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases turn the session's folder itself into a link. remove_all() takes away the
        // link and not what it leads to, so "elsewhere" keeps its files and a real folder can
        // follow.
        fs::remove_all(outDir);
        fs::create_directories(outDir);
        const bool made = c.make();
        // A case this user or file system cannot make is passed over without a failure.
        if (made) {
            SessionOptions o;
            o.out = outDir.string();
            c.set(o);
            const auto before = Snapshot(folder.Path());
            EXPECT_EQ(Run(o), 1);
            EXPECT_NE(err.str().find("corvex-frame: " + c.said), std::string::npos) << err.str();
            // The count comes from the session's channel and shows that the device was not
            // reached, independently of the words printed.
            EXPECT_EQ(transactions, 0u);
            EXPECT_EQ(out.str().find("Upload of"), std::string::npos) << out.str();
            EXPECT_EQ(Snapshot(folder.Path()), before);
        }
        // The marks go whether the case ran or not; otherwise neither the next remove_all() nor
        // the clearing of the temporary folder could delete these paths.
        for (const fs::path& path : locked) SetImmutable(path, false);
        locked.clear();
        // symlink_status() looks at the name itself. Where a case made screens a link,
        // permissions() would follow it and change the folder outside, so only a real folder gets
        // its rights back.
        if (fs::is_directory(fs::symlink_status(screens))) fs::permissions(screens, fs::perms::owner_all);
    }
}

// A link made in the folder after the checks before the run, at the moment the run comes to write the
// file, is refused as well: the run ends naming the file and what it had written before; nothing outside
// the folder changes, and the pictures never go elsewhere, not even when the screens folder is swapped for
// a link after the first picture.
TEST_F(RunFilesTest, ALinkMadeInTheFolderDuringTheRunIsRefusedAndEndsTheRun)
{
    const fs::path outDir = Path("out");
    const fs::path elsewhere = Path("elsewhere");
    fs::create_directories(elsewhere);
    const fs::path notes = elsewhere / "notes.txt";
    const auto symbolic = [&](const fs::path& at) { fs::create_symlink(notes, at); };
    const auto hard = [&](const fs::path& at) {
        // A link made during the upload can lie under screens before the run has made that folder,
        // so the parent is created first. Where it exists already, this changes nothing.
        fs::create_directories(at.parent_path());
        fs::create_hard_link(notes, at);
    };
    // Another user's file, or folder, at the name.
    const auto otherUsers = [&](const fs::path& at) {
        // The name decides between a folder and a file. The folder is opened to everyone so that
        // its owner is the one ground for refusing it.
        if (at.filename() == "screens") {
            fs::create_directory(at);
            fs::permissions(at, fs::perms::all);
        } else {
            std::ofstream(at) << "another user's";
        }
        GiveAway(at);
    };
    const std::string log = (outDir / "transactions.log").string();
    const std::string params = (outDir / "parameters.xml").string();
    const std::string linkOut = " is a symbolic link: the session writes only into its folder " +
                                outDir.string() + " and follows no link out of it; it is left as it is";
    const std::string project = (outDir / "project.xml").string();
    // Names the files in the order in which the run writes them: log, parameters, project copy,
    // and after these the pictures and the contact sheet. A refusal at the parameters therefore
    // lists just the log as written before.
    const std::string writtenBefore = ". Written before: " + log + ", " + params + ", " + project;
    const std::string notOwn = " belongs to another user: the session writes into its folder " +
                               outDir.string() + " only files and folders of its own; it is left as it is";
    // A case is a name to be taken over, the way to do it and the moment. With `when` empty the
    // moment is the write of that very name; otherwise it is the write of the file in `when`,
    // which lets trouble with a picture arise while the project copy is still due.
    const struct {
        const char* what;
        std::string name;  // made when the run comes to write it
        std::function<void(const fs::path&)> make;
        std::string said;
        size_t pictures = 0;  // the picture written before the link is made
        std::string when{};   // made when the run comes to write this file instead
        bool otherUser = false;
    } cases[] = {
        {"the log a symbolic link", "transactions.log", symbolic,
         "The upload was not started: " + log + linkOut},
        {"the log a hard link", "transactions.log", hard,
         "The upload was not started: " + log + " has more than one hard link"},
        {"the parameters a symbolic link", "parameters.xml", symbolic,
         params + linkOut + ". Written before: " + log},
        {"the parameters a hard link", "parameters.xml", hard,
         params +
             " has more than one hard link: a save writes a new file, and the other names would keep "
             "the old data; it is left as it is. Written before: " +
             log},
        {"the project copy a symbolic link", "project.xml", symbolic,
         (outDir / "project.xml").string() + linkOut + ". Written before: " + log + ", " + params},
        {"screens swapped for a link after the first picture", "screens",
         [&](const fs::path& at) {
             // The real folder lives on as "moved" with the first picture in it, and its old name
             // now leads outside. A run that went on by path would put the second picture into
             // "elsewhere".
             fs::rename(at, outDir / "moved");
             fs::create_directory_symlink(elsewhere, at);
         },
         (outDir / "screens").string() +
             " is a symbolic link: the session writes its screenshots only into "
             "its folder " +
             outDir.string() + " and follows no link out of it; it is left as it is. Written before: " + log +
             ", " + params + ", " + (outDir / "project.xml").string() + ", the screenshots in " +
             (outDir / "screens").string() + " (1)",
         1},
        {"a picture a symbolic link", "screens/node_Node0.png", symbolic,
         (outDir / "screens" / "node_Node0.png").string() +
             " is a symbolic link: the session writes only "
             "into its folder " +
             (outDir / "screens").string() + " and follows no link out of it; it is left as it is"},
        {"the contact sheet a hard link made during the upload", "contact_sheet.png", hard,
         (outDir / "contact_sheet.png").string() +
             " has more than one hard link: the session writes only into "
             "its folder " +
             outDir.string() + " and follows no link out of it; it is left as it is" + writtenBefore,
         0, "project.xml"},
        {"a picture a hard link made during the upload", "screens/node_Node0.png", hard,
         (outDir / "screens" / "node_Node0.png").string() +
             " has more than one hard link: the session writes only into its folder " +
             (outDir / "screens").string() + " and follows no link out of it; it is left as it is" +
             writtenBefore,
         0, "project.xml"},
        {"the log another user's", "transactions.log", otherUsers,
         "The upload was not started: " + log + notOwn, 0, "", true},
        {"the parameters another user's", "parameters.xml", otherUsers,
         params + notOwn + ". Written before: " + log, 0, "", true},
        {"the project copy another user's", "project.xml", otherUsers,
         project + notOwn + ". Written before: " + log + ", " + params, 0, "", true},
        {"screens another user's, made during the upload", "screens", otherUsers,
         (outDir / "screens").string() +
             " belongs to another user: the session writes its screenshots only into a folder of its own; it "
             "is left as it is" +
             writtenBefore,
         0, "project.xml", true},
        {"a picture another user's", "screens/node_Node0.png", otherUsers,
         (outDir / "screens" / "node_Node0.png").string() +
             " belongs to another user: the session writes into its folder " + (outDir / "screens").string() +
             " only files and folders of its own; it is left as it is",
         0, "", true},
        {"the contact sheet another user's", "contact_sheet.png", otherUsers,
         (outDir / "contact_sheet.png").string() + notOwn, 0, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without root GiveAway() changes nothing, and the run would meet an ordinary file of its
        // own and not stop as expected.
        if (c.otherUser && ::geteuid() != 0) continue;  // only the superuser gives a file away
        fs::remove_all(outDir);
        fs::create_directories(outDir);
        // Writes the notes before the snapshot. As the folder with the last case's links has just
        // been removed, the file is back to a single name, and a hard link made below brings its
        // count to exactly 2.
        std::ofstream(notes) << "my notes";
        const auto before = Snapshot(elsewhere);
        SessionOptions o;
        o.out = outDir.string();
        err.str("");
        out.str("");
        // The session is built here and not by Run(), because the hook has to be set after its
        // construction and before its run.
        FrameSession session(o, out, err);
        size_t pictures = 0;
        bool made = false;
        // The hook is called with the path about to be written. It makes the link at the latest
        // moment, when the checks before the run are long past, so the refusal has to come from
        // the write itself.
        session.OutDir().beforeWrite = [&](const std::string& path) {
            const fs::path file(path);
            const bool picture = file.parent_path() == outDir / "screens";
            const fs::path at = outDir / (c.when.empty() ? c.name : c.when);
            // Swapping screens goes by counting pictures, the other cases by comparing paths. With
            // `pictures` at 1, the first picture compares 0 with 1 and passes, and the count
            // becomes 1; the second compares 1 with 1 and makes the swap. A path that is no
            // picture does not move the count, as && stops before it.
            if (made ||
                !(c.name == "screens" && c.when.empty() ? picture && pictures++ == c.pictures : file == at))
                return;
            // Once made, the link is not made again when the hook is called for later files.
            made = true;
            c.make(outDir / c.name);
        };
        EXPECT_EQ(session.Run(), 1);
        // Without this a case whose moment never came would prove nothing about links.
        EXPECT_TRUE(made);
        // The two streams are joined because the reason and the list of files written may stand in
        // either.
        const std::string said = err.str() + out.str();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(Snapshot(elsewhere), before) << "nothing outside the folder changes";
        struct stat st {};
        // lstat() describes the name itself and does not follow it, so a link that was replaced by
        // a written file would be found out.
        ASSERT_EQ(::lstat((outDir / c.name).c_str(), &st), 0);
        // One of three holds by the kind of case: the name is a symbolic link, it shares its inode
        // with the notes and counts 2 names, or it still belongs to the other user.
        EXPECT_TRUE(S_ISLNK(st.st_mode) || st.st_nlink == 2 || st.st_uid != ::geteuid())
            << "the link, or the other user's file, is left as it is";
        // The run stops at the refused file: nothing after it is written.
        if (c.name == "transactions.log" || c.name == "parameters.xml") {
            EXPECT_FALSE(fs::exists(outDir / "project.xml"));
        }
        // The contact sheet comes last, so no refusal at another name may leave one behind. Where
        // the sheet is the refused name, something does exist there: the link or the other user's
        // file.
        if (c.name != "contact_sheet.png") {
            EXPECT_FALSE(fs::exists(outDir / "contact_sheet.png"));
        }
        // A run stopped at the screens folder, before its first picture, counts what was due: the tree's
        // nodes and the functions of the simulated device, as the whole run takes them.
        if (!c.when.empty()) {
            // In the cases with `when`, the trouble arises while the project copy is due and is
            // found before the first picture is written. This holds for the contact sheet too,
            // although it would be written last.
            EXPECT_NE(out.str().find("screenshots:   0 of 52 in "), std::string::npos) << out.str();
            EXPECT_NE(said.find("the screenshots stopped after 0 of 52 were written: "), std::string::npos)
                << said;
        }
    }
}

// The contact sheet is written into the session folder by its name and reads each picture from the
// screens folder by its name: links made there after both were opened are neither written through nor
// read (the picture shows as not taken).
TEST_F(RunFilesTest, TheContactSheetNeitherWritesNorReadsThroughALink)
{
    const fs::path outDir = Path("out");
    const fs::path elsewhere = Path("elsewhere");
    fs::create_directories(outDir / "screens");
    fs::create_directories(elsewhere);
    // A plain white picture, so that a single pixel tells whether it was read: white if it was,
    // the colour for a missing picture if not.
    QImage secret(40, 30, QImage::Format_RGB32);
    secret.fill(Qt::white);
    ASSERT_TRUE(secret.save(QString::fromStdString((elsewhere / "secret.png").string())));
    std::ofstream(elsewhere / "notes.txt") << "my notes";
    frame::FileReplace::Folder into, screens;
    std::string error;
    // Both folders are opened before the links are made, and screens is opened through the
    // session's folder. What follows tests the use of folders held open, not the checks made on
    // opening them.
    ASSERT_TRUE(into.Open(outDir.string(), error)) << error;
    ASSERT_TRUE(screens.Open(into, "screens", error)) << error;
    const fs::path picture = outDir / "screens" / "node_Node0.png";
    fs::create_symlink(elsewhere / "secret.png", picture);
    fs::create_symlink(elsewhere / "notes.txt", outDir / "contact_sheet.png");
    const auto before = Snapshot(elsewhere);
    const std::vector<frame::SessionShot> shots = {{"node Node0", "Corvex", picture.string(), ""}};
    const frame::ContactSheet sheet;
    const frame::FrameTexts texts(0x0409);
    // The same call would both write the sheet and read the picture through links. It fails over
    // the sheet's own name, so the reading is checked separately through Compose() below.
    EXPECT_FALSE(sheet.Write(shots, (outDir / "contact_sheet.png").string(), texts, error, &into, &screens));
    EXPECT_EQ(error, (outDir / "contact_sheet.png").string() +
                         " is a symbolic link: the session writes only into its folder " + outDir.string() +
                         " and follows no link out of it; it is left as it is");
    EXPECT_EQ(Snapshot(elsewhere), before);
    // The link is neither followed nor replaced by a new file.
    EXPECT_TRUE(fs::is_symlink(outDir / "contact_sheet.png"));
    const QRect box = sheet.Thumbnail(0);
    // A point just inside the corner of the picture's box has the colour for a failed picture, so
    // the white image behind the link was not read.
    EXPECT_EQ(sheet.Compose(shots, &screens).pixel(box.left() + 3, box.top() + 3),
              frame::ContactSheet::kFailed.rgb());
    // The counterpart: without the opened folder the picture is read by its path, the link is
    // followed and the box is white at its centre. The image was readable all along, and it is the
    // folder that keeps the link from being followed.
    EXPECT_EQ(sheet.Compose(shots).pixel(box.center()), QColor(Qt::white).rgb()) << "read by its path";
}

}  // namespace
