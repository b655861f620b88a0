/*
 * Checks that a simulated device's memory survives being saved to an XML file and loaded into
 * another device. The tests fill a device through commands or direct changes to its state, then
 * compare objects and state after the load. A file that is unusable as a whole makes the load fail
 * and leaves the device as it was, while single objects that do not fit are skipped with a warning
 * and the rest is loaded. Each test works in a folder that is made before it and removed after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SimTestSupport.h"
#include "frame/sim/DeviceMemoryFile.h"

namespace {

using namespace frame;
using frametest::Hex;
using frametest::Send;

class DeviceMemoryFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("CORVEX_TEST_TMP");
        // The environment variable, when set, takes the place of the system's temporary folder.
        // The test's name in the folder's name keeps the tests of this fixture apart.
        folder_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                  ("devmem-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    // Also runs when an ASSERT has ended the test early, so the folder does not stay behind.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed on to be loaded.
        std::ofstream(PathOf(name)) << text;
        return PathOf(name);
    }

    std::filesystem::path folder_;
};

TEST_F(DeviceMemoryFileTest, SavedMemoryComesBackInAnotherDevice)
{
    SimulatedDevice first;
    // The write names its object in the first bytes: A5 A1 is 42401 and 21 is sub 33. The last
    // four bytes are the new data.
    Send(first, 128, "A5 A1 21 C1 04 00 00 80 3E");
    Send(first, 6, "04");
    Send(first, 59, "09");
    Send(first, 17, Hex(SimBytes::PackAscii("KEPT", 24)));
    // Set directly in the state, not through a command like the values above.
    first.State().additionalStatus[3] = 0x20;
    std::string error;
    ASSERT_TRUE(DeviceMemoryFile::Save(first, PathOf("device.xml"), error)) << error;

    SimulatedDevice second;
    std::vector<std::string> warnings;
    ASSERT_TRUE(DeviceMemoryFile::Load(second, PathOf("device.xml"), error, warnings)) << error;
    EXPECT_TRUE(warnings.empty());
    // The second device was sent no command, so the written values can only come from the file.
    // The write covered four of the object's five bytes; the 15 at the end is what a new device
    // holds there.
    EXPECT_EQ(Hex(second.Objects().Find(42401, 33)->data), "00 00 80 3E 15");
    EXPECT_EQ(second.State().pollingAddress, 4);
    EXPECT_EQ(second.State().responsePreambles, 9);
    EXPECT_EQ(SimBytes::UnpackAscii(second.State().message).substr(0, 4), "KEPT");
    EXPECT_EQ(second.State().additionalStatus[3], 0x20);
    EXPECT_TRUE(second.State().configChanged);
}

TEST_F(DeviceMemoryFileTest, UnusableFilesChangeNothing)
{
    // A complete Hart part, so that the cases using it fail only for the fault they name. Its
    // texts are hexadecimal: 48 digits are 24 bytes, 50 are 25.
    const std::string goodHart = "<Hart pollingAddress='0' responsePreambles='5' message='" +
                                 std::string(48, '0') + "' configChanged='0' additionalStatus='" +
                                 std::string(50, '0') +
                                 "' measuring='1' loopZeroTrim='4' loopGainTrim='20'/>";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not XML", "<CorvexDeviceMemory"},
        {"other root", "<Memory version='1'>" + goodHart + "</Memory>"},
        {"other version", "<CorvexDeviceMemory version='2'>" + goodHart + "</CorvexDeviceMemory>"},
        {"no HART part", "<CorvexDeviceMemory version='1'/>"},
        {"address out of range",
         "<CorvexDeviceMemory version='1'><Hart pollingAddress='16'/></CorvexDeviceMemory>"},
        {"bad object number", "<CorvexDeviceMemory version='1'>" + goodHart +
                                  "<Object number='x' sub='1' data=''/></CorvexDeviceMemory>"},
    };
    for (const auto& c : cases) {
        // A new device for each case, set to values that differ from a new device's and from the
        // file's. In the last case the Hart part is good and says address 0, so a load that
        // applied it before meeting the bad object would show 0 instead of 2.
        SimulatedDevice device;
        Send(device, 6, "02");
        Send(device, 128, "A5 A1 21 C1 04 00 00 80 3E");
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_FALSE(DeviceMemoryFile::Load(device, Write("bad.xml", c.text), error, warnings)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(device.State().pollingAddress, 2) << c.what;
        EXPECT_EQ(Hex(device.Objects().Find(42401, 33)->data), "00 00 80 3E 15") << c.what;
    }
    SimulatedDevice device;
    std::string error;
    std::vector<std::string> warnings;
    EXPECT_FALSE(DeviceMemoryFile::Load(device, PathOf("missing.xml"), error, warnings));
}

TEST_F(DeviceMemoryFileTest, UnknownAndMisfitObjectsAreSkippedAndNamed)
{
    SimulatedDevice device;
    std::string error;
    ASSERT_TRUE(DeviceMemoryFile::Save(device, PathOf("device.xml"), error));
    std::ifstream in(PathOf("device.xml"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string end = "</CorvexDeviceMemory>";
    // Put in just before the closing tag, so the three entries follow everything the save wrote:
    // an object the device does not have, one with two bytes where the device holds five, and one
    // that fits.
    text.insert(text.find(end),
                "<Object number='1' sub='2' data='00'/><Object number='42401' sub='33' data='0102'/>"
                "<Object number='33145' sub='33' data='0000803F'/>");
    std::vector<std::string> warnings;
    ASSERT_TRUE(DeviceMemoryFile::Load(device, Write("edited.xml", text), error, warnings)) << error;
    // One warning for each skipped object, in the order of the file; neither makes the load fail.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("object 1/2"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("object 42401/33"), std::string::npos) << warnings[1];
    // The misfit is left out whole: its two bytes are not copied over the start of the data. The
    // good entry after it is still applied.
    EXPECT_EQ(Hex(device.Objects().Find(42401, 33)->data), "00 00 00 00 15");
    EXPECT_EQ(Hex(device.Objects().Find(33145, 33)->data), "00 00 80 3F");
}

}  // namespace
