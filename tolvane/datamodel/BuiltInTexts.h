#pragma once
// The English texts built into the library from the dictionary files it ships: they stand in for a
// dictionary file that is missing or damaged, and for a key such a file lacks.
#include <memory>
#include <string_view>

#include "runtime/Dictionary.h"

namespace tolvane::BuiltInTexts {

// Dictionary/DTMDictionary.xml and WayfellDictionary.xml as they were at build time.
std::string_view DtmDictionaryXml();
std::string_view PaneDictionaryXml();

// Those files read once for the process; null only when the shipped file itself does not load.
std::shared_ptr<const runtime::Dictionary> DtmTexts();
std::shared_ptr<const runtime::Dictionary> PaneTexts();

}  // namespace tolvane::BuiltInTexts
