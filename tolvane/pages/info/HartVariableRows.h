#pragma once
// The rows of the HART variable pages: list rows of one width; the copies of an output's
// measurement are locked.
#include "platform/forms/FormTable.h"
#include "tolvane/pages/info/SetupRows.h"

namespace tolvane::HartVariableRows {

struct Row {
    int index;
    platform::Twips top;  // the design top; alternatives are staggered by 120 twips
    const char* tag;
    const char* label;
    bool locked;
};

// Shape(0), the rows, then read/write control, help panel and site at their places.
template <size_t N>
platform::FormTable Form(const Row (&rows)[N], SetupRows::Place readWrite)
{
    platform::FormTable f = SetupRows::Begin({120, 120, 9615, 6495});
    for (const Row& row : rows)
        f.push_back(SetupRows::Param(
            {row.index, 360, row.top, 6195, row.tag, row.label, SetupRows::kList, -40, 0, row.locked}));
    SetupRows::End(f, readWrite, {2520, 8160, 2415, 495});
    return f;
}

}  // namespace tolvane::HartVariableRows
