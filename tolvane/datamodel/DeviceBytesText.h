#pragma once
// The text that stands for a device's own bytes where no value of the element's kind does: "0x" and two
// upper-case hexadecimal digits a byte.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::DeviceBytesText {

std::string Of(std::span<const uint8_t> bytes);

// The `count` bytes of such a text; none for any other text (another count, other digits, lower case).
std::optional<std::vector<uint8_t>> BytesOf(std::string_view text, size_t count);

}  // namespace tolvane::DeviceBytesText
