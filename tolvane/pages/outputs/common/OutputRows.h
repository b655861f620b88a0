#pragma once
// The form rows of the output pages: parameter rows in a left and a right column, the labels that
// stand between the two values of a row, and the bars, orientation area, help panel, read/write
// control and site that every output page carries.
//   constexpr OutputRow kRows[] = {{0, 360, kLeft, "s42466_.../p38050_...", "RANGE 0...100 %"}, ...};
//   platform::FormTable form = OutputRows::Form(kRows, kLabels, {.readWrite = {4560, 7680, 2055, 495}});
#include <span>

#include "platform/forms/FormTable.h"

namespace tolvane {

enum class OutputColumn {
    Left,   // Left 360, width 4305, label 40 % of the width
    Right,  // Left and width from OutputFormPlaces, a 3-pixel label, the unit 35 % of the width
};

enum class OutputRowType { Text = 1, List = 3, Command = 5 };

struct OutputRow {
    int index;  // ctlParameter(index)
    platform::Twips top;
    OutputColumn column;
    const char* tag;
    const char* label;  // the design label; the element's label replaces it at run time
    OutputRowType type = OutputRowType::Text;
    int unitWidth = 0;          // left column only; the right column always shows -35
    platform::Twips width = 0;  // 0: the column's width
    int labelWidth = -40;       // left column only; the right column always shows 3
};

// A label between the two values of a row: "..." or " ±"; the dictionary gives its caption.
struct BetweenLabel {
    const char* name;  // control array name
    int index;
    platform::Twips left;
    platform::Twips top;
    platform::Twips height;
    const char* caption;
    double fontSize;
};

struct ControlPlace {
    platform::Twips left;
    platform::Twips top;
    platform::Twips width;
    platform::Twips height;
};

struct OutputFormPlaces {
    ControlPlace readWrite;
    platform::Twips rightLeft = 5160;
    platform::Twips rightWidth = 3855;
    ControlPlace parameterBar{120, 120, 9615, 6855};
    ControlPlace areaBar{120, 7080, 9615, 1335};
    ControlPlace area{240, 7200, 9375, 1095};
    ControlPlace help{7080, 7800, 2415, 495};
};

namespace OutputRows {

// The controls in form order: the bars, the rows, the labels, then read/write control, orientation
// area, help panel and site.
platform::FormTable Form(std::span<const OutputRow> rows, std::span<const BetweenLabel> labels,
                         const OutputFormPlaces& places);

}  // namespace OutputRows

}  // namespace tolvane
