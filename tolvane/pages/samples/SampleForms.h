#pragma once
// The rows the sample pages share: the two headings and the eleven identification rows, and the
// rows of the parts every page form carries.
#include <string>

#include "platform/forms/FormTable.h"

namespace tolvane::SampleForms {

// The white bar Shape(index) behind a group of rows.
platform::FormRow Bar(int index, platform::Twips top, platform::Twips width, platform::Twips height);
platform::FormRow Site(const std::string& name);
platform::FormRow Help(const std::string& name, platform::Twips left, platform::Twips top,
                       platform::Twips width, platform::Twips height);
// Invisible, as on the sample pages.
platform::FormRow ReadWrite(const std::string& name, platform::Twips left, platform::Twips top,
                            platform::Twips width, platform::Twips height);
// lblTag, lblDevice and the rows ctlParameter(0) to ctlParameter(10), appended to `form`.
void AppendIdentityRows(platform::FormTable& form);

}  // namespace tolvane::SampleForms
