#pragma once
// The forms of the two display measuring pages and the rows their set-up aligns: the same layout,
// each page with the elements of its own display page.
#include <vector>

#include "platform/forms/FormTable.h"
#include "tolvane/pages/common/AlternativeRows.h"

namespace tolvane {

enum class MeasuringPage { First, Second };

const platform::FormTable& MeasuringPageForm(MeasuringPage page);
const std::vector<AlternativeRow>& MeasuringPageRows(MeasuringPage page);

}  // namespace tolvane
