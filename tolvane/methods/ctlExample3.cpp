/*
 * Runs a five-step method page that is idle in state 0 and on a step in states 1 to 5. A click on
 * the step bar reaches OnStepButton, which works out the new state and passes it to ChangeState;
 * the step rules then use SetStepButtons, ShowStepPicture and SetStepValue to bring the display in
 * line. Initialize has to load the pictures and connect the events before any of this can work.
 * PrepareToRelease looks at the same state. The two scales stand apart from the steps and take
 * their values from the text boxes when Command1 is clicked.
 */
#include "tolvane/methods/ctlExample3.h"

#include <functional>

#include "platform/core/VbConv.h"
#include "platform/core/VbNumberText.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/TextBox.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/widgets/TolvanePictures.h"
#include "tolvane/widgets/ctlVelProgBar.h"
#include "tolvane/widgets/ctlVelScale.h"

namespace tolvane {
namespace {

using platform::ControlKind;
using platform::Variant;

constexpr const char* kPictureGroup = "Methods";
// These keys serve twice: Initialize loads the pictures into the image list under them, and
// ShowStepPicture finds them there again. A key changed in one place alone would leave the step
// images as they are.
constexpr const char* kNavig = "Navig";
constexpr const char* kHook = "Hook";
constexpr const char* kEmpty = "Empty";
constexpr const char* kScales[] = {"ctlScale", "ctlScale2"};
constexpr platform::Twips kWidthOverlap = 10;

std::vector<platform::DesignProperty> WhiteText(const std::string& caption)
{
    return {{"Caption", Variant(caption)},
            {"BackColor", Variant(int32_t{0xFFFFFF})},
            {"Font.Name", Variant("Arial")},
            {"Font.Size", Variant(9.0f)}};
}

// Each step gets an image and a label that share the index i, counted from 0, so step 1 is
// StateImage 0 and lblExplanation 0. ShowStepPicture relies on this offset.
void AddStepRows(platform::FormTable& form)
{
    // One caption is read for each step, so a larger kSteps needs further captions here and
    // further entries in TemplateStates.
    static const char* const kCaptions[] = {"1st step of the method", "2nd step of the method",
                                            "3rd step of the method", "4th step of the method",
                                            "5th step of the method"};
    for (int i = 0; i < ctlExample3::kSteps; ++i) {
        // Rows are 480 apart: the fifth starts at 360 + 4 * 480 = 2280 and its image ends at 2655,
        // inside the white shape of height 3975.
        const platform::Twips top = 360 + 480.0f * i;
        form.push_back(
            {ControlKind::Image, "StateImage", i, "", 360, top, 375, 375, {{"Stretch", Variant(true)}}});
        form.push_back(
            {ControlKind::Label, "lblExplanation", i, "", 960, top, 3135, 255, WhiteText(kCaptions[i])});
    }
}

// The box names are what SetScales looks up, so they have to change together with it. The label
// names do not follow the order on the page: Label4 stands before Label3.
void AddHarnessRows(platform::FormTable& form)
{
    struct Field {
        const char* label;
        const char* caption;
        const char* box;
        platform::Twips left;
    };
    for (const Field& f :
         {Field{"Label1", "Low", "txtlow", 1200}, Field{"Label2", "Value", "txtvalue", 2160},
          Field{"Label4", "Ticks", "txtticks", 3120}, Field{"Label3", "High", "txthigh", 5040}}) {
        form.push_back({ControlKind::Label,
                        f.label,
                        -1,
                        "",
                        f.left,
                        6240,
                        855,
                        255,
                        {{"Caption", Variant(f.caption)}, {"BackStyle", Variant(int16_t{0})}}});
        form.push_back({ControlKind::TextBox, f.box, -1, "", f.left, 6480, 855, 285});
    }
    form.push_back({ControlKind::CommandButton,
                    "Command1",
                    -1,
                    "",
                    6240,
                    6480,
                    1215,
                    255,
                    {{"Caption", Variant("Set Values")}}});
}

platform::FormTable MakeForm()
{
    platform::FormTable form = {{ControlKind::Shape,
                                 "Shape",
                                 0,
                                 "",
                                 0,
                                 0,
                                 7575,
                                 3975,
                                 {{"BackStyle", Variant(int16_t{1})},
                                  {"BorderStyle", Variant(int16_t{0})},
                                  {"BackColor", Variant(int32_t{0xFFFFFF})}}}};
    AddStepRows(form);
    form.push_back({ControlKind::ImageList,
                    "ImageListMethodStates",
                    -1,
                    "",
                    0,
                    0,
                    0,
                    0,
                    {{"ImageWidth", Variant(int16_t{25})}, {"ImageHeight", Variant(int16_t{25})}}});
    form.push_back({ControlKind::UserControl,
                    "ProgBar",
                    -1,
                    "",
                    0,
                    4080,
                    7530,
                    315,
                    {{"VelColorStyle", Variant(int16_t{1})}},
                    &ctlVelProgBar::Create});
    form.push_back({ControlKind::UserControl,
                    "ctlScale",
                    -1,
                    "",
                    1320,
                    5160,
                    6255,
                    1095,
                    {{"Unit", Variant("")}},
                    &ctlVelScale::Create});
    form.push_back({ControlKind::UserControl,
                    "ctlScale2",
                    -1,
                    "",
                    240,
                    5160,
                    975,
                    4695,
                    {{"Unit", Variant("")}},
                    &ctlVelScale::Create});
    AddHarnessRows(form);
    form.push_back(PageRows::Help("ctlParamHelp1", 7680, 120, 1095, 495));
    form.push_back(PageRows::Site("ctlParamSite1"));
    return form;
}

// The table is built on the first call and then shared by the later pages, which is why it is
// handed out as const.
const platform::FormTable& PageForm()
{
    static const platform::FormTable form = MakeForm();
    return form;
}

PageOptions TemplateFrame()
{
    PageOptions options;
    options.collectParameters = false;
    options.layoutAtSetUp = false;
    return options;
}

// The flags stand in the order back, next, cancel. Idle offers Next alone, step 1 has no Back, and
// step 5 has no Cancel, so from there the user goes back or finishes with Next.
std::map<int16_t, StepButtons> TemplateStates()
{
    return {{0, {false, true, false}}, {1, {false, true, true}}, {2, {true, true, true}},
            {3, {true, true, true}},   {4, {true, true, true}},  {5, {true, true, false}}};
}

}  // namespace

ctlExample3::ctlExample3() : WithMethodSteps("ctlExample3", PageForm(), TemplateFrame(), TemplateStates())
{
    SetFont({"Arial", 9});
    SetBackColor(StyleGuideLightColor());
    Move(0, 0, 12000, 12000);
}

std::shared_ptr<ctlExample3> ctlExample3::Make()
{
    return std::make_shared<ctlExample3>();
}

ctlVelProgBar& ctlExample3::StepBar() const
{
    return Controls().Get<ctlVelProgBar>("ProgBar");
}

void ctlExample3::Initialize()
{
    WithMethodSteps::Initialize();
    TolvanePictures::AddToImageList(Controls().Get<platform::ImageList>("ImageListMethodStates"),
                                    kPictureGroup, {kNavig, kHook, kEmpty});
    // The handlers capture this, so the connections are held in the page's own events_ rather than
    // beyond its life. The button arrives by reference but is passed on as a copy, which leaves
    // the event's argument unchanged.
    events_.emplace_back(StepBar().CmdBtnClick.Connect([this](int16_t& button) { OnStepButton(button); }));
    events_.emplace_back(Controls().Find("Command1")->Click.Connect([this] { SetScales(); }));
}

// The page starts idle with the state-0 display, on the refused path as well.
bool ctlExample3::Init(const std::string& invokeId, const std::string& functionCall,
                       std::shared_ptr<fdt::IDtm> dtm)
{
    const bool result = WithMethodSteps::Init(invokeId, functionCall, std::move(dtm));
    SetMethodState(0);
    ChangeState(0);
    return result;
}

// The texts are static because the caller gets a reference that must outlive the call.
const IReleaseTraces::Texts& ctlExample3::ReleaseTraceTexts() const
{
    static const Texts texts{.released = "ExitControls successfull-Return Value = TRUE",
                             .refused = "ExitControls failed-Return Value = FALSE",
                             .unbound = "m_InvokeId not available-Return Value = TRUE"};
    return texts;
}

bool ctlExample3::PrepareToRelease()
{
    // A refusal returns before the base class is called, so the base's release work does not
    // begin. The user first has to bring the page to state 0, by Cancel or by Next on step 5.
    if (MethodState() != 0) {
        WriteTrace(PageName() + "-IDtmActiveXControl_PrepareToRelease",
                   "Failed-Method not terminated correctly", nullptr);
        return false;
    }
    return WithMethodSteps::PrepareToRelease();
}

void ctlExample3::ChangeStyleGuideColors()
{
    runtime::DTMContext* context = Context();
    // Without a context there is no style guide to ask, and the colours set so far stay.
    if (!context) return;
    ApplyStyleGuideColors(*context, Controls());
    SetBackColor(GetStyleGuidePageColor(*context, false));
    StepBar().SetVelColorStyle(IsPrivateStyleGuide(*context) ? 1 : 0);
    for (const char* scale : kScales)
        Controls().Get<ctlVelScale>(scale).SetBackClr(GetStyleGuideBackColor(*context));
}

void ctlExample3::ChangeControlsPosition()
{
    // The white shape is made 10 wider than the page so that no strip shows at the right edge: a
    // width of 7565 gives 7575, the value in the form table.
    if (platform::Control* shape = Controls().Find("Shape", 0)) shape->SetWidth(ScaleWidth() + kWidthOverlap);
}

void ctlExample3::SetStepButtons(bool back, bool next, bool cancel)
{
    StepBar().SetCmdBackEnabled(back);
    StepBar().SetCmdNextEnabled(next);
    StepBar().SetCmdCancelEnabled(cancel);
}

// Steps before the state are done, the state's step is the current one, the steps after it are to come.
void ctlExample3::ShowStepPicture(int16_t state)
{
    const auto& pictures = Controls().Get<platform::ImageList>("ImageListMethodStates");
    for (int16_t step = 1; step <= kSteps; ++step) {
        // In state 3, steps 1 and 2 get Hook, step 3 gets Navig and steps 4 and 5 get Empty, with
        // the texts of steps 1 to 3 enabled. In state 0 every step gets Empty and every text is
        // disabled.
        const char* key = step < state ? kHook : step == state ? kNavig : kEmpty;
        // A key that is not in the list leaves the step's earlier picture in place.
        if (const platform::ListImage* image = pictures.Find(Variant(key)))
            Controls().Get<platform::Image>("StateImage", step - 1).SetPicture(image->Picture);
        Controls().Find("lblExplanation", step - 1)->SetEnabled(step <= state);
    }
}

void ctlExample3::SetStepValue(int16_t value)
{
    StepBar().SetValue(value);
}

// Buttons 0, 1 and 2 are Back, Next and Cancel; another number does nothing. Next on step 5 wraps
// to 0, so finishing and cancelling take the same way to idle, and Back on step 1 would also end
// there. Back in state 0 is ignored, which keeps the state from becoming negative.
void ctlExample3::OnStepButton(int16_t button)
{
    const int16_t state = MethodState();
    switch (button) {
        case 0:
            if (state > 0) ChangeState(static_cast<int16_t>(state - 1));
            break;
        case 1:
            ChangeState(state >= kSteps ? int16_t{0} : static_cast<int16_t>(state + 1));
            break;
        case 2:
            ChangeState(0);
            break;
        default:
            break;
    }
}

// A text that is not one number as a whole leaves that value of the scales as it is; so does a value the scale or the
// conversion refuses (ticks below 0 or beyond an Integer, low equal to high), after a trace line.
void ctlExample3::SetScales()
{
    // Each box is read and applied by itself, so one bad entry does not stop the others: with
    // "abc" as high and 5 as value, the high range stays and the value is still set.
    const auto set = [&](const char* box, const std::function<void(const Variant&)>& apply) {
        double number = 0.0;
        if (platform::ParseExactNumber(Controls().Get<platform::TextBox>(box).Text(), number) !=
            platform::NumberTextResult::Ok)
            return;
        // The conversions run inside apply, so their exceptions are caught here along with those
        // of the scale.
        try {
            apply(Variant(number));
        } catch (const std::exception& e) {
            WriteTrace(PageName() + "-Command1_Click", std::string(box) + ": " + e.what(), Context());
        }
    };
    // The boxes are read anew for each scale, so a value that both scales refuse leaves two trace
    // lines.
    for (const char* name : kScales) {
        auto& scale = Controls().Get<ctlVelScale>(name);
        set("txtlow", [&](const Variant& v) { scale.SetLowRange(platform::CSng(v)); });
        set("txthigh", [&](const Variant& v) { scale.SetHighRange(platform::CSng(v)); });
        set("txtvalue", [&](const Variant& v) { scale.SetActualValue(platform::CSng(v)); });
        set("txtticks", [&](const Variant& v) { scale.SetTickNumber(platform::CInt(v)); });
    }
}

}  // namespace tolvane
