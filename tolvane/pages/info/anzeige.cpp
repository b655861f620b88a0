/*
 * Builds a page of two text parameter rows and, at set-up, replaces their design positions with a
 * computed column. The form table is created on first use and shared by every instance; the
 * constructor passes it to the base class, and LastSetUpStep later moves the resulting controls
 * relative to the background bar Shape(0).
 */
#include "tolvane/pages/info/anzeige.h"

#include <cstdint>

#include "paramix/ctlParameter.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pages/info/SetupRows.h"

namespace tolvane {

namespace {

using SetupRows::kText;

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = [] {
        platform::FormTable f = SetupRows::Begin({120, 120, 9615, 6495});
        // The indexes are 0 and 2, with no 1. The set-up layout walks the controls that exist, so
        // the gap leaves no empty line between the rows.
        f.push_back(SetupRows::Param({0, 360, 360, 4095,
                                      "p14336_32_auswahlindex_sprache/p14336_32_auswahlindex_sprache",
                                      "LANGUAGE", kText, -50, 0}));
        f.push_back(
            SetupRows::Param({2, 360, 720, 4095, "p43162_32_standardanzeige/p43162_32_standardanzeige",
                              "STD. MEAS.PAGE", kText, -50, 0}));
        SetupRows::End(f, {3720, 5760, 2535, 495}, {6600, 5760, 2415, 495});
        return f;
    }();
    return form;
}

// One column of rows from `top` down, 23 pixels apart, in the order of the array's indexes.
void LayoutParameterRows(int16_t top, const std::vector<platform::Control*>& rows)
{
    int16_t position = top;
    for (platform::Control* control : rows) {
        // The cast is to a reference, so a control of another type in the array throws
        // std::bad_cast instead of being skipped.
        auto& row = dynamic_cast<paramix::ctlParameter&>(*control);
        row.SetLabelWidth(-50);
        row.Move(315, position, 4000, 315);
        // The sum is computed as int and narrowed back to 16 bits, so the column has to stay below
        // 32767 twips.
        position = static_cast<int16_t>(position + PixelsToTwips(23));
    }
}

}  // namespace

anzeige::anzeige() : WithPrint("anzeige", PageForm())
{
    SetFont({"Arial", 9});
    Move(0, 0, 9885, 8700);
}

std::shared_ptr<anzeige> anzeige::Make()
{
    return std::make_shared<anzeige>();
}

void anzeige::LastSetUpStep()
{
    // The column hangs from the bar's actual top. With the design top of 120 and 15 twips to the
    // pixel, the rows land at 120 + 450 = 570 and 570 + 345 = 915.
    const auto barTop = static_cast<int16_t>(Controls().Get<platform::Control>("Shape", 0).Top());
    LayoutParameterRows(static_cast<int16_t>(barTop + PixelsToTwips(30)), Controls().Array("ctlParameter"));
}

}  // namespace tolvane
