/*
 * Serves pages that hold a collection of controls: puts the data elements they show in order,
 * colours the controls, lists them for printing and finds one by its tag. Controls are told apart
 * by casting to an interface, so a nested page or a parameter control takes part just by
 * implementing the matching one. The colour functions keep no state: each call reads the element
 * "UsedStyleGuide" again, so a change of style guide shows at the next call.
 */
#include "tolvane/pagehost/PageHelpers.h"

#include "platform/core/IMessageBox.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/fdt/IFdtContainer.h"
#include "runtime/fdt/IFdtGuiRequests.h"
#include "tolvane/pagehost/IPrivateGUIExtenstions.h"

namespace tolvane {

namespace {

bool IsParameterControl(const platform::Control& c)
{
    return dynamic_cast<const platform::IParameterControl*>(&c) != nullptr;
}

double StyleGuideValue(runtime::DTMContext& context)
{
    // Whole numbers this small are exact in a double, so the callers may compare with ==; a value
    // such as 1.5 matches no style.
    return platform::CDbl(context.Parameters().Item("UsedStyleGuide")->GetTransientValue());
}

bool IsFdtStyle(double value)
{
    return value == 0 || value == 3 || value == 2;
}

bool TakesStyleGuideColor(const platform::Control& c)
{
    using platform::ControlKind;
    switch (c.Kind()) {
        case ControlKind::Frame:
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::CommandButton:
        case ControlKind::OptionButton:
        case ControlKind::Shape:
        case ControlKind::PictureBox:
            return true;
        default:
            // Kinds not listed above keep their own background unless the control is a parameter
            // control.
            return IsParameterControl(c);
    }
}

void AskNestedPages(ElementCollection& collPars, const platform::ControlCollection& controls)
{
    for (const auto& c : controls) {
        if (auto* page = dynamic_cast<IPrivateGUIExtenstions*>(c.get()))
            page->GetDisplayedParameters(collPars);
    }
}

}  // namespace

platform::OleColor StyleGuideDarkColor()
{
    return platform::Rgb(57, 115, 188);
}

platform::OleColor StyleGuideLightColor()
{
    return platform::Rgb(203, 225, 241);
}

float PositionKey(const platform::Control& control)
{
    float key = 0;
    // A control on the form has no Container here; the form itself adds nothing.
    for (const platform::Control* c = control.Container(); c; c = c->Container()) {
        // An enclosing control weighs 50 times as much as the control itself, which keeps the
        // contents of one frame together. A control at Top 100, Left 20 in a frame at Top 200,
        // Left 10 gets 10000 + 2500 + 100 + 100 = 12700.
        key += 50 * c->Top() + 250 * c->Left();
    }
    return key + control.Top() + 5 * control.Left();
}

void SortControlsByPosition(ElementCollection& collPars, const platform::ControlCollection& controls,
                            runtime::DTMContext& context, const platform::IParameterSite& site,
                            bool bScreenOrder)
{
    // Elements already in the collection have no key here, so every insertion is offset by their
    // number and never lands among them.
    const int base = collPars.Count();
    std::vector<float> keys;  // parallel to the items this call added
    for (const auto& c : controls) {
        if (!IsParameterControl(*c)) continue;
        const auto name = site.LinkedElementName(*c);
        if (!name) continue;
        // An element shown twice keeps its first place; its second control adds neither element nor key,
        // so the keys stay parallel to the items.
        if (collPars.Contains(*name)) continue;
        auto element = context.Parameters().Find(*name);
        if (!element) continue;
        if (!bScreenOrder) {
            collPars.Add(element, *name);
            continue;
        }
        const float key = PositionKey(*c);
        // The upper bound puts a control with an equal key behind the earlier one, so ties stay in
        // control order.
        const auto later = std::upper_bound(keys.begin(), keys.end(), key);
        const int i = static_cast<int>(later - keys.begin()) + 1;
        if (later == keys.end()) {
            collPars.Add(element, *name);
        } else {
            // With three elements held before and keys 100 and 300, a new key 200 gives i = 2 and
            // position 5, ahead of the element with key 300.
            collPars.Add(element, *name, base + i);
        }
        keys.insert(later, key);
    }
    // Nested pages come last in both orders: their elements have no keys here, so adding them
    // inside the loop would break the match between keys and items.
    AskNestedPages(collPars, controls);
}

void ApplyStyleGuideColors(runtime::DTMContext& context, const platform::ControlCollection& controls)
{
    const double value = StyleGuideValue(context);
    platform::OleColor color;
    if (IsFdtStyle(value))
        color = platform::vbButtonFace;
    else if (value == 1)
        color = platform::vbWhite;
    else
        return;
    for (const auto& c : controls) {
        if (TakesStyleGuideColor(*c)) c->SetBackColor(color);
    }
}

// Only the private style looks at the flag: dark for a stand-alone function, light otherwise.
platform::OleColor GetStyleGuidePageColor(runtime::DTMContext& context, bool bStandAloneFunction)
{
    const double value = StyleGuideValue(context);
    if (IsFdtStyle(value)) return platform::vbButtonFace;
    if (value == 1) return bStandAloneFunction ? StyleGuideDarkColor() : StyleGuideLightColor();
    return 0;
}

platform::OleColor GetStyleGuideBackColor(runtime::DTMContext& context)
{
    const double value = StyleGuideValue(context);
    if (IsFdtStyle(value)) return platform::vbButtonFace;
    if (value == 1) return StyleGuideLightColor();
    return 0;
}

bool IsPrivateStyleGuide(runtime::DTMContext& context)
{
    return StyleGuideValue(context) == 1;
}

std::vector<PrintableControl> GetPrintableControls(const platform::ControlCollection& controls)
{
    std::vector<PrintableControl> result;
    for (const auto& control : controls) {
        // Two passes keep nested items ahead of the page's own; a control that implements both
        // interfaces is listed by both.
        if (auto* nested = dynamic_cast<IPrivatePrint*>(control.get())) {
            std::vector<PrintableControl> items = nested->GetParameters(control->Name());
            result.insert(result.end(), std::make_move_iterator(items.begin()),
                          std::make_move_iterator(items.end()));
        }
    }
    for (const auto& control : controls) {
        if (const auto* parameter = dynamic_cast<const platform::IParameterControl*>(control.get()))
            result.push_back({control, true, parameter->ParameterTag()});
    }
    return result;
}

int16_t PixelsToTwips(int16_t pixels)
{
    // 2184 × 15 = 32760 still fits into int16_t, while 2185 × 15 = 32775 would not.
    if (pixels < 0 || pixels > 2184) return 0;
    return static_cast<int16_t>(pixels * 15);
}

// The returned reference shares no ownership, so it is valid only while the collection or another
// owner keeps the control.
platform::Control& FindControlByParameterTag(const std::string& tag,
                                             const platform::ControlCollection& controls)
{
    for (const auto& c : controls) {
        auto* p = dynamic_cast<const platform::IParameterControl*>(c.get());
        if (p && p->ParameterTag() == tag) return *c;
    }
    const std::string text = "No control for " + tag + " found";
    platform::Services::Current().MessageBox().Show(text, platform::vbCritical, "Citical Error");
    throw platform::VbError(platform::vbErrObjectNotSet, "FindControlByParameterTag", text);
}

bool AskFrameToClose(runtime::DTMContext& context, const std::string& invokeId)
{
    // The cast gives null both for no container and for one without GUI requests, and either ends
    // as false.
    const auto requests = std::dynamic_pointer_cast<fdt::IFdtGuiRequests>(context.Container());
    return requests && requests->CloseActiveXControlRequest(invokeId);
}

}  // namespace tolvane
