/*
 * Drives a simulated HART device through its command interface and compares answers byte by byte
 * with what a host would expect. Requests go through Transact, mostly by way of Send, which uses
 * the long address, and come back as response code, device status and data. Object contents are
 * reached over OBX with command 128, while other commands show or change the same memory and
 * state, so several tests write one way and read the other. Tests start from a fresh device,
 * because status flags, queued faults, simulated time and settings carry over from one request to
 * the next.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "SimTestSupport.h"
#include "frame/sim/SimObjectTable.h"

namespace {

using namespace frame;
using frametest::Bytes;
using frametest::Hex;
using frametest::Send;

// The identity in the DTM's information file, read the way a frame would walk it.
struct FileIdentity {
    // -1 stands for an attribute that is missing. No answer byte can equal it, so an incomplete
    // file fails the comparison instead of matching by chance.
    int manufacturerId = -1;
    int deviceTypeId = -1;
    int deviceRevision = -1;
    std::string name;
};

FileIdentity ReadDtmInformation()
{
    FileIdentity id;
    pugi::xml_document doc;
    const std::string path = frametest::SourceDataFolder() + "/XMLData/DTMInformation.xml";
    // An unreadable file returns the empty name, which the caller tests before it compares
    // anything.
    if (!doc.load_file(path.c_str())) return id;
    // pugixml does not resolve namespaces, so the fdt: prefix is part of the element name. A
    // missing element yields a null node whose children and attributes are empty as well, so the
    // chain needs no checks in between.
    pugi::xml_node type =
        doc.child("FDT").child("DtmInfo").child("DtmDeviceTypes").child("fdt:DtmDeviceType");
    id.name = type.child("fdt:VersionInformation").attribute("name").value();
    pugi::xml_node ids = type.child("fdt:DeviceIdInformation");
    id.manufacturerId = ids.attribute("manufacturerId").as_int(-1);
    id.deviceTypeId = ids.attribute("deviceTypeId").as_int(-1);
    id.deviceRevision = ids.attribute("deviceRevision").as_int(-1);
    return id;
}

TEST(SimulatedDevice, Command0AnswersTheIdentityOfTheDtmInformationFile)
{
    const FileIdentity file = ReadDtmInformation();
    ASSERT_FALSE(file.name.empty()) << "DTMInformation.xml not found or without a name";

    SimulatedDevice device;
    // The short address is used here because a host learns the unique address only from the answer
    // to command 0.
    SimTransaction t = device.Transact(HartAddress::Short(0), 0, {});
    ASSERT_TRUE(t.answered);
    EXPECT_EQ(t.responseCode, 0);
    ASSERT_EQ(t.data.size(), 12u);
    EXPECT_EQ(t.data[0], 254);
    EXPECT_EQ(t.data[1], file.manufacturerId);
    EXPECT_EQ(t.data[2], file.deviceTypeId);
    EXPECT_EQ(t.data[3], 5) << "preambles the device needs";
    EXPECT_EQ(t.data[4], 5) << "universal command revision";
    EXPECT_EQ(t.data[5], file.deviceRevision);
    EXPECT_EQ(t.data[6], device.Identity().softwareRevision);
    // The device ID takes three bytes, most significant first, at 9 to 11.
    EXPECT_EQ((uint32_t{t.data[9]} << 16) | (t.data[10] << 8) | t.data[11], device.Identity().deviceId);
}

TEST(SimulatedDevice, AnswersOnlyItsOwnAddress)
{
    SimulatedDevice device;
    EXPECT_FALSE(device.Transact(HartAddress::Short(1), 0, {}).answered) << "other polling address";
    EXPECT_FALSE(device.Transact(HartAddress::Short(0), 12, {}).answered)
        << "short frame for a command other than 0";
    std::array<uint8_t, 5> other = device.UniqueAddress();
    // Flipping one bit of the last byte gives the nearest foreign address, so a comparison that
    // stopped early would be caught.
    other[4] ^= 1;
    EXPECT_FALSE(device.Transact(HartAddress::Long(other), 12, {}).answered);
    std::array<uint8_t, 5> secondaryMaster = device.UniqueAddress();
    // The top bit of the first address byte tells the two HART masters apart and does not identify
    // the device. A request with it cleared must still be answered.
    secondaryMaster[0] &= 0x7F;
    EXPECT_TRUE(device.Transact(HartAddress::Long(secondaryMaster), 12, {}).answered);

    // Command 6 moves the short address from 0 to 5. Send keeps working whatever the polling
    // address is, since it uses the long address.
    ASSERT_EQ(Send(device, 6, "05").responseCode, 0);
    EXPECT_FALSE(device.Transact(HartAddress::Short(0), 0, {}).answered);
    EXPECT_TRUE(device.Transact(HartAddress::Short(5), 0, {}).answered);
}

// An OBX request holds the object number high byte first, the sub-number, a control byte (C0
// reads, C1 writes), the length and then the data. The answer repeats the first three bytes and
// goes on with a status, 01 here, the length and the contents.
TEST(SimulatedDevice, ObxReadEchoesTheHeaderAndReturnsTheData)
{
    SimulatedDevice device;
    SimTransaction t = Send(device, 128, "36 B4 21 C0 00");  // HART tag, object 14004 sub-number 33
    ASSERT_TRUE(t.answered);
    EXPECT_EQ(t.responseCode, 0);
    EXPECT_EQ(Hex(t.data), "36 B4 21 01 08 46 54 2D 31 30 31 20 20");  // "FT-101" filled with blanks
}

TEST(SimulatedDevice, ObxWriteThenReadRoundTrips)
{
    SimulatedDevice device;
    // Zero point 42401/33 (a float least significant byte first, then its unit code): 0.25 = 3E800000.
    SimTransaction w = Send(device, 128, "A5 A1 21 C1 04 00 00 80 3E");
    ASSERT_EQ(w.responseCode, 0);
    // Four bytes were written to an object of five. The answer carries the whole object, so its
    // length is 05 and the untouched unit code 15 follows the float.
    EXPECT_EQ(Hex(w.data), "A5 A1 21 01 05 00 00 80 3E 15") << "the unit byte stays";
    EXPECT_TRUE(w.deviceStatus & SimulatedDevice::kStatusConfigChanged);

    SimTransaction r = Send(device, 128, "A5 A1 21 C0 00");
    EXPECT_EQ(Hex(r.data), "A5 A1 21 01 05 00 00 80 3E 15");

    // A write of the first bytes only keeps the rest of the object.
    ASSERT_EQ(Send(device, 128, "36 B4 21 C1 02 41 42").responseCode, 0);
    EXPECT_EQ(Hex(Send(device, 128, "36 B4 21 C0 00").data), "36 B4 21 01 08 41 42 2D 31 30 31 20 20");
}

TEST(SimulatedDevice, ConfigurationChangedFlagIsResetByCommand38)
{
    SimulatedDevice device;
    // The comparison is for equality, so no other flag may be set. This first answer also uses up
    // the cold-start flag, without which the exact comparisons further down would fail.
    EXPECT_EQ(Send(device, 12).deviceStatus, SimulatedDevice::kStatusColdStart)
        << "first answer after power-up";
    EXPECT_EQ(Send(device, 12).deviceStatus, 0);
    Send(device, 59, "07");
    // Reading does not clear the flag; it stays until command 38 resets it.
    EXPECT_EQ(Send(device, 12).deviceStatus, SimulatedDevice::kStatusConfigChanged);
    EXPECT_EQ(Send(device, 38).responseCode, 0);
    EXPECT_EQ(Send(device, 12).deviceStatus, 0);
}

// Requests the device must refuse: response code, no data, nothing changed.
TEST(SimulatedDevice, RefusedRequestsGiveTheirResponseCodeAndChangeNothing)
{
    // Several rows sit just past a limit: 10 is polling address 16, 15 is 21 preambles, and nine
    // bytes are written to an object of eight. The currents are floats with the most significant
    // byte first, so 40 00 00 00 is 2 mA and 41 C0 00 00 is 24 mA.
    const struct {
        const char* what;
        uint8_t command;
        const char* data;
        uint8_t code;
    } cases[] = {
        {"OBX request shorter than its header", 128, "36 B4 21", 5},
        {"empty OBX request", 128, "", 5},
        {"unknown object", 128, "00 01 21 C0 00", 2},
        {"unknown sub-number", 128, "36 B4 22 C0 00", 2},
        {"control byte neither read nor write", 128, "36 B4 21 C2 00", 2},
        {"write of a read-only object", 128, "7F 09 1D C1 01 41", 16},
        {"read of a write-only object", 128, "7F FF 1D C0 00", 16},
        {"write longer than the object", 128, "36 B4 21 C1 09 41 41 41 41 41 41 41 41 41", 3},
        {"write with fewer bytes than announced", 128, "36 B4 21 C1 04 41 42", 5},
        {"function request shorter than its header", 129, "80 00 00", 5},
        {"function outside object 0", 129, "80 01 00 03 00", 2},
        {"unknown function", 129, "80 00 00 09 00", 2},
        {"command not implemented", 99, "", 64},
        {"polling address above 15", 6, "10", 2},
        {"polling address missing", 6, "", 5},
        {"message too short", 17, "00 00", 5},
        {"fewer than 2 preambles", 59, "01", 4},
        {"more than 20 preambles", 59, "15", 3},
        {"current below range", 40, "40 00 00 00", 4},
        {"current above range", 40, "41 C0 00 00", 3},
        {"trim without fixed current", 45, "40 80 00 00", 9},
        {"unknown module", 171, "00 01", 2},
        {"module number missing", 171, "04", 5},
    };
    for (const auto& c : cases) {
        // A new device for each row keeps one request from hiding or causing the result of the
        // next.
        SimulatedDevice device;
        const std::vector<uint8_t> tagBefore = device.Objects().Find(14004, 33)->data;
        SimTransaction t = Send(device, c.command, c.data);
        ASSERT_TRUE(t.answered) << c.what;
        EXPECT_EQ(t.responseCode, c.code) << c.what;
        EXPECT_TRUE(t.data.empty()) << c.what;
        // Only this one bit is tested, because the first answer of a new device also carries the
        // cold-start flag.
        EXPECT_FALSE(t.deviceStatus & SimulatedDevice::kStatusConfigChanged) << c.what;
        EXPECT_EQ(device.Objects().Find(14004, 33)->data, tagBefore) << c.what;
        EXPECT_EQ(device.State().pollingAddress, 0) << c.what;
        EXPECT_EQ(device.State().responsePreambles, 5) << c.what;
    }
}

TEST(SimulatedDevice, BusyIsAnsweredExactlyNTimes)
{
    SimulatedDevice device;
    // The values are kind, command and count; the response code and the bytes to keep may follow.
    // A fault for one command is neither triggered nor used up by another, as the request with
    // command 12 shows.
    device.AddFault({SimFaultKind::Busy, 128, 3});
    EXPECT_EQ(Send(device, 12).responseCode, 0) << "another command is not hit";
    for (int i = 0; i < 3; ++i) {
        SimTransaction t = Send(device, 128, "A5 A1 21 C1 04 00 00 80 3E");
        EXPECT_EQ(t.responseCode, 32) << "answer " << i + 1;
        EXPECT_TRUE(t.data.empty());
    }
    // The three refused requests were writes of 0.25, yet the float is still zero. The fourth,
    // identical request is the first one carried out.
    EXPECT_EQ(Hex(device.Objects().Find(42401, 33)->data), "00 00 00 00 15")
        << "busy answers execute nothing";
    EXPECT_EQ(Send(device, 128, "A5 A1 21 C1 04 00 00 80 3E").responseCode, 0);
    EXPECT_EQ(Send(device, 128, "A5 A1 21 C0 00").responseCode, 0);
}

// Each fault is used up before the next is added, so that every answer can be traced to a single
// fault.
TEST(SimulatedDevice, FaultsOnRequest)
{
    SimulatedDevice device;
    device.AddFault({SimFaultKind::NoAnswer, 12, 1});
    EXPECT_FALSE(Send(device, 12).answered);
    EXPECT_TRUE(Send(device, 12).answered);

    // -1 as command hits whichever command comes next, here 128, and the last value is the
    // response code it gets.
    device.AddFault({SimFaultKind::CommandError, -1, 1, 6});
    SimTransaction error = Send(device, 128, "36 B4 21 C0 00");
    EXPECT_EQ(error.responseCode, 6);
    EXPECT_TRUE(error.data.empty());

    // The fifth value keeps three bytes of the answer, just the echoed object number and
    // sub-number. The 0 before it fills the place of the response code.
    device.AddFault({SimFaultKind::ShortResponse, 128, 1, 0, 3});
    EXPECT_EQ(Hex(Send(device, 128, "36 B4 21 C0 00").data), "36 B4 21");

    device.AddFault({SimFaultKind::ObxBusy, -1, 2});
    // Command 12 answers 24 bytes. Spaced hex needs two digits for each and a blank between them,
    // so the text has 24 * 3 - 1 = 71 characters. The count of 2 must still be unspent after this.
    EXPECT_EQ(Hex(Send(device, 12).data).size(), 24u * 3 - 1) << "not an OBX command: not hit";
    // This kind of busy sits in the OBX status byte: 84 instead of 01, with length 00. Again the
    // write is not carried out, as the object shows afterwards.
    EXPECT_EQ(Hex(Send(device, 128, "A5 A1 21 C1 04 00 00 80 3E").data), "A5 A1 21 84 00");
    EXPECT_EQ(Hex(Send(device, 128, "36 B4 21 C0 00").data), "36 B4 21 84 00");
    EXPECT_EQ(Hex(device.Objects().Find(42401, 33)->data), "00 00 00 00 15");

    // A count of -1 does not run out; it lasts until ClearFaults.
    device.AddFault({SimFaultKind::Busy, -1, -1});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Send(device, 0).responseCode, 32);
    device.ClearFaults();
    EXPECT_EQ(Send(device, 0).responseCode, 0);
}

TEST(SimulatedDevice, WrongFirmwareRevisionShowsInCommand0)
{
    SimulatedDevice device;
    device.SetFirmwareRevision(3, 1);
    SimTransaction t = device.Transact(HartAddress::Short(0), 0, {});
    EXPECT_EQ(t.data[5], 3);
    EXPECT_EQ(t.data[6], 1);
}

TEST(SimulatedDevice, DelayedCalibrationRunsThenReportsItsResult)
{
    SimulatedDevice device;
    // The first byte of the answer to command 131 is the state of the calibration: 0 for nothing
    // started, 80 hex while running and 64 when done.
    EXPECT_EQ(Send(device, 131).data[0], 0) << "nothing started";

    // The time is taken before the start request because requests themselves use up the device's
    // time.
    const int64_t started = device.NowMs();
    SimTransaction start = Send(device, 128, "04 51 0D C0 00");  // electrode-factor calibration 1105/13
    ASSERT_EQ(start.responseCode, 0);
    // Reading this object is what starts the calibration. The announced duration is in tenths of a
    // second: 32 hex is 50, so 5.0 s.
    EXPECT_EQ(Hex(start.data), "04 51 0D 01 06 32 00 00 00 00 00") << "accepted, 5.0 s announced";
    EXPECT_EQ(Hex(Send(device, 128, "04 51 0D C0 00").data), "04 51 0D 84 00")
        << "second start while running";

    // It runs 3 s of the device's time, well inside the 5 s it announces.
    device.AdvanceTime(started + 2999 - device.NowMs());
    SimTransaction poll = Send(device, 131);
    ASSERT_EQ(poll.data.size(), 14u);
    EXPECT_EQ(Hex(poll.data), "80 04 51 0D 01 06 00 00 00 00 00 00 00 00");
    SimTransaction done = Send(device, 131);
    EXPECT_EQ(done.data[0], 64);
    // The two iterators in braces build a vector from bytes 1 to 5, the end being exclusive. They
    // repeat the OBX header of the calibration, so a host can tell which one the result belongs
    // to.
    EXPECT_EQ(Hex({done.data.begin() + 1, done.data.begin() + 6}), "04 51 0D 01 06");
    // The result float follows OBX coding, least significant byte first, and so does the 16-bit
    // number at 12 and 13.
    EXPECT_NEAR(SimBytes::FloatFromLittleEndian(done.data.data() + 8), 0.00312f, 0.0002f);
    EXPECT_EQ(done.data[12] | done.data[13] << 8, 10);
    EXPECT_EQ(Send(device, 131).data, done.data) << "the result stays readable";
    // Status 01 means accepted; while a calibration is running the same request gets 84.
    EXPECT_EQ(Send(device, 128, "04 51 0D C0 00").data[3], 0x01) << "a new start after done";
}

TEST(SimulatedDevice, DeviceFunctions)
{
    SimulatedDevice device;
    // Without this the cold-start flag checked at the end could still be the one from power-up
    // instead of the one set by the warm start.
    Send(device, 12);  // takes the cold-start report
    // The more-status flag is worked out from these bytes, so setting one of them directly is
    // enough to raise it.
    device.State().additionalStatus[2] = 0x10;
    EXPECT_TRUE(Send(device, 12).deviceStatus & SimulatedDevice::kStatusMoreStatus);

    // Function 7 clears the additional status, and its own answer already shows the flag gone. The
    // function number is the fourth byte of the request.
    SimTransaction reset = Send(device, 129, "80 00 00 07 00");  // ERRORRESET
    EXPECT_EQ(Hex(reset.data), "80 00 00 07 00");
    EXPECT_FALSE(reset.deviceStatus & SimulatedDevice::kStatusMoreStatus);

    EXPECT_EQ(Send(device, 129, "80 00 00 05 00").responseCode, 0);  // STOP_MEASURING_OPERATION
    EXPECT_FALSE(device.State().measuring);
    EXPECT_EQ(Send(device, 129, "80 00 00 06 00").responseCode, 0);
    EXPECT_TRUE(device.State().measuring);

    ASSERT_EQ(Send(device, 40, "41 80 00 00").responseCode, 0);  // fixed 16 mA
    EXPECT_TRUE(device.FixedCurrentActive());
    // A warm start releases the fixed current and raises the cold-start flag again.
    EXPECT_EQ(Send(device, 129, "80 00 00 03 00").responseCode, 0);  // WARMSTART
    EXPECT_FALSE(device.FixedCurrentActive());
    EXPECT_TRUE(Send(device, 12).deviceStatus & SimulatedDevice::kStatusColdStart);
}

TEST(SimulatedDevice, LoopCurrentFixAndTrim)
{
    SimulatedDevice device;
    // HART commands send floats most significant byte first, the reverse of OBX: 4.0 is 40 80 00
    // 00 here and would be 00 00 80 40 there.
    SimTransaction fix = Send(device, 40, "40 80 00 00");  // 4 mA, HART coding
    ASSERT_EQ(fix.responseCode, 0);
    EXPECT_EQ(Hex(fix.data), "40 80 00 00");
    EXPECT_TRUE(fix.deviceStatus & SimulatedDevice::kStatusCurrentFixed);
    // The trim is accepted only while the current is fixed; without that, command 45 answers 9, as
    // the refusal table shows.
    EXPECT_EQ(Send(device, 45, "40 82 8F 5C").responseCode, 0);  // 4.08 mA measured
    EXPECT_FLOAT_EQ(device.State().loopZeroTrim, 4.08f);
    // A current of 0 is not a value to output but ends the fixed-current mode.
    EXPECT_EQ(Send(device, 40, "00 00 00 00").responseCode, 0);
    EXPECT_FALSE(Send(device, 12).deviceStatus & SimulatedDevice::kStatusCurrentFixed);

    // With a polling address other than 0 the loop current cannot be fixed, and command 40 answers
    // 11.
    Send(device, 6, "03");
    EXPECT_EQ(Send(device, 40, "40 80 00 00").responseCode, 11) << "multidrop";
}

TEST(SimulatedDevice, MessageAndStatusCommands)
{
    SimulatedDevice device;
    // Packed ASCII uses six bits a character, so the 24 bytes of the message unpack to 32
    // characters. Shorter text is filled up with blanks, which is why the expected texts end in
    // them.
    EXPECT_EQ(SimBytes::UnpackAscii(Send(device, 12).data), "CORVEX ELECTROMAGNETIC FLOW     ");
    const std::vector<uint8_t> message = SimBytes::PackAscii("NEW MESSAGE", 24);
    ASSERT_EQ(Send(device, 17, Hex(message)).responseCode, 0);
    EXPECT_EQ(SimBytes::UnpackAscii(Send(device, 12).data), "NEW MESSAGE                     ");

    device.State().additionalStatus[0] = 0x81;
    // Byte 14 appears at index 6 of the mirror object while byte 0 stays at index 0. The 13 bytes
    // of the mirror are therefore not simply the first 13 of command 48.
    device.State().additionalStatus[14] = 0x02;
    SimTransaction status = Send(device, 48);
    EXPECT_EQ(status.data.size(), 25u);
    EXPECT_EQ(Hex(Send(device, 128, "7F FD 1D C0 00").data),
              "7F FD 1D 01 0D 81 00 00 00 00 00 02 00 00 00 00 00 00")
        << "the OBX mirror of command 48";
}

TEST(SimulatedDevice, UniversalIdentityCommandsShowTheObjectMemory)
{
    SimulatedDevice device;
    ASSERT_EQ(Send(device, 128, "36 B7 21 C1 03 39 30 00").responseCode,
              0);  // final assembly 12345, OBX coding
    // The same number in both byte orders: 12345 is 3039 hex, written over OBX as 39 30 00 and
    // read with command 16 as 00 30 39.
    EXPECT_EQ(Hex(Send(device, 16).data), "00 30 39");

    SimTransaction t = Send(device, 13);
    // Six packed bytes hold the tag of 8 characters, twelve hold the descriptor of 16 and three
    // hold the date as day, month and years since 1900, 21 bytes in all.
    ASSERT_EQ(t.data.size(), 21u);
    EXPECT_EQ(SimBytes::UnpackAscii({t.data.begin(), t.data.begin() + 6}), "FT-101  ");
    EXPECT_EQ(SimBytes::UnpackAscii({t.data.begin() + 6, t.data.begin() + 18}), "CORVEX FLOW     ");
    EXPECT_EQ(Hex({t.data.begin() + 18, t.data.end()}), "01 01 7D");

    SimTransaction sensor = Send(device, 14);
    ASSERT_EQ(sensor.data.size(), 16u);
    EXPECT_EQ(sensor.data[3], 21) << "limits in m/s";
    // The upper limit comes before the lower one, both most significant byte first.
    EXPECT_FLOAT_EQ(SimBytes::FloatFromBigEndian(sensor.data.data() + 4), 12.0f);
    EXPECT_FLOAT_EQ(SimBytes::FloatFromBigEndian(sensor.data.data() + 8), -12.0f);
}

TEST(SimulatedDevice, IdentityStructureInBothLayouts)
{
    SimulatedDevice device;
    SimTransaction obx = Send(device, 128, "04 FF 1D C0 00");  // module 1279
    // Five bytes of OBX header and 30 of contents. Command 171 sends its shorter layout of 24
    // bytes without that header, starting with the module number 04 FF.
    ASSERT_EQ(obx.data.size(), 35u);
    SimTransaction hart = Send(device, 171, "04 FF");
    ASSERT_EQ(hart.responseCode, 0);
    ASSERT_EQ(hart.data.size(), 24u);
    EXPECT_EQ(Hex({hart.data.begin(), hart.data.begin() + 20}),
              "04 FF 00 00 30 39 41 01 02 01 00 41 07 E9 03 0F 07 E9 04 01");
}

TEST(SimulatedDevice, EveryTableRowIsUsableAndUnique)
{
    // The constructor of ObjectStore checks the rows it is given, so building it from the full
    // table is the whole test. The small tables below each break one rule: a repeated number and
    // sub-number, contents longer than the declared size, bad hex, and an f: entry that holds no
    // number.
    EXPECT_NO_THROW(ObjectStore store(SimObjectTable()));
    const SimObjectDef twice[] = {{1, 1, 2, SimAccess::ReadWrite, ""}, {1, 1, 2, SimAccess::ReadWrite, ""}};
    EXPECT_THROW(ObjectStore store(twice), std::invalid_argument);
    const SimObjectDef tooLong[] = {{1, 1, 2, SimAccess::ReadWrite, "01 02 03"}};
    EXPECT_THROW(ObjectStore store(tooLong), std::invalid_argument);
    const SimObjectDef badHex[] = {{1, 1, 2, SimAccess::ReadWrite, "0X"}};
    EXPECT_THROW(ObjectStore store(badHex), std::invalid_argument);
    const SimObjectDef badFloat[] = {{1, 1, 4, SimAccess::ReadWrite, "f:abc"}};
    EXPECT_THROW(ObjectStore store(badFloat), std::invalid_argument);
}

TEST(SimulatedDevice, SetObjectTextAndFactoryReset)
{
    SimulatedDevice device;
    EXPECT_TRUE(device.SetObjectText(32521, 29, "TX52099900"));
    // The text has 19 characters and the object 10 bytes. It is refused, not cut off, and the read
    // below still finds the earlier text.
    EXPECT_FALSE(device.SetObjectText(32521, 29, "TOO LONG ORDER CODE"));
    EXPECT_FALSE(device.SetObjectText(1, 1, "X"));
    EXPECT_EQ(Hex(Send(device, 128, "7F 09 1D C0 00").data), "7F 09 1D 01 0A 54 58 35 32 30 39 39 39 30 30");
    Send(device, 6, "02");
    // The reset takes back both the order code text and the polling address. SetObjectText changes
    // only the current contents, unlike SetOrderCode, whose build outlasts a reset.
    device.ResetToFactory();
    EXPECT_EQ(device.State().pollingAddress, 0);
    EXPECT_EQ(device.Objects().Find(32521, 29)->data, Bytes("54 58 35 32 30 31 31 31 30 30"));
}

TEST(SimulatedDevice, InfoTextFunctionAnswersTenCharactersBehindTheHeader)
{
    SimulatedDevice device;
    const SimTransaction info = Send(device, 129, "80 00 00 00 00");
    ASSERT_EQ(info.responseCode, 0);
    // Five bytes of echoed header and ten characters. The fifth byte stays 00, so a host cannot
    // take the length of the text from it.
    ASSERT_EQ(info.data.size(), 15u);
    EXPECT_EQ(Hex({info.data.begin(), info.data.begin() + 5}), "80 00 00 00 00") << "header echoed";
    EXPECT_EQ(std::string(info.data.begin() + 5, info.data.end()), "CORVEX EMF");
    // Text sent along is not taken: the info text belongs to the device.
    EXPECT_EQ(Hex(Send(device, 129, "80 00 00 00 00 41 42 43").data), Hex(info.data));
    EXPECT_EQ(Send(device, 129, "80 00 00 07 00").data.size(), 5u) << "other functions: header only";
}

TEST(SimulatedDevice, PollingAddressObjectShowsCommand6)
{
    SimulatedDevice device;
    // 36 B3 is object 14003. It must follow the address set with command 6, so the test compares
    // the two after a change, a refusal and a reset.
    EXPECT_EQ(Hex(Send(device, 128, "36 B3 21 C0 00").data), "36 B3 21 01 01 00");
    ASSERT_EQ(Send(device, 6, "05").responseCode, 0);
    EXPECT_EQ(Hex(Send(device, 128, "36 B3 21 C0 00").data), "36 B3 21 01 01 05");
    EXPECT_EQ(Send(device, 6, "10").responseCode, 2) << "refused address";
    EXPECT_EQ(Hex(Send(device, 128, "36 B3 21 C0 00").data), "36 B3 21 01 01 05");
    // Command 6 stays the one way to change the address from outside, which keeps its limit of 15
    // from being passed by over OBX.
    EXPECT_EQ(Send(device, 128, "36 B3 21 C1 01 07").responseCode, 16) << "read-only over OBX";
    device.ResetToFactory();
    EXPECT_EQ(Hex(Send(device, 128, "36 B3 21 C0 00").data), "36 B3 21 01 01 00");
}

}  // namespace
