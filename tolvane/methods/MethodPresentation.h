#pragma once
// What every wizard page shows the same way: one step panel at a time (picStep1 to picStepN, stacked
// at the place of the first), the style-guide colours of the page, its shapes and its step bar, and
// the background shapes spread over the page at every resize.
#include <cstdint>

class QWidget;

namespace platform {
class ControlCollection;
class UserControl;
}  // namespace platform

namespace runtime {
class DTMContext;
}

namespace tolvane::MethodPresentation {

// Hides every panel, then shows picStep(index + 1) when the index is 0 to panelCount - 1.
void ShowStepPicture(const platform::ControlCollection& controls, int16_t panelCount, int16_t index);
// Gives picStep2 to picStepN the place of picStep1.
void StackStepPanels(const platform::ControlCollection& controls, int16_t panelCount);
// The style guide of the data set: controls, page, ShapeBackground and the step bar's VelColorStyle.
void ChangeStyleGuideColors(runtime::DTMContext& context, platform::UserControl& page);
// The enabling of the step bar's (ctlVelProgBar) three buttons, and its step.
void SetStepButtons(const platform::ControlCollection& controls, bool back, bool next, bool cancel);
void SetStepValue(const platform::ControlCollection& controls, int16_t value);
// 11 the hourglass, anything else the default pointer.
void ShowMousePointer(QWidget* widget, int16_t pointer);
// ShapeBackground over the whole page (10 twips more each way), Shape(0) across its width at the top.
void ChangeControlsPosition(platform::UserControl& page);

}  // namespace tolvane::MethodPresentation
