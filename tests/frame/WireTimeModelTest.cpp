#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "frame/sim/WireTimeModel.h"

namespace {

using namespace frame;
using frametest::Send;

TEST(WireTimeModel, FrameSizes)
{
    // 5 preambles, delimiter, 1-byte address, command, byte count, checksum
    EXPECT_EQ(WireTimeModel::RequestCharacters(false, 5, 0), 10u);
    // long address of 5 bytes and 5 data bytes
    EXPECT_EQ(WireTimeModel::RequestCharacters(true, 5, 5), 19u);
    // response code and device status come on top of the data
    EXPECT_EQ(WireTimeModel::ResponseCharacters(true, 5, 13), 29u);
}

TEST(WireTimeModel, Command0ExchangeIsTimedExactly)
{
    SimulatedDevice device;
    SimTransaction t = device.Transact(HartAddress::Short(0), 0, {});
    // request 10 characters, response 5+1+1+1+1+2+12+1 = 24 characters, 11 bits each, 24 bits turnaround
    EXPECT_EQ(t.wireTime.bits, (10 + 24) * 11 + 24);
    EXPECT_DOUBLE_EQ(t.wireTime.Milliseconds(), 398 * 1000.0 / 1200);
}

TEST(WireTimeModel, ObxReadFollowsTheResponsePreambles)
{
    SimulatedDevice device;
    // 14004/33: 5 request bytes, 13 response bytes, long frames
    EXPECT_EQ(Send(device, 128, "36 B4 21 C0 00").wireTime.bits, (19 + 29) * 11 + 24);
    EXPECT_DOUBLE_EQ(Send(device, 128, "36 B4 21 C0 00").wireTime.Milliseconds(), 460.0);
    ASSERT_EQ(Send(device, 59, "0A").responseCode, 0);
    EXPECT_EQ(Send(device, 128, "36 B4 21 C0 00").wireTime.bits, (19 + 34) * 11 + 24);
}

TEST(WireTimeModel, SilentDeviceCostsTheRequestAndTheTimeout)
{
    SimulatedDevice device;
    device.AddFault({SimFaultKind::NoAnswer, -1, 1});
    SimTransaction t = Send(device, 128, "36 B4 21 C0 00");
    EXPECT_FALSE(t.answered);
    EXPECT_EQ(t.wireTime.bits, 19 * 11 + WireTimeModel::kNoAnswerTimeoutBits);
}

TEST(WireTimeModel, SumsStayExact)
{
    WireTime total;
    for (int i = 0; i < 3; ++i) total += WireTime{398};
    EXPECT_EQ(total, WireTime{1194});
    EXPECT_DOUBLE_EQ(total.Milliseconds(), 995.0);
}

}  // namespace
