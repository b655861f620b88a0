#include "runtime/fdt/HartCommunicationXml.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>

namespace fdt::HartCommunicationXml {
namespace {

constexpr const char* kRoot = "FDT";
constexpr const char* kData = "fdt:CommunicationData";
constexpr const char* kError = "fdt:CommunicationError";

pugi::xml_node NewDocument(pugi::xml_document& doc)
{
    pugi::xml_node root = doc.append_child(kRoot);
    root.append_attribute("xmlns") = "x-schema:FDTHARTCommunicationSchema.xml";
    root.append_attribute("xmlns:fdt") = "x-schema:FDTDataTypesSchema.xml";
    return root;
}

std::string ToText(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// The root element FDT of a text, or an empty node with error set.
pugi::xml_node ParseRoot(pugi::xml_document& doc, std::string_view xml, std::string& error)
{
    pugi::xml_parse_result result =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        error = std::string("XML not well-formed: ") + result.description() + " at offset " +
                std::to_string(result.offset);
        return {};
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != kRoot) {
        error = std::string("root element is \"") + root.name() + "\", not \"FDT\"";
        return {};
    }
    return root;
}

// A decimal attribute within [low, high]; false with error set otherwise.
template <typename T>
bool ReadNumber(pugi::xml_node node, const char* name, long long low, long long high, T& value,
                std::string& error)
{
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) {
        error = std::string("attribute \"") + name + "\" missing in " + node.name();
        return false;
    }
    std::string_view text = attr.value();
    long long number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || number < low ||
        number > high) {
        error = std::string("attribute \"") + name + "\" of " + node.name() + " is no number from " +
                std::to_string(low) + " to " + std::to_string(high) + ": \"" + std::string(text) + "\"";
        return false;
    }
    value = static_cast<T>(number);
    return true;
}

bool ReadData(pugi::xml_node parent, std::vector<uint8_t>& bytes, std::string& error)
{
    pugi::xml_node data = parent.child(kData);
    if (!data) {
        error = std::string(kData) + " missing in " + parent.name();
        return false;
    }
    pugi::xml_attribute attr = data.attribute("byteArray");
    if (!attr) {
        error = std::string("attribute \"byteArray\" missing in ") + kData;
        return false;
    }
    if (!HexToBytes(attr.value(), bytes)) {
        error = std::string("byteArray is no hexadecimal byte text: \"") + attr.value() + "\"";
        return false;
    }
    return true;
}

// A communication error child of the root, if there is one.
std::optional<HartCommunicationError> ReadError(pugi::xml_node root)
{
    pugi::xml_node node = root.child(kError);
    if (!node) return std::nullopt;
    return HartCommunicationError{node.attribute("communicationError").value(),
                                  node.attribute("description").value()};
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string BytesToHex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

bool HexToBytes(std::string_view text, std::vector<uint8_t>& bytes)
{
    if (text.size() % 2 != 0) return false;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        out.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    bytes = std::move(out);
    return true;
}

std::string BuildTransactionRequest(const HartRequest& request)
{
    pugi::xml_document doc;
    pugi::xml_node node = NewDocument(doc).append_child("DataExchangeRequest");
    node.append_attribute("commandNumber") = request.commandNumber;
    node.append_child(kData).append_attribute("byteArray") = BytesToHex(request.data).c_str();
    return ToText(doc);
}

bool ParseTransactionRequest(std::string_view xml, HartRequest& request, std::string& error)
{
    pugi::xml_document doc;
    pugi::xml_node root = ParseRoot(doc, xml, error);
    if (!root) return false;
    pugi::xml_node node = root.child("DataExchangeRequest");
    if (!node) {
        error = "DataExchangeRequest missing";
        return false;
    }
    HartRequest parsed;
    if (!ReadNumber(node, "commandNumber", 0, 255, parsed.commandNumber, error)) return false;
    if (!ReadData(node, parsed.data, error)) return false;
    request = std::move(parsed);
    return true;
}

std::string BuildTransactionResponse(const HartResponse& response)
{
    pugi::xml_document doc;
    pugi::xml_node node = NewDocument(doc).append_child("DataExchangeResponse");
    node.append_attribute("commandNumber") = response.commandNumber;
    node.append_attribute("responseCode") = response.responseCode;
    node.append_attribute("deviceStatus") = response.deviceStatus;
    node.append_child(kData).append_attribute("byteArray") = BytesToHex(response.data).c_str();
    return ToText(doc);
}

HartReply<HartResponse> ParseTransactionResponse(std::string_view xml)
{
    HartReply<HartResponse> reply;
    pugi::xml_document doc;
    pugi::xml_node root = ParseRoot(doc, xml, reply.parseError);
    if (!root) return reply;
    if ((reply.error = ReadError(root))) return reply;
    pugi::xml_node node = root.child("DataExchangeResponse");
    if (!node) {
        reply.parseError = "neither DataExchangeResponse nor fdt:CommunicationError found";
        return reply;
    }
    HartResponse response;
    if (!ReadNumber(node, "commandNumber", 0, 255, response.commandNumber, reply.parseError) ||
        !ReadNumber(node, "responseCode", 0, 255, response.responseCode, reply.parseError) ||
        !ReadNumber(node, "deviceStatus", 0, 255, response.deviceStatus, reply.parseError) ||
        !ReadData(node, response.data, reply.parseError))
        return reply;
    reply.value = std::move(response);
    return reply;
}

std::string BuildCommunicationError(const HartCommunicationError& error)
{
    pugi::xml_document doc;
    pugi::xml_node node = NewDocument(doc).append_child(kError);
    node.append_attribute("communicationError") = error.communicationError.c_str();
    node.append_attribute("description") = error.description.c_str();
    return ToText(doc);
}

std::string BuildConnectRequest(const HartConnectParameters& parameters)
{
    pugi::xml_document doc;
    NewDocument(doc).append_child("ConnectRequest").append_attribute("shortAddress") =
        parameters.shortAddress;
    return ToText(doc);
}

bool ParseConnectRequest(std::string_view xml, HartConnectParameters& parameters, std::string& error)
{
    pugi::xml_document doc;
    pugi::xml_node root = ParseRoot(doc, xml, error);
    if (!root) return false;
    pugi::xml_node node = root.child("ConnectRequest");
    if (!node) {
        error = "ConnectRequest missing";
        return false;
    }
    return ReadNumber(node, "shortAddress", 0, 63, parameters.shortAddress, error);
}

std::string BuildConnectResponse(const HartConnection& connection)
{
    pugi::xml_document doc;
    pugi::xml_node node = NewDocument(doc).append_child("ConnectResponse");
    node.append_attribute("communicationReference") = connection.communicationReference.c_str();
    node.append_attribute("shortAddress") = connection.shortAddress;
    node.append_attribute("manufacturerId") = connection.manufacturerId;
    node.append_attribute("deviceTypeId") = connection.deviceTypeId;
    node.append_attribute("deviceRevision") = connection.deviceRevision;
    node.append_attribute("softwareRevision") = connection.softwareRevision;
    node.append_attribute("deviceId") = connection.deviceId;
    return ToText(doc);
}

HartReply<HartConnection> ParseConnectResponse(std::string_view xml)
{
    HartReply<HartConnection> reply;
    pugi::xml_document doc;
    pugi::xml_node root = ParseRoot(doc, xml, reply.parseError);
    if (!root) return reply;
    if ((reply.error = ReadError(root))) return reply;
    pugi::xml_node node = root.child("ConnectResponse");
    if (!node) {
        reply.parseError = "neither ConnectResponse nor fdt:CommunicationError found";
        return reply;
    }
    HartConnection c;
    c.communicationReference = node.attribute("communicationReference").value();
    std::string& e = reply.parseError;
    if (!ReadNumber(node, "shortAddress", 0, 63, c.shortAddress, e) ||
        !ReadNumber(node, "manufacturerId", 0, 255, c.manufacturerId, e) ||
        !ReadNumber(node, "deviceTypeId", 0, 255, c.deviceTypeId, e) ||
        !ReadNumber(node, "deviceRevision", 0, 255, c.deviceRevision, e) ||
        !ReadNumber(node, "softwareRevision", 0, 255, c.softwareRevision, e) ||
        !ReadNumber(node, "deviceId", 0, 0xFFFFFF, c.deviceId, e))
        return reply;
    reply.value = std::move(c);
    return reply;
}

std::string BuildDisconnectResponse(const std::string& communicationReference)
{
    pugi::xml_document doc;
    NewDocument(doc).append_child("DisconnectResponse").append_attribute("communicationReference") =
        communicationReference.c_str();
    return ToText(doc);
}

HartReply<std::string> ParseDisconnectResponse(std::string_view xml)
{
    HartReply<std::string> reply;
    pugi::xml_document doc;
    pugi::xml_node root = ParseRoot(doc, xml, reply.parseError);
    if (!root) return reply;
    if ((reply.error = ReadError(root))) return reply;
    pugi::xml_node node = root.child("DisconnectResponse");
    if (!node) {
        reply.parseError = "neither DisconnectResponse nor fdt:CommunicationError found";
        return reply;
    }
    reply.value = node.attribute("communicationReference").value();
    return reply;
}

}  // namespace fdt::HartCommunicationXml
