#pragma once
// Procedures every page shares: its displayed parameters in screen order, the style-guide colours,
// design pixels to twips, and finding a parameter control by its element tag.
#include <cstdint>
#include <string>

#include "platform/forms/ControlCollection.h"
#include "platform/forms/OleColor.h"
#include "platform/forms/ParameterControl.h"
#include "tolvane/dtm/IPrivatePrint.h"
#include "tolvane/pagehost/ElementCollection.h"

namespace runtime {
class DTMContext;
}

namespace tolvane {

// Module VeltrumConstants: the colours of the private style guide.
platform::OleColor StyleGuideDarkColor();   // RGB 57, 115, 188
platform::OleColor StyleGuideLightColor();  // RGB 203, 225, 241

// Adds the data elements behind the parameter controls of `controls` to `collPars` (after what it
// holds already), in screen order when `bScreenOrder`, else in control order; then lets every nested
// page (IPrivateGUIExtenstions) add its own. An element already in `collPars` keeps its place.
void SortControlsByPosition(ElementCollection& collPars, const platform::ControlCollection& controls,
                            runtime::DTMContext& context, const platform::IParameterSite& site,
                            bool bScreenOrder);

// The screen-order key of a control: Top + 5 × Left, plus 50 × Top + 250 × Left of each enclosing
// frame or picture box.
float PositionKey(const platform::Control& control);

// Colours by the style guide in force (element "UsedStyleGuide"): 0, 2, 3 the FDT style, 1 the private
// one; other values change nothing and give colour 0.
void ApplyStyleGuideColors(runtime::DTMContext& context, const platform::ControlCollection& controls);
platform::OleColor GetStyleGuidePageColor(runtime::DTMContext& context, bool bStandAloneFunction);
platform::OleColor GetStyleGuideBackColor(runtime::DTMContext& context);
bool IsPrivateStyleGuide(runtime::DTMContext& context);

// The body of every page's IPrivatePrint::GetParameters: first the items of each contained control that
// prints itself (asked with its Name), then every parameter control, both in the collection's order.
std::vector<PrintableControl> GetPrintableControls(const platform::ControlCollection& controls);

// Pixels × 15; a value below 0 or above 2184 gives 0.
int16_t PixelsToTwips(int16_t pixels);

// The first parameter control whose ParameterTag equals `tag` exactly. When there is none, a message
// box "No control for <tag> found" (title "Citical Error", critical icon) is shown and VbError 91
// is raised, so the caller fails clearly instead of using a control that is not there.
platform::Control& FindControlByParameterTag(const std::string& tag,
                                             const platform::ControlCollection& controls);

// Asks the frame to close the top-level user interface `invokeId`; false when the frame refuses or
// offers no GUI requests.
bool AskFrameToClose(runtime::DTMContext& context, const std::string& invokeId);

}  // namespace tolvane
