#include "tolvane/pagehost/PaneTextDictionary.h"

namespace tolvane {

PaneTextDictionary::PaneTextDictionary(const std::string& file, const runtime::Dictionary& dtmDictionary)
{
    if (file.empty() || !texts_.LoadFile(file)) return;
    texts_.SelectLanguage(dtmDictionary.LanguageIdOf(dtmDictionary.CurrentLanguage()), false);
}

platform::Variant PaneTextDictionary::GetTextEntry(std::string section, std::string& key,
                                                   std::string& attribute)
{
    return texts_.GetText(section, key, attribute);
}

}  // namespace tolvane
