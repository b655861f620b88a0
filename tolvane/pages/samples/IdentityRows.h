#pragma once
// The headings and the eleven identification rows that the sample pages share.
#include "platform/forms/FormTable.h"

namespace tolvane {

// lblTag, lblDevice and the rows ctlParameter(0) to ctlParameter(10), appended to `form`.
void AppendIdentityRows(platform::FormTable& form);

}  // namespace tolvane
