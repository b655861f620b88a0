// What the simulated device answers the online functions and the calibration methods: live measured
// values and counters, the diagnosis commands, output tests, the order-code reads, the delayed
// calibrations and the calibration objects. The device runs on its own time (wire time plus what a
// test adds), so every answer here is repeatable.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "SimTestSupport.h"
#include "frame/sim/SimOutputs.h"
#include "frame/sim/SimProcess.h"
#include "platform/core/FakeClock.h"

namespace {

using namespace frame;
using frametest::Hex;
using frametest::Send;

// Gives the value as the spaced hex text of its four little-endian bytes, the form in which Send
// takes request data and Hex prints answers, so one string serves both to build a write and to
// check its read-back; 1.0f becomes "00 00 80 3F".
std::string FloatHex(float value)
{
    return Hex(SimBytes::FloatLittleEndian(value));
}

// The float behind the 5-byte header of an OBX answer.
float ObjectFloat(const SimTransaction& t)
{
    // Nine bytes are the 5-byte header and a 4-byte float. A shorter answer, such as a busy one
    // that is header only, gives NaN, which equals nothing and lies in no range, so the equality
    // and range checks fail instead of reading past the end.
    return t.data.size() >= 9 ? SimBytes::FloatFromLittleEndian(t.data.data() + 5) : NAN;
}

// The same for the 8-byte doubles of the counters: 5 header bytes and 8 value bytes make the 13
// that are needed.
double ObjectDouble(const SimTransaction& t)
{
    return t.data.size() >= 13 ? SimBytes::DoubleFromLittleEndian(t.data.data() + 5) : NAN;
}

// The header is the object number (high, low), the sub-number, a status byte and the length of the
// data behind it, so "04 20 0D 01 04" announces four bytes. An answer shorter than that is
// returned whole, so that a failed comparison prints what did arrive.
std::string Header(const SimTransaction& t)
{
    return t.data.size() >= 5 ? Hex({t.data.begin(), t.data.begin() + 5}) : Hex(t.data);
}

// Takes a point on the device's own time, not a duration. Earlier sends have already used up wire
// time, and the difference makes up only the rest. A point already passed gives a negative step,
// which leaves the time as it is.
void WaitUntil(SimulatedDevice& device, int64_t ms)
{
    device.AdvanceTime(ms - device.NowMs());
}

TEST(SimLiveDevice, TheDevicesTimeIsItsWireTimePlusAnAttachedClock)
{
    SimulatedDevice device;
    EXPECT_EQ(device.NowMs(), 0);
    SimTransaction t = Send(device, 12);
    // With no clock attached, the transaction's bits on the wire are all that moves the time; the
    // integer division cuts it to whole milliseconds.
    EXPECT_EQ(device.NowMs(), t.wireTime.bits * 1000 / WireTime::kBitRate);

    // The clock is moved on before it is attached, so that its reading is not zero. A device that
    // took over the clock's absolute reading would jump by 123456 ms and fail the check after
    // AttachClock.
    auto clock = std::make_shared<platform::FakeClock>();
    clock->Advance(123456);
    const int64_t attached = device.NowMs();
    device.AttachClock(clock);
    EXPECT_EQ(device.NowMs(), attached) << "only the time after attaching counts";
    clock->Advance(5000);
    EXPECT_EQ(device.NowMs(), attached + 5000);
    device.AttachClock(nullptr);
    EXPECT_EQ(device.NowMs(), attached + 5000) << "detaching keeps the time that has passed";
    // WaitUntil leans on this: a negative step must be ignored, not subtracted.
    device.AdvanceTime(-10);
    EXPECT_EQ(device.NowMs(), attached + 5000) << "time never runs back";
}

TEST(SimLiveDevice, MeasuredValuesArePlausibleChangeWithTimeAndRepeat)
{
    const struct {
        const char* what;
        const char* object;  // number high, low, sub-number
        float low, high;     // base units
    } cases[] = {
        {"flow velocity (m/s)", "04 20 0D", 1.6f, 3.4f},
        {"volume flow (m3/s)", "04 21 0D", 0.003f, 0.007f},
        {"mass flow (kg/s)", "04 22 0D", 3.0f, 7.0f},
        {"electronics temperature (K)", "04 2C 0D", 306.0f, 310.0f},
        {"coil temperature (K)", "04 41 0D", 315.0f, 321.0f},
        {"conductivity (S/m)", "04 42 0D", 0.047f, 0.053f},
        {"current output A (A)", "14 14 0D", 0.0051f, 0.0086f},
        {"current output B (A)", "15 14 0D", 0.0051f, 0.0086f},
        {"current output C (A)", "24 14 0D", 0.0051f, 0.0086f},
        {"electrode voltage 2 (V)", "04 26 0D", 0.0005f, 0.0015f},
        {"electrode voltage 3 (V)", "04 27 0D", -0.0015f, -0.0005f},
        {"linearity test value", "04 39 0D", 0.99f, 1.01f},
        {"empty-pipe signal", "04 40 0D", 0.018f, 0.022f},
        {"noise level (m/s)", "04 43 0D", 0.002f, 0.005f},
        {"actual conductivity (S/m)", "04 51 21", 0.047f, 0.053f},
    };
    for (const auto& c : cases) {
        // The twin gets the same waits and the same sends as the device. Since sends take wire
        // time too, both stay at the same time, and an answer that depends on anything but that
        // time would tell them apart.
        SimulatedDevice device, twin;
        // C0 asks for a read and 00 says that no data follows. A write uses C1 with the number of
        // data bytes and then the data, as in "C1 04" before a float.
        const std::string request = std::string(c.object) + " C0 00";
        std::vector<float> readings;
        for (int64_t at : {10000, 25000, 40000}) {
            WaitUntil(device, at);
            WaitUntil(twin, at);
            SimTransaction t = Send(device, 128, request);
            ASSERT_EQ(t.responseCode, 0) << c.what;
            EXPECT_EQ(Header(t), std::string(c.object) + " 01 04") << c.what;
            EXPECT_EQ(t.data, Send(twin, 128, request).data) << c.what << ": the same time reads the same";
            readings.push_back(ObjectFloat(t));
            EXPECT_GE(readings.back(), c.low) << c.what << " at " << at << " ms";
            EXPECT_LE(readings.back(), c.high) << c.what << " at " << at << " ms";
        }
        // One differing pair among the three readings is enough, because a value that varies may
        // happen to read the same at two of the times.
        EXPECT_TRUE(readings[0] != readings[1] || readings[1] != readings[2]) << c.what << " stands still";
    }
}

TEST(SimLiveDevice, TheFlowFollowsTheZeroPointAndStopsWithTheMeasurement)
{
    SimulatedDevice device;
    WaitUntil(device, 12000);
    EXPECT_NEAR(ObjectFloat(Send(device, 128, "04 20 0D C0 00")), SimProcess::RawVelocity(12000), 1e-5f)
        << "factory zero point 0";
    // A zero point of 1 m/s, written the way the zero-point wizard writes it (value, unit).
    ASSERT_EQ(Send(device, 128, "A5 A1 21 C1 05 " + FloatHex(1.0f) + " 15").responseCode, 0);
    // The write took wire time, so the device no longer stands at 12000 ms. Waiting for a fixed
    // later time gives RawVelocity an argument that is known, and the reading must lie 1 m/s below
    // it.
    WaitUntil(device, 20000);
    EXPECT_NEAR(ObjectFloat(Send(device, 128, "04 20 0D C0 00")), SimProcess::RawVelocity(20000) - 1.0f,
                1e-5f);

    ASSERT_EQ(Send(device, 129, "80 00 00 05 00").responseCode, 0);  // stop measuring
    // The zero point of 1 m/s is still set. If stopping only took away the raw flow, the velocity
    // would read -1; both the velocity and the volume flow must be exactly 0.
    EXPECT_EQ(ObjectFloat(Send(device, 128, "04 20 0D C0 00")), 0.0f);
    EXPECT_EQ(ObjectFloat(Send(device, 128, "04 21 0D C0 00")), 0.0f);
}

TEST(SimLiveDevice, CountersCountOnFromTheValueWrittenOncePerSecond)
{
    // number is the first two bytes of object as one value, since the object store is searched by
    // number: 18 02 is 0x1802, or 6146. The bounds are ten seconds of the flow ranges in the
    // measured-value test, so 3 to 7 kg/s gives 30 to 70 kg.
    const struct {
        const char* what;
        uint16_t number;
        const char* object;
        double low, high;  // added in 10 s
    } cases[] = {
        {"counter A counts mass (kg)", 6146, "18 02 1D", 30.0, 70.0},
        {"counter B counts volume (m3)", 6402, "19 02 1D", 0.03, 0.07},
        {"counter C counts volume (m3)", 10242, "28 02 1D", 0.03, 0.07},
        {"counter D counts volume (m3)", 10498, "29 02 1D", 0.03, 0.07},
    };
    // Eight little-endian bytes, which is why the writes below announce "C1 08".
    const std::string preset = Hex(SimBytes::DoubleLittleEndian(100.0));
    for (const auto& c : cases) {
        SimulatedDevice device;
        WaitUntil(device, 5000);
        // Taken before the write, so the ten seconds waited for below include the wire time of the
        // write and of the first read.
        const int64_t written = device.NowMs();
        ASSERT_EQ(Send(device, 128, std::string(c.object) + " C1 08 " + preset).responseCode, 0) << c.what;
        // The comparison can be exact because the counter moves in whole-second steps; it holds
        // only while the write and this read together stay within the first second.
        EXPECT_EQ(ObjectDouble(Send(device, 128, std::string(c.object) + " C0 00")), 100.0)
            << c.what << ": within the first second the preset reads back";
        WaitUntil(device, written + 10000);
        const double counted = ObjectDouble(Send(device, 128, std::string(c.object) + " C0 00")) - 100.0;
        EXPECT_GE(counted, c.low) << c.what;
        EXPECT_LE(counted, c.high) << c.what;
        // What has been counted is added when the counter is read. The stored bytes stay those of
        // the preset, so code that looks into the object memory does not see the running count.
        EXPECT_EQ(Hex(device.Objects().Find(c.number, 29)->data), preset)
            << c.what << ": the memory keeps what was written";
    }

    SimulatedDevice device;
    ASSERT_EQ(Send(device, 129, "80 00 00 05 00").responseCode, 0);  // stop measuring
    // Read after the stop, so this value is already frozen and must come back unchanged a minute
    // later, compared exactly.
    const double stopped = ObjectDouble(Send(device, 128, "29 02 1D C0 00"));
    WaitUntil(device, 60000);
    EXPECT_EQ(ObjectDouble(Send(device, 128, "29 02 1D C0 00")), stopped) << "no flow counted while stopped";
}

// Command 48 and its OBX mirror, the module identities of command 171 and their OBX objects,
// error reset (command 129, function 7) and the configuration-changed reset (command 38).
TEST(SimLiveDevice, DiagnosisCommands)
{
    // The serial numbers differ from module to module, so an answer given for the wrong module
    // fails even though its length is right.
    const struct {
        const char* module;  // number high, low
        const char* serial;  // command 171, bytes 2 to 5
    } modules[] = {
        {"04 FF", "00 00 30 39"}, {"04 FE", "00 00 30 3A"}, {"04 FD", "00 00 30 3B"},
        {"04 FC", "00 00 30 3C"}, {"3B 80", "00 00 30 3D"}, {"7E A5", "00 00 30 3E"},
        {"7F 80", "00 00 30 3F"}, {"7F 81", "00 00 30 40"}, {"5C 02", "00 00 30 41"},
        {"5D 02", "00 00 30 42"}, {"5E 02", "00 00 30 43"}, {"13 80", "00 00 30 44"},
    };
    SimulatedDevice device;
    for (const auto& m : modules) {
        SimTransaction hart = Send(device, 171, m.module);
        ASSERT_EQ(hart.responseCode, 0) << m.module;
        ASSERT_EQ(hart.data.size(), 24u) << m.module;
        // The answer begins with the two bytes of the module number that was asked for, then the
        // four serial bytes; the other 18 of its 24 bytes are checked only by the length.
        EXPECT_EQ(Hex({hart.data.begin(), hart.data.begin() + 6}), std::string(m.module) + " " + m.serial);
        SimTransaction obx = Send(device, 128, std::string(m.module) + " 1D C0 00");
        // 35 bytes are the 5-byte header and the 30 (hex 1E) data bytes it announces.
        ASSERT_EQ(obx.data.size(), 35u) << m.module;
        EXPECT_EQ(Header(obx), std::string(m.module) + " 1D 01 1E");
    }

    // The status bytes are set straight in the device's state, one at the front and one far back,
    // to show where each comes out. Command 48 gives all 25 bytes in place; the OBX mirror carries
    // 13 (hex 0D), and there byte 16 appears at position 8, counted from 0.
    device.State().additionalStatus[0] = 0x81;
    device.State().additionalStatus[16] = 0x04;
    SimTransaction status = Send(device, 48);
    ASSERT_EQ(status.data.size(), 25u);
    EXPECT_EQ(Hex(status.data), "81 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 04 00 00 00 00 00 00 00 00");
    EXPECT_TRUE(status.deviceStatus & SimulatedDevice::kStatusMoreStatus);
    EXPECT_EQ(Hex(Send(device, 128, "7F FD 1D C0 00").data),
              "7F FD 1D 01 0D 81 00 00 00 00 00 00 00 04 00 00 00 00");

    // An output under test shows as "simulation active" (byte 8, bit 0) and survives an error reset.
    ASSERT_EQ(Send(device, 128, "1A 14 11 C1 04 " + FloatHex(1.0f)).responseCode, 0);
    SimTransaction reset = Send(device, 129, "80 00 00 07 00");
    EXPECT_EQ(Hex(reset.data), "80 00 00 07 00");
    // Bytes 0 and 16, set by hand above, are cleared by the reset. Byte 8 stays because the output
    // test behind it is still running, not because the reset missed it.
    EXPECT_EQ(Hex(Send(device, 48).data),
              "00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    // A full hold time without another write ends the output test, and with it the last status
    // bit; only then can all 25 bytes be zero.
    WaitUntil(device, device.NowMs() + SimOutputs::kHoldMs);
    SimTransaction clear = Send(device, 48);
    EXPECT_EQ(clear.data, std::vector<uint8_t>(25, 0)) << "the test has lapsed";
    EXPECT_FALSE(clear.deviceStatus & SimulatedDevice::kStatusMoreStatus);

    // Writing a parameter raises the configuration-changed flag in the status of the write's own
    // answer. Command 38 takes it away, which is checked on the next ordinary command.
    ASSERT_TRUE(Send(device, 128, "81 79 21 C1 04 " + FloatHex(0.0032f)).deviceStatus &
                SimulatedDevice::kStatusConfigChanged);
    EXPECT_EQ(Hex(Send(device, 38).data), "");
    EXPECT_FALSE(Send(device, 12).deviceStatus & SimulatedDevice::kStatusConfigChanged);
}

// Each test object held while the simulation window keeps writing it, back to the measurement once
// the writes stop; the readings show the test value meanwhile.
TEST(SimLiveDevice, OutputTestsHoldWhileRewrittenAndLapseAfterwards)
{
    // The flow cases are paired so that a test value must also reach the quantity derived from it:
    // a tested speed of 5 m/s shows as a volume flow of 5 times the pipe area, and a tested volume
    // flow of 0.01 m3/s as a speed of 0.01 divided by that area. Only output A carries the HART
    // loop, so only its test raises the fixed-current status.
    const struct {
        const char* what;
        const char* test;  // test object, sub-number 17
        float value;
        const char* reading;  // object that shows it, empty for none
        float shown;
        bool loopFixed;  // output A: the HART loop current is fixed
    } cases[] = {
        {"flow speed", "04 0C 11", 5.0f, "04 20 0D", 5.0f, false},
        {"volume flow from the flow speed", "04 0C 11", 5.0f, "04 21 0D", 5.0f * SimProcess::kPipeArea,
         false},
        {"volume flow", "04 0D 11", 0.01f, "04 21 0D", 0.01f, false},
        {"flow speed from the volume flow", "04 0D 11", 0.01f, "04 20 0D", 0.01f / SimProcess::kPipeArea,
         false},
        {"current output A", "14 14 11", 0.012f, "14 14 0D", 0.012f, true},
        {"current output B", "15 14 11", 0.016f, "15 14 0D", 0.016f, false},
        {"current output C", "24 14 11", 0.02f, "24 14 0D", 0.02f, false},
        {"frequency output A", "16 15 11", 1000.0f, "", 0.0f, false},
        {"frequency output B", "17 15 11", 500.0f, "", 0.0f, false},
        {"status output A", "1A 14 11", 1.0f, "", 0.0f, false},
        {"status output D", "2B 14 11", 1.0f, "", 0.0f, false},
        {"control input A", "1E 14 11", 1.0f, "", 0.0f, false},
        {"control input B", "1F 14 11", 1.0f, "", 0.0f, false},
    };
    for (const auto& c : cases) {
        SimulatedDevice device;
        WaitUntil(device, 20000);
        const std::vector<uint8_t> bytes = frametest::Bytes(c.test);
        // Joins the two number bytes for TestValue, which takes the object as one number: "14 14
        // 11" gives 0x1414, or 5140. The sub-number is left out.
        const uint16_t number = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
        const std::string write = std::string(c.test) + " C1 04 " + FloatHex(c.value);
        SimTransaction first = Send(device, 128, write);
        ASSERT_EQ(first.responseCode, 0) << c.what;
        EXPECT_EQ(Hex(first.data), std::string(c.test) + " 01 04 " + FloatHex(c.value)) << c.what;
        EXPECT_EQ(bool(first.deviceStatus & SimulatedDevice::kStatusCurrentFixed), c.loopFixed) << c.what;
        // Rewritten every 2 s for 10 s: held all along.
        const int64_t begin = device.NowMs();
        // Five rounds, at 2, 4, 6, 8 and 10 s. Each one checks first and rewrites afterwards, so
        // the value seen was written about 2 s earlier; rewriting first would hide a hold time
        // that is too short.
        for (int64_t at = begin + 2000; at <= begin + 10000; at += 2000) {
            WaitUntil(device, at);
            if (*c.reading) {
                // The tolerance grows with the value because the readings span very different
                // sizes: 5 m/s may be off by 0.00005, while 0.012 A may be off by only 0.00000012.
                EXPECT_NEAR(ObjectFloat(Send(device, 128, std::string(c.reading) + " C0 00")), c.shown,
                            std::abs(c.shown) * 1e-5f)
                    << c.what << " at " << at - begin << " ms";
            }
            EXPECT_EQ(device.Outputs().TestValue(number, device.NowMs()), c.value) << c.what;
            ASSERT_EQ(Send(device, 128, write).responseCode, 0);
        }
        // The writes stop: the output lapses back to the measurement.
        WaitUntil(device, device.NowMs() + SimOutputs::kHoldMs);
        // The hold time is counted anew from each write, so one hold time after the last rewrite
        // no test value may be left, and the reading and the loop status must be back to the
        // measurement.
        EXPECT_FALSE(device.Outputs().TestValue(number, device.NowMs())) << c.what;
        if (*c.reading) {
            EXPECT_NE(ObjectFloat(Send(device, 128, std::string(c.reading) + " C0 00")), c.shown) << c.what;
        }
        EXPECT_FALSE(Send(device, 12).deviceStatus & SimulatedDevice::kStatusCurrentFixed) << c.what;
    }
}

TEST(SimLiveDevice, APulseTestRunsUntilItsPulsesAreOutAndAWarmStartEndsEveryTest)
{
    SimulatedDevice device;  // terminal D carries a pulse output (hardware code 3)
    ASSERT_EQ(Hex(Send(device, 128, "A4 73 21 C0 00").data), "A4 73 21 01 01 03");
    // Taken before the write, because the pulses are timed from the moment the write begins and
    // not from the end of its wire time. Otherwise the test would still be active at exactly 50
    // pulse lengths after begin.
    const int64_t begin = device.NowMs();
    ASSERT_EQ(Send(device, 128, "27 15 11 C1 04 " + FloatHex(50.0f)).responseCode, 0);  // 50 pulses, once
    // One millisecond before the end the test must still be there, and at the end it must be gone,
    // although nothing was rewritten in between. 10005 is 0x2715, the number of object 27 15.
    WaitUntil(device, begin + 50 * SimOutputs::kPulseMs - 1);
    EXPECT_TRUE(device.Outputs().TestValue(10005, device.NowMs()));
    WaitUntil(device, begin + 50 * SimOutputs::kPulseMs);
    EXPECT_FALSE(device.Outputs().TestValue(10005, device.NowMs()));

    ASSERT_EQ(Send(device, 128, "14 14 11 C1 04 " + FloatHex(0.004f)).responseCode, 0);
    EXPECT_EQ(ObjectFloat(Send(device, 128, "14 14 0D C0 00")), 0.004f);
    EXPECT_EQ(Hex(Send(device, 129, "80 00 00 03 00").data), "80 00 00 03 00");  // WARMSTART
    // The time is not moved past the hold here, so it is the warm start that ends the test of
    // output A and not its lapse.
    EXPECT_FALSE(device.Outputs().AnyActive(device.NowMs()));
    EXPECT_NE(ObjectFloat(Send(device, 128, "14 14 0D C0 00")), 0.004f);
}

// The eleven reads of the order-code detection, on the factory build and on another one.
TEST(SimLiveDevice, OrderCodeDetectionReads)
{
    // Both columns hold only the data, and the loop puts the header in front. The first read
    // returns the order code as ASCII, so its bytes for the other device spell TX52011D10. Some
    // rows are the same in both columns: these settings must not move with the order code.
    const struct {
        const char* request;
        const char* factory;  // data behind the header
        const char* other;    // after SetOrderCode("TX52011D10")
    } reads[] = {
        {"7F 09 1D C0 00", "54 58 35 32 30 31 31 31 30 30", "54 58 35 32 30 31 31 44 31 30"},
        {"98 BC 21 C0 00", "01", "0D"},  // hardware platform
        {"A4 56 21 C0 00", "01", "01"},  // detected module A
        {"A4 4C 21 C0 00", "03", "07"},  // B
        {"A4 60 21 C0 00", "02", "05"},  // C
        {"A4 42 21 C0 00", "06", "05"},  // D
        {"A4 70 21 C0 00", "01", "01"},  // configured module A
        {"A4 71 21 C0 00", "04", "03"},  // B
        {"A4 72 21 C0 00", "04", "07"},  // C
        {"A4 73 21 C0 00", "03", "07"},  // D
        {"A9 42 21 C0 00", "02", "02"},  // counter 1 selection
    };
    SimulatedDevice factory, other;
    ASSERT_TRUE(other.SetOrderCode("TX52011D10"));
    for (const auto& r : reads) {
        // The first 8 characters are the three bytes that name the object, for example "7F 09 1D";
        // the answer repeats them before the status 01 and the length, which is 0A for the ten
        // characters of the order code.
        const std::string header = std::string(r.request).substr(0, 8) + " 01 ";
        const size_t length = frametest::Bytes(r.factory).size();
        const std::string lengthByte = Hex({static_cast<uint8_t>(length)});
        EXPECT_EQ(Hex(Send(factory, 128, r.request).data), header + lengthByte + " " + r.factory)
            << r.request;
        EXPECT_EQ(Hex(Send(other, 128, r.request).data), header + lengthByte + " " + r.other) << r.request;
    }
}

// The three delayed calibrations: start read over command 128, then command 131 until done.
TEST(SimLiveDevice, DelayedCalibrationsRunOnTheDevicesTime)
{
    // accepted is the whole answer to the start, and runMs the device time until the result is
    // there. The zero point has equal bounds because its result must be exactly kZeroOffset.
    const struct {
        const char* what;
        const char* start;
        const char* accepted;
        int64_t runMs;
        float low, high;  // the result
        const char* count;
    } cases[] = {
        {"electrode factor (m)", "04 51 0D", "04 51 0D 01 06 32 00 00 00 00 00", 3000, 0.0028f, 0.0034f,
         "0A 00"},
        {"zero point (m/s)", "04 4E 0D", "04 4E 0D 01 06 1E 00 00 00 00 00", 1800, SimProcess::kZeroOffset,
         SimProcess::kZeroOffset, "14 00"},
        {"coil resistance (ohm)", "04 5A 0D", "04 5A 0D 01 06 28 00 00 00 00 00", 2400, 56.0f, 59.0f,
         "08 00"},
    };
    for (const auto& c : cases) {
        SimulatedDevice device;
        WaitUntil(device, 30000);
        // Read before the start is sent: the run is timed from when the start arrives, so its own
        // wire time and that of the refused second start count towards runMs.
        const int64_t started = device.NowMs();
        const std::string request = std::string(c.start) + " C0 00";
        EXPECT_EQ(Hex(Send(device, 128, request).data), c.accepted) << c.what;
        EXPECT_EQ(Hex(Send(device, 128, request).data), std::string(c.start) + " 84 00")
            << c.what << ": busy";
        // Stops one millisecond short of the end. The first poll is answered as still running
        // (80), and its wire time carries the device past the end, so the next poll finds it done
        // (40) without another wait.
        WaitUntil(device, started + c.runMs - 1);
        EXPECT_EQ(Hex(Send(device, 131).data),
                  "80 " + std::string(c.start) + " 01 06 00 00 00 00 00 00 00 00")
            << c.what;
        SimTransaction done = Send(device, 131);
        ASSERT_EQ(done.data.size(), 14u);
        EXPECT_EQ(Hex({done.data.begin(), done.data.begin() + 8}),
                  "40 " + std::string(c.start) + " 01 06 00 00")
            << c.what;
        // The poll answer has 14 bytes: the state, three bytes naming the object, 01 06, two zero
        // bytes, the result as a float at bytes 8 to 11, and the count at 12 and 13.
        const float result = SimBytes::FloatFromLittleEndian(done.data.data() + 8);
        EXPECT_GE(result, c.low) << c.what;
        EXPECT_LE(result, c.high) << c.what;
        EXPECT_EQ(Hex({done.data.begin() + 12, done.data.end()}), c.count) << c.what;
    }
}

TEST(SimLiveDevice, TheElectrodeFactorFollowsTheConductivityGivenAndTheCoilResistanceIsKept)
{
    SimulatedDevice device;
    WaitUntil(device, 8000);
    const float measured = ObjectFloat(Send(device, 128, "04 51 21 C0 00"));
    // Gives the calibration a conductivity 10 percent above the one measured, and the factor must
    // rise in the same proportion: 0.00312 times 1.1 is about 0.00343, give or take 0.00012.
    ASSERT_EQ(Send(device, 128, "04 51 05 C1 04 " + FloatHex(measured * 1.1f)).responseCode, 0);
    const int64_t started = device.NowMs();
    // Byte 3 is the status of the answer: 01 says that the start was taken, where a device that is
    // busy answers 84.
    ASSERT_EQ(Send(device, 128, "04 51 0D C0 00").data[3], 0x01);
    WaitUntil(device, started + 3000);
    SimTransaction done = Send(device, 131);
    ASSERT_EQ(done.data[0], 64);
    EXPECT_NEAR(SimBytes::FloatFromLittleEndian(done.data.data() + 8), 0.00312f * 1.1f, 0.00312f * 0.04f);

    ASSERT_EQ(Send(device, 128, "04 5A 0D C0 00").data[3], 0x01);
    WaitUntil(device, device.NowMs() + 2400);
    // Read before the poll on purpose: the result must be stored because the measurement is over,
    // and not because somebody polled for it.
    const std::string kept = Hex(Send(device, 128, "81 87 21 C0 00").data);
    SimTransaction coil = Send(device, 131);
    ASSERT_EQ(coil.data[0], 64);
    EXPECT_EQ(kept, "81 87 21 01 04 " + Hex({coil.data.begin() + 8, coil.data.begin() + 12}))
        << "the present coil resistance is the one measured, once the measurement is done";
    ASSERT_EQ(Send(device, 128, "81 87 21 C1 04 " + FloatHex(55.0f)).responseCode, 0);
    // The finished measurement is still there to be polled. This extra poll would put its result
    // back over the 55 ohm just written if storing it were repeated on each poll.
    Send(device, 131);
    EXPECT_EQ(ObjectFloat(Send(device, 128, "81 87 21 C0 00")), 55.0f)
        << "a later poll does not overwrite it";
}

TEST(SimLiveDevice, ACalibrationThatNeverFinishesOnlyEndsWithARestart)
{
    SimulatedDevice device;
    // The fault is set for one hit on command 128. The ordinary read that follows uses the same
    // command and must neither suffer from it nor use it up, or the calibration after it would
    // finish normally.
    device.AddFault({SimFaultKind::NeverFinish, 128, 1});
    EXPECT_EQ(Header(Send(device, 128, "36 B4 21 C0 00")), "36 B4 21 01 08") << "other reads are not hit";
    ASSERT_EQ(Hex(Send(device, 128, "04 4E 0D C0 00").data), "04 4E 0D 01 06 1E 00 00 00 00 00");
    WaitUntil(device, device.NowMs() + 600000);
    // In decimal, the first byte of a poll is 128 (hex 80) while a calibration runs, 64 (hex 40)
    // once it is done and 0 when there is none.
    EXPECT_EQ(Send(device, 131).data[0], 128) << "still running after ten minutes";
    EXPECT_EQ(Hex(Send(device, 128, "04 51 0D C0 00").data), "04 51 0D 84 00") << "busy for a new start";

    ASSERT_EQ(Send(device, 129, "80 00 00 03 00").responseCode, 0);  // WARMSTART
    EXPECT_EQ(Send(device, 131).data[0], 0) << "nothing running after the restart";
    // The same calibration as before, now without a fault left, has to finish within its usual
    // 1800 ms.
    ASSERT_EQ(Send(device, 128, "04 4E 0D C0 00").data[3], 0x01);
    WaitUntil(device, device.NowMs() + 1800);
    EXPECT_EQ(Send(device, 131).data[0], 64) << "the fault hit one calibration only";
}

// Objects of the electrode-factor, zero-point and coil-temperature wizards keep what they are given.
TEST(SimLiveDevice, CalibrationObjectsKeepTheValuesWritten)
{
    // written must have as many bytes as factory, since one length serves for the read and the
    // write: 4 for a plain float, 5 where a unit byte follows. The coil temperature is written
    // with another unit byte than the factory one and must come back just as given, not converted.
    const struct {
        const char* what;
        const char* object;
        const char* factory;
        std::string written;
    } cases[] = {
        {"electrode factor", "81 79 21", "A6 9B 44 3B", FloatHex(0.0035f)},
        {"factory electrode factor", "81 79 25", "A6 9B 44 3B", FloatHex(0.0029f)},
        {"actual conductivity for the calibration", "04 51 05", "CD CC 4C 3D", FloatHex(0.06f)},
        {"zero point and its unit", "A5 A1 21", "00 00 00 00 15", FloatHex(-0.0015f) + " 15"},
        {"coil temperature and its unit", "A5 F4 21", "33 93 92 43 20", FloatHex(298.15f) + " 21"},
        {"present coil resistance", "81 87 21", "00 00 70 42", FloatHex(58.25f)},
        {"customer calibration point 1 of A", "5C 05 21", "A9 6A 82 3B", FloatHex(0.0041f)},
        {"customer calibration point 2 of C", "5E 06 21", "F4 15 A4 3C", FloatHex(0.0199f)},
    };
    for (const auto& c : cases) {
        SimulatedDevice device;
        const std::string length = Hex({static_cast<uint8_t>(frametest::Bytes(c.factory).size())});
        const std::string read = std::string(c.object) + " C0 00";
        EXPECT_EQ(Hex(Send(device, 128, read).data),
                  std::string(c.object) + " 01 " + length + " " + c.factory)
            << c.what;
        SimTransaction w = Send(device, 128, std::string(c.object) + " C1 " + length + " " + c.written);
        ASSERT_EQ(w.responseCode, 0) << c.what;
        EXPECT_EQ(Hex(Send(device, 128, read).data),
                  std::string(c.object) + " 01 " + length + " " + c.written)
            << c.what;
        ASSERT_EQ(Send(device, 129, "80 00 00 03 00").responseCode, 0);
        EXPECT_EQ(Hex(Send(device, 128, read).data),
                  std::string(c.object) + " 01 " + length + " " + c.written)
            << c.what << ": a warm start keeps it";
    }
    SimulatedDevice device;
    EXPECT_EQ(Hex(Send(device, 128, "A5 F5 21 C0 00").data), "A5 F5 21 01 04 33 93 92 43")
        << "default coil temperature";
    // Only the response code of the refused write is looked at: 16 in place of 0.
    EXPECT_EQ(Send(device, 128, "A5 F5 21 C1 04 00 00 00 00").responseCode, 16) << "read-only";
}

// The current-output calibration: the calibration function holds the output at a DAC code; the
// current measured at a point, written back, moves that point's code onto the nominal current.
TEST(SimLiveDevice, CurrentOutputCalibrationMovesTheCodeOntoTheNominalCurrent)
{
    // The five objects of an output have consecutive numbers. For output A, 23557 is 0x5C05, so
    // the currents of its two points are 5C 05 and 5C 06, their codes 5C 07 and 5C 08, and the
    // calibration function is 5C 09.
    const struct {
        const char* output;
        uint16_t first;       // point-1 current object; +1 point 2, +2/+3 codes, +4 function (sub 5)
        const char* reading;  // the output's measured-value object
    } outputs[] = {{"A", 23557, "14 14 0D"}, {"B", 23813, "15 14 0D"}, {"C", 24069, "24 14 0D"}};
    // Builds the three bytes that name an object from its number and sub-number, so 23557 and 29
    // give "5C 05 1D".
    const auto object = [](uint16_t number, uint8_t sub) {
        return Hex({static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number & 0xFF), sub});
    };
    for (const auto& o : outputs) {
        SimulatedDevice device;
        // The points are 4 mA and 20 mA. Both are done on the same device, so the second is
        // calibrated with the correction of the first already in place.
        for (int point = 0; point < 2; ++point) {
            const float nominal = point == 0 ? 0.004f : 0.02f;
            const std::string current = object(static_cast<uint16_t>(o.first + point), 29);
            const std::string code = object(static_cast<uint16_t>(o.first + 2 + point), 29);
            const std::string function = object(static_cast<uint16_t>(o.first + 4), 5);
            EXPECT_EQ(Hex(Send(device, 128, current + " C0 00").data),
                      current + " 01 04 " + FloatHex(nominal));
            SimTransaction binary = Send(device, 128, code + " C0 00");
            ASSERT_EQ(Header(binary), code + " 01 02") << o.output;
            const std::string codeBytes = Hex({binary.data.begin() + 5, binary.data.end()});
            // The wizard's keep-alive: the code read goes to the calibration function.
            ASSERT_EQ(Send(device, 128, function + " C1 02 " + codeBytes).responseCode, 0);
            // Read while the function still holds the output at the code. Before the calibration
            // the current must be within 1 percent of the nominal one, for example 0.00396 to
            // 0.00404 A, yet not equal to it, or there would be nothing to correct.
            const float driven = ObjectFloat(Send(device, 128, std::string(o.reading) + " C0 00"));
            EXPECT_NEAR(driven, nominal, nominal * 0.01f) << o.output << " point " << point + 1;
            EXPECT_NE(driven, nominal) << "the uncalibrated output is a little off";
            // The user enters what the meter shows.
            ASSERT_EQ(Send(device, 128, current + " C1 04 " + FloatHex(driven)).responseCode, 0);
            EXPECT_EQ(Hex(Send(device, 128, current + " C0 00").data),
                      current + " 01 04 " + FloatHex(driven));
            // The code has to be read again after the measured current is written, because that
            // write is what moves it. Sending the earlier codeBytes once more would only drive the
            // same current that was a little off.
            SimTransaction corrected = Send(device, 128, code + " C0 00");
            ASSERT_EQ(Send(device, 128,
                           function + " C1 02 " + Hex({corrected.data.begin() + 5, corrected.data.end()}))
                          .responseCode,
                      0);
            // Within 1.5 microamperes rather than equal: a code has two bytes, so the current
            // moves in steps and can only come close to the nominal value.
            EXPECT_NEAR(ObjectFloat(Send(device, 128, std::string(o.reading) + " C0 00")), nominal, 1.5e-6f)
                << o.output << " point " << point + 1 << " after the calibration";
        }
        WaitUntil(device, device.NowMs() + SimOutputs::kHoldMs);
        EXPECT_FALSE(device.Outputs().AnyActive(device.NowMs())) << "the calibration function lapses";
    }
}

}  // namespace
