/*
 * Checks which Variant types a TransactionRequest hands back for what was set, what clearing the
 * response leaves in place, and that refused input changes nothing.
 */
#include <gtest/gtest.h>

#include "platform/core/VbError.h"
#include "runtime/ByteBuffer.h"
#include "runtime/TransactionRequest.h"

using platform::Variant;
using platform::VbError;
using runtime::TransactionRequest;

TEST(TransactionRequest, EmptyUntilSetThenCarriesCommandRequestAndResponse)
{
    TransactionRequest t;
    EXPECT_TRUE(t.CommandNumber().IsEmpty());
    EXPECT_TRUE(t.RequestData().IsEmpty());
    EXPECT_TRUE(t.ResponseCode().IsEmpty());
    EXPECT_TRUE(t.DeviceStatus().IsEmpty());

    runtime::ByteBuffer request;
    request.WriteBytes(std::vector<uint8_t>{0x36, 0xB4, 0x21, 0xC0, 0x00});
    t.SetCommandNumber(128);
    t.SetRequestData(request.Data());
    // The command number is expected as a 16-bit Variant, while the response code below is
    // expected as a single byte.
    EXPECT_TRUE(t.CommandNumber().SameAs(Variant(int16_t{128})));
    EXPECT_EQ(t.RequestBytes(), (std::vector<uint8_t>{0x36, 0xB4, 0x21, 0xC0, 0x00}));

    t.SetResponseData(Variant::Bytes({1, 2, 3}, 1));  // any lower bound comes back as 0
    t.SetResponseCode(0x84);
    t.SetDeviceStatus(0x40);
    EXPECT_EQ(t.ResponseData().Get<platform::ByteArray>()->lowerBound, 0);
    EXPECT_TRUE(t.ResponseCode().SameAs(Variant(uint8_t{0x84})));
    runtime::ByteBuffer response;
    response.SetData(t.ResponseData());
    // The first byte is the most significant: 1, 2, 3 reads as 0x010203.
    EXPECT_EQ(response.ReadUInt24(), 0x010203);

    // Drops the response code and data but keeps the request.
    t.ClearResponse();
    EXPECT_TRUE(t.ResponseCode().IsEmpty());
    EXPECT_TRUE(t.ResponseData().IsEmpty());
    EXPECT_FALSE(t.RequestData().IsEmpty());
}

TEST(TransactionRequest, RefusesCommandsOutsideHartAndDataThatIsNoByteArray)
{
    TransactionRequest t;
    // -1 and 256 lie just outside the range of one byte.
    EXPECT_THROW(t.SetCommandNumber(-1), VbError);
    EXPECT_THROW(t.SetCommandNumber(256), VbError);
    EXPECT_TRUE(t.CommandNumber().IsEmpty());
    // A string of hex digits is not converted to bytes, and the request stays empty after the
    // throw.
    EXPECT_THROW(t.SetRequestData(Variant("36B4")), VbError);
    EXPECT_TRUE(t.RequestData().IsEmpty());
}
