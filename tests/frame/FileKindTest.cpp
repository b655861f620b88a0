/*
 * Checks on real file system entries how the FileKind functions tell kinds of files apart, read
 * regular files, judge write protection and follow symbolic links. Each test builds its entries in
 * the fixture's temporary folder, then runs a table of paths or modes against expected results.
 * SCOPED_TRACE puts the current case into a failure message, since the cases of a table share the
 * same assertions.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "frame/host/FileKind.h"
#include "tests/runtime/TempFolder.h"

namespace {

using frame::FileKind::Kind;
namespace FileKind = frame::FileKind;

class FileKindTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (folder.Path() / name).string(); }

    // A listening-free socket bound at `name`; the descriptor closes with the test.
    void MakeSocket(const std::string& name)
    {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socket_, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = PathOf(name);
        // Strictly less, because the copy below also takes the terminating zero: a path of exactly
        // sizeof sun_path characters would write one byte past the array.
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // Binding is what creates the entry in the file system; without it the path would not
        // exist and the socket case would find nothing.
        ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    void TearDown() override
    {
        // A test that made no socket still holds -1 here and has nothing to close.
        if (socket_ >= 0) ::close(socket_);
    }

    runtime::test::TempFolder folder{"file_kind"};
    int socket_ = -1;
};

TEST_F(FileKindTest, EveryKindIsNamedAndOnlyARegularFileIsReadFifosIncludedWithoutWaiting)
{
    std::ofstream(PathOf("file.xml")) << "<FDT/>";
    std::filesystem::create_directory(PathOf("folder"));
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0644), 0);
    // The link text is relative, so the system resolves it from the folder holding the link, not
    // from the working directory of the test run.
    std::filesystem::create_symlink("file.xml", PathOf("link"));
    std::filesystem::create_symlink("folder", PathOf("link-to-folder"));
    std::filesystem::create_symlink("nowhere.xml", PathOf("dangling"));
    MakeSocket("socket");
    const struct {
        std::string path;
        Kind kind;
    } cases[] = {
        {PathOf("file.xml"), Kind::Regular},    {PathOf("link"), Kind::Regular},
        {PathOf("folder"), Kind::Folder},       {PathOf("link-to-folder"), Kind::Folder},
        {PathOf("fifo"), Kind::Fifo},  // nobody writes it: a blocking open would never return
        {"/dev/zero", Kind::CharacterDevice},   {PathOf("socket"), Kind::Socket},
        {PathOf("missing.xml"), Kind::Missing}, {PathOf("dangling"), Kind::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileKind::Of(c.path), c.kind);
        // The starting values are markers: no case expects Kind::Other, so a match below shows
        // that ReadRegular set the kind, and "untouched" must survive when it refuses.
        std::string text = "untouched", error;
        Kind read = Kind::Other;
        EXPECT_EQ(FileKind::ReadRegular(c.path, text, read, error), c.kind == Kind::Regular) << error;
        EXPECT_EQ(read, c.kind);
        EXPECT_EQ(text, c.kind == Kind::Regular ? "<FDT/>" : "untouched");
    }
}

TEST_F(FileKindTest, AFileWithoutAWriteBitIsWriteProtectedForEveryUser)
{
    const struct {
        mode_t mode;
        // True where none of the three write bits (0222) is set: 0444 & 0222 is 0, while 0200
        // keeps the owner's bit and counts as writable though nobody may read it.
        bool isProtected;
    } cases[] = {{0444, true}, {0400, true}, {0000, true}, {0644, false}, {0600, false}, {0200, false}};
    const std::string path = PathOf("project.xml");
    std::ofstream(path) << "<CorvexProject/>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        // The mode bits decide even for root, whom access() lets write anything.
        EXPECT_EQ(FileKind::WriteProtected(path), c.isProtected);
    }
    ::chmod(path.c_str(), 0644);
    EXPECT_FALSE(FileKind::WriteProtected(PathOf("missing.xml"))) << "a new file may be made";
}

TEST_F(FileKindTest, ALinkChainEndsAtItsFileEachRelativeLinkReadFromItsOwnFolder)
{
    std::filesystem::create_directories(PathOf("a/b"));
    std::ofstream(PathOf("a/b/project.xml")) << "x";
    std::filesystem::create_symlink("b/project.xml", PathOf("a/first"));   // relative to a/
    // Two hops: second leads to a/first, whose text b/project.xml is read from a/, giving
    // a/b/project.xml.
    std::filesystem::create_symlink(PathOf("a/first"), PathOf("second"));  // absolute
    std::filesystem::create_symlink("a/b/new.xml", PathOf("to-new"));      // leads nowhere yet
    // The two links name each other, so following them never reaches a file; the empty target in
    // the table expects a refusal.
    std::filesystem::create_symlink("loop-2", PathOf("loop-1"));
    std::filesystem::create_symlink("loop-1", PathOf("loop-2"));
    const struct {
        std::string path;
        std::string target;  // empty: refused
    } cases[] = {
        {PathOf("a/b/project.xml"), PathOf("a/b/project.xml")},
        {PathOf("a/first"), PathOf("a/b/project.xml")},
        {PathOf("second"), PathOf("a/b/project.xml")},
        {PathOf("to-new"), PathOf("a/b/new.xml")},
        {PathOf("missing.xml"), PathOf("missing.xml")},
        {PathOf("loop-1"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string target, error;
        // A refusal must name the path as the caller gave it, and leaves no target to compare,
        // hence the continue.
        ASSERT_EQ(FileKind::Target(c.path, target, error), !c.target.empty()) << error;
        if (c.target.empty()) {
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
            continue;
        }
        // The folder counts: the temporary file of a save lies beside the real file.
        EXPECT_EQ(std::filesystem::path(target).lexically_normal(),
                  std::filesystem::path(c.target).lexically_normal());
    }
}

}  // namespace
