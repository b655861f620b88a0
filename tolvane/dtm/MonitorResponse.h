#pragma once
// The communication monitor's view of a transaction response: the command number, the data bytes
// and, for the object commands (command 128), the fields of the 5-byte object header.
#include <cstdint>
#include <string>
#include <vector>

namespace runtime {
class XMLHelper;
}

namespace tolvane {

struct MonitorLine {
    std::string text;
    int32_t color = 0;
    bool operator==(const MonitorLine&) const = default;
};

// The lines that follow the event line of a response. Fields of the byte array that are not
// hexadecimal are shown as the characters they are.
std::vector<MonitorLine> TransactionResponseLines(runtime::XMLHelper& xml, const std::string& response);

}  // namespace tolvane
