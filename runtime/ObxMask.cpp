/*
 * Decides by object address whether the data of a message is to be hidden and overwrites it in a
 * copy of the document text. MaskDocument reads the command once, decodes the start of each
 * byteArray and asks Hides, the same test that callers holding raw bytes can use. The text keeps
 * its length, so offsets found earlier stay valid while it is edited.
 */
#include "runtime/ObxMask.h"

#include <cctype>

namespace runtime::ObxMask {
namespace {

constexpr int kObxCommand = 128;
constexpr size_t kHeaderLength = 5;
constexpr size_t kAddressLength = 3;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u >= 'A' && u <= 'F' ? u - 'A' + 10 : -1;
}

// The first bytes of a hexadecimal text; fewer when it holds fewer or a character is no digit.
std::vector<uint8_t> LeadingBytes(const std::string& hex, size_t count)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size() && bytes.size() < count; i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) break;
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return bytes;
}

// The command number of the document, -1 when it names none.
int CommandOf(const std::string& document)
{
    const std::string key = "commandNumber=\"";
    const size_t at = document.find(key);
    if (at == std::string::npos) return -1;
    int value = 0;
    size_t i = at + key.size();
    if (i >= document.size() || !std::isdigit(static_cast<unsigned char>(document[i]))) return -1;
    // The bound stops a long number before it can overflow int: 12345 ends as 1234, which still
    // can't match 128.
    for (; i < document.size() && std::isdigit(static_cast<unsigned char>(document[i])) && value < 1000; ++i)
        value = value * 10 + (document[i] - '0');
    return value;
}

}  // namespace

bool Hides(const ObjectSet& objects, int command, const std::vector<uint8_t>& data)
{
    if (command != kObxCommand || data.size() < kAddressLength || objects.empty()) return false;
    // The object number is big-endian: 01 2C 05 is object 300, sub-number 5.
    return objects.count({static_cast<uint16_t>(data[0] << 8 | data[1]), data[2]}) != 0;
}

std::string MaskDocument(const std::string& document, const ObjectSet& objects)
{
    if (objects.empty()) return document;
    const int command = CommandOf(document);
    std::string masked = document;
    const std::string key = "byteArray=\"";
    for (size_t at = masked.find(key); at != std::string::npos; at = masked.find(key, at + 1)) {
        const size_t begin = at + key.size();
        const size_t end = masked.find('"', begin);
        if (end == std::string::npos) break;
        const std::string hex = masked.substr(begin, end - begin);
        if (!Hides(objects, command, LeadingBytes(hex, kAddressLength))) continue;
        // Two characters per byte, so the first ten stay: 012C05AABBCCDD becomes 012C05AABB****.
        // An array no longer than that is left as it is.
        for (size_t i = begin + 2 * kHeaderLength; i < end; ++i) masked[i] = '*';
    }
    return masked;
}

}  // namespace runtime::ObxMask
