#pragma once
// A device's text coded one byte a character (cp1252). A text with a character that a document cannot
// carry (NUL and the other control characters) is held as its bytes: the text "0x" and two hexadecimal
// digits for every byte of the element's coding. That text is longer than the element holds, so it is no
// text a person gives, and it reads back only as exactly those bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::DeviceText {

using Bytes = std::vector<uint8_t>;

// Whether a document carries the text as its characters: it holds no control character (C0, DEL, C1).
bool Carried(std::string_view text);

// The text of bytes: "0x" and two upper-case hexadecimal digits a byte.
std::string RawText(std::span<const uint8_t> bytes);

// The `length` bytes of a text of bytes whose characters a document cannot carry; none for any other
// text (the text of bytes it carries included).
std::optional<Bytes> RawBytes(std::string_view text, int32_t length);

// The text of a device's bytes: the characters without their trailing blanks where a document carries
// them, else the text of the bytes. With `nulPadding` (HART coding) the NULs are padding and dropped.
std::string FromBytes(std::span<const uint8_t> bytes, bool nulPadding);

// The text held for a text given for `length` bytes: one a document cannot carry as the text of the
// bytes its coding sends (blanks up to the length), any other as it is.
std::string Held(const std::string& text, int32_t length);

}  // namespace tolvane::DeviceText
