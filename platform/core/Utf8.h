#pragma once
// UTF-8 decoding and encoding of single code points; invalid bytes decode as U+FFFD one by one.
#include <string>
#include <string_view>

namespace platform {

// Decodes the code point at `pos` and advances `pos` past it.
char32_t DecodeUtf8(std::string_view s, size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace platform
