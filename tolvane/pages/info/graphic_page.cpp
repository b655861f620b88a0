/*
 * Builds the form of the graphic page and keeps the sign between two of its values in step with
 * the scaling mode. The form is created once and shared by all instances. UpdateDependentDisplay
 * reads the mode from the context's parameters, not from the control on the page, and touches only
 * the visibility of the sign label.
 */
#include "tolvane/pages/info/graphic_page.h"

#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/pages/info/SetupRows.h"

namespace tolvane {

namespace {

using SetupRows::kList;
using SetupRows::kText;

// One constant serves as the tag of the mode row and as the key for reading its value, so the row
// and the sign follow the same element.
constexpr const char* kScalingMode = "p14400_32_skalierungsmode_grafik/p14400_32_skalierungsmode_grafik";

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = [] {
        platform::FormTable f = SetupRows::Begin({120, 120, 9615, 6495});
        // Rows 9 and 10 share top 720 and read as one line: centre on the left, range on the
        // right. Row 10 has a positive label width, so its label gets 3 pixels, while the others
        // take 40 percent.
        const SetupRows::Row rows[] = {
            {2, 360, 360, 4305, kScalingMode, "SELECTRANGE", kList, -40, 0},
            {9, 360, 720, 4305, "s14404_32_skalierung_y/p_14401_32_skalierung_y_mittelwert", "RANGE", kText,
             -40, 0},
            {10, 5160, 720, 3975, "s14404_32_skalierung_y/p_14402_32_skalierung_y_bereich", " 100%", kText, 3,
             -35},
            {0, 360, 1080, 4305, "p14403_32_skalierung_zeit/p14403_32_skalierung_zeit", "TIMESCALE", kText,
             -40, -10},
        };
        for (const auto& row : rows) f.push_back(SetupRows::Param(row));
        // The escaped bytes are the UTF-8 form of ±. The label covers 4800 to 5025, in the gap
        // between row 9, which ends at 360 + 4305 = 4665, and row 10, which starts at 5160.
        f.push_back(SetupRows::Label("DblValBinder", 0, 4800, 720, 225, 315, " \xC2\xB1", 12));
        SetupRows::End(f, {2520, 6120, 2055, 375}, {7200, 6000, 2415, 495});
        return f;
    }();
    return form;
}

}  // namespace

graphic_page::graphic_page() : WithPrint("graphic_page", PageForm())
{
    SetFont({"Arial", 9});
    Move(0, 0, 9900, 8700);
}

std::shared_ptr<graphic_page> graphic_page::Make()
{
    return std::make_shared<graphic_page>();
}

// The sign between centre and range shows for manual scaling (0), not for automatic (1); any other
// value leaves it as it is.
void graphic_page::UpdateDependentDisplay()
{
    runtime::DTMContext* context = Context();
    // Without a context there is no mode to read, and the sign keeps its present state.
    if (!context) return;
    const platform::Variant mode = context->Parameters().Item(kScalingMode)->GetTransientValue();
    platform::Control& sign = Controls().Get<platform::Control>("DblValBinder", 0);
    if (platform::VbEquals(mode, platform::Variant(0)))
        sign.SetVisible(true);
    else if (platform::VbEquals(mode, platform::Variant(1)))
        sign.SetVisible(false);
}

}  // namespace tolvane
