/*
 * Turns the XML text of a transaction response into coloured lines for the monitor. A data
 * exchange gives a command line and, if it carries data, the lines for its bytes; a communication
 * error is looked for only when there is no exchange. The bytes stay a string of hexadecimal
 * digits throughout, so offsets and lengths count characters, two to a byte.
 */
#include "tolvane/dtm/MonitorResponse.h"

#include <pugixml.hpp>

#include "runtime/XMLHelper.h"
#include "tolvane/dtm/IMonitorLines.h"

namespace tolvane {
namespace {

constexpr size_t kHeaderCharacters = 10;  // the object header, 5 bytes in hexadecimal

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The unsigned value of a field of hexadecimal digits, or the field itself when it is none.
std::string FieldValue(const std::string& field)
{
    // "012C" runs through 0, 1, 18 and 300 and gives "300". An empty field gives "0". The header
    // fields have at most 4 digits, so the value cannot overflow.
    unsigned long value = 0;
    for (char c : field) {
        const int digit = HexDigit(c);
        if (digit < 0) return field;
        value = value * 16 + static_cast<unsigned long>(digit);
    }
    return std::to_string(value);
}

// For command 128, "0102030405AABB" is shown as "0102030405--AABB" with ObjNr 258, SubNr 3, Ctrl 4
// and Len 5. Exactly 10 characters are a complete header with nothing after the dashes; fewer give
// two error lines and no fields. Other commands show their bytes undivided.
void AddDataLines(const std::string& command, const std::string& bytes, std::vector<MonitorLine>& lines)
{
    if (command != "128") {
        lines.push_back({" Data  = " + bytes, MonitorColors::kDetail});
    } else if (bytes.size() < kHeaderCharacters) {
        lines.push_back(
            {" Data  = " + bytes + "--" + "OBX Command Header incomplete", MonitorColors::kError});
        lines.push_back({"ByteArray contains less then 5 Bytes", MonitorColors::kError});
    } else {
        lines.push_back(
            {" Data  = " + bytes.substr(0, kHeaderCharacters) + "--" + bytes.substr(kHeaderCharacters),
             MonitorColors::kDetail});
        lines.push_back({" ObjNr = " + FieldValue(bytes.substr(0, 4)) + "\t" +
                             " SubNr = " + FieldValue(bytes.substr(4, 2)) + "\t" +
                             " Ctrl  = " + FieldValue(bytes.substr(6, 2)) + "\t" +
                             " Len   = " + FieldValue(bytes.substr(8, 2)),
                         MonitorColors::kDetail});
    }
}

}  // namespace

std::vector<MonitorLine> TransactionResponseLines(runtime::XMLHelper& xml, const std::string& response)
{
    std::vector<MonitorLine> lines;
    pugi::xml_document doc;
    if (!xml.createDocFromXML(doc, response)) {
        lines.push_back({"Response document not readable", MonitorColors::kError});
        return lines;
    }
    // A document without this root gives empty nodes below, so the result is an empty list and not
    // an error line.
    const pugi::xml_node root = doc.child("FDT");
    if (const pugi::xml_node exchange = root.child("DataExchangeResponse")) {
        const std::string command = exchange.attribute("commandNumber").value();
        lines.push_back({" CmdNr = " + command, MonitorColors::kDetail});
        // pugixml does not resolve namespaces, so the prefix is part of the name and must match
        // literally.
        if (const pugi::xml_node data = exchange.child("fdt:CommunicationData"))
            AddDataLines(command, data.attribute("byteArray").value(), lines);
    } else if (const pugi::xml_node error = root.child("fdt:CommunicationError")) {
        lines.push_back({std::string(" Error = ") + error.attribute("communicationError").value(),
                         MonitorColors::kError});
    }
    return lines;
}

}  // namespace tolvane
