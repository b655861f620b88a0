#pragma once
// The text dictionary the navigation panes' component dictionary asks: the navigation library's own
// dictionary file, in the language the DTM's dictionary has selected.
#include <string>

#include "platform/core/ComObject.h"
#include "runtime/Dictionary.h"
#include "wayfell/dictionary/IDTMDictionary.h"

namespace tolvane {

class PaneTextDictionary : public platform::ComObject, public wayfell::IDTMDictionary {
public:
    // A file that does not load leaves every text empty.
    PaneTextDictionary(const std::string& file, const runtime::Dictionary& dtmDictionary);

    platform::Variant GetTextEntry(std::string section, std::string& key, std::string& attribute) override;

private:
    runtime::Dictionary texts_;
};

}  // namespace tolvane
