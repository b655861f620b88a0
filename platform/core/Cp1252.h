#pragma once
// Character codes of the Windows code page 1252, which VB's Asc and Chr use, for UTF-8 texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The code of the first character; a character outside the code page gives 63 ("?").
// An empty text raises error 5, as Asc("") does.
uint8_t AscCp1252(std::string_view text);
// The character of a code 0-255 as UTF-8; other codes raise error 5.
std::string ChrCp1252(int code);

// Whole texts: UTF-8 to code-page bytes (unmappable characters become "?") and back.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);

// Code point of a code-page byte, and the byte of a code point (-1 when the page lacks it).
char32_t Cp1252ToUnicode(uint8_t code);
int UnicodeToCp1252(char32_t cp);

}  // namespace platform
