/*
 * Answers the panes' text requests from one runtime dictionary, which the constructor fills with
 * built-in texts first and the file second.
 */
#include "tolvane/pagehost/PaneTextDictionary.h"

#include "tolvane/datamodel/BuiltInTexts.h"

namespace tolvane {

PaneTextDictionary::PaneTextDictionary(const std::string& file, const runtime::Dictionary& dtmDictionary)
{
    texts_.SetBuiltIn(BuiltInTexts::PaneTexts());
    if (!texts_.LoadFile(file)) {
        problem_ = texts_.LastError();
        // A failed load ends here, with the reason kept and no language selected.
        return;
    }
    texts_.SelectLanguage(dtmDictionary.LanguageIdOf(dtmDictionary.CurrentLanguage()), false);
}

platform::Variant PaneTextDictionary::GetTextEntry(std::string section, std::string& key,
                                                   std::string& attribute)
{
    return texts_.GetText(section, key, attribute);
}

}  // namespace tolvane
