/*
 * Checks a typed order code in stages: its length, then its characters, then a lookup of positions
 * 8 to 10 in each mapping table. The first stage that fails decides the Problem, and MessageKey
 * turns that into a dictionary key.
 */
#include "tolvane/online/OrderCodeEntry.h"

#include "tolvane/rules/CNumberCheck.h"
#include "tolvane/rules/IOConfigTableBuilders.h"
#include "tolvane/rules/clsIOConfigTables.h"

namespace tolvane::OrderCodeEntry {

namespace {

namespace tables = VeltrumIOConfigTableHelpers;

constexpr size_t kLength = 10;

// The tables of the seven mappings that applying a code runs.
constexpr void (*kTables[])(clsIOConfigTables&) = {
    tables::FillHardwarePlatformTable,  tables::FillHardwareATable, tables::FillHardwareBTable,
    tables::FillHardwareCTable,         tables::FillHardwareDTable, tables::FillCounter1SelectionTable,
    tables::FillCounter2SelectionTable,
};

bool Known(void (*fill)(clsIOConfigTables&), std::string_view code)
{
    // Each call fills a table of its own, so an entry of one mapping cannot answer for another.
    // Offsets 7 to 9 are positions 8 to 10: "ABCDEFG123" looks up "1", "2" and "3".
    clsIOConfigTables table;
    fill(table);
    return !table.GetResultParamForCNumber(1, code.substr(7, 1), code.substr(8, 1), code.substr(9, 1))
                .empty();
}

}  // namespace

Problem Check(std::string_view code)
{
    // Has to come first: Known cuts at fixed offsets, and substr throws for an offset past the
    // end.
    if (code.size() != kLength) return Problem::Length;
    if (!tables::IsReadableCNumber(code)) return Problem::Characters;
    for (const auto fill : kTables)
        if (!Known(fill, code)) return Problem::Unknown;
    return Problem::None;
}

std::string MessageKey(Problem problem)
{
    switch (problem) {
        case Problem::Length:
            return "cnumber_must_have_10_char";
        case Problem::Characters:
            return "device_detect_cnumber_characters";
        case Problem::Unknown:
            return "device_detect_cnumber_unknown";
        case Problem::None:
            break;
    }
    return {};
}

}  // namespace tolvane::OrderCodeEntry
