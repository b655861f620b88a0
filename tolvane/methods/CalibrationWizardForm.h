#pragma once
// The form of the sensor calibration wizards: four step panels (the start with the mode choice, the
// wait with its progress bar, the edit of the new value, the closing instruction), the step bar, the
// help panel and the page site. The page gives its size, the rows of its parameter controls and the
// places that differ.
#include <vector>

#include "platform/forms/FormTable.h"

namespace tolvane {

struct CalibrationWizardLayout {
    platform::Twips width = 6975;
    platform::Twips height = 6000;
    platform::Twips startLabelHeight = 3135;
    platform::Twips stepBarTop = 4560;
    platform::Twips stepBarWidth = 6255;
    platform::Twips helpLeft = 2160;
    // ctlParameter rows, each with its panel as container.
    std::vector<platform::FormRow> parameters;
};

platform::FormTable CalibrationWizardForm(const CalibrationWizardLayout& layout);

// A parameter row of the wizard: `name`(index) on `panel`.
platform::FormRow WizardParameter(const char* name, int index, const char* panel, platform::Twips top,
                                  platform::Twips width, const char* tag,
                                  std::vector<platform::DesignProperty> properties);

}  // namespace tolvane
