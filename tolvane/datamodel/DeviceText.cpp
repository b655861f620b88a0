/*
 * Turns a device's cp1252 bytes into UTF-8 text and back, using a hexadecimal text of the bytes
 * when the characters include a control character. Reading, holding and checking a text share the
 * test in Carried, so RawBytes refuses hexadecimal text for bytes that could be given as
 * characters.
 */
#include "tolvane/datamodel/DeviceText.h"

#include <algorithm>

#include "platform/core/Cp1252.h"
#include "platform/core/Utf8.h"
#include "tolvane/datamodel/DeviceBytesText.h"

namespace tolvane::DeviceText {

namespace {

bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string Characters(std::span<const uint8_t> bytes)
{
    return platform::Cp1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The text's bytes in the one-byte coding; none when a character has no code there.
std::optional<Bytes> Coded(std::string_view text)
{
    Bytes bytes;
    // DecodeUtf8 moves pos past the character it reads, so the loop has no step of its own.
    for (size_t pos = 0; pos < text.size();) {
        const int code = platform::UnicodeToCp1252(platform::DecodeUtf8(text, pos));
        if (code < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(code));
    }
    return bytes;
}

}  // namespace

bool Carried(std::string_view text)
{
    for (size_t pos = 0; pos < text.size();)
        if (IsControl(platform::DecodeUtf8(text, pos))) return false;
    return true;
}

std::string RawText(std::span<const uint8_t> bytes)
{
    return DeviceBytesText::Of(bytes);
}

std::optional<Bytes> RawBytes(std::string_view text, int32_t length)
{
    if (length <= 0) return std::nullopt;
    std::optional<Bytes> bytes = DeviceBytesText::BytesOf(text, static_cast<size_t>(length));
    // Bytes a document carries are given as their characters.
    if (!bytes || Carried(Characters(*bytes))) return std::nullopt;
    return bytes;
}

std::string FromBytes(std::span<const uint8_t> bytes, bool nulPadding)
{
    std::string text = Characters(bytes);
    // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so
    // everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    if (nulPadding) std::erase(text, '\0');
    return Carried(text) ? text : RawText(bytes);
}

std::string Held(const std::string& text, int32_t length)
{
    if (Carried(text)) return text;
    std::optional<Bytes> bytes = Coded(text);
    if (!bytes || length <= 0 || bytes->size() > static_cast<size_t>(length)) return text;
    // With length 4, the characters 41 01 are filled to 41 01 20 20 and held as "0x41012020".
    bytes->resize(static_cast<size_t>(length), ' ');
    return RawText(*bytes);
}

}  // namespace tolvane::DeviceText
