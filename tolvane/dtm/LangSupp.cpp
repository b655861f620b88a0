#include "tolvane/dtm/LangSupp.h"

#include <limits>

#include "platform/core/VbError.h"

namespace tolvane::LangSupp {

int16_t PrimaryLangId(int32_t languageOrLocaleId)
{
    // VB's Mod: the remainder keeps the sign of the dividend, as C++'s % does.
    return static_cast<int16_t>(languageOrLocaleId % 1024);
}

int32_t MakeLcid(int16_t primary, int16_t sub, int16_t sort)
{
    const int64_t lcid = int64_t{sort} * 65536 + int64_t{sub} * 1024 + int64_t{primary};
    if (lcid < std::numeric_limits<int32_t>::min() || lcid > std::numeric_limits<int32_t>::max())
        platform::VbError::Raise(platform::vbErrOverflow, "LangSupp.MakeLcid");
    return static_cast<int32_t>(lcid);
}

}  // namespace tolvane::LangSupp
