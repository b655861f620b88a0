#pragma once
// The form of a wizard page: the background shapes, one step panel per step text (picStep1 ...,
// each with its label), the rows the page puts on its panels, the step bar, the help panel and
// the parameter site. A panel row names its panel as its container.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/FormTable.h"

namespace tolvane::WizardForm {

inline constexpr platform::Twips kPanelWidth = 6135;
inline constexpr platform::Twips kPanelHeight = 3615;

// Where a page's form differs from the common one: its size, the step bar's place and the height of
// the white panel behind the steps.
struct PageLayout {
    platform::Twips width = 6990;
    platform::Twips height = 5685;
    platform::Twips stepBarTop = 4200;
    platform::Twips stepBarWidth = 6870;
    platform::Twips panelBackHeight = 3975;
};

// `labels`: the step text of each panel, in step order. `maxValue`: the step bar's last step.
platform::FormTable Make(const std::vector<std::string>& labels, int16_t maxValue,
                         std::vector<platform::FormRow> panelRows, const PageLayout& layout = {});

// A parameter control on a step panel.
platform::FormRow PanelParam(int index, const std::string& panel, platform::Twips top, const std::string& tag,
                             std::vector<platform::DesignProperty> properties);

}  // namespace tolvane::WizardForm
