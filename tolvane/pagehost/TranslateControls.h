#pragma once
// Captions of a page's controls from the dictionary (module LanguageHelpers, the part that needs the
// form layer).
#include <string>

#include "platform/forms/ControlCollection.h"

namespace runtime {
class DTMContext;
}

namespace tolvane {

// Sets the Caption of every frame, command button, label, check box, option button, menu and separator
// widget (a user control of type "ctlSeparator") of `pageControls` to the text of section "keys", key
// `prefix` + Name (+ "_" + Index for an array member), attribute "text", with its "$(key)" references
// expanded. A key without text leaves the caption as designed; other controls are left alone.
// Never fails to the caller.
void TranslateControls(runtime::DTMContext& context, const std::string& prefix,
                       const platform::ControlCollection& pageControls);

// The caption key of a control: prefix, Name, and "_" and the Index for a member of a control array.
std::string ControlTextKey(const std::string& prefix, const platform::Control& control);

}  // namespace tolvane
