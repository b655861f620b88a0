#include "tolvane/datamodel/BuiltInTexts.h"

#include <string>

namespace tolvane::BuiltInTexts {

namespace {

std::shared_ptr<const runtime::Dictionary> Read(std::string_view xml, const char* name)
{
    std::string error;
    return runtime::Dictionary::FromText(xml, std::string("built into the library from ") + name, error);
}

}  // namespace

std::shared_ptr<const runtime::Dictionary> DtmTexts()
{
    static const auto texts = Read(DtmDictionaryXml(), "DTMDictionary.xml");
    return texts;
}

std::shared_ptr<const runtime::Dictionary> PaneTexts()
{
    static const auto texts = Read(PaneDictionaryXml(), "WayfellDictionary.xml");
    return texts;
}

}  // namespace tolvane::BuiltInTexts
