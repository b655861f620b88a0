/*
 * Finds a result text by three order-code characters: rows are kept in the order they were added,
 * and a lookup tests each position against a row's list and stops at the first row where all three
 * fit.
 */
#include "tolvane/rules/clsIOConfigTables.h"

#include <algorithm>

namespace tolvane {

void clsIOConfigTables::AddTableLines(const std::vector<std::string>& Pos8,
                                      const std::vector<std::string>& Pos9,
                                      const std::vector<std::string>& Pos10,
                                      const std::string& ResultForParam1, const std::string& ResultForParam2)
{
    rows_.push_back({Pos8, Pos9, Pos10, ResultForParam1, ResultForParam2});
}

std::string clsIOConfigTables::GetResultParamForCNumber(int16_t ResultNr, std::string_view Pos8,
                                                        std::string_view Pos9, std::string_view Pos10) const
{
    for (const IOConfigTableRow& row : rows_) {
        const bool m8 = RowPositionMatches(Pos8, row.Pos8);
        const bool m9 = RowPositionMatches(Pos9, row.Pos9);
        const bool m10 = RowPositionMatches(Pos10, row.Pos10);
        // Order of adding is priority: a row with wildcards hides every later row it overlaps, so
        // specific rows must be added before general ones.
        if (m8 && m9 && m10) return ResultNr == 1 ? row.Result1 : row.Result2;
    }
    return {};
}

bool clsIOConfigTables::RowPositionMatches(std::string_view character, const std::vector<std::string>& list)
{
    // Only a leading "x" is the wildcard; an "x" further on is an ordinary entry.
    if (!list.empty() && list.front() == "x") return true;
    // An empty list matches no character, so a row holding one is never chosen.
    return std::find(list.begin(), list.end(), character) != list.end();
}

}  // namespace tolvane
