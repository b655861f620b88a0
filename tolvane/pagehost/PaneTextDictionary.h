#pragma once
// The text dictionary the navigation panes' component dictionary asks: the navigation library's own
// dictionary file, in the language the DTM's dictionary has selected, with the built-in English texts
// standing in for a file that is missing or damaged and for a key it lacks.
#include <string>

#include "platform/core/ComObject.h"
#include "runtime/Dictionary.h"
#include "wayfell/dictionary/IDTMDictionary.h"

namespace tolvane {

class PaneTextDictionary : public platform::ComObject, public wayfell::IDTMDictionary {
public:
    PaneTextDictionary(const std::string& file, const runtime::Dictionary& dtmDictionary);

    platform::Variant GetTextEntry(std::string section, std::string& key, std::string& attribute) override;
    // Why the file did not load, naming it; empty when it did.
    const std::string& LoadProblem() const { return problem_; }

private:
    runtime::Dictionary texts_;
    std::string problem_;
};

}  // namespace tolvane
