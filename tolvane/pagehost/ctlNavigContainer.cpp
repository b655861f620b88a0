/*
 * Hosts the navigation browser and the device pages shown in it, and is itself a GUI registered
 * with the runtime under m_InvokeId. Init takes the DTM, registers and calls InitControls, which
 * loads the navigation page; when the browser reports it loaded, ShowLoadedNavigation configures
 * the panes. Pages opened by the browser get child ids and are handed to NavGUIControlsMan, which
 * also asks them when they are to go. Release starts in PrepareToRelease and ends in
 * CompleteRelease, at once or after AllControlsReleased. The context is reached through m_DTM, so
 * dropping m_DTM turns off the steps that test for it.
 */
#include "tolvane/pagehost/ctlNavigContainer.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <filesystem>

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "platform/core/VbError.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/TreeView.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/fdt/IFdtContainer.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/APIHelpers.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/LangSupp.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/dtm/clsDTMOptions.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pagehost/HelpAndPrintRequests.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pagehost/TopLevelDataSetLock.h"
#include "tolvane/pagehost/TranslateControls.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/pagehost/ctlNavGUIControlsMan.h"
#include "tolvane/widgets/TolvanePictures.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/IPrivateTreeView.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/tree/ctlNavTree.h"

namespace tolvane {
namespace {

using APIHelpers::NewGuidString;
using LangSupp::PrimaryLangId;
using LanguageHelpers::GetLangText;
using platform::ControlKind;

// These suffixes are appended to kTraceName to name the member in the trace; the leading hyphen
// separates the two.
constexpr const char* kInit = "-IDtmActiveXControl_Init";
constexpr const char* kRelease = "-IDtmActiveXControl_PrepareToRelease";
constexpr const char* kCloseGUI = "-IPrivateGUI_CloseGUI";
constexpr const char* kLockState = "-IPrivateGUI_LockStateChanged";
constexpr const char* kSetLanguage = "-IPrivateGUI_SetLanguage";
constexpr const char* kParameterChanged = "-IPrivateGUI_ParameterChanged";
constexpr const char* kParameterSetChanged = "-IPrivateGUI_ParameterSetChanged";
constexpr const char* kTerminate = "-UserControl_Terminate";
constexpr const char* kLoadNavigation = "-LoadNavigation";
constexpr const char* kCrLf = "\r\n";
constexpr const char* kMissingPageKey = "ctlNavigContainer_NavigationPageMissing";
constexpr platform::Twips kFailureMargin = 600;

// The hourglass while the panes are configured; the previous pointer comes back on every way out.
class HourglassGuard {
public:
    HourglassGuard()
    {
        // An override cursor needs a QGuiApplication. Under a plain QCoreApplication, or with no
        // application, the guard does nothing, and active_ keeps the destructor from restoring a
        // cursor that was not set.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            active_ = true;
        }
    }
    ~HourglassGuard()
    {
        if (active_) QGuiApplication::restoreOverrideCursor();
    }
    // Qt stacks override cursors, so a copied guard would take one off twice.
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;

private:
    bool active_ = false;
};

// Null for a missing pane as well as for one without the interface, so callers need a single test.
template <typename T>
std::shared_ptr<T> PaneAs(const platform::ComObjectPtr& pane)
{
    return std::dynamic_pointer_cast<T>(pane);
}

// Number 5, description "x" and source "S" give "Error '5':", then "x", then "Source:" and on the
// next line "S." followed by kTraceName and ".SelectTreeNode", with blank lines between the three
// parts.
std::string ConfigureErrorText(const platform::VbError& e)
{
    return std::string("Error '") + std::to_string(e.Number()) + "':" + kCrLf + kCrLf + e.Description() +
           kCrLf + kCrLf + "Source: " + kCrLf + e.Source() + "." + ctlNavigContainer::kTraceName +
           ".SelectTreeNode" + kCrLf + kCrLf;
}

}  // namespace

ctlNavigContainer::ctlNavigContainer() : UserControl("ctlNavigContainer") {}

ctlNavigContainer::~ctlNavigContainer() = default;

const platform::FormTable& ctlNavigContainer::Form() const
{
    // The names are the keys for the accessors below, and GetParamHelpCtl compares with one of
    // them too. The table is static, so it is built once for all instances.
    static const platform::FormTable table = {
        {ControlKind::UserControl,
         "NavBrowser",
         -1,
         "",
         0,
         0,
         9210,
         8130,
         {{"InstanceId", ""}, {"DrawAfterShowLoadNavigation", false}, {"AutoConnect", true}},
         &wayfell::ctlNavBrowser::Create},
        {ControlKind::UserControl,
         "NavGUIControlsMan",
         -1,
         "",
         0,
         0,
         1200,
         480,
         {{"Visible", false}},
         &ctlNavGUIControlsMan::Create},
        {ControlKind::UserControl, "ctlParamSite1", -1, "", 0, 0, 0, 0, {}, &paramix::ctlParamSite::Create},
        {ControlKind::UserControl,
         "ctlParamHelp1",
         -1,
         "",
         0,
         0,
         3000,
         1200,
         {{"Visible", false}, {"AutoPosition", 15}, {"Font.Name", "MS Sans Serif"}, {"Font.Size", 8.25}},
         &paramix::ctlParamHelp::Create},
        {ControlKind::ImageList,
         "IconsTreeView",
         -1,
         "",
         0,
         0,
         0,
         0,
         {{"ImageWidth", 16}, {"ImageHeight", 16}}},
        {ControlKind::Label,
         "lblLoadFailure",
         -1,
         "",
         0,
         0,
         9210,
         8130,
         {{"Visible", false},
          {"WordWrap", true},
          {"Alignment", 2},
          {"ForeColor", static_cast<int32_t>(0x000000A0)},
          {"BackColor", static_cast<int32_t>(0x80000018)},
          {"Font.Size", 11}}},
    };
    return table;
}

wayfell::ctlNavBrowser& ctlNavigContainer::NavBrowser() const
{
    return dynamic_cast<wayfell::ctlNavBrowser&>(*Controls().Find("NavBrowser"));
}
ctlNavGUIControlsMan& ctlNavigContainer::NavGUIControlsMan() const
{
    return dynamic_cast<ctlNavGUIControlsMan&>(*Controls().Find("NavGUIControlsMan"));
}
paramix::ctlParamSite& ctlNavigContainer::ctlParamSite1() const
{
    return dynamic_cast<paramix::ctlParamSite&>(*Controls().Find("ctlParamSite1"));
}
paramix::ctlParamHelp& ctlNavigContainer::ctlParamHelp1() const
{
    return dynamic_cast<paramix::ctlParamHelp&>(*Controls().Find("ctlParamHelp1"));
}
platform::ImageList& ctlNavigContainer::IconsTreeView() const
{
    return dynamic_cast<platform::ImageList&>(*Controls().Find("IconsTreeView"));
}
platform::Label& ctlNavigContainer::lblLoadFailure() const
{
    return dynamic_cast<platform::Label&>(*Controls().Find("lblLoadFailure"));
}

// Null before Init, after the release, and for a DTM that is not a DTMMain.
std::shared_ptr<runtime::DTMContext> ctlNavigContainer::ContextPtr() const
{
    const auto* dtm = dynamic_cast<const DTMMain*>(m_DTM.get());
    return dtm ? dtm->DTMContext() : nullptr;
}

// The shared pointer is gone on return, so the result is good only while something else owns the
// context. Code that may drop m_DTM on the way must hold ContextPtr() instead.
runtime::DTMContext* ctlNavigContainer::Context() const
{
    return ContextPtr().get();
}

void ctlNavigContainer::Trace(const char* member, const std::string& text) const
{
    WriteTrace(std::string(kTraceName) + member, text, Context());
}

// --- life cycle of the control ---

void ctlNavigContainer::Initialize()
{
    m_bInitDone = false;
    m_bNavigationShown = false;
    LoadTreeIcons();
    ConnectBrowserEvents();
}

void ctlNavigContainer::LoadTreeIcons()
{
    TolvanePictures::AddToImageList(IconsTreeView(), "NavTree", {"tviClosed", "tviOpen", "tviItem"});
}

// The handlers capture this, so the connections are kept in connections_ and dropped in Terminate.
// Page requests, release questions and toolbar clicks from the browser all enter the class here.
void ctlNavigContainer::ConnectBrowserEvents()
{
    wayfell::ctlNavBrowser& browser = NavBrowser();
    connections_.emplace_back(browser.ShowLoadedNavigation.Connect([this] { ShowLoadedNavigation(); }));
    connections_.emplace_back(
        browser.InitGUIControl.Connect([this](platform::ComObjectPtr& ctlObject, const std::string& key) {
            OnInitGUIControl(ctlObject, key);
        }));
    // The answer travels back to the browser through the reference parameter.
    connections_.emplace_back(browser.PrepareToReleaseGUIControls.Connect(
        [this](bool& IsPrepared) { IsPrepared = PrepareToReleasePages(); }));
    connections_.emplace_back(
        browser.BeforeShowGUIControls.Connect([this](const std::string&) { OnBeforeShowGUIControls(); }));
    connections_.emplace_back(
        browser.AfterShowGUIControls.Connect([this](const std::string&) { OnAfterShowGUIControls(); }));
    connections_.emplace_back(
        NavGUIControlsMan().AllControlsReleased.Connect([this] { OnAllControlsReleased(); }));
    connections_.emplace_back(browser.ClickToolbar.Connect(
        [this](wayfell::StdToolbarButtonConstants Index) { OnClickToolbar(static_cast<int32_t>(Index)); }));
    connections_.emplace_back(
        browser.ClickPrintMenu.Connect([this](const std::string& Key) { OnClickPrintMenu(Key); }));
}

void ctlNavigContainer::OnClickToolbar(int32_t Index)
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    const auto toolbar = std::dynamic_pointer_cast<wayfell::IPrivateStdToolbar>(NavBrowser().NavToolbar());
    HandleToolbarClick(*context, toolbar.get(), Index);
}

void ctlNavigContainer::OnClickPrintMenu(const std::string& Key)
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    // Without a navigation container an empty list is passed and the request is still sent.
    SendPrintRequest(*context,
                     GetDisplayedControls().value_or(std::vector<std::shared_ptr<platform::Control>>{}), Key);
}

void ctlNavigContainer::Resize()
{
    NavBrowser().Move(0, 0, ScaleWidth(), ScaleHeight());
    // The margin shrinks with the control: 9210 x 8130 keeps 600 and leaves the label 8010 x 6930,
    // while a width of 1200 gives 300 and a label 600 wide. Taking at most a quarter per side
    // keeps the label's size from going negative.
    const platform::Twips margin = std::min({kFailureMargin, ScaleWidth() / 4, ScaleHeight() / 4});
    lblLoadFailure().Move(margin, margin, ScaleWidth() - 2 * margin, ScaleHeight() - 2 * margin);
}

void ctlNavigContainer::EnterFocus()
{
    if (const auto context = ContextPtr(); context && !m_InvokeId.empty())
        context->GUIManager().EnterFocus(m_InvokeId);
}

void ctlNavigContainer::ExitFocus()
{
    if (const auto context = ContextPtr(); context && !m_InvokeId.empty())
        context->GUIManager().ExitFocus(m_InvokeId);
}

void ctlNavigContainer::AmbientChanged(const std::string& propertyName)
{
    // Before Init there is no id and nothing to translate; Init itself applies the language of the
    // GUI manager.
    if (propertyName != "LocaleID" || m_InvokeId.empty()) return;
    InitLanguageDependedControls(PrimaryLangId(Ambient().LocaleID));
}

void ctlNavigContainer::Terminate()
{
    // Written with a null context rather than through Trace, which would look the context up in
    // the DTM.
    WriteTrace(std::string(kTraceName) + kTerminate, "", nullptr);
    if (!m_InvokeId.empty() && NavGUIControlsMan().DeferredPending()) {
        // Unloaded while its release waits for pages: the watch ends with it, so the release completes
        // here and the data-set lock is not left behind.
        try {
            CompleteRelease();
        } catch (const std::exception&) {
        }
    }
    // CompleteRelease clears the id, so this part runs when no release was pending or when the
    // completion threw before that point. Exceptions are swallowed so that the rest of the
    // teardown still happens.
    if (!m_InvokeId.empty()) {
        try {
            if (const auto context = ContextPtr()) context->GUIManager().UnregisterGUI(m_InvokeId);
        } catch (const std::exception&) {
        }
        m_DTM.reset();
        m_InvokeId.clear();
    }
    connections_.clear();
}

// --- IDtmActiveXControl ---

bool ctlNavigContainer::Init(const std::string& invokeId, const std::string& functionCall,
                             std::shared_ptr<fdt::IDtm> dtm)
{
    // Fails on an empty id, a missing DTM, a DTM without context or a function call that cannot be
    // parsed. Exceptions do not leave the method: they are traced, and result keeps the value it
    // had by then.
    bool result = false;
    try {
        if (invokeId.empty() || !dtm) {
            Trace(kInit, "ReturnValue = FALSE");
        } else {
            m_DTM = std::move(dtm);
            const auto context = ContextPtr();
            if (!context) throw platform::VbError(91, kTraceName, "The DTM has no context.");
            // Created once and parsed again by a later Init; OnInitGUIControl derives the calls of
            // the child pages from it.
            if (!m_FunctionCall) m_FunctionCall = std::make_unique<runtime::FunctionCall>();
            if (!m_FunctionCall->Parse(functionCall, *context)) {
                m_DTM.reset();
                Trace(kInit, "ReturnValue = FALSE");
            } else {
                // Set before InitControls, which hands the id to the parameter site. From here on
                // PrepareToRelease no longer takes the control for an unused one.
                m_InvokeId = invokeId;
                // The last argument is true for an id such as "A" and false for "A.<guid>$", the
                // form OnInitGUIControl gives to child pages. back() is valid because an empty id
                // was turned away above.
                context->GUIManager().RegisterGUI(m_InvokeId, shared_from_this(), m_InvokeId.back() != '$');
                InitControls();
                // Set before the data-set lock is taken, so an exception from TakeDataSetLock is
                // traced and Init still returns true.
                result = true;
                TakeDataSetLock(*context);
                Trace(kInit, "ReturnValue = TRUE");
            }
        }
    } catch (const std::exception& e) {
        Trace(kInit, e.what());
    }
    // Set on failure too: the flag says that Init has ended, not that it succeeded.
    // PrepareToRelease uses it to refuse a release while the first Init is still running.
    m_bInitDone = true;
    Trace(kInit, "ErrMark");
    return result;
}

// Relies on Init having checked the context, which is dereferenced without a test.
void ctlNavigContainer::InitControls()
{
    runtime::DTMContext& context = *Context();
    ctlParamSite1().InitControls(context, m_InvokeId, std::make_shared<clsParamLink>());
    if (const auto* state = dynamic_cast<DTMState*>(context.State().get()); state && state->DTMOptions)
        NavBrowser().SetAutoConnect(state->DTMOptions->AutoConnect());
    // A lock that already holds is applied here, as LockStateChanged reports a change made later.
    if (context.GUIManager().IsLocked()) EnablePage(false);
    InitLanguageDependedControls(context.GUIManager().LanguageId());
    ParameterSetChanged();
    // Brought to the front, since the browser fills the whole control and would cover the help.
    ctlParamHelp1().ZOrder(0);
}

// Shared by Init, SetLanguage and AmbientChanged. It ends in LoadNavigation, which loads a page
// again only if its path has changed.
void ctlNavigContainer::InitLanguageDependedControls(int32_t languageId)
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    ctlParamSite1().InitLanguageDepended(languageId);
    TranslateControls(*context, std::string(kTraceName) + "_", Controls());
    LoadNavigation();
}

void ctlNavigContainer::LoadNavigation()
{
    RequireNavControls();
    // The key is read before a page load can replace the tree it comes from.
    UpdateSelectedNodeKey();
    const std::string path = NavigationPagePath();
    if (ReportMissingPage(path)) return;
    // For a new path the texts are set later, in ShowLoadedNavigation, once the panes of that page
    // are there. With the same path no load follows, so they are renewed at once.
    if (NavBrowser().HTMLFilePath() != path) {
        NavBrowser().LoadMainHTMLFilePath(path);
    } else {
        SetNavigationTexts();
    }
}

// A frameset key that names no file would leave an empty window until the loading time-out: the user
// is told which file is missing, and the control shows the reason in place of the navigation.
bool ctlNavigContainer::ReportMissingPage(const std::string& path)
{
    std::error_code ec;
    // The error_code overload reports a bad path as false instead of throwing. An empty path
    // counts as missing without a look at the disk.
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        // A text in loadFailure_ means the failure label is showing, so the browser is brought
        // back only after an earlier failure.
        if (!loadFailure_.empty()) {
            loadFailure_.clear();
            lblLoadFailure().SetVisible(false);
            NavBrowser().SetVisible(true);
        }
        return false;
    }
    runtime::DTMContext& context = *Context();
    loadFailure_ = GetLangText(context, kMissingPageKey, platform::Variant(path));
    Trace(kLoadNavigation, loadFailure_);
    NavBrowser().SetVisible(false);
    lblLoadFailure().SetCaption(loadFailure_);
    lblLoadFailure().SetVisible(true);
    lblLoadFailure().ZOrder(0);
    // Comes last, so the control already shows the reason when the message appears.
    context.ShowError(loadFailure_);
    return true;
}

void ctlNavigContainer::ShowLoadedNavigation()
{
    // Cleared first and set after the three steps, so a throw in any of them leaves the navigation
    // marked as not shown.
    m_bNavigationShown = false;
    HourglassGuard hourglass;
    try {
        ConfigureNavigation();
        SetNavigationTexts();
        UpdateNavigation(nullptr);
        m_bNavigationShown = true;
    } catch (const platform::VbError& e) {
        if (runtime::DTMContext* context = Context()) context->ShowError(ConfigureErrorText(e));
    } catch (const std::exception& e) {
        if (runtime::DTMContext* context = Context())
            context->ShowError(ConfigureErrorText(platform::VbError(5, kTraceName, e.what())));
    }
}

void ctlNavigContainer::UpdateSelectedNodeKey()
{
    // Cleared first, so a missing tree or selection leaves an empty key and not the previous one.
    m_SelectedNodeKey.clear();
    const auto tree = PaneAs<wayfell::IPrivateTreeView>(NavBrowser().NavTree());
    if (!tree) return;
    if (platform::Node* node = tree->SelectedItem()) m_SelectedNodeKey = node->Key();
}

bool ctlNavigContainer::SelectNode(const std::string& key)
{
    auto* tree = dynamic_cast<wayfell::ctlNavTree*>(NavBrowser().NavTree().get());
    if (!tree) return false;
    platform::Node* node = tree->Tree().Find(platform::Variant(key));
    if (!node) return false;
    // As the user's click: the container decides whether the node may be shown.
    tree->Tree().NodeClick.Raise(*node);
    // Walks up from the node on display, so the result is also true when a descendant of the
    // wanted node is shown. If a click on folder F displays its child P, the walk goes P, F and
    // succeeds; if the click was turned down, it reaches the root and gives false.
    for (const platform::Node* shown = tree->DisplayedNode(); shown; shown = shown->Parent())
        if (shown == node) return true;
    return false;
}

// --- pages ---

void ctlNavigContainer::OnInitGUIControl(platform::ComObjectPtr& ctlObject, const std::string& NodeKey)
{
    runtime::DTMContext* context = Context();
    if (!context || !m_FunctionCall) return;
    // Container id "A" gives "A.<guid>$". The new GUID keeps two openings of the same page apart
    // in the GUI manager, and the trailing "$" is what Init tests when registering.
    const std::string childId = m_InvokeId + "." + NewGuidString(false) + "$";
    runtime::FunctionCall pageCall;
    // Copied by way of its XML, so that the page gets its own function id and the container's call
    // stays unchanged.
    pageCall.Parse(m_FunctionCall->ToXml(*context), *context);
    pageCall.SetFunctionId(FunctionIdOfNode(NodeKey));
    // A pane object that is no control arrives as null, which InitGUIControl ignores.
    NavGUIControlsMan().InitGUIControl(std::dynamic_pointer_cast<platform::Control>(ctlObject), childId,
                                       pageCall.ToXml(*context), m_DTM);
}

void ctlNavigContainer::OnBeforeShowGUIControls()
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    if (const auto* state = dynamic_cast<DTMState*>(context->State().get()); state && state->Navigation)
        state->Navigation->UpdateCurTreeStructure();
}

void ctlNavigContainer::OnAfterShowGUIControls()
{
    UpdateInfoPane();
    // The values shown, and so those that fail their check, are those of the new pages.
    ShowDataState();
}

// No value means there is no navigation container, which differs from a container showing no
// pages: in the first case PrepareToReleasePages agrees without asking and leaves the list of
// pages as it is.
std::optional<std::vector<std::shared_ptr<platform::Control>>> ctlNavigContainer::GetDisplayedControls() const
{
    const auto container = PaneAs<wayfell::IPrivateNavContainer>(NavBrowser().NavContainer());
    if (!container) return std::nullopt;
    return container->DisplayedControls();
}

bool ctlNavigContainer::PrepareToReleasePages()
{
    return NavGUIControlsMan().PrepareToReleaseGUIControls(ContextPtr(), m_DTM, GetDisplayedControls());
}

// Goes through the refusals first and changes the container itself last. True without an id means
// there is nothing to release, so a second call after a finished release is harmless.
bool ctlNavigContainer::PrepareToRelease()
{
    Trace(kRelease, "Function Begin");
    if (m_InvokeId.empty()) {
        Trace(kRelease, "ReturnValue = TRUE");
        return true;
    }
    Trace(kRelease, "m_InvokeId <> EmptyString");
    // Refused while the first Init is still at work and no navigation has been shown; either flag
    // is enough to go on.
    if (!m_bInitDone && !m_bNavigationShown) {
        Trace(kRelease, "Fehler 1");
        return false;
    }
    if (!PrepareToReleasePages()) {
        Trace(kRelease, "Fehler 2");
        return false;
    }
    // True is returned although the release is not finished: id, DTM and registration stay until
    // OnAllControlsReleased or Terminate completes it.
    if (NavGUIControlsMan().CheckForDeferredRelease(ContextPtr())) {
        Trace(kRelease, "Fehler 3");
        return true;
    }
    if (!ExitControls()) {
        Trace(kRelease, "ReturnValue = FALSE");
        return false;
    }
    Trace(kRelease, "ExitControls Ok");
    CompleteRelease();
    Trace(kRelease, "ReturnValue = TRUE");
    return true;
}

// Second half of a deferred release, reached when the watched pages have left or the watch has
// given up on them.
void ctlNavigContainer::OnAllControlsReleased()
{
    ExitControls();
    CompleteRelease();
}

bool ctlNavigContainer::ExitControls()
{
    ctlParamSite1().ExitControls();
    return true;
}

void ctlNavigContainer::CompleteRelease()
{
    // Held in a local pointer, so the context outlives the steps below even though m_DTM is
    // dropped.
    const auto context = ContextPtr();
    if (Widget()) Widget()->hide();
    if (context) {
        context->GUIManager().UnregisterGUI(m_InvokeId);
        GiveBackDataSetLockIfLast(*context, [this](const std::string& text) { Trace(kRelease, text); });
    }
    // Dropped after the unregistering and the lock, as the Trace calls made there still find the
    // context through m_DTM. Clearing the id marks the control as released for the other methods.
    m_DTM.reset();
    m_InvokeId.clear();
}

// --- IPrivateGUI ---

bool ctlNavigContainer::CloseGUI()
{
    // Without an id there is nothing to close, which counts as success.
    if (m_InvokeId.empty()) {
        Trace(kCloseGUI, "failed");
        return true;
    }
    const auto context = ContextPtr();
    // With no context there is no frame to ask, so the control releases itself directly. Otherwise
    // the result is the frame's answer to the request.
    if (!context) {
        const bool result = PrepareToRelease();
        Trace(kCloseGUI, "successful");
        return result;
    }
    const bool result = AskFrameToClose(*context, m_InvokeId);
    Trace(kCloseGUI, "CloseActiveXControlRequest was sended");
    return result;
}

void ctlNavigContainer::EnablePage(bool bEnable)
{
    ctlParamSite1().EnableControls(bEnable);
}

void ctlNavigContainer::LockStateChanged(bool bLockState)
{
    // The argument is inverted: locked means disabled. Toolbar and tree are optional and are
    // skipped when the browser has no such pane.
    EnablePage(!bLockState);
    Trace(kLockState, bLockState ? "True" : "False");
    if (const auto toolbar = PaneAs<wayfell::IPrivateStdToolbar>(NavBrowser().NavToolbar()))
        toolbar->SetReadWriteButtonsLocked(bLockState);
    if (const auto tree = PaneAs<wayfell::IPrivateTreeView>(NavBrowser().NavTree()))
        tree->SetEnabled(!bLockState);
}

// Notices of the runtime let no error of a pane out: it is traced and the page goes on.
void ctlNavigContainer::ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    Guarded(kParameterChanged, [&] {
        ctlParamSite1().UpdateParameter(element);
        UpdateNavigation(element);
    });
}

void ctlNavigContainer::ParameterSetChanged()
{
    Guarded(kParameterSetChanged, [&] {
        ctlParamSite1().UpdateParameterSet();
        // Null stands for no single element, here as in ShowLoadedNavigation; ParameterChanged
        // passes the one that changed.
        UpdateNavigation(nullptr);
    });
}

void ctlNavigContainer::Guarded(const char* member, const std::function<void()>& step) const
{
    try {
        step();
    } catch (const std::exception& e) {
        Trace(member, std::string("Error: ") + e.what());
    }
}

void ctlNavigContainer::ValidateParameters()
{
    ctlParamSite1().ValidateControls();
}

void ctlNavigContainer::SetLanguage(int32_t languageId)
{
    Trace(kSetLanguage, "");
    InitLanguageDependedControls(languageId);
}

// --- IPrivateGUIExtenstions ---

std::shared_ptr<platform::ComObject> ctlNavigContainer::GetParamHelpCtl()
{
    // Searched in the collection because the caller gets a shared pointer, while ctlParamHelp1()
    // yields a plain reference.
    for (const auto& control : Controls())
        if (control->Name() == "ctlParamHelp1") return control;
    return nullptr;
}

void ctlNavigContainer::GetDisplayedParameters(ElementCollection& collPars)
{
    // Without a context collPars is left as it came in.
    if (runtime::DTMContext* context = Context())
        SortControlsByPosition(collPars, Controls(), *context, ctlParamSite1(), true);
}

// --- GuiTreeStructure ---

void ctlNavigContainer::GuiTreeStructure(const std::string& /*structure*/)
{
    // The text passed in is not used; the assignment serves as the signal to reload the tree.
    ReloadTree();
}

std::string ctlNavigContainer::GuiTreeStructure() const
{
    const auto tree = PaneAs<wayfell::IPrivateTreeView>(NavBrowser().NavTree());
    // Read from the tree pane at each call, so it is empty while the browser has no tree.
    return tree ? tree->Structure() : std::string();
}

}  // namespace tolvane
