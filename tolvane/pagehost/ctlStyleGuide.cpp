/*
 * Builds the style guide window from a fixed table of controls and ties the data-set lock to the
 * life cycle it inherits from DevicePage. The constructor hands the table to the base class; Init
 * takes the lock once the base set-up has succeeded, and PrepareToRelease deals with the lock
 * after the base has let go. Colouring and resizing look controls up by the names in the table, so
 * a name changed there has to change in those methods too.
 */
#include "tolvane/pagehost/ctlStyleGuide.h"

#include <algorithm>

#include "platform/forms/OleColor.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pagehost/TopLevelDataSetLock.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/widgets/ctlHeadline.h"

namespace tolvane {

namespace {

using platform::Twips;
using platform::Variant;

constexpr Twips kMinAreaWidth = 6400;

// Starts from a bar row and overwrites its name, left edge and whole property list. Index -1
// stands for a single control, while 0 and 1 make the two "Shape" rows an array that
// ChangeControlsPosition can walk.
platform::FormRow Panel(const std::string& name, int index, Twips top, Twips width, Twips height,
                        platform::OleColor color)
{
    platform::FormRow row = PageRows::Bar(index, top, width, height);
    row.name = name;
    row.left = 120;
    row.properties = {{"BackColor", Variant(static_cast<int32_t>(color))},
                      {"BorderStyle", Variant(0)},
                      {"BackStyle", Variant(1)}};
    return row;
}

const platform::FormTable& StyleGuideForm()
{
    static const platform::FormTable form = {
        {platform::ControlKind::UserControl,
         "ctlHeadline1",
         -1,
         "",
         0,
         0,
         8535,
         315,
         {},
         &ctlHeadline::Create},
        Panel("ShapeBackground", -1, 435, 8415, 3375, platform::Rgb(203, 225, 241)),
        Panel("Shape", 0, 435, 7935, 735, platform::vbWhite),
        Panel("Shape", 1, 1245, 7935, 1695, platform::vbWhite),
        PageRows::Caption("lblHeader", 360, 675, 3975, 255,
                          {{"BackColor", Variant(static_cast<int32_t>(platform::vbWhite))},
                           {"Font.Name", Variant("Arial")},
                           {"Font.Size", Variant(9.75)},
                           {"Font.Bold", Variant(true)}}),
        PageRows::Caption("lblDesc", 360, 1440, 5415, 735,
                          {{"BackColor", Variant(static_cast<int32_t>(platform::vbWhite))},
                           {"Font.Name", Variant("Arial")},
                           {"Font.Size", Variant(9)},
                           {"WordWrap", Variant(true)}}),
        PageRows::Param(1, 360, 2295, 5775, "UsedStyleGuide",
                        {{"LabelWidth", Variant(-50)},
                         {"UnitWidth", Variant(0)},
                         {"ValueUpperCase", Variant(true)},
                         {"ValueForeColor", Variant(static_cast<int32_t>(platform::vbWindowText))}}),
        PageRows::Help("ctlParamHelp1", 2280, 3360, 1095, 495),
        PageRows::Site("ctlParamSite1"),
    };
    return form;
}

}  // namespace

ctlStyleGuide::ctlStyleGuide()
    : DevicePage("ctlStyleGuide", StyleGuideForm(),
                 {.layout = BarLayout::WidthsOnly, .collectParameters = false})
{
    SetFont({"Arial", 9});
    Move(0, 0, 8640, 3945);
}

bool ctlStyleGuide::Init(const std::string& invokeId, const std::string& functionCall,
                         std::shared_ptr<fdt::IDtm> dtm)
{
    const bool ok = DevicePage::Init(invokeId, functionCall, std::move(dtm));
    // Taken only after a successful base Init, so a page that failed to start holds no lock. The
    // outcome of taking it doesn't alter the return value.
    if (ok && Context()) TakeDataSetLock(*Context());
    return ok;
}

bool ctlStyleGuide::PrepareToRelease()
{
    // The context is gone once the page has let the DTM go; keep it for the lock.
    const std::shared_ptr<DTMMain> dtm = Dtm();
    // A refusal by the base ends the release here with the lock untouched, since the page is still
    // in use.
    if (!DevicePage::PrepareToRelease()) return false;
    if (dtm && dtm->DTMContext()) {
        runtime::DTMContext& context = *dtm->DTMContext();
        // The callback holds the context by reference; the local dtm pointer keeps the DTM alive
        // until this call is over.
        GiveBackDataSetLockIfLast(context, [&context](const std::string& text) {
            WriteTrace("ctlStyleGuide-IDtmActiveXControl_PrepareToRelease", text, context);
        });
    }
    return true;
}

void ctlStyleGuide::ChangeStyleGuideColors()
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    ApplyStyleGuideColors(*context, Controls());
    SetBackColor(GetStyleGuidePageColor(*context, true));
    // Comes after the general colouring of all controls, so the background panel ends up with this
    // colour whatever that pass gave it.
    Controls().Get<platform::Control>("ShapeBackground").SetBackColor(GetStyleGuideBackColor(*context));
}

void ctlStyleGuide::ChangeControlsPosition()
{
    const Twips width = ScaleWidth();
    const Twips height = ScaleHeight();
    platform::Control& headline = Controls().Get<platform::Control>("ctlHeadline1");
    headline.Move(0, headline.Top(), width, PixelsToTwips(21));
    platform::Control& background = Controls().Get<platform::Control>("ShapeBackground");
    // The 16 pixels are a margin of 8 on either side. At 15 twips per pixel, a width of 8640 gives
    // 8400, while 6000 would give 5760 and is raised to 6400, so the panels then run past the
    // right edge.
    const Twips areaWidth = std::max<Twips>(width - PixelsToTwips(16), kMinAreaWidth);
    // The 37 pixels are the top offset of 29 plus 8 below. A window lower than that gets height 0
    // instead of a negative one.
    const Twips areaHeight = std::max<Twips>(height - PixelsToTwips(37), 0);
    background.Move(PixelsToTwips(8), PixelsToTwips(29), areaWidth, areaHeight);
    for (platform::Control* shape : Controls().Array("Shape"))
        shape->Move(background.Left(), shape->Top(), areaWidth, shape->Height());
}

}  // namespace tolvane
