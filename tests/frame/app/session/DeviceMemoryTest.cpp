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

}  // namespace
}  // namespace devicememory
