/*
 * Parses each embedded dictionary on the first call and returns the same shared, read-only result
 * afterwards; the function-local statics make concurrent first calls wait for one parse.
 */
#include "tolvane/datamodel/BuiltInTexts.h"

namespace tolvane::BuiltInTexts {

std::shared_ptr<const runtime::Dictionary> DtmTexts()
{
    static const auto texts =
        runtime::Dictionary::FromText(DtmDictionaryXml(), "built into the library from DTMDictionary.xml");
    return texts;
}

std::shared_ptr<const runtime::Dictionary> PaneTexts()
{
    static const auto texts = runtime::Dictionary::FromText(
        PaneDictionaryXml(), "built into the library from WayfellDictionary.xml");
    return texts;
}

}  // namespace tolvane::BuiltInTexts
