// The simulated device's build from its order code: the device's own table must give what a real
// device of that build reports, so the DTM's mapping of the same code can be checked against it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SimTestSupport.h"
#include "frame/sim/SimObjectTable.h"
#include "frame/sim/SimOptions.h"
#include "frame/sim/SimOrderCode.h"

namespace {

using namespace frame;
using frametest::Hex;
using frametest::Send;

// A slot in the form "detection/hardware", "-" for no module found in the table.
std::string Slot(const std::optional<SimOrderCode::SlotModule>& slot)
{
    // Text instead of numbers lets one comparison cover both the missing module and the two
    // values, and a failure prints in the form of the table below.
    return slot ? std::to_string(slot->detection) + "/" + std::to_string(slot->hardware) : "-";
}

std::string Platform(const std::optional<uint8_t>& platform)
{
    return platform ? std::to_string(*platform) : "-";
}

// Positions count from 1, so the characters that decide are the last three of ten: TX52011D10 is
// looked up as D, 1, 0. Platform and slots are found independently of each other, so a code can
// name some of them and leave others empty.
TEST(SimOrderCode, HardwareOfTheCharactersAtPositions8To10)
{
    const struct {
        const char* code;
        const char* platform;
        const char* a;
        const char* b;
        const char* c;
        const char* d;
    } cases[] = {
        {"TX52011100", "1", "1/1", "3/4", "2/4", "6/3"},  // the factory build
        {"TX520111AB", "1", "1/1", "1/1", "2/4", "6/3"},  // first row wins over later matches
        {"TX5201104C", "-", "-", "6/3", "-", "-"},        // no platform starts with 0
        {"TX52011D10", "13", "1/1", "7/3", "5/7", "5/7"},
        {"TX52011F10", "-", "1/1", "7/3", "5/7", "5/7"},  // no platform for F, 1
        {"TX520114AC", "7", "1/1", "6/3", "1/1", "6/3"},
        {"TX52011205", "2", "5/7", "-", "1/1", "6/3"},  // slot B needs 0 at position 10
        {"TX52011d10", "-", "1/1", "7/3", "-", "-"},    // lower case matches only "any"
        {"TX52011D00", "4", "5/7", "5/7", "5/7", "5/7"},
        {"TX520114GG", "5", "4/6", "4/6", "1/1", "6/3"},
        {"TX5201198A", "9", "5/7", "1/1", "1/1", "6/3"},
        {"TX52011CBB", "11", "1/1", "1/1", "1/1", "6/3"},
        {"TX52011EHA", "10", "4/6", "1/1", "5/7", "5/7"},
        {"TX52011EBL", "8", "1/1", "4/6", "5/7", "5/7"},
        {"TX52011EAB", "12", "1/1", "1/1", "5/7", "5/7"},
        {"TX52011FC0", "6", "6/3", "5/7", "5/7", "5/7"},
        {"TX52011FA1", "8", "1/1", "-", "5/7", "5/7"},
        {"TX52011E8F", "6", "5/7", "6/3", "5/7", "5/7"},
        {"TX52011320", "3", "1/1", "7/3", "1/1", "6/3"},
        {"TX52011488", "5", "5/7", "5/7", "1/1", "6/3"},
        {"TX52011200", "2", "5/7", "5/7", "1/1", "6/3"},
    };
    for (const auto& c : cases) {
        const SimOrderCode::Hardware h = SimOrderCode::HardwareOf(c.code);
        EXPECT_EQ(Platform(h.platform), c.platform) << c.code;
        EXPECT_EQ(Slot(h.slots[0]), c.a) << c.code << " slot A";
        EXPECT_EQ(Slot(h.slots[1]), c.b) << c.code << " slot B";
        EXPECT_EQ(Slot(h.slots[2]), c.c) << c.code << " slot C";
        EXPECT_EQ(Slot(h.slots[3]), c.d) << c.code << " slot D";
    }
}

TEST(SimOrderCode, ACodeOfAnotherLengthNamesNoHardware)
{
    // The lengths are 0, 9 and 11, so codes one character short and one too long are both covered.
    for (const char* code : {"", "TX5201110", "TX520111000"}) {
        const SimOrderCode::Hardware h = SimOrderCode::HardwareOf(code);
        EXPECT_FALSE(h.platform) << code;
        for (const auto& slot : h.slots) EXPECT_FALSE(slot) << code;
    }
}

// Object number of the platform, then detection and configured module of slots A to D.
constexpr uint16_t kHardwareObjects[] = {39100, 42070, 42096, 42060, 42097, 42080, 42098, 42050, 42099};

// The hardware objects as the DTM reads them over OBX, one byte each.
std::vector<int> ReadHardware(SimulatedDevice& device)
{
    // Values come back in the order of kHardwareObjects: the platform at index 0, then detection
    // and configured module of slot A at 1 and 2, up to slot D at 7 and 8. The tests below rely on
    // these positions.
    std::vector<int> values;
    for (uint16_t number : kHardwareObjects) {
        // The object number goes out high byte first, so 39100 becomes 98 BC. 0x21 is sub-number
        // 33, 0xC0 asks for a read and the last byte announces no data.
        const std::string request =
            Hex({static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number & 0xFF), 0x21, 0xC0, 0x00});
        const SimTransaction answer = Send(device, 128, request);
        // A one-byte object answers with six bytes: three of echoed header, a status, the length
        // and the value at index 5. Anything else becomes -1, which no byte can equal, so a failed
        // read shows up in the comparison.
        values.push_back(answer.responseCode == 0 && answer.data.size() == 6 ? answer.data[5] : -1);
    }
    return values;
}

TEST(SimOrderCode, TheFactoryObjectsAreThoseOfTheFactoryOrderCode)
{
    SimulatedDevice device;
    const std::vector<int> factory = ReadHardware(device);
    // Platform 1, then the pairs 1/1, 3/4, 2/4 and 6/3, the same as the row for TX52011100 in the
    // mapping test. Building the device from that code must therefore change nothing.
    EXPECT_EQ(factory, (std::vector<int>{1, 1, 1, 3, 4, 2, 4, 6, 3}));
    std::vector<uint16_t> unmapped;
    ASSERT_TRUE(device.SetOrderCode("TX52011100", &unmapped));
    EXPECT_TRUE(unmapped.empty());
    EXPECT_EQ(ReadHardware(device), factory);
}

TEST(SimOrderCode, TheDeviceIsBuiltAsItsOrderCodeSays)
{
    SimulatedDevice device;
    std::vector<uint16_t> unmapped;
    ASSERT_TRUE(device.SetOrderCode("TX52011D00", &unmapped));
    EXPECT_TRUE(unmapped.empty());
    // Platform 4 followed by 5/7 for all four slots, as the mapping gives for D, 0, 0.
    EXPECT_EQ(ReadHardware(device), (std::vector<int>{4, 5, 7, 5, 7, 5, 7, 5, 7}));
    // The order code is itself an object, 32521/29, and is stored along with the hardware: 0A
    // announces ten characters, which spell TX52011D00.
    EXPECT_EQ(Hex(Send(device, 128, "7F 09 1D C0 00").data), "7F 09 1D 01 0A 54 58 35 32 30 31 31 44 30 30");

    // A factory reset keeps the build; the configured module of a slot can be changed like any setting.
    ASSERT_EQ(Send(device, 128, "A4 70 21 C1 01 01").responseCode, 0);
    // A4 70 is 42096, the configured module of slot A at index 2, which the write changed from 7
    // to 1.
    EXPECT_EQ(ReadHardware(device)[2], 1);
    // The reset goes back to the build set by SetOrderCode, not to the one the device was
    // constructed with. Text stored through SetObjectText does not survive a reset.
    device.ResetToFactory();
    EXPECT_EQ(ReadHardware(device), (std::vector<int>{4, 5, 7, 5, 7, 5, 7, 5, 7}));
    EXPECT_EQ(device.Objects().Find(32521, 29)->data, frametest::Bytes("54 58 35 32 30 31 31 44 30 30"));
}

TEST(SimOrderCode, HardwareTheCodeDoesNotNameKeepsItsContentsAndIsReported)
{
    SimulatedDevice device;
    std::vector<uint16_t> unmapped;
    ASSERT_TRUE(device.SetOrderCode("TX52011F10", &unmapped));
    // F, 1 names no platform, so 39100 is reported and still reads 1 from the factory build, while
    // the slots take their new modules.
    EXPECT_EQ(unmapped, (std::vector<uint16_t>{39100}));
    EXPECT_EQ(ReadHardware(device), (std::vector<int>{1, 1, 1, 7, 3, 5, 7, 5, 7}));

    // Emptied first, so the next comparison holds whether the call appends to the list or replaces
    // it.
    unmapped.clear();
    ASSERT_TRUE(device.SetOrderCode("TX52011d10", &unmapped));
    // With a lower-case d the platform and slots C and D find no match. A slot without a module
    // reports both of its objects, detection and configured module.
    EXPECT_EQ(unmapped, (std::vector<uint16_t>{39100, 42080, 42098, 42050, 42099}));
    EXPECT_TRUE(device.SetOrderCode("TX52011F10")) << "the report is optional";
}

TEST(SimOrderCode, ACodeOfAnotherLengthChangesNothing)
{
    SimulatedDevice device;
    const std::vector<int> before = ReadHardware(device);
    for (const char* code : {"", "TX52011D0", "TX52011D000"}) {
        std::vector<uint16_t> unmapped;
        EXPECT_FALSE(device.SetOrderCode(code, &unmapped)) << code;
        EXPECT_TRUE(unmapped.empty()) << code;
    }
    EXPECT_EQ(ReadHardware(device), before);
    EXPECT_EQ(device.Objects().Find(32521, 29)->data, frametest::Bytes("54 58 35 32 30 31 31 31 30 30"));

    // This device has a platform object but none for the order code. The code is valid and names
    // platform 4, yet the call must fail before the platform is touched.
    const SimObjectDef noOrderCode[] = {{39100, 33, 1, SimAccess::ReadOnly, "01"}};
    SimulatedDevice bare(noOrderCode);
    EXPECT_FALSE(bare.SetOrderCode("TX52011D00"));
    EXPECT_EQ(bare.Objects().Find(39100, 33)->data, frametest::Bytes("01"));
}

TEST(SimOptions, OrderCodeFromTheCommandLine)
{
    std::string code, error;
    ASSERT_TRUE(SimOptions::ParseOrderCode("TX52011D00", code, error)) << error;
    EXPECT_EQ(code, "TX52011D00");
    // The byte is added separately because a hex escape inside the literal would also swallow the
    // 0 after it. The text has the right length of ten, so only the character outside ASCII can
    // get it refused.
    const std::string notAscii = std::string("TX52011D") + char(0xB3) + "0";
    for (const std::string& text : {std::string(), std::string("TX52011D0"), std::string("TX52011D000"),
                                    std::string("TX5201\t1D00"), notAscii}) {
        // A marker text shows that a refusal leaves the caller's order code as it was.
        std::string kept = "kept";
        error.clear();
        EXPECT_FALSE(SimOptions::ParseOrderCode(text, kept, error)) << text;
        EXPECT_EQ(kept, "kept") << text;
        EXPECT_NE(error.find("order code"), std::string::npos) << text;
    }
}

}  // namespace
