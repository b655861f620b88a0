/*
 * Builds the form table of a calibration wizard from one layout. Two background shapes come first,
 * then the four step panels with the labels and controls that name them as container, then the
 * page's own parameter rows, the step bar, the help panel and the site row. A page makes its
 * parameter rows with WizardParameter beforehand and hands them over in the layout, so the table
 * itself knows nothing about the parameters shown.
 */
#include "tolvane/methods/CalibrationWizardForm.h"

#include <string>

#include "tolvane/pages/common/PageRows.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane {
namespace {

using platform::ControlKind;
using platform::Twips;
using platform::Variant;

constexpr Twips kPanelWidth = 6135;
constexpr Twips kPanelHeight = 3615;
constexpr Twips kLabelWidth = 5415;

std::vector<platform::DesignProperty> Opaque(int32_t color)
{
    return {{"BackStyle", Variant(int16_t{1})},
            {"BorderStyle", Variant(int16_t{0})},
            {"BackColor", Variant(color)}};
}

platform::FormRow Panel(int number)
{
    // Panels are staggered by 120 twips both across and down: panel 1 sits at 240, panel 4 at 240
    // + 120 * 3 = 600. Numbering starts at 1.
    const Twips offset = 240 + 120.0f * (number - 1);
    return {ControlKind::PictureBox,
            "picStep" + std::to_string(number),
            -1,
            "",
            offset,
            offset,
            kPanelWidth,
            kPanelHeight,
            {{"BorderStyle", Variant(int16_t{0})}, {"BackColor", Variant(int32_t{0xFFFFFF})}}};
}

platform::FormRow Instruction(const char* name, const char* panel, Twips width, Twips height)
{
    platform::FormRow row = PageRows::Caption(
        name, 120, 240, width, height,
        {{"Font.Name", Variant("Arial")}, {"Font.Size", Variant(9.0f)}, {"WordWrap", Variant(true)}});
    // The panel is set on the finished row, as no argument of the call above names it.
    row.container = panel;
    return row;
}

}  // namespace

platform::FormRow WizardParameter(const char* name, int index, const char* panel, Twips top, Twips width,
                                  const char* tag, std::vector<platform::DesignProperty> properties)
{
    platform::FormRow row = PageRows::Param(index, 120, top, width, tag, std::move(properties));
    // Param receives the index and the geometry but neither name nor panel, so both are written
    // into its result.
    row.name = name;
    row.container = panel;
    return row;
}

platform::FormTable CalibrationWizardForm(const CalibrationWizardLayout& layout)
{
    // The white shape starts 120 twips in and is 120 narrower than the page: 6975 - 120 = 6855 at
    // the default width.
    platform::FormTable form{
        {ControlKind::Shape, "ShapeBackground", -1, "", 0, 0, layout.width, layout.height, Opaque(0xF1E1CB)},
        {ControlKind::Shape, "Shape", 0, "", 120, 120, layout.width - 120, 4305, Opaque(0xFFFFFF)},
        Panel(1),
        Instruction("lblStartCalibration", "picStep1", 5775, layout.startLabelHeight),
        Panel(2),
        Instruction("lblpleasewait", "picStep2", kLabelWidth, 975),
        {ControlKind::ProgressBar, "ProgressBar1", -1, "picStep2", 120, 1320, 3375, 255},
        {ControlKind::TextBox, "Text1", -1, "picStep2", 120, 1680, 2055, 375, {{"Visible", Variant(false)}}},
        Panel(3),
        Instruction("lbleditandcontinue", "picStep3", kLabelWidth, 975),
        Panel(4),
        Instruction("lblStopCalibration", "picStep4", kLabelWidth, 975),
    };
    // The containers of these rows have to name one of the panels picStep1 to picStep4 above.
    form.insert(form.end(), layout.parameters.begin(), layout.parameters.end());
    form.push_back({ControlKind::UserControl,
                    "ctlVelProgBar",
                    -1,
                    "",
                    120,
                    layout.stepBarTop,
                    layout.stepBarWidth,
                    315,
                    {{"VelColorStyle", Variant(int16_t{1})}, {"MaxValue", Variant(int16_t{3})}},
                    &ctlVelProgBar::Create});
    form.push_back(PageRows::Help("ctlParamHelp1", layout.helpLeft, 5400, 1095, 495));
    form.push_back(PageRows::Site("ctlParamSite1"));
    return form;
}

}  // namespace tolvane
