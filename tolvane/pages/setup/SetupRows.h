#pragma once
// Parameter rows of the setup pages, written as one table line each:
//   constexpr SetupRow kRows[] = {{1, 360, "p33017_32_nennweite/p33017_32_nennweite", kText, -25, kUnit}};
//   AppendSetupRows(form, kRows, {.left = 360, .width = 4095, .labelWidth = -50});
#include <span>

#include "platform/forms/FormTable.h"

namespace tolvane {

inline constexpr int kText = 1;
inline constexpr int kList = 3;

// Value settings of a row: upper case, the format "0.0##", the window-text colour.
enum SetupValue : unsigned { kPlain = 0, kUpper = 1, kFormat = 2, kTextColor = 4 };

struct SetupRow {
    int index;
    platform::Twips top;
    const char* tag;
    int controlType;
    int unitWidth = 0;
    bool designUnit = true;  // the form sets the placeholder unit text
    unsigned value = kPlain;
    // Rows placed apart from the page's column (0: the column's).
    platform::Twips left = 0;
    platform::Twips width = 0;
    int labelWidth = -1;  // -1: the column's
    const char* arrayName = "ctlParameter";
};

struct SetupColumn {
    platform::Twips left;
    platform::Twips width;
    int labelWidth;
};

void AppendSetupRows(platform::FormTable& form, std::span<const SetupRow> rows, SetupColumn column);

// A transparent label; the dictionary replaces its design caption.
platform::FormRow SetupLabel(const char* name, const char* caption, platform::Twips left, platform::Twips top,
                             platform::Twips width, platform::Twips height, double fontSize,
                             bool bold = false, bool visible = true);

}  // namespace tolvane
