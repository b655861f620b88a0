/*
 * Applies a method page's look and step display to controls found by name: the step bar, the
 * numbered step panels and the background shapes. The functions keep no state between calls; the
 * page passes in its controls and the values to show. A control the form lacks is skipped, so
 * pages with different forms can share them.
 */
#include "tolvane/methods/MethodPresentation.h"

#include <QWidget>
#include <string>

#include "platform/core/VbConv.h"
#include "platform/forms/UserControl.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane::MethodPresentation {
namespace {

constexpr const char* kStepBar = "ctlVelProgBar";
constexpr const char* kBackground = "ShapeBackground";
constexpr float kOverlap = 10;
constexpr int16_t kHourglass = 11;

ctlVelProgBar* StepBar(const platform::ControlCollection& controls)
{
    return dynamic_cast<ctlVelProgBar*>(controls.Find(kStepBar));
}

platform::Control* Panel(const platform::ControlCollection& controls, int number)
{
    // Panel numbers start at 1, step indexes at 0: index 2 shows "picStep3".
    return controls.Find("picStep" + std::to_string(number));
}

int16_t StepBarStyle(runtime::DTMContext& context)
{
    const auto element = context.Parameters().Find("UsedStyleGuide");
    // A missing element, or any value other than 1, selects style 0.
    return element && platform::CLng(element->GetTransientValue()) == 1 ? 1 : 0;
}

}  // namespace

void ShowStepPicture(const platform::ControlCollection& controls, int16_t panelCount, int16_t index)
{
    for (int number = 1; number <= panelCount; ++number)
        if (platform::Control* panel = Panel(controls, number)) panel->SetVisible(false);
    // With four panels, index 3 shows the last one; -1 or 4 leaves them all hidden.
    if (index < 0 || index >= panelCount) return;
    if (platform::Control* panel = Panel(controls, index + 1)) panel->SetVisible(true);
}

void StackStepPanels(const platform::ControlCollection& controls, int16_t panelCount)
{
    // The first panel gives the position for the rest, so a change of step swaps panels in one
    // place. Without it nothing is moved.
    const platform::Control* first = Panel(controls, 1);
    if (!first) return;
    for (int number = 2; number <= panelCount; ++number)
        if (platform::Control* panel = Panel(controls, number)) panel->Move(first->Left(), first->Top());
}

void SetStepButtons(const platform::ControlCollection& controls, bool back, bool next, bool cancel)
{
    if (ctlVelProgBar* bar = StepBar(controls)) {
        bar->SetCmdBackEnabled(back);
        bar->SetCmdNextEnabled(next);
        bar->SetCmdCancelEnabled(cancel);
    }
}

void SetStepValue(const platform::ControlCollection& controls, int16_t value)
{
    if (ctlVelProgBar* bar = StepBar(controls)) bar->SetValue(value);
}

void ShowMousePointer(QWidget* widget, int16_t pointer)
{
    if (!widget) return;
    // Any other pointer value drops the widget's own cursor, and Qt then shows the one inherited
    // from its parent.
    if (pointer == kHourglass)
        widget->setCursor(Qt::WaitCursor);
    else
        widget->unsetCursor();
}

void ChangeStyleGuideColors(runtime::DTMContext& context, platform::UserControl& page)
{
    ApplyStyleGuideColors(context, page.Controls());
    // Page, background and step bar get their colours after the general pass, so that pass cannot
    // overwrite them.
    page.SetBackColor(GetStyleGuidePageColor(context, true));
    if (platform::Control* background = page.Controls().Find(kBackground))
        background->SetBackColor(GetStyleGuideBackColor(context));
    if (auto* bar = dynamic_cast<ctlVelProgBar*>(page.Controls().Find(kStepBar)))
        bar->SetVelColorStyle(StepBarStyle(context));
}

void ChangeControlsPosition(platform::UserControl& page)
{
    platform::Control* background = page.Controls().Find(kBackground);
    if (!background) return;
    background->Move(0, 0, page.ScaleWidth() + kOverlap, page.ScaleHeight() + kOverlap);
    // Follows the background's move because it reads the new left edge and width: a page 400 wide
    // gives both shapes 410. The height stays as the form set it.
    if (platform::Control* shape = page.Controls().Find("Shape", 0))
        shape->Move(background->Left(), 0, background->Width(), shape->Height());
}

}  // namespace tolvane::MethodPresentation
