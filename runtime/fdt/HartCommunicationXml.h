#pragma once
// The FDT data-exchange XML of the HART channel, built and parsed in one place for frame and runtime.
//
//   transaction request   <FDT ...><DataExchangeRequest commandNumber="128">
//                             <fdt:CommunicationData byteArray="36B421C000"/></DataExchangeRequest></FDT>
//   transaction response  <FDT ...><DataExchangeResponse commandNumber="128" responseCode="0"
//                             deviceStatus="64"><fdt:CommunicationData byteArray="36B42101..."/>
//                             </DataExchangeResponse></FDT>
//   communication error   <FDT ...><fdt:CommunicationError communicationError="noResponse"
//                             description="..."/></FDT>
//   connect request       <FDT ...><ConnectRequest shortAddress="0"/></FDT>
//   connect response      <FDT ...><ConnectResponse communicationReference="..." shortAddress="0"
//                             manufacturerId="252" deviceTypeId="197" deviceRevision="2"
//                             softwareRevision="2" deviceId="2760451"/></FDT>
//   disconnect response   <FDT ...><DisconnectResponse communicationReference="..."/></FDT>
//
// Numbers are decimal; byteArray holds the data bytes as hexadecimal text, two digits a byte (upper
// case when built, either case accepted). The response's byteArray carries the response data only:
// response code and device status travel as attributes. Element names with the prefix fdt are
// matched literally. A connect or disconnect that fails is answered with a communication error.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fdt {

// Values of the attribute communicationError.
namespace CommunicationErrors {
inline constexpr const char* kInvalidRequest = "invalidRequest";  // the request XML cannot be used
inline constexpr const char* kNoResponse = "noResponse";          // the device did not answer
inline constexpr const char* kNotConnected = "notConnected";      // the link is closed
inline constexpr const char* kConnectFailed = "connectFailed";    // the device refused identification
}  // namespace CommunicationErrors

struct HartRequest {
    int commandNumber = 0;  // 0..255
    std::vector<uint8_t> data;
};

struct HartResponse {
    int commandNumber = 0;
    uint8_t responseCode = 0;
    uint8_t deviceStatus = 0;
    std::vector<uint8_t> data;
};

struct HartCommunicationError {
    std::string communicationError;
    std::string description;
};

struct HartConnectParameters {
    int shortAddress = 0;  // polling address 0..63
};

struct HartConnection {
    std::string communicationReference;
    int shortAddress = 0;
    int manufacturerId = 0;
    int deviceTypeId = 0;
    int deviceRevision = 0;
    int softwareRevision = 0;
    uint32_t deviceId = 0;  // 24 bits
};

// What a reply turned out to be: exactly one of the value and error is set when parseError is
// empty; otherwise the text was not a reply of the expected kind and parseError says why.
template <typename T>
struct HartReply {
    std::optional<T> value;
    std::optional<HartCommunicationError> error;
    std::string parseError;
};

namespace HartCommunicationXml {

std::string BuildTransactionRequest(const HartRequest& request);
// False with error set when the text is no usable transaction request.
bool ParseTransactionRequest(std::string_view xml, HartRequest& request, std::string& error);

std::string BuildTransactionResponse(const HartResponse& response);
HartReply<HartResponse> ParseTransactionResponse(std::string_view xml);

std::string BuildCommunicationError(const HartCommunicationError& error);

std::string BuildConnectRequest(const HartConnectParameters& parameters);
bool ParseConnectRequest(std::string_view xml, HartConnectParameters& parameters, std::string& error);

std::string BuildConnectResponse(const HartConnection& connection);
HartReply<HartConnection> ParseConnectResponse(std::string_view xml);

std::string BuildDisconnectResponse(const std::string& communicationReference);
// The value is the communication reference of the closed link.
HartReply<std::string> ParseDisconnectResponse(std::string_view xml);

// Hexadecimal text of bytes, two digits a byte, no separators.
std::string BytesToHex(const std::vector<uint8_t>& bytes);
// False for an odd length or a character that is no hexadecimal digit.
bool HexToBytes(std::string_view text, std::vector<uint8_t>& bytes);

}  // namespace HartCommunicationXml
}  // namespace fdt
