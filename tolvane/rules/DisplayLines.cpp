/*
 * Turns the layout and the counter 1 selection into valid line elements of one display.
 * UpdateDisplayLines reads the selection and hands over to SelectedLines, or for display 2 with
 * selection 3 to FixedThreeLines, which ignores the layout. SelectedLines hides nothing but the
 * line-2 format, so a caller that changes the layout has to hide the line elements first, as
 * RunLayout does.
 */
#include "tolvane/rules/DisplayLines.h"

#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr std::string_view kCounter1Selection = "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl";
constexpr int16_t kNoFormat = 255;

// Line-2 objects whose value the line-2 format applies to.
const std::vector<int16_t> kFormattedA = {1, 12, 13, 14, 20, 21, 22, 23, 24, 25};
// Compared with kFormattedA, 6 is added and 12 and 13 are missing: under selection 2 the value 12
// leaves the line-2 format as it was.
const std::vector<int16_t> kFormattedB = {1, 6, 14, 20, 21, 22, 23, 24, 25};

const std::vector<int16_t>& FormattedLine2Objects(int selection)
{
    return (selection == 2) ? kFormattedB : kFormattedA;
}

// Needs a selection of 1 to 3, as selection - 1 is the array index. An object value neither listed
// nor 255 leaves the format's validity alone.
void SelectedLines(const RuleRun& run, const DisplayElements& d, int selection, uint8_t layout)
{
    const std::string_view line2Object = d.Line2Objects[selection - 1];
    if (layout > 1) {
        run.SetValidity(line2Object, true);
        const platform::Variant v = run.ValueOf(line2Object);
        if (ValueIn(v, FormattedLine2Objects(selection))) {
            run.SetValidity(d.Line2Format, true);
        } else if (ValueEquals(v, kNoFormat)) {
            run.SetValidity(d.Line2Format, false);
        }
    }
    if (layout == 3) {
        run.SetValidity(d.Line3Objects[selection - 1], true);
        run.SetValidity(d.Line3Format, true);
    }
}

// Display 2 under counter 1 selection 3 always shows its fixed three-line set.
void FixedThreeLines(const RuleRun& run, const DisplayElements& d)
{
    run.SetValidity(d.Layout, false);
    for (size_t i = 0; i < d.LowerRanges.size(); ++i) {
        run.SetValidity(d.LowerRanges[i], false);
        run.SetValidity(d.UpperRanges[i], false);
    }
    // RunLayout may just have shown one of these two for layout 1 or 2.
    run.SetValidity(d.Line1Formats[0], false);
    run.SetValidity(d.Line1Formats[1], false);
    run.SetValidity({d.Line1ObjectSelection3, d.Line1Formats[2], d.Line2Objects[2], d.Line2Format,
                     d.Line3Objects[2], d.Line3Format},
                    true);
}

}  // namespace

// A counter 1 selection outside 1 to 3 changes nothing.
void UpdateDisplayLines(const RuleRun& run, int display, uint8_t layout)
{
    const DisplayElements& d = DisplayOf(display);
    const platform::Variant s = run.ValueOf(kCounter1Selection);
    for (int16_t selection : {1, 2, 3}) {
        if (!ValueEquals(s, selection)) continue;
        if (display == 2 && selection == 3) {
            FixedThreeLines(run, d);
        } else {
            SelectedLines(run, d, selection, layout);
        }
        return;
    }
}

}  // namespace tolvane::VeltrumDataModel_2
