#include "frame/app/session/DeviceMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "platform/core/FakeServices.h"
#include "platform/core/IMessageBox.h"
#include "tests/runtime/TempFolder.h"

// The --sim-state file: a run refused or failed before it changed the device leaves the file as it was,
// whatever its --sim-order-code made of the device; a run that did its job keeps that and says so.
namespace devicememory {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeld = "TX52011100";   // the device the file and the project hold
constexpr const char* kOther = "TX52011190";  // the order code the options give

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DeviceMemoryTest : public ::testing::Test {
protected:
    // The project and the memory of one upload, in files of their own for each case.
    static void SetUpTestSuite()
    {
        platform::FakeServices fakes;
        std::ostringstream out, err;
        frame::SessionOptions o;
        o.verb = "upload";
        o.project = (Folder().Path() / "made.xml").string();
        o.simState = (Folder().Path() / "made.mem").string();
        o.simOrderCode = kHeld;
        ASSERT_EQ(frame::FrameSession(o, out, err).Run(), 0) << err.str();
    }
    static const runtime::test::TempFolder& Folder()
    {
        static const runtime::test::TempFolder folder("device_memory");
        return folder;
    }
    // Copies of the uploaded files named after `name`.
    void Copies(const std::string& name)
    {
        project = (Folder().Path() / (name + ".xml")).string();
        memory = (Folder().Path() / (name + ".mem")).string();
        fs::copy_file(Folder().Path() / "made.xml", project, fs::copy_options::overwrite_existing);
        fs::copy_file(Folder().Path() / "made.mem", memory, fs::copy_options::overwrite_existing);
    }

    platform::FakeServices services;
    std::string project;
    std::string memory;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DeviceMemoryTest, ARefusedOrFailedRunLeavesTheMemoryFileAsItWas)
{
    struct Case {
        const char* what;
        const char* verb;
        const char* orderCode;
        bool missingProject;
        const char* fault;
        const char* said;
    };
    const Case cases[] = {
        {"the order code does not fit, not answered", "download", kOther, false, "",
         "hardware-mismatch was not answered"},
        {"the empty project's download not answered", "download", kOther, true, "",
         "empty-project was not answered"},
        {"an order code the DTM cannot transfer", "upload", "TX52061100", false, "",
         "The upload was not started"},
        {"the device does not answer", "upload", kOther, true, "noanswer:128:*", "The upload"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + ": " + c.what);
        Copies("refused");
        if (c.missingProject) fs::remove(project);
        const std::string before = Bytes(memory);
        frame::SessionOptions o;
        o.verb = c.verb;
        o.project = project;
        o.simState = memory;
        o.simOrderCode = c.orderCode;
        if (*c.fault) o.simFaults = {c.fault};
        out.str("");
        err.str("");
        EXPECT_EQ(frame::FrameSession(o, out, err).Run(), 1);
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_TRUE(Bytes(memory) == before) << "the memory file was changed";
        EXPECT_EQ(err.str().find("device memory"), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

// A run that did its job keeps what its order code made of the device, and says so; the order code the
// file holds already changes nothing and says nothing.
TEST_F(DeviceMemoryTest, ARunThatDidItsJobKeepsTheOrderCodeTheOptionGaveAndSaysSo)
{
    const auto hex = [](const std::string& text) {
        std::string digits;
        for (const unsigned char byte : text) {
            digits += "0123456789ABCDEF"[byte >> 4];
            digits += "0123456789ABCDEF"[byte & 15];
        }
        return digits;
    };
    for (const char* code : {kOther, kHeld}) {
        const bool other = code == std::string(kOther);
        SCOPED_TRACE(code);
        Copies("done");
        frame::SessionOptions o;
        o.verb = "download";
        o.project = project;
        o.simState = memory;
        o.simOrderCode = code;
        o.answers = {{"hardware-mismatch", platform::vbYes}};
        out.str("");
        err.str("");
        EXPECT_EQ(frame::FrameSession(o, out, err).Run(), 0) << err.str();
        const std::string line = "The device memory " + memory + " was saved with the order code " +
                                 std::string(kOther) + " that --sim-order-code gave the simulated device\n";
        EXPECT_EQ(out.str().find(line) != std::string::npos, other) << out.str();
        EXPECT_EQ(Bytes(memory).find(hex(kOther)) != std::string::npos, other);
    }
}

// A download that fails after the device took writes keeps, like the project, what reached the device: the
// memory file keeps the order code --sim-order-code gave, which the project states as the device's, and
// says so. One that failed before its first write leaves both files as they were. The project and the
// memory agree on the device's order code either way.
TEST_F(DeviceMemoryTest, AFailedDownloadLeavesTheProjectAndTheMemoryAgreeingOnTheOrderCode)
{
    const auto deviceCode = [](const std::string& file) {
        const std::string key =
            "name=\"TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED\" type=\"String\" value=\"";
        const std::string text = Bytes(file);
        const size_t at = text.find(key);
        return at == std::string::npos ? std::string() : text.substr(at + key.size(), 10);
    };
    const auto memoryCode = [](const std::string& file) {
        const std::string key = "<Object number=\"32521\" sub=\"29\" data=\"";
        const std::string text = Bytes(file);
        const size_t at = text.find(key);
        std::string code;
        for (size_t i = at + key.size(); at != std::string::npos && i + 1 < text.size() && text[i] != '"';
             i += 2)
            code += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
        return code;
    };
    struct Case {
        const char* fault;
        const char* code;  // the order code both files state afterwards
        const char* said;
    };
    const Case cases[] = {
        {"error:17:1:7", kOther, "The device took 349 of the download's write requests"},
        {"noanswer:17:*", kHeld, "The download wrote no value that the device confirmed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Copies("failed");
        // A device that took a download before: the same values written again change nothing in it.
        frame::SessionOptions first;
        first.verb = "download";
        first.project = project;
        first.simState = memory;
        ASSERT_EQ(frame::FrameSession(first, out, err).Run(), 0) << err.str();
        frame::SessionOptions o = first;
        o.simOrderCode = kOther;
        o.answers = {{"hardware-mismatch", platform::vbYes}};
        o.simFaults = {c.fault};
        out.str("");
        err.str("");
        EXPECT_EQ(frame::FrameSession(o, out, err).Run(), 1);
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_EQ(deviceCode(project), c.code);
        EXPECT_EQ(memoryCode(memory), c.code);
        const std::string told = "corvex-frame: The device memory " + memory +
                                 " was saved with the order code " + std::string(kOther) +
                                 " that --sim-order-code gave the simulated device\n";
        EXPECT_EQ(err.str().find(told) != std::string::npos, c.code == std::string(kOther)) << err.str();
    }
}

// An open whose --sim-state file does not exist makes it as it ends, and says so; one on a file that exists
// says nothing of it. Headless no window shows and no question comes, so the words name neither.
TEST_F(DeviceMemoryTest, AnOpenThatMakesTheMemoryFileSaysSo)
{
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "the file exists" : "no file");
        Copies("window");
        if (!exists) fs::remove(memory);
        frame::SessionOptions o;
        o.verb = "open";
        o.project = project;
        o.simState = memory;
        o.screenshot = (Folder().Path() / "window.png").string();
        out.str("");
        err.str("");
        EXPECT_EQ(frame::FrameSession(o, out, err).Run(), 0) << err.str();
        const std::string made =
            "The device memory " + memory + " was made: it keeps the simulated device as the run left it\n";
        EXPECT_EQ(out.str(), "screenshot: " + o.screenshot + "\n" + (exists ? "" : made));
        EXPECT_EQ(err.str(), "");
        EXPECT_TRUE(fs::exists(memory));
    }
}

}  // namespace
}  // namespace devicememory
