#pragma once
// Rows on which the controls of mutually exclusive elements stand one upon the other: the form
// staggers the members, and at set-up every further member takes the Top of the row's first one.
#include <string>
#include <vector>

#include "platform/forms/ControlCollection.h"

namespace tolvane {

// The element tags of one row's members, the member that gives the Top first.
using AlternativeRow = std::vector<std::string>;

// Rows in the given order; Left, Width and Height stay. A tag without its control shows
// FindControlByParameterTag's message and raises, so a form that lost a member fails at set-up.
void AlignAlternativeRows(const std::vector<AlternativeRow>& rows,
                          const platform::ControlCollection& controls);

}  // namespace tolvane
