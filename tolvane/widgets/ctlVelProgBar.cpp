/*
 * Lays out three buttons with numbered step markers between them and keeps their look in line with
 * the stored step, maximum and enable flags. The setters change those fields and call
 * RefreshSteps, which writes them to the child controls; ArrangeSteps handles geometry alone.
 * Button clicks leave as CmdBtnClick with an index and do not change the step. Init binds gui_ to
 * a context, which the parameter site and the translated texts depend on, and PrepareToRelease
 * gives it up again.
 */
#include "tolvane/widgets/ctlVelProgBar.h"

#include <cstdlib>

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "platform/core/FlagGuard.h"
#include "platform/core/VbConv.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "tolvane/dtm/LangSupp.h"
#include "tolvane/pagehost/TranslateControls.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/widgets/ctlVelButton.h"

namespace tolvane {

using platform::ControlKind;
using platform::Rgb;

namespace {

constexpr int16_t kTpp = platform::TwipsPerPixel;
constexpr const char* kTrue = "ReturnValue = TRUE";
constexpr const char* kFalse = "ReturnValue = FALSE";
constexpr platform::OleColor kFutureStep = Rgb(185, 185, 185);

// The result is 16-bit: at 15 twips per pixel, 2184 pixels (32760 twips) is the largest count that
// fits.
int16_t Px(int pixels)
{
    return static_cast<int16_t>(pixels * kTpp);
}

int16_t Whole(platform::Twips twips)
{
    return platform::CInt(platform::Variant(twips));
}

platform::FormRow ButtonRow(const char* name, int16_t left)
{
    return {ControlKind::UserControl, name, -1, "", float(left), 0, 1320, 315, {}, &ctlVelButton::Create};
}

}  // namespace

ctlVelProgBar::ctlVelProgBar() : UserControl("ctlVelProgBar") {}

ctlVelProgBar::~ctlVelProgBar() = default;

const platform::FormTable& ctlVelProgBar::Form() const
{
    static const platform::FormTable table = [] {
        platform::FormTable t = {ButtonRow("cmdBack", Px(21)), ButtonRow("cmdNext", Px(119)),
                                 ButtonRow("cmdCancel", Px(217))};
        // All nine markers and underlines are created up front; MaxValue only decides how many are
        // shown, so the indexes 0 to 8 can be used whatever the maximum is.
        for (int i = 0; i < kSlots; ++i) {
            t.push_back({ControlKind::Label,
                         "lblNo",
                         i,
                         "",
                         0,
                         0,
                         255,
                         255,
                         {{"Caption", std::to_string(i + 1)},
                          {"BackStyle", 0},
                          {"Font.Name", std::string("Arial")},
                          {"Font.Size", 9.75},
                          {"Font.Bold", true}}});
        }
        for (int i = 0; i < kSlots; ++i)
            t.push_back({ControlKind::Line, "UnderLine", i, "", 0, 0, 0, 0, {{"BorderWidth", 2}}});
        t.push_back({ControlKind::UserControl,
                     "ctlParamSite1",
                     -1,
                     "",
                     0,
                     0,
                     480,
                     240,
                     {{"Visible", false}},
                     &paramix::ctlParamSite::Create});
        t.push_back({ControlKind::UserControl,
                     "ctlParamHelp1",
                     -1,
                     "",
                     0,
                     0,
                     4000,
                     900,
                     {{"Visible", false}, {"AutoPosition", 15}},
                     &paramix::ctlParamHelp::Create});
        return t;
    }();
    return table;
}

ctlVelButton& ctlVelProgBar::Button(const char* name) const
{
    return Controls().Get<ctlVelButton>(name);
}
platform::Label& ctlVelProgBar::lblNo(int slot) const
{
    return Controls().Get<platform::Label>("lblNo", slot);
}
platform::Line& ctlVelProgBar::UnderLine(int slot) const
{
    return Controls().Get<platform::Line>("UnderLine", slot);
}
paramix::ctlParamSite& ctlVelProgBar::ParamSite() const
{
    return Controls().Get<paramix::ctlParamSite>("ctlParamSite1");
}

// --- life cycle ---

void ctlVelProgBar::Initialize()
{
    // Back and Next refresh the strip before the event goes out; Cancel raises it directly.
    connections_.emplace_back(Button("cmdBack").Click.Connect([this] { ButtonClicked(0, true); }));
    connections_.emplace_back(Button("cmdNext").Click.Connect([this] { ButtonClicked(1, true); }));
    connections_.emplace_back(Button("cmdCancel").Click.Connect([this] { ButtonClicked(2, false); }));
}

void ctlVelProgBar::InitProperties()
{
    // The style comes first because it sets stepGrey_, which the RefreshSteps inside SetMaxValue
    // then puts on the markers. ReadProperties keeps the same order.
    SetVelColorStyle(0);
    SetMaxValue(5);
}

void ctlVelProgBar::ReadProperties(const platform::PropertyBag& bag)
{
    SetVelColorStyle(platform::CInt(bag.ReadProperty("VelColorStyle", int16_t{0})));
    SetMaxValue(platform::CInt(bag.ReadProperty("MaxValue", int16_t{5})));
}

void ctlVelProgBar::WriteProperties(platform::PropertyBag& bag)
{
    bag.WriteProperty("VelColorStyle", velColorStyle_, int16_t{0});
    bag.WriteProperty("MaxValue", maxValue_, int16_t{5});
}

void ctlVelProgBar::Terminate()
{
    gui_.TraceWithoutContext("-UserControl_Terminate", "");
    gui_.ReleaseQuietly();
}

void ctlVelProgBar::AmbientChanged(const std::string& propertyName)
{
    // A non-empty invoke id stands for a bound bar. Without a binding there is no context, and the
    // language set-up requires one.
    if (propertyName == "LocaleID" && !gui_.InvokeId().empty())
        InitLanguageDependedControls(LangSupp::PrimaryLangId(Ambient().LocaleID));
}

// --- properties ---

void ctlVelProgBar::SetVelColorStyle(int16_t value)
{
    velColorStyle_ = value;
    for (const char* name : {"cmdBack", "cmdNext", "cmdCancel"}) Button(name).SetVelColorStyle(value);
    // This changes the background at once, but stepGrey_ reaches the marker numbers with the next
    // RefreshSteps.
    ApplyColorStyle();
    PropertyChanged("VelColorStyle");
}

void ctlVelProgBar::SetMaxValue(int16_t value)
{
    // Widened to int before taking the absolute value, so -32768 does not overflow; -4 gives 4 and
    // -12 gives 9.
    maxValue_ = static_cast<int16_t>(std::min(std::abs(int{value}), kSlots));
    // Arranging has to come first: it shows the underline of every step in use, and RefreshSteps
    // then hides all but the current one.
    ArrangeSteps();
    RefreshSteps();
    PropertyChanged("MaxValue");
}

void ctlVelProgBar::SetValue(int16_t value)
{
    value_ = static_cast<int16_t>(std::min(std::abs(int{value}), int{maxValue_}));
    // Works in one direction only: moving to step 2 or beyond does not enable Back again, the page
    // does that through SetCmdBackEnabled.
    if (value_ < 2) backEnabled_ = false;
    RefreshSteps();
}

void ctlVelProgBar::SetCmdBackEnabled(bool value)
{
    backEnabled_ = value;
    RefreshSteps();
}

void ctlVelProgBar::SetCmdNextEnabled(bool value)
{
    nextEnabled_ = value;
    RefreshSteps();
}

void ctlVelProgBar::SetCmdCancelEnabled(bool value)
{
    cancelEnabled_ = value;
    RefreshSteps();
}

std::string ctlVelProgBar::CmdBackCaption() const
{
    return Button("cmdBack").Caption();
}
void ctlVelProgBar::SetCmdBackCaption(const std::string& value)
{
    Button("cmdBack").SetCaption(value);
}
std::string ctlVelProgBar::CmdNextCaption() const
{
    return Button("cmdNext").Caption();
}
// While a context is bound, a text set here lasts until the next RefreshSteps, which chooses the
// caption itself.
void ctlVelProgBar::SetCmdNextCaption(const std::string& value)
{
    Button("cmdNext").SetCaption(value);
}
std::string ctlVelProgBar::CmdCancelCaption() const
{
    return Button("cmdCancel").Caption();
}
void ctlVelProgBar::SetCmdCancelCaption(const std::string& value)
{
    Button("cmdCancel").SetCaption(value);
}

// --- layout and steps ---

void ctlVelProgBar::ArrangeSteps()
{
    // SetHeight and SetWidth below can lead to Resize, which calls this method again; the flag
    // ends that inner call at once.
    if (arranging_) return;
    const platform::FlagGuard guard(arranging_);
    if (Height() != Px(kHeightPx)) SetHeight(Px(kHeightPx));
    ctlVelButton& back = Button("cmdBack");
    ctlVelButton& next = Button("cmdNext");
    ctlVelButton& cancel = Button("cmdCancel");
    back.Move(Px(21), 0);
    if (Width() < Px(kMinWidthPx)) SetWidth(Px(kMinWidthPx));
    // The right side is placed from the edge inwards. At 15 twips per pixel a button is 88 pixels
    // wide, so 109 leaves a margin of 21 and 98 a space of 10 between Next and Cancel. At the
    // minimum width of 326 this gives 217 and 119, the positions in the form table.
    cancel.Move(static_cast<int16_t>(Whole(Width()) - Px(109)), 0);
    next.Move(static_cast<int16_t>(Whole(cancel.Left()) - Px(98)), 0);
    // Every slot is reset, not just those in use, so markers left from a larger maximum disappear.
    for (int i = 0; i < kSlots; ++i) {
        lblNo(i).SetVisible(false);
        UnderLine(i).SetVisible(false);
        lblNo(i).SetTop(0);
        lblNo(i).SetCaption(std::to_string(i + 1));
        UnderLine(i).SetPoints(UnderLine(i).X1(), Px(19), UnderLine(i).X2(), Px(19));
    }
    if (maxValue_ == 0) return;
    // Markers stand 20 pixels apart, so five of them span 4 * 20 + 1 = 81 pixels.
    const auto span = static_cast<int16_t>(((maxValue_ - 1) * 20 + 1) * kTpp);
    const int16_t backRight = Whole(back.Left() + back.Width());
    const auto gap = static_cast<int16_t>(Whole(next.Left()) - backRight);
    auto x = static_cast<int16_t>(backRight + Px(21));
    // Centres the markers if they fit with 21 pixels to spare before Next; otherwise they start 21
    // pixels right of Back. Example in pixels, width 501 and five steps: Back ends at 109, Next
    // starts at 294, the gap is 185. As 273 > 130 + 81, x becomes 130 - 21 + (185 - 81) / 2 = 161.
    if (Whole(next.Left()) - Px(21) > x + span) x = static_cast<int16_t>(x - Px(21) + (gap - span) / 2);
    PlaceMarkers(x);
}

void ctlVelProgBar::PlaceMarkers(int16_t x)
{
    const auto lead = static_cast<int16_t>(Px(10) / 3);  // the underline starts a third of 10 px early
    for (int i = 0; i < maxValue_; ++i) {
        lblNo(i).SetVisible(true);
        UnderLine(i).SetVisible(true);
        lblNo(i).SetLeft(x);
        UnderLine(i).SetPoints(x - lead, Px(19), x + Px(10), Px(19));
        // The same 20-pixel pitch is built into span in ArrangeSteps; changing one without the
        // other puts the row off centre.
        x = static_cast<int16_t>(x + Px(20));
    }
}

void ctlVelProgBar::RefreshSteps()
{
    Button("cmdBack").SetEnabled(backEnabled_);
    Button("cmdNext").SetEnabled(nextEnabled_);
    Button("cmdCancel").SetEnabled(cancelEnabled_);
    // The texts come from the context, so an unbound bar keeps the captions it has.
    if (gui_.Context()) {
        const std::string finish = gui_.Text("ctlVelProgBar_cmdFinish");
        const std::string next = gui_.Text("ctlVelProgBar_cmdNext");
        // On the last step the Next button carries the finish text; its click still reports index
        // 1.
        SetCmdNextCaption(value_ == maxValue_ ? finish : next);
    }
    for (int i = 0; i < maxValue_; ++i) {
        UnderLine(i).SetVisible(false);
        lblNo(i).SetForeColor(stepGrey_);
    }
    // Step 0 leaves all numbers in stepGrey_ with no underline. The second test matters after the
    // maximum was lowered, since value_ is not adjusted then: step 5 with a maximum of 3 would
    // otherwise show the underline of a hidden marker.
    if (value_ == 0 || value_ > maxValue_) return;
    for (int i = 0; i < value_; ++i) {
        UnderLine(i).SetVisible(false);
        lblNo(i).SetForeColor(platform::vbBlack);
    }
    // Steps count from 1, slots from 0. With step 3 of 5, slots 0 to 2 are black, slot 2 is
    // underlined, and slots 3 and 4 get the lighter kFutureStep.
    UnderLine(value_ - 1).SetVisible(true);
    lblNo(value_ - 1).SetForeColor(platform::vbBlack);
    if (value_ >= kSlots) return;
    for (int i = value_; i < maxValue_; ++i) {
        UnderLine(i).SetVisible(false);
        lblNo(i).SetForeColor(kFutureStep);
    }
}

void ctlVelProgBar::ApplyColorStyle()
{
    const bool own = velColorStyle_ != 0;
    Control::SetBackColor(own ? Rgb(203, 225, 241) : platform::vbButtonFace);
    // Both greys equal the frame colour that ctlVelButton::ColorsOf uses for the same style, so
    // they have to be changed together.
    stepGrey_ = own ? Rgb(66, 66, 66) : Rgb(99, 99, 99);
}

void ctlVelProgBar::ButtonClicked(int16_t btn, bool refresh)
{
    if (refresh) RefreshSteps();
    CmdBtnClick.Raise(btn);
}

// --- IDtmActiveXControl ---

bool ctlVelProgBar::Init(const std::string& invokeId, const std::string& functionCall,
                         std::shared_ptr<fdt::IDtm> dtm)
{
    bool result = false;
    try {
        // shared_from_this needs the bar to be owned by a shared_ptr, as Create provides;
        // otherwise it throws and Init returns false.
        if (gui_.Bind(invokeId, dtm, shared_from_this())) {
            InitControls();
            result = true;
        }
    } catch (const std::exception& e) {
        // A bar whose set-up failed gives back what it took: it does not stay registered.
        gui_.Trace("-IDtmActiveXControl_Init", std::string("Error: ") + e.what());
        gui_.ReleaseQuietly();
    }
    gui_.Trace("-IDtmActiveXControl_Init", result ? kTrue : kFalse);
    // Set after failure as well as success. Until then PrepareToRelease refuses to release a bar
    // that already has an invoke id.
    initialised_ = true;
    gui_.Trace("-IDtmActiveXControl_Init", "ErrMark");
    return result;
}

bool ctlVelProgBar::PrepareToRelease()
{
    const char* suffix = "-IDtmActiveXControl_PrepareToRelease";
    // With nothing bound there is nothing to release, and the call counts as successful.
    if (gui_.InvokeId().empty()) {
        gui_.TraceWithoutContext(suffix, kTrue);
        return true;
    }
    if (!initialised_) return false;
    // The site was set up with the context from gui_, so it is shut down before that binding is
    // released. The trace after the release therefore uses the variant without a context.
    ParamSite().ExitControls();
    if (Widget()) Widget()->hide();
    gui_.Release();
    gui_.TraceWithoutContext(suffix, kTrue);
    return true;
}

void ctlVelProgBar::InitControls()
{
    runtime::DTMContext& context = gui_.RequireContext();
    // The site gets its context before anything else, as the lock state, language and parameter
    // update that follow all go through it.
    ParamSite().InitControls(context, gui_.InvokeId(), std::make_shared<clsParamLink>());
    if (context.GUIManager().IsLocked()) ParamSite().EnableControls(false);
    InitLanguageDependedControls(context.GUIManager().LanguageId());
    ParamSite().UpdateParameterSet();
    Controls().Get<paramix::ctlParamHelp>("ctlParamHelp1").ZOrder(0);
}

void ctlVelProgBar::InitLanguageDependedControls(int32_t languageId)
{
    ParamSite().InitLanguageDepended(languageId);
    TranslateControls(gui_.RequireContext(), gui_.Name() + "_", Controls());
    // Set after the general translation, so these texts win for the three buttons.
    SetCmdBackCaption(gui_.Text("ctlVelProgBar_cmdBack"));
    SetCmdNextCaption(gui_.Text("ctlVelProgBar_cmdNext"));
    SetCmdCancelCaption(gui_.Text("ctlVelProgBar_cmdCancel"));
}

// --- IPrivateGUI ---

bool ctlVelProgBar::CloseGUI()
{
    // Read before the release. The trace tells whether a binding was held, while the return value
    // tells whether the bar is released, which is also true if none was held.
    const bool held = !gui_.InvokeId().empty();
    const bool result = held ? PrepareToRelease() : true;
    gui_.Trace("-IPrivateGUI_CloseGUI", held ? "successful" : "failed");
    return result;
}

void ctlVelProgBar::LockStateChanged(bool bLockState)
{
    // Locking affects the parameter controls only; the three buttons keep the state given by their
    // own flags.
    ParamSite().EnableControls(!bLockState);
}

void ctlVelProgBar::ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    ParamSite().UpdateParameter(element);
}

void ctlVelProgBar::ParameterSetChanged()
{
    ParamSite().UpdateParameterSet();
}

void ctlVelProgBar::ValidateParameters()
{
    ParamSite().ValidateControls();
}

void ctlVelProgBar::SetLanguage(int32_t languageId)
{
    gui_.Trace("-IPrivateGUI_SetLanguage", "");
    // Requires a bound context, just as in InitControls; unlike AmbientChanged, there is no test
    // for it here.
    InitLanguageDependedControls(languageId);
}

}  // namespace tolvane
