/*
 * Carries a device page from its binding to its release. Init registers the page under its invoke
 * id, initialises the nested interfaces and runs InitControls, in that order, since the nested ids
 * and the context come from the registration. From then on the runtime's lock, parameter and
 * language notices pass through Guarded to the page site and the read/write control. m_bInitDone
 * gates both the release and the shrinking of the first bar. PrepareToRelease goes through nested
 * controls, own controls, held settings and registration; GiveBack undoes an Init that threw.
 */
#include "tolvane/pages/common/DevicePage.h"
#include "tolvane/pages/common/ReleaseTraces.h"

#include <QWidget>
#include <algorithm>
#include <utility>

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/LangSupp.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/dtm/clsDTMOptions.h"
#include "tolvane/pagehost/KeptDataSetState.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pagehost/ProjectHelpers.h"
#include "tolvane/pagehost/TranslateControls.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/pages/common/PageRoom.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace tolvane {

namespace {

// The order of the collection decides when a form has several controls of the type; null when it
// has none.
template <typename T>
T* FirstOfType(const platform::ControlCollection& controls)
{
    for (const auto& c : controls)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

bool AutoConnectOption(runtime::DTMContext& context)
{
    const DTMState* state = DTMStateOf(context);
    return state && state->DTMOptions && state->DTMOptions->AutoConnect();
}

}  // namespace

// What one Init call has taken so far, so that a failure can give it back.
struct DevicePage::Taken {
    // Set only once Bind has succeeded, so that GiveBack does not release a registration this Init
    // never got.
    bool registered = false;
    // Entered before their Init is called, so a control that throws half-way is asked to release
    // as well.
    std::vector<std::shared_ptr<platform::Control>> nested;
};

DevicePage::DevicePage(std::string name, const platform::FormTable& form, PageOptions options)
    : UserControl(name), m_Gui(std::move(name)), form_(form), options_(options)
{
}

DevicePage::~DevicePage() = default;

paramix::ctlParamSite& DevicePage::Site() const
{
    auto* site = FirstOfType<paramix::ctlParamSite>(Controls());
    if (!site) throw platform::VbError(9, PageName(), "The page " + PageName() + " has no page site");
    return *site;
}

paramix::ctlParamHelp* DevicePage::Help() const
{
    return FirstOfType<paramix::ctlParamHelp>(Controls());
}

paramix::ctlParameter& DevicePage::Row(int index) const
{
    return Controls().Get<paramix::ctlParameter>("ctlParameter", index);
}

ctlReadWrite* DevicePage::ReadWrite() const
{
    return FirstOfType<ctlReadWrite>(Controls());
}

// The indexed name wins when a form has both; null when it has neither.
platform::Control* DevicePage::OrientationArea() const
{
    if (auto* area = Controls().Find("ctlOrientationArea1")) return area;
    return Controls().Find("ctlOrientationArea");
}

// ---- IDtmActiveXControl ----

bool DevicePage::Init(const std::string& invokeId, const std::string& functionCall,
                      std::shared_ptr<fdt::IDtm> dtm)
{
    bool result = false;
    Taken taken;
    // Steps left by an earlier Init must not run for a failure of this one.
    giveBacks_.clear();
    try {
        // Nothing has been taken at this point, so this way out returns False without GiveBack or
        // a message.
        if (invokeId.empty() || !dtm) {
            m_Gui.Trace("-IDtmActiveXControl_Init", "ReturnValue = FALSE");
        } else {
            if (!m_Gui.Bind(invokeId, dtm, shared_from_this()))
                throw platform::VbError(5, PageName(),
                                        "The page could not be registered under " + invokeId +
                                            " (an invoke id in use, or a DTM object of another kind)");
            taken.registered = true;
            if (options_.nestedControlPass) InitNestedControls(functionCall, dtm, taken);
            InitControls();
            result = true;
            m_Gui.Trace("-IDtmActiveXControl_Init", "ReturnValue = TRUE");
        }
    } catch (const std::exception& e) {
        // The context is reached through the argument, because GiveBack may already have ended the
        // page's own binding when the error is reported.
        const auto main = std::dynamic_pointer_cast<DTMMain>(dtm);
        GiveBack(taken);
        ReportInitFailure(e, main ? main->DTMContext() : nullptr);
    }
    // After a success these steps are dropped unused; settings in held_ stay until the release.
    giveBacks_.clear();
    // Set after a failure too: it says that Init has run its course, not that it succeeded. While
    // it is false, PrepareToRelease refuses a bound page.
    m_bInitDone = true;
    m_Gui.Trace("-IDtmActiveXControl_Init", "ErrMark");
    return result;
}

void DevicePage::InitNestedControls(const std::string& functionCall, const std::shared_ptr<fdt::IDtm>& dtm,
                                    Taken& taken)
{
    int n = 1;
    // The loop runs over a copy of the pointers, so a nested Init that changes the form's controls
    // cannot invalidate it.
    const std::vector<std::shared_ptr<platform::Control>> controls(Controls().begin(), Controls().end());
    for (const auto& control : controls) {
        auto* nested = dynamic_cast<fdt::IDtmActiveXControl*>(control.get());
        if (!nested) continue;
        taken.nested.push_back(control);
        // Under the invoke id "A7" the nested interfaces get "A7.1$", "A7.2$" and so on; other
        // controls do not use up a number. A nested False does not stop the page, whereas an
        // exception fails the page's Init.
        nested->Init(InvokeId() + "." + std::to_string(n) + "$", functionCall, dtm);
        ++n;
    }
}

void DevicePage::GiveBackOnFailure(std::function<void()> giveBack)
{
    giveBacks_.push_back(std::move(giveBack));
}

// Emptying held_ first makes a second call find nothing, even if a step throws on the way. The
// settings go back in the reverse of the order in which they were set.
void DevicePage::GiveBackHeldSettings()
{
    const std::vector<std::function<void()>> held = std::exchange(held_, {});
    for (auto it = held.rbegin(); it != held.rend(); ++it) (*it)();
}

// Undoes a failed Init, the last step first; a step that fails on the way does not stop the others.
void DevicePage::GiveBack(Taken& taken)
{
    const auto attempt = [](const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
        }
    };
    // The page's own steps run before the skeleton's, while its controls and its registration are
    // still in place.
    for (auto it = giveBacks_.rbegin(); it != giveBacks_.rend(); ++it) attempt(*it);
    attempt([this] { GiveBackHeldSettings(); });
    // Init may have failed before the read/write control was initialised, and then there is
    // nothing to exit.
    attempt([this] {
        if (auto* rw = ReadWrite(); rw && rw->IsInitialized()) rw->ExitControl();
    });
    // The same holds for the site before it has a link list; the VbError of a form without a site
    // ends in attempt.
    attempt([this] {
        if (Site().HasLinkList()) Site().ExitControls();
    });
    // The reference cast holds because InitNestedControls enters only controls that passed the
    // same cast. Their answer is not looked at: a failed Init cannot be refused its undoing.
    for (auto it = taken.nested.rbegin(); it != taken.nested.rend(); ++it)
        attempt([&] { dynamic_cast<fdt::IDtmActiveXControl&>(**it).PrepareToRelease(); });
    // Goes last, so that the steps above still run on a registered page.
    if (taken.registered) m_Gui.ReleaseQuietly();
}

// The caller learns False; the trace and the user learn why.
void DevicePage::ReportInitFailure(const std::exception& error,
                                   const std::shared_ptr<runtime::DTMContext>& context)
{
    // Written with or without a context; the message to the user needs one for its text.
    WriteTrace(PageName() + "-IDtmActiveXControl_Init", std::string("Error: ") + error.what(), context.get());
    if (!context) return;
    // This runs inside Init's catch block, where that try no longer helps, so an error from the
    // message is swallowed here.
    try {
        context->ShowError(LanguageHelpers::GetLangText(*context, "DevicePage_InitFailed",
                                                        platform::Variant(PageName()),
                                                        platform::Variant(std::string(error.what()))));
    } catch (...) {
    }
}

bool DevicePage::PrepareToRelease()
{
    const auto* own = dynamic_cast<const IReleaseTraces*>(this);
    // The member pointer picks the page's own text for the outcome. Such a page traces without its
    // context, the others through the ordinary trace.
    const auto trace = [&](const char* standard, std::string IReleaseTraces::Texts::*text) {
        if (own)
            m_Gui.TraceWithoutContext("-IDtmActiveXControl_PrepareToRelease", own->ReleaseTraceTexts().*text);
        else
            m_Gui.Trace("-IDtmActiveXControl_PrepareToRelease", standard);
    };
    try {
        // A page never bound, or already released, has nothing to give up, so a repeated call
        // succeeds.
        if (InvokeId().empty()) {
            trace("ReturnValue = TRUE", &IReleaseTraces::Texts::unbound);
            return true;
        }
        // Bound but not set up means that Init is still running, and the controls must not be
        // exited under it.
        if (!m_bInitDone) return false;
        // The nested interfaces are asked first: if one refuses, the page's own site and
        // read/write control have not been exited yet.
        if (options_.nestedControlPass && !ReleaseNestedControls()) return false;
        if (!ExitControls()) {
            trace("ReturnValue = FALSE", &IReleaseTraces::Texts::refused);
            return false;
        }
        if (Widget()) Widget()->hide();
        // While the page still holds its context to write them with.
        GiveBackHeldSettings();
        m_Gui.Release();
        trace("ReturnValue = TRUE", &IReleaseTraces::Texts::released);
        return true;
    } catch (const std::exception& e) {
        // An FDT member lets no error out: the page stays as it is and refuses.
        m_Gui.Trace("-IDtmActiveXControl_PrepareToRelease", std::string("Error: ") + e.what());
        return false;
    }
}

bool DevicePage::ReleaseNestedControls()
{
    // A copy again, since a release may change the form's controls.
    const std::vector<std::shared_ptr<platform::Control>> controls(Controls().begin(), Controls().end());
    for (const auto& control : controls) {
        auto* nested = dynamic_cast<fdt::IDtmActiveXControl*>(control.get());
        if (nested && !nested->PrepareToRelease()) return false;
    }
    return true;
}

// ---- IPrivateGUI ----

bool DevicePage::CloseGUI()
{
    // Without a binding there is nothing to close, which counts as closed.
    if (InvokeId().empty()) {
        m_Gui.Trace("-IPrivateGUI_CloseGUI", "failed");
        return true;
    }
    const bool result = PrepareToRelease();
    m_Gui.Trace("-IPrivateGUI_CloseGUI", "successful");
    return result;
}

void DevicePage::LockStateChanged(bool bLockState)
{
    Guarded("-IPrivateGUI_LockStateChanged", [&] { EnablePage(!bLockState); });
}

void DevicePage::ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    Guarded("-IPrivateGUI_ParameterChanged", [&] { OnParameterChanged(element); });
}

void DevicePage::ParameterSetChanged()
{
    Guarded("-IPrivateGUI_ParameterSetChanged", [&] { OnParameterSetChanged(); });
}

void DevicePage::ValidateParameters()
{
    Guarded("-IPrivateGUI_ValidateParameters", [&] { ValidatePage(); });
}

void DevicePage::SetLanguage(int32_t languageId)
{
    m_Gui.Trace("-IPrivateGUI_SetLanguage", "");
    Guarded("-IPrivateGUI_SetLanguage", [&] { InitLanguageDependedControls(languageId); });
}

// A notice of the runtime lets no error out: it is traced and the page goes on.
void DevicePage::Guarded(const std::string& member, const std::function<void()>& step) const
{
    try {
        step();
    } catch (const std::exception& e) {
        m_Gui.Trace(member, std::string("Error: ") + e.what());
    }
}

// ---- IPrivateGUIExtenstions ----

std::shared_ptr<platform::ComObject> DevicePage::GetParamHelpCtl()
{
    for (const auto& c : Controls())
        if (dynamic_cast<paramix::ctlParamHelp*>(c.get())) return c;
    return nullptr;
}

// Without a context the collection stays as the caller passed it.
void DevicePage::GetDisplayedParameters(ElementCollection& collPars)
{
    if (runtime::DTMContext* context = Context())
        SortControlsByPosition(collPars, Controls(), *context, Site(), true);
}

// ---- IPrivateGUIStyleGuide ----

void DevicePage::ChangeStyleGuideColors()
{
    // FirstOfType is used below instead of Site(), so that a form without a page site is still
    // coloured and raises nothing.
    runtime::DTMContext* context = Context();
    if (!context || !options_.styleGuide) return;
    ApplyStyleGuideColors(*context, Controls());
    // A row the site could not bind stays marked red whatever the style guide paints.
    if (auto* site = FirstOfType<paramix::ctlParamSite>(Controls())) site->MarkFailedBindings();
    SetBackColor(GetStyleGuidePageColor(*context, false));
}

// Lays out from the design height, then shrinks. With a design height of 3000, a least of 1800 and
// a bottom of 9000, a page 8000 high lacks 1000: the first bar becomes 2000 and the bottom 8000. A
// page 7000 high lacks 2000, but only 1200 can be given up: the bar becomes 1800 and the bottom
// 7800.
void DevicePage::ChangeControlsPosition()
{
    if (!options_.styleGuide) return;
    std::vector<platform::Control*> bars = Controls().Array("Shape");
    const platform::Twips least = FirstBarLeast();
    // The design height is set again on each call, so that repeated resizes do not add up their
    // shrinking and a taller page gets its room back. With a least of 0 the first bar is not
    // touched.
    const platform::Twips design = least > 0 ? FirstBarDesignHeight() : 0;
    if (least > 0) bars.front()->SetHeight(design);
    LayoutBars(bars, OrientationArea(), ScaleWidth(), options_.layout);
    if (bars.empty() || options_.layout == BarLayout::WidthsOnly) return;
    // The last bar of the array is taken for the lowest one.
    platform::Twips bottom = bars.back()->Top() + bars.back()->Height();
    // Laid out shorter than its bars (in a short frame), the set-up page gives up room: its first bar the
    // empty room below its rows, its last bar what lies below the orientation diagram's drawing (the page
    // cuts it off).
    const platform::Twips giveUp =
        m_bInitDone && least > 0 ? std::clamp(bottom - Height(), 0.0f, design - least) : 0;
    if (giveUp > 0) {
        bars.front()->SetHeight(design - giveUp);
        LayoutBars(bars, OrientationArea(), ScaleWidth(), options_.layout);
        bottom -= giveUp;
    }
    // The cut decides only whether the page grows, not how far. With a bottom of 7800 and a cut of
    // 500, a page 7400 high stays as it is, while one 7200 high grows to 7800.
    const platform::Twips cut =
        m_bInitDone ? PageRoom::SpareBelowDrawing(*bars.back(), OrientationArea()) : 0;
    // Still shorter: the page grows to hold its lowest bar (the resize this raises lays the bars out the
    // same).
    if (bottom - cut > Height()) SetHeight(bottom);
}

platform::Twips DevicePage::LeastPageHeight() const
{
    const platform::Control* area = OrientationArea();
    const platform::Twips lowest = PageRoom::LowestControl(Controls(), area);
    const std::vector<platform::Control*> bars = Controls().Array("Shape");
    if (bars.empty() || !options_.styleGuide || options_.layout == BarLayout::WidthsOnly) return lowest;
    platform::Twips bottom = bars.back()->Top() + bars.back()->Height();
    // Takes off what the first bar has above its least now, so the answer does not depend on an
    // earlier shrinking: 9000 with a bar of 3000 and 8000 with one of 2000 both give 7800 for a
    // least of 1800.
    if (const platform::Twips first = FirstBarLeast(); first > 0) bottom -= bars.front()->Height() - first;
    return std::max(lowest, bottom - PageRoom::SpareBelowDrawing(*bars.back(), area));
}

// Read from the form table, because the control's own height changes as ChangeControlsPosition
// shrinks it.
platform::Twips DevicePage::FirstBarDesignHeight() const
{
    for (const platform::FormRow& row : form_)
        if (row.name == "Shape" && row.index == 0) return row.height;
    return 0;
}

// ChangeControlsPosition clamps to the design height less this value, so the result must not
// exceed the design height.
platform::Twips DevicePage::FirstBarLeast() const
{
    if (!options_.styleGuide || options_.layout != BarLayout::Standard) return 0;
    const platform::Control* bar = Controls().Find("Shape", 0);
    const platform::Twips design = FirstBarDesignHeight();
    if (!bar || design <= 0) return 0;
    return PageRoom::FirstBarLeast(Controls(), *bar, design, OrientationArea());
}

// ---- page procedures ----

void DevicePage::InitControls()
{
    // Needs the binding Init has made: the context is dereferenced unchecked.
    runtime::DTMContext& context = *Context();
    // A named object, so it lives until the set-up ends, by return or by exception.
    const KeptDataSetState unchanged(context);
    auto templ = std::make_shared<clsParamLink>();
    templ->bOnlineMode = options_.onlineOrder;
    Site().InitControls(context, InvokeId(), templ);
    if (ctlReadWrite* rw = ReadWrite()) {
        rw->Init(context);
        rw->SetAutoConnect(AutoConnectOption(context));
    }
    // The lock may be older than the page, so the state is asked for here; LockStateChanged tells
    // only of later changes.
    if (context.GUIManager().IsLocked()) EnablePage(false);
    if (!options_.onlineOrder) ChangeStyleGuideColors();
    InitLanguageDependedControls(context.GUIManager().LanguageId());
    // Comes after the texts, and fills the rows the same way as a later change of the parameter
    // set.
    OnParameterSetChanged();
    if (options_.onlineOrder) ChangeStyleGuideColors();
    // Position 0 is the front in the Z order.
    if (paramix::ctlParamHelp* help = Help()) help->ZOrder(0);
    ConfigureOrientationArea();
    if (options_.layoutAtSetUp) ChangeControlsPosition();
    // After the layout, so that a page's own placing is not overwritten at set-up; a later Resize
    // lays the bars out again.
    LastSetUpStep();
}

// Serves the set-up, the runtime's language notice and a change of the host's locale. Without a
// context it does nothing.
void DevicePage::InitLanguageDependedControls(int32_t languageId)
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    BeforeLanguage(*context);
    Site().InitLanguageDepended(languageId);
    // The page's name is the key prefix: a page named "kalibrierung" looks its captions up under
    // "kalibrierung_".
    TranslateControls(*context, PageName() + "_", Controls());
    AfterLanguage(*context);
    if (ctlReadWrite* rw = ReadWrite()) rw->SetLanguage(languageId);
}

// The base version never refuses. An override that may refuse has to decide before it calls this
// one, since the controls are exited here.
bool DevicePage::ExitControls()
{
    Site().ExitControls();
    if (ctlReadWrite* rw = ReadWrite()) rw->ExitControl();
    return true;
}

void DevicePage::OnParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    UpdateDependentDisplay();
    Site().UpdateParameter(element);
}

void DevicePage::OnParameterSetChanged()
{
    UpdateDependentDisplay();
    Site().UpdateParameterSet();
}

void DevicePage::ValidatePage()
{
    Site().ValidateControls();
}

void DevicePage::EnablePage(bool bEnable)
{
    Site().EnableControls(bEnable);
    if (ctlReadWrite* rw = ReadWrite()) rw->EnableControl(bEnable);
}

void DevicePage::CollectReadRequests(runtime::RequestList& requests)
{
    CollectParameters(requests, false);
}

// Both collect events end here, told apart by bWrite; without a context the request list is left
// as it is.
void DevicePage::CollectParameters(runtime::RequestList& requests, bool bWrite)
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    ProjectHelpers::CollectPageParameters(requests, bWrite, Controls(), *context, Site(), false);
}

// ---- user-control events ----

void DevicePage::Initialize()
{
    // Holds back the release and the giving up of room until Init has run.
    m_bInitDone = false;
    ctlReadWrite* rw = ReadWrite();
    if (!rw || !options_.collectParameters) return;
    // Reading goes through the virtual CollectReadRequests, which a page may override; writing
    // goes straight to the rows. The handlers capture the bare page pointer, so their connections
    // are kept in a member of the page.
    events_.emplace_back(rw->CollectReadParameters.Connect(
        [this](runtime::RequestList& requests, platform::Variant&) { CollectReadRequests(requests); }));
    events_.emplace_back(rw->CollectWriteParameters.Connect(
        [this](runtime::RequestList& requests, platform::Variant&) { CollectParameters(requests, true); }));
}

// The SetHeight in ChangeControlsPosition leads back here. At the new height of 7800 the same 1200
// is given up, the bottom fits and the height is not set again.
void DevicePage::Resize()
{
    ChangeControlsPosition();
}

// Covers a page that ends without PrepareToRelease.
void DevicePage::Terminate()
{
    m_Gui.TraceWithoutContext("-UserControl_Terminate", "");
    m_Gui.ReleaseQuietly();
}

void DevicePage::EnterFocus()
{
    m_Gui.EnterFocus();
}

void DevicePage::ExitFocus()
{
    m_Gui.ExitFocus();
}

void DevicePage::AmbientChanged(const std::string& propertyName)
{
    // Other ambient properties do not concern the texts, and an unbound page has no context to
    // translate with.
    if (propertyName != "LocaleID" || InvokeId().empty()) return;
    Guarded("-UserControl_AmbientChanged",
            [&] { InitLanguageDependedControls(LangSupp::PrimaryLangId(Ambient().LocaleID)); });
}

}  // namespace tolvane
