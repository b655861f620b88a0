/*
 * Gives each further member of a row the Top of the row's first member, rounded to a whole number.
 */
#include "tolvane/pages/common/AlternativeRows.h"

#include <cmath>
#include <cstdint>

#include "tolvane/pagehost/PageHelpers.h"

namespace tolvane {

void AlignAlternativeRows(const std::vector<AlternativeRow>& rows,
                          const platform::ControlCollection& controls)
{
    for (const AlternativeRow& row : rows) {
        if (row.empty()) continue;
        // lround rounds halves away from zero, so a Top of 1200.5 is handed on as 1201.
        const auto top =
            static_cast<int16_t>(std::lround(FindControlByParameterTag(row.front(), controls).Top()));
        for (size_t i = 1; i < row.size(); ++i) {
            platform::Control& member = FindControlByParameterTag(row[i], controls);
            member.SetTop(top);
        }
    }
}

}  // namespace tolvane
