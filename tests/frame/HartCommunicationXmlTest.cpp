/*
 * Checks the XML text of HART requests, replies and errors, mostly by passing what a Build
 * function writes to the matching Parse function and comparing the fields. Requests come back
 * through a bool, an output object and an error text. Replies come back as a HartReply, which
 * holds a value, an error sent by the other side, or a parseError for text that could not be used.
 * Handwritten XML covers input the builders would not write, such as missing nodes and numbers out
 * of range. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "runtime/fdt/HartCommunicationXml.h"

namespace {

using namespace fdt;
using namespace fdt::HartCommunicationXml;

// Compares the whole text, because a round trip would still pass if builder and parser changed in
// the same way. The command number is written in decimal, the data as two capital hex digits per
// byte with no separator: 0x36, 0xB4 gives "36B4" and the last 0x00 stays as "00".
TEST(HartCommunicationXml, RequestHasTheAgreedForm)
{
    EXPECT_EQ(BuildTransactionRequest({128, {0x36, 0xB4, 0x21, 0xC0, 0x00}}),
              "<FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
              "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
              "<DataExchangeRequest commandNumber=\"128\"><fdt:CommunicationData byteArray=\"36B421C000\"/>"
              "</DataExchangeRequest></FDT>");
}

TEST(HartCommunicationXml, RequestAndResponseRoundTrip)
{
    HartRequest request;
    std::string error;
    // The data begins with 0x00 and ends with 0xFF, so a zero byte taken for the end of the data,
    // or a dropped leading zero, would show.
    ASSERT_TRUE(ParseTransactionRequest(BuildTransactionRequest({17, {0x00, 0xAB, 0xFF}}), request, error))
        << error;
    EXPECT_EQ(request.commandNumber, 17);
    EXPECT_EQ(request.data, (std::vector<uint8_t>{0x00, 0xAB, 0xFF}));

    HartReply<HartResponse> reply =
        ParseTransactionResponse(BuildTransactionResponse({128, 0x84, 0x40, {1, 2}}));
    // Stops the test here if there is no value, since the lines below dereference it.
    ASSERT_TRUE(reply.value) << reply.parseError;
    EXPECT_FALSE(reply.error);
    EXPECT_EQ(reply.value->commandNumber, 128);
    EXPECT_EQ(reply.value->responseCode, 0x84);
    EXPECT_EQ(reply.value->deviceStatus, 0x40);
    EXPECT_EQ(reply.value->data, (std::vector<uint8_t>{1, 2}));
}

TEST(HartCommunicationXml, EmptyDataAndLowerCaseHexAreAccepted)
{
    // An empty byteArray is a request with zero data bytes, not a missing one. The second request
    // gives its hex in small letters, which the parser takes although the builder writes capitals.
    HartRequest request;
    std::string error;
    ASSERT_TRUE(ParseTransactionRequest(
        "<FDT xmlns:fdt='x'><DataExchangeRequest commandNumber='0'><fdt:CommunicationData byteArray=''/>"
        "</DataExchangeRequest></FDT>",
        request, error))
        << error;
    EXPECT_TRUE(request.data.empty());
    ASSERT_TRUE(ParseTransactionRequest(
        "<FDT xmlns:fdt='x'><DataExchangeRequest commandNumber='6'><fdt:CommunicationData byteArray='0a'/>"
        "</DataExchangeRequest></FDT>",
        request, error));
    EXPECT_EQ(request.data, std::vector<uint8_t>{0x0A});
}

TEST(HartCommunicationXml, UnusableRequestsAreRefusedWithAReason)
{
    // Shared by the cases whose fault lies outside the data node.
    const std::string data = "<fdt:CommunicationData byteArray='00'/>";
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"not XML", "<FDT><DataExchangeRequest"},
        {"empty text", ""},
        {"other root", "<X><DataExchangeRequest commandNumber='1'>" + data + "</DataExchangeRequest></X>"},
        {"no request", "<FDT/>"},
        {"no command", "<FDT><DataExchangeRequest>" + data + "</DataExchangeRequest></FDT>"},
        {"command 256",
         "<FDT><DataExchangeRequest commandNumber='256'>" + data + "</DataExchangeRequest></FDT>"},
        {"negative command",
         "<FDT><DataExchangeRequest commandNumber='-1'>" + data + "</DataExchangeRequest></FDT>"},
        {"command text",
         "<FDT><DataExchangeRequest commandNumber='12a'>" + data + "</DataExchangeRequest></FDT>"},
        {"no data", "<FDT><DataExchangeRequest commandNumber='1'/></FDT>"},
        {"no byteArray",
         "<FDT><DataExchangeRequest commandNumber='1'><fdt:CommunicationData/></DataExchangeRequest></FDT>"},
        {"odd hex",
         "<FDT><DataExchangeRequest commandNumber='1'><fdt:CommunicationData byteArray='ABC'/>"
         "</DataExchangeRequest></FDT>"},
        {"no hex digit",
         "<FDT><DataExchangeRequest commandNumber='1'><fdt:CommunicationData byteArray='G0'/>"
         "</DataExchangeRequest></FDT>"},
    };
    // The numeric cases sit at the edges: 256 is one more than a byte holds, and "12a" starts with
    // a valid number but must not be read as 12. "ABC" has three digits, which leaves half a byte.
    for (const auto& c : cases) {
        // Filled beforehand with 99, a command number no case uses, so that a parser writing to
        // the output before it refuses is caught.
        HartRequest request{99, {7}};
        std::string error;
        EXPECT_FALSE(ParseTransactionRequest(c.xml, request, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(request.commandNumber, 99) << c.what << ": a refused request leaves the output alone";
    }
}

TEST(HartCommunicationXml, CommunicationErrorIsTellableFromAResponse)
{
    const std::string xml =
        BuildCommunicationError({CommunicationErrors::kNoResponse, "no answer from address 0"});
    HartReply<HartResponse> reply = ParseTransactionResponse(xml);
    // An error reply is a text that was understood, so it fills error alone and leaves both value
    // and parseError empty.
    EXPECT_FALSE(reply.value);
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->communicationError, "noResponse");
    EXPECT_EQ(reply.error->description, "no answer from address 0");
    EXPECT_TRUE(reply.parseError.empty());
    // The same error answers connects and disconnects.
    EXPECT_TRUE(ParseConnectResponse(xml).error);
    EXPECT_TRUE(ParseDisconnectResponse(xml).error);
}

TEST(HartCommunicationXml, ResponseWithoutEitherNodeIsAParseError)
{
    // Well-formed XML with neither a response nor an error in it must still give a reason, or the
    // caller would get a reply with nothing set.
    HartReply<HartResponse> reply = ParseTransactionResponse("<FDT><Something/></FDT>");
    EXPECT_FALSE(reply.value);
    EXPECT_FALSE(reply.error);
    EXPECT_FALSE(reply.parseError.empty());
    EXPECT_FALSE(ParseTransactionResponse("not xml").parseError.empty());
    // Complete except for responseCode 300, which does not fit in a byte.
    EXPECT_FALSE(ParseTransactionResponse(
                     "<FDT xmlns:fdt='x'><DataExchangeResponse commandNumber='0' responseCode='300' "
                     "deviceStatus='0'><fdt:CommunicationData byteArray=''/></DataExchangeResponse></FDT>")
                     .parseError.empty());
}

TEST(HartCommunicationXml, ConnectAndDisconnectRoundTrip)
{
    HartConnectParameters parameters;
    std::string error;
    ASSERT_TRUE(ParseConnectRequest(BuildConnectRequest({7}), parameters, error)) << error;
    EXPECT_EQ(parameters.shortAddress, 7);
    // HART short addresses run from 0 to 63, so 64 is the first one refused.
    EXPECT_FALSE(ParseConnectRequest("<FDT><ConnectRequest shortAddress='64'/></FDT>", parameters, error));

    // The numbers all differ, so two fields swapped between builder and parser would show.
    HartConnection connection{"ref-1", 3, 252, 197, 2, 1, 0xABCDEF};
    HartReply<HartConnection> reply = ParseConnectResponse(BuildConnectResponse(connection));
    ASSERT_TRUE(reply.value) << reply.parseError;
    EXPECT_EQ(reply.value->communicationReference, "ref-1");
    EXPECT_EQ(reply.value->shortAddress, 3);
    EXPECT_EQ(reply.value->manufacturerId, 252);
    EXPECT_EQ(reply.value->deviceTypeId, 197);
    EXPECT_EQ(reply.value->deviceRevision, 2);
    EXPECT_EQ(reply.value->softwareRevision, 1);
    EXPECT_EQ(reply.value->deviceId, 0xABCDEFu);

    HartReply<std::string> closed = ParseDisconnectResponse(BuildDisconnectResponse("ref-1"));
    ASSERT_TRUE(closed.value);
    EXPECT_EQ(*closed.value, "ref-1");
}

TEST(HartCommunicationXml, OutsideTextIsEscaped)
{
    // Quotes, angle brackets and the ampersand would break the markup if written raw. Getting the
    // same text back shows they are escaped once and unescaped once.
    const std::string xml = BuildCommunicationError({"invalidRequest", "bad \"<&>\" text"});
    HartReply<HartResponse> reply = ParseTransactionResponse(xml);
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->description, "bad \"<&>\" text");
}

}  // namespace
