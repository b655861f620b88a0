// The files a session writes besides the project (the parameter XML, the pictures, the device memory)
// are written as the project is: whole or not at all, with the cause named, the old file left as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "frame/app/session/ContactSheet.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/app/session/WholeFile.h"
#include "frame/host/FileKind.h"
#include "tests/runtime/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened also gives an empty string, so a caller who must tell
// it from an empty file checks that it exists first. Binary mode compares the bytes as they are
// stored.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts the direct entries only, hidden ones included, so a temporary file left beside the target
// shows up whatever its name.
size_t EntriesIn(const fs::path& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// The largest file this process may write is half a kilobyte while it lives, as on a full disk.
class FullDisk {
public:
    // The signal is ignored before the limit is lowered: by default SIGXFSZ ends the process,
    // while ignored it lets the write fail with EFBIG, the "File too large" the cases expect.
    FullDisk() : handler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit small = before_;
        // Only the soft limit goes down. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        small.rlim_cur = 512;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Undone in reverse order: the limit is back before the old handler is, so no write can meet
    // the small limit with the signal active.
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    // A copy would put the limit and the handler back a second time, perhaps while another object
    // still needs them.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
    void (*handler_)(int);
};

TEST(WholeFile, AWriteThatCannotBeDoneWholeLeavesTheFileAsItWasAndSaysWhy)
{
    const runtime::test::TempFolder folder{"whole_file"};
    const frame::FrameTexts texts(0x0409);
    const std::vector<frame::SessionShot> shots{{"node Node0", "Corvex", "", "not taken"}};
    // 100000 bytes against a limit of 512: the write cannot be completed while a FullDisk lives.
    const auto text = [&](const std::string& path, std::string& error) {
        return frame::WholeFile::Write(texts, path, std::string(100000, 'x'), error);
    };
    const auto sheet = [&](const std::string& path, std::string& error) {
        return frame::ContactSheet().Write(shots, path, texts, error);
    };
    const fs::path file = folder.Path() / "parameters.xml";
    const struct {
        const char* what;
        std::function<bool(const std::string&, std::string&)> write;
        const char* before;  // nullptr: no file before
        std::function<void()> prepare;
        bool full;
        // The start of the expected message; what follows it is not compared.
        std::string said;
    } cases[] = {
        {"over an earlier file on a full disk", text, "old", [] {}, true,
         "cannot write " + file.string() + ": File too large; it is left as it was"},
        {"a new file on a full disk", text, nullptr, [] {}, true,
         "cannot write " + file.string() + ": File too large; it is left as it was"},
        {"the contact sheet on a full disk", sheet, "old", [] {}, true,
         "cannot write " + file.string() + ": File too large; it is left as it was"},
        {"a read-only file", text, "old", [&] { fs::permissions(file, fs::perms::owner_read); }, false,
         file.string() + " is read-only; it is left as it is"},
        {"a file with a second name", text, "old",
         [&] { fs::create_hard_link(file, folder.Path() / "other.xml"); }, false,
         file.string() + " has more than one hard link"},
        {"a file larger than any run reads",
         [&](const std::string& path, std::string& error) {
             // One byte over the limit is the smallest size that must be refused, here with no
             // disk limit set.
             return frame::WholeFile::Write(texts, path, std::string(frame::FileKind::kLargestRead + 1, 'x'),
                                            error);
         },
         "old", [] {}, false,
         file.string() + " would be larger than any file this frame reads (at most 64 MB), so no later run "
                         "could read it; it is not saved and is left as it is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, such as the read-only file or the second link, so the
        // cases do not depend on their order.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        // The temporary stream closes at the end of this statement, so the content is written
        // before prepare() changes the file's permissions or links it.
        if (c.before) std::ofstream(file) << c.before;
        c.prepare();
        // Counted after prepare(), so the second link belongs to the expected number: 2 there, 0
        // for a new file.
        const size_t entries = EntriesIn(folder.Path());
        std::string error;
        bool written = false;
        {
            // The inner block ends the limit before the checks, so it covers the write alone.
            std::optional<FullDisk> full;
            if (c.full) full.emplace();
            written = c.write(file.string(), error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error.substr(0, c.said.size()), c.said);
        if (c.before)
            EXPECT_EQ(ReadAll(file), c.before);
        else
            EXPECT_FALSE(fs::exists(file)) << "no empty file left";
        EXPECT_EQ(EntriesIn(folder.Path()), entries) << "no temporary file left";
    }
    // Written whole when it can be.
    fs::remove_all(folder.Path());
    // The same 100000 bytes now succeed, which shows that the refusals came from the conditions
    // set up and that the limit was lifted again.
    fs::create_directories(folder.Path());
    std::string error;
    EXPECT_TRUE(text(file.string(), error)) << error;
    EXPECT_EQ(ReadAll(file), std::string(100000, 'x'));
}

}  // namespace
