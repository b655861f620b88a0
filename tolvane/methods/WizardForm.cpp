/*
 * Builds the rows of a wizard page's form as plain data. Make lays down the two backgrounds, then
 * one panel with its label for each step text, then the caller's rows, and last the step bar, the
 * help and the parameter site. A row belongs to a panel by naming it in its container, which is
 * how PanelParam prepares a caller's row beforehand. Nothing is kept between calls.
 */
#include "tolvane/methods/WizardForm.h"

#include "platform/core/Variant.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane::WizardForm {
namespace {

using platform::ControlKind;
using platform::Variant;

constexpr platform::Twips kMargin = 120;
constexpr platform::Twips kPanelLeft = 240;

std::vector<platform::DesignProperty> Opaque(int32_t color)
{
    return {{"BackStyle", Variant(int16_t{1})},
            {"BorderStyle", Variant(int16_t{0})},
            {"BackColor", Variant(color)}};
}

}  // namespace

platform::FormTable Make(const std::vector<std::string>& labels, int16_t maxValue,
                         std::vector<platform::FormRow> panelRows, const PageLayout& layout)
{
    // The white shape is one margin narrower than the page and starts one margin in, so it ends at
    // the page's right edge: 120 + 6870 = 6990 in the default layout.
    platform::FormTable form{
        {ControlKind::Shape, "ShapeBackground", -1, "", 0, 0, layout.width, layout.height, Opaque(0xF1E1CB)},
        {ControlKind::Shape, "Shape", 0, "", kMargin, kMargin, layout.width - kMargin, layout.panelBackHeight,
         Opaque(0xFFFFFF)},
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        // Panel names count from 1 and labels from 0, so labels[0] goes on picStep1. The panels
        // share one rectangle and lie on top of each other.
        const std::string panel = "picStep" + std::to_string(i + 1);
        form.push_back({ControlKind::PictureBox,
                        panel,
                        -1,
                        "",
                        kPanelLeft,
                        kPanelLeft,
                        kPanelWidth,
                        kPanelHeight,
                        {{"BorderStyle", Variant(int16_t{0})}, {"BackColor", Variant(int32_t{0xFFFFFF})}}});
        // The text keeps a margin on both sides of its panel: 6135 - 2 * 120 = 5895.
        platform::FormRow label = PageRows::Caption(
            labels[i], kMargin, kMargin, kPanelWidth - 2 * kMargin, 1815,
            {{"Font.Name", Variant("Arial")}, {"Font.Size", Variant(9.0f)}, {"WordWrap", Variant(true)}});
        label.container = panel;
        form.push_back(std::move(label));
    }
    for (platform::FormRow& row : panelRows) form.push_back(std::move(row));
    form.push_back({ControlKind::UserControl,
                    "ctlVelProgBar",
                    -1,
                    "",
                    kMargin,
                    layout.stepBarTop,
                    layout.stepBarWidth,
                    315,
                    {{"MaxValue", Variant(maxValue)}, {"VelColorStyle", Variant(int16_t{1})}},
                    &ctlVelProgBar::Create});
    form.push_back(PageRows::Help("ctlParamHelp1", layout.width, kMargin, 1095, 495));
    form.push_back(PageRows::Site("ctlParamSite1"));
    return form;
}

// The panel must be one that Make creates, picStep1 up to the number of labels, since the name is
// not checked here.
platform::FormRow PanelParam(int index, const std::string& panel, platform::Twips top, const std::string& tag,
                             std::vector<platform::DesignProperty> properties)
{
    platform::FormRow row = PageRows::Param(index, kPanelLeft, top, 4305, tag, std::move(properties));
    row.container = panel;
    return row;
}

}  // namespace tolvane::WizardForm
