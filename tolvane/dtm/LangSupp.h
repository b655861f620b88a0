#pragma once
// Parts of Windows language (LANGID) and locale (LCID) identifiers.
#include <cstdint>

namespace tolvane::LangSupp {

// The primary language: the identifier modulo 1024 (its low 10 bits when not negative).
int16_t PrimaryLangId(int32_t languageOrLocaleId);

// sort * 65536 + sub * 1024 + primary; raises error 6 (overflow) when that does not fit 32 bits.
int32_t MakeLcid(int16_t primary, int16_t sub, int16_t sort);

}  // namespace tolvane::LangSupp
