#pragma once
// Form rows of the information and display pages: parameter rows with their design label and
// widths, the labels between two values, and the parts every such form ends with.
#include <string>

#include "platform/forms/FormTable.h"

namespace tolvane::SetupRows {

using platform::Twips;

inline constexpr int kText = 1;
inline constexpr int kList = 3;

struct Row {
    int index;
    Twips left, top, width;
    const char* tag;
    const char* label;  // the design text, shown until the link puts in the element's label
    int controlType;    // kText rows format their value with "0.0##"
    int labelWidth;     // negative: a share of the width in percent; positive: pixels
    int unitWidth;
    bool locked = false;
};

// ctlParameter(index): white, value in upper case and window-text colour.
platform::FormRow Param(const Row& row);
// A label of a control array whose caption the dictionary gives (key: page, "_", name, "_", index).
platform::FormRow Label(const std::string& name, int index, Twips left, Twips top, Twips width, Twips height,
                        const std::string& caption, double fontSize = 9);

struct Place {
    Twips left, top, width, height;
};

// The white background bar Shape(0), then the rows are appended by the page.
platform::FormTable Begin(Place bar);
// The invisible read/write control ctlReadWrite1, the help panel ctlParamHelp and the page site.
void End(platform::FormTable& form, Place readWrite, Place help);

}  // namespace tolvane::SetupRows
