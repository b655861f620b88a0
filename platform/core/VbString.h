#pragma once
// VB's text functions on UTF-8 texts. Positions and lengths count characters (code points), not
// bytes; positions start at 1. Texts compare binary (code-point order).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

int32_t Len(std::string_view s);
// Arguments VB rejects (start < 1, negative lengths) raise error 5.
std::string Mid(std::string_view s, int32_t start);
std::string Mid(std::string_view s, int32_t start, int32_t length);
std::string Left(std::string_view s, int32_t length);
std::string Right(std::string_view s, int32_t length);

// Upper and lower case of Latin, Greek and Cyrillic letters; other characters stay.
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

// Blanks (character 32 only), as VB trims.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Character position of `find` in `s` at or after `start`, 0 when absent.
int32_t InStr(std::string_view s, std::string_view find);
int32_t InStr(int32_t start, std::string_view s, std::string_view find);

std::string Replace(std::string_view s, std::string_view find, std::string_view replacement);
// Split("") gives no parts, as VB's Split gives an empty array; an empty delimiter gives the whole text.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter);
std::string Space(int32_t count);

}  // namespace platform
