/*
 * Hosts the HTML frameset of the navigation, waits until the required panes have registered and
 * passes events between panes and host. A load starts in BeginLoading, which turns the loading
 * timer on; an enabled timer marks a load in progress. Each registration and each completed
 * document checks the required list, and FinishLoading ends the load when nothing is missing or
 * the timer fires. The flags loaded_ and timedOut_ decide what ArrangeBrowser shows: the cover,
 * the browser or the browser with the error text. Panes are reached through the component register
 * under this control's window handle.
 */
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/status/ctlSGStatusBar.h"

#include <QCursor>
#include <filesystem>

#include "platform/core/IMessageBox.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/core/VbString.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/TreeView.h"
#include "platform/html/HtmlBrowser.h"
#include "wayfell/frame/IPrivateCycleOperation.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/IPrivateStatusBarExtension.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/NavHelpers.h"
#include "wayfell/frame/clsNavComponents.h"
#include "wayfell/frame/clsNavCtrlComponentRegister.h"

namespace wayfell {

using platform::ComObjectPtr;
using platform::ControlKind;
using platform::Variant;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kSource = "Wayfell.ctlNavBrowser";
const std::vector<std::string> kDefaultRequired = {
    "NavigationContainer", "HeadLine",           "ToolBar",     "NavTree",
    "Statusbar",           "StatusbarExtension", "SGStatusbar", "ActionArea"};

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Pane calls that the browser makes on the host's behalf; a pane that fails is skipped.
template <typename T, typename F>
void WithPane(const ComObjectPtr& pane, F&& call)
{
    // A null pane, or one without the interface T, fails the cast and is skipped; exceptions
    // derived from std::exception stop here so that the browser's own work goes on.
    try {
        if (auto typed = std::dynamic_pointer_cast<T>(pane)) call(*typed);
    } catch (const std::exception&) {
    }
}

}  // namespace

ctlNavBrowser::ctlNavBrowser() : UserControl("ctlNavBrowser")
{
    // The document is fetched through a callback when the frame asks for it, because the browser's
    // document changes with navigation.
    frame_ = std::make_shared<NavBrowserFrame>(Widget(), [this] { return WebBrowser().Document(); });
}

ctlNavBrowser::~ctlNavBrowser()
{
    // Panes can still hold this object through GetFrame, and its callback captures a raw this, so
    // it is released before the browser goes.
    frame_->Release();
}

std::shared_ptr<platform::Control> ctlNavBrowser::Create()
{
    return std::make_shared<ctlNavBrowser>();
}

const platform::FormTable& ctlNavBrowser::Form() const
{
    // The sizes are starting values; ArrangeBrowser later fits the browser, cover and error box to
    // the control. The browser entry brings its own factory because its kind is just UserControl.
    static const platform::FormTable table = {
        {ControlKind::UserControl,
         "WebBrowser",
         -1,
         "",
         45,
         45,
         9105,
         8025,
         {{"Visible", false}},
         &platform::HtmlBrowser::Create},
        {ControlKind::PictureBox,
         "pictHide",
         -1,
         "",
         0,
         0,
         9210,
         8130,
         {{"Visible", false}, {"BorderStyle", 0}}},
        {ControlKind::Timer, "tmrLoading", -1, "", 0, 0, 0, 0, {{"Enabled", false}, {"Interval", 2000}}},
        {ControlKind::TextBox,
         "txtErrMsg",
         -1,
         "",
         0,
         4878,
         9210,
         3252,
         {{"Visible", false},
          {"MultiLine", true},
          {"ScrollBars", 3},
          {"ForeColor", static_cast<int32_t>(0x000000FF)},
          {"BackColor", static_cast<int32_t>(0x80000018)},
          {"Font.Name", "MS Sans Serif"},
          {"Font.Size", 9.75}}},
    };
    return table;
}

// The accessors dereference the found control unchecked and cast by reference: a name that differs
// from the form table, or a wrong type, fails at the first use.
platform::HtmlBrowser& ctlNavBrowser::WebBrowser() const
{
    return dynamic_cast<platform::HtmlBrowser&>(*Controls().Find("WebBrowser"));
}
platform::PictureBox& ctlNavBrowser::pictHide() const
{
    return dynamic_cast<platform::PictureBox&>(*Controls().Find("pictHide"));
}
platform::Timer& ctlNavBrowser::tmrLoading() const
{
    return dynamic_cast<platform::Timer&>(*Controls().Find("tmrLoading"));
}
platform::TextBox& ctlNavBrowser::txtErrMsg() const
{
    return dynamic_cast<platform::TextBox&>(*Controls().Find("txtErrMsg"));
}

void ctlNavBrowser::Initialize()
{
    // The handlers capture a raw this; the connections are kept so that Terminate can cut them.
    connections_.emplace_back(WebBrowser().DownloadBegin.Connect([this] { OnDownloadBegin(); }));
    connections_.emplace_back(
        WebBrowser().DocumentComplete.Connect([this](const std::shared_ptr<platform::HtmlWindow>& window,
                                                     const std::string&) { OnDocumentComplete(window); }));
    connections_.emplace_back(
        WebBrowser().LoadReport.Connect([this](const std::string& text) { loadReports_.push_back(text); }));
    connections_.emplace_back(tmrLoading().Tick.Connect([this] { OnLoadingTimer(); }));
    // A click hides the error text and also keeps ArrangeBrowser from bringing it back at the next
    // resize.
    connections_.emplace_back(txtErrMsg().Click.Connect([this] {
        txtErrMsg().SetVisible(false);
        errorDismissed_ = true;
    }));
}

void ctlNavBrowser::StartLoadingTimer()
{
    // A designer ends its first "load" by time-out, with no frameset.
    const bool userMode = Ambient().UserMode;
    // In user mode the timer is merely given its 7 seconds here; BeginLoading starts it.
    tmrLoading().SetInterval(userMode ? 7000 : 2000);
    tmrLoading().SetEnabled(!userMode);
}

void ctlNavBrowser::InitProperties()
{
    instanceId_.clear();
    drawAfterShow_ = false;
    autoConnect_ = true;
    StartLoadingTimer();
}

void ctlNavBrowser::ReadProperties(const platform::PropertyBag& bag)
{
    instanceId_ = platform::CStr(bag.ReadProperty("InstanceId", Variant(std::string())));
    drawAfterShow_ = platform::CBool(bag.ReadProperty("DrawAfterShowLoadNavigation", Variant(false)));
    autoConnect_ = platform::CBool(bag.ReadProperty("AutoConnect", Variant(true)));
    StartLoadingTimer();
}

void ctlNavBrowser::WriteProperties(platform::PropertyBag& bag)
{
    bag.WriteProperty("InstanceId", Variant(instanceId_));
    bag.WriteProperty("DrawAfterShowLoadNavigation", Variant(drawAfterShow_));
    bag.WriteProperty("AutoConnect", Variant(autoConnect_));
}

void ctlNavBrowser::Show()
{
    // The browser registers itself without a document, so its entry has no frame. LookupBrowser
    // finds it through this entry, which makes it a precondition for panes that look for their
    // browser.
    if (auto self = weak_from_this().lock()) RegAdd(self, "NavBrowser", nullptr);
    CheckLoadComplete();
}

void ctlNavBrowser::Hide()
{
    // Removes the panes' entries together with the browser's own, since they share its window
    // handle.
    RegDelete();
}

void ctlNavBrowser::Resize()
{
    ArrangeBrowser();
}

void ctlNavBrowser::Terminate()
{
    frame_->Release();
    connections_.clear();
}

void ctlNavBrowser::SetInstanceId(const std::string& value)
{
    if (value == instanceId_) return;
    instanceId_ = value;
    PropertyChanged("InstanceId");
}

void ctlNavBrowser::SetDrawAfterShowLoadNavigation(bool value)
{
    if (value == drawAfterShow_) return;
    drawAfterShow_ = value;
    PropertyChanged("DrawAfterShowLoadNavigation");
}

void ctlNavBrowser::SetAutoConnect(bool value)
{
    if (value == autoConnect_) return;
    autoConnect_ = value;
    PropertyChanged("AutoConnect");
    // The extension gets its own current connect state back, which makes it work out cyclic
    // refresh again under the new setting.
    WithPane<IPrivateStatusBarExtension>(
        NavStatusBarExt(), [](auto& ext) { ext.UpdateCyclicRefreshEnabled(ext.ConnectState()); });
    WithPane<IPrivateStdToolbar>(NavToolbar(),
                                 [](auto& toolbar) { toolbar.UpdateStdToolbarReadWriteButton(); });
}

void ctlNavBrowser::SetCommunicationSet(bool value)
{
    // Unlike the stored properties this one reports no property change and is not written to the
    // property bag; only the toolbar is told.
    if (value == communicationSet_) return;
    communicationSet_ = value;
    WithPane<IPrivateStdToolbar>(NavToolbar(),
                                 [](auto& toolbar) { toolbar.UpdateStdToolbarReadWriteButton(); });
}

// --- required panes and loading ---

void ctlNavBrowser::SetRequiredNavControls(int32_t loadingTimeout,
                                           const std::vector<Variant>& NavControlNames)
{
    requiredFailed_ = false;
    std::string current;
    try {
        if (loadingTimeout < 0)
            throw platform::VbError(380, kSource, "Invalid property value: the loading time-out is negative");
        // The interval is capped, so 70000 becomes 65535. A negative value throws before this
        // point and leaves the previous interval and names in place.
        tmrLoading().SetInterval(std::min(loadingTimeout, 65535));
        requiredNames_.clear();
        for (const auto& value : NavControlNames) {
            // Numbers and numeric text are taken as component numbers: 1 and "1" both become
            // "NavTree". Values that are neither number nor text are ignored.
            if (value.IsNumericType() || (value.IsString() && platform::IsNumeric(value)))
                current = clsNavComponents::GetComponentName(platform::CLng(value));
            else if (value.IsString())
                current = platform::CStr(value);
            else
                continue;
            // Duplicates are compared without case and after translation, so 1 followed by
            // "navtree" is an error.
            for (const auto& name : requiredNames_) {
                if (platform::LCase(name) == platform::LCase(current))
                    throw platform::VbError(
                        457, kSource, "This key is already associated with an element of this collection");
            }
            requiredNames_.push_back(current);
        }
    } catch (const platform::VbError& e) {
        // The flag makes CheckRequiredControls fail before it writes its own message, so the text
        // set here is what the user gets to see.
        requiredFailed_ = true;
        txtErrMsg().SetText(std::string("Error setting required controls in SetRequiredNavControls:") +
                            kCrLf + "Control=" + current + kCrLf + "Error:" + std::to_string(e.Number()) +
                            " (" + e.Description() + ")");
    }
}

void ctlNavBrowser::LoadMainHTMLFilePath(const std::string& HTMLFilePath)
{
    // Passing the same path again does not reload the page.
    if (HTMLFilePath.empty() || HTMLFilePath == htmlFilePath_) return;
    htmlFilePath_ = HTMLFilePath;
    NavigateMainPage();
}

void ctlNavBrowser::NavigateMainPage()
{
    std::error_code ec;
    // The error_code overload turns a failed file query into false instead of an exception;
    // without a file no load begins.
    if (!std::filesystem::is_regular_file(htmlFilePath_, ec)) return;
    AskHostToPrepare();
    // Must come before Navigate: with the timer on, OnDownloadBegin returns at once and the host
    // is not asked a second time.
    BeginLoading();
    WebBrowser().Navigate(htmlFilePath_);
    EndAtOnceWhenNoTimeOut();
}

bool ctlNavBrowser::AskHostToPrepare()
{
    if (!Shown()) return false;
    bool prepared = false;
    PrepareToReleaseGUIControls.Raise(prepared);
    // The loaded state is given up only when the host agrees; otherwise it stands while the new
    // load runs.
    if (prepared) loaded_ = false;
    return prepared;
}

void ctlNavBrowser::BeginLoading()
{
    timedOut_ = false;
    // Reports of the previous load must not appear in this one's messages or end it early in
    // OnDocumentComplete.
    loadReports_.clear();
    tmrLoading().SetEnabled(true);
    SetMousePointer(vbHourglass);
    // With this setting a cover lies over the browser until the host has handled
    // ShowLoadedNavigation, so the build-up of the pages stays hidden.
    if (drawAfterShow_) {
        pictHide().Move(0, 0, ScaleWidth(), ScaleHeight());
        pictHide().ZOrder(0);
        pictHide().SetVisible(true);
    } else {
        pictHide().SetVisible(false);
    }
    WebBrowser().SetVisible(true);
}

void ctlNavBrowser::EndAtOnceWhenNoTimeOut()
{
    // Without a time-out a failed required list would keep the load waiting for ever.
    if (!requiredFailed_ || tmrLoading().Interval() != 0) return;
    // Posted so that the load ends after the current call has returned. The browser may be gone or
    // the load finished by then, hence the weak reference and the second test of timer and
    // loaded_.
    auto self = weak_from_this();
    platform::Services::Current().Dispatcher().Post([self] {
        auto browser = self.lock();
        if (browser && browser->tmrLoading().Enabled() && !browser->loaded_) browser->OnLoadingTimer();
    });
}

void ctlNavBrowser::OnDownloadBegin()
{
    // A running timer means this download belongs to a load already begun; otherwise a navigation
    // started elsewhere opens a new one.
    if (tmrLoading().Enabled()) return;
    AskHostToPrepare();
    BeginLoading();
    EndAtOnceWhenNoTimeOut();
}

void ctlNavBrowser::CheckLoadComplete()
{
    // Called from several places; the guard keeps a finished load from being finished again and
    // the host from getting a second event.
    if (loaded_) return;
    loaded_ = CheckRequiredControls();
    if (loaded_) FinishLoading();
}

void ctlNavBrowser::OnDocumentComplete(const std::shared_ptr<platform::HtmlWindow>& window)
{
    CheckLoadComplete();
    // With the whole frameset in, a required pane whose page or object failed to load can no longer
    // register: the load ends now as at the time-out, instead of an empty navigation until then.
    if (!loaded_ && Shown() && tmrLoading().Enabled() && !loadReports_.empty() &&
        window == WebBrowser().TopWindow())
        OnLoadingTimer();
}

bool ctlNavBrowser::CheckRequiredControls()
{
    if (requiredFailed_) return false;
    // An empty list, also one set empty by SetRequiredNavControls, means the default panes.
    const auto& names = requiredNames_.empty() ? kDefaultRequired : requiredNames_;
    std::string missing;
    for (const auto& name : names) {
        if (RegLookup(name)) continue;
        if (!missing.empty()) missing += ", ";
        missing += Quoted(name);
    }
    if (missing.empty()) return true;
    std::string text = LoadingErrorText(missing);
    if (!loadReports_.empty()) text += kCrLf + std::string(kCrLf) + platform::Join(loadReports_, kCrLf);
    // The text is written at each failed check but not shown; it becomes visible when the load
    // ends without success.
    txtErrMsg().SetText(text);
    return false;
}

std::string ctlNavBrowser::LoadingErrorText(const std::string& missing) const
{
    std::vector<std::string> lines = {
        "Error loading controls! Some required controls have not been loaded: ", missing, ""};
    if (!requiredNames_.empty()) {
        lines.push_back("1. Check the required controls defined by: " + Quoted("SetRequiredNavControls()"));
    } else {
        lines.push_back(
            "1. Check the required controls. Cause no controls have been defined to be required by " +
            Quoted("SetRequiredNavControls()") + ", ");
        lines.push_back("the default required controls are: ");
        std::vector<std::string> quoted;
        for (const auto& n : kDefaultRequired) quoted.push_back(Quoted(n));
        lines.push_back(platform::Join(quoted, ", "));
    }
    lines.push_back("");
    lines.push_back("2. Check html files, framesets and clsIds of integrated activeX controls: " +
                    Quoted(htmlFilePath_));
    lines.push_back("");
    lines.push_back("3. During debugging remove breakpoints within the process of loading the HTML-files!");
    return platform::Join(lines, kCrLf);
}

// Ends a load, successful or not, so ShowLoadedNavigation is raised after a time-out too. Callers
// set loaded_ or timedOut_ first, since ArrangeBrowser leaves the browser unsized without them.
// The browser gets its size before the frame sizes are read, and the cover goes only after the
// host's handlers have run.
void ctlNavBrowser::FinishLoading()
{
    tmrLoading().SetEnabled(false);
    SetMousePointer(vbDefault);
    ArrangeBrowser();
    frame_->ReadFrameSizes();
    ShowLoadedNavigation.Raise();
    if (pictHide().Visible()) pictHide().SetVisible(false);
    ReportPagesNotLoaded();
}

// A navigation that came up without some of its pages says which and why; a failed one says it in
// its error text already.
void ctlNavBrowser::ReportPagesNotLoaded()
{
    if (!loaded_ || loadReports_.empty() || !Ambient().UserMode) return;
    std::string text = "Parts of the navigation could not be loaded:";
    for (const std::string& report : loadReports_) text += kCrLf + report;
    platform::Services::Current().MessageBox().Show(text, platform::vbOKOnly | platform::vbExclamation);
}

void ctlNavBrowser::OnLoadingTimer()
{
    // Set before FinishLoading, so that ArrangeBrowser sizes the browser even if panes are
    // missing. The check is repeated because a pane may have registered in the meantime.
    timedOut_ = true;
    loaded_ = CheckRequiredControls();
    FinishLoading();
}

void ctlNavBrowser::ArrangeBrowser()
{
    // While a load is running only the cover follows the control's size.
    if (!loaded_ && !timedOut_) {
        pictHide().Move(0, 0, ScaleWidth(), ScaleHeight());
        return;
    }
    WebBrowser().Move(0, 0, ScaleWidth(), ScaleHeight());
    if (errorDismissed_ || !Ambient().UserMode) return;
    const platform::Twips height = ScaleHeight();
    // The error box takes the lower 40 percent: a height of 8130 puts it at 4878 with a height of
    // 3252, as in the form table.
    txtErrMsg().Move(0, height * 0.6f, ScaleWidth(), height * 0.4f);
    txtErrMsg().SetVisible(!loaded_);
    if (!loaded_) txtErrMsg().ZOrder(0);
}

void ctlNavBrowser::SetMousePointer(int pointer)
{
    mousePointer_ = pointer;
    if (!Widget()) return;
    if (pointer == vbHourglass)
        Widget()->setCursor(Qt::WaitCursor);
    else
        Widget()->unsetCursor();
}

// --- register ---

ComObjectPtr ctlNavBrowser::RegLookup(const std::string& aCategory) const
{
    if (aCategory.empty()) return nullptr;
    return clsNavCtrlComponentRegister().Lookup(hWnd(), aCategory);
}

ComObjectPtr ctlNavBrowser::RegLookupII(const std::string& FrameID) const
{
    if (FrameID.empty()) return nullptr;
    return clsNavCtrlComponentRegister().LookupII(hWnd(), FrameID);
}

void ctlNavBrowser::RegAdd(const ComObjectPtr& aCtl, const std::string& aCategory,
                           const std::shared_ptr<platform::HtmlDocument>& aControlsDocument)
{
    if (aCategory.empty() || !aCtl) return;
    clsNavCtrlComponentRegister().Add(hWnd(), aCtl, aCategory, aControlsDocument);
    // Checked after the entry is in the list, so the last required pane to register completes the
    // load by itself.
    CheckLoadComplete();
}

void ctlNavBrowser::RegRemove(const platform::ComObject* aCtlObject)
{
    // Not limited to this browser: entries of the control under other browsers go as well.
    clsNavCtrlComponentRegister().Remove(aCtlObject);
}

void ctlNavBrowser::RegDelete()
{
    clsNavCtrlComponentRegister().RemoveAll(hWnd());
}

void ctlNavBrowser::OnCycleError()
{
    // The cycle is reported to one place: the status bar if there is one, otherwise the
    // SGStatusbar pane. The latter's connect state is set to disturbed in both cases.
    if (auto statusBar = NavStatusBar()) {
        WithPane<IPrivateStatusBar>(statusBar, [](auto& bar) {
            if (auto op = bar.CycleOp()) op->Disturbed();
        });
    } else {
        WithPane<IPrivateCycleOperation>(NavSGStatusBar(), [](auto& op) { op.Disturbed(); });
    }
    if (auto sg = std::dynamic_pointer_cast<ctlSGStatusBar>(NavSGStatusBar()))
        sg->SetConnectState(cnsDisturbed);
}

// --- for the panes ---

std::shared_ptr<IPrivateNorvaneFrame> ctlNavBrowser::GetFrame(const std::string& aCategory)
{
    if (aCategory.empty()) return nullptr;
    // There is one frame object for all callers, so a later call moves a pointer handed out
    // earlier to another pane; use the result before asking again. A category that is not
    // registered sets a null pane.
    frame_->SetCurrentPane(RegLookup(aCategory));
    return frame_;
}

std::shared_ptr<platform::HtmlElement> ctlNavBrowser::GetControlFrame(const platform::ComObject* pane) const
{
    return clsNavCtrlComponentRegister().Frame(pane, hWnd());
}

std::shared_ptr<platform::HtmlWindow> ctlNavBrowser::GetBrowserTopWindow() const
{
    return WebBrowser().TopWindow();
}

std::string ctlNavBrowser::NodeKey(const platform::Node* node) const
{
    // A null node, or a tag without a "key" value, gives an empty key, which the events below then
    // pass to the host.
    return node ? NavHelpers::GetTagValue(node->Tag(), "key").value_or(std::string()) : std::string();
}

void ctlNavBrowser::RaiseInitGUIControl(ComObjectPtr& ctlObject, const platform::Node* node)
{
    InitGUIControl.Raise(ctlObject, NodeKey(node));
}

// Differs from AskHostToPrepare in asking even when the control is not shown, and in leaving
// loaded_ alone.
bool ctlNavBrowser::RaisePrepareToReleaseGUIControls()
{
    bool prepared = false;
    PrepareToReleaseGUIControls.Raise(prepared);
    return prepared;
}

bool ctlNavBrowser::RaiseOnSelectNewNode(const platform::Node* node)
{
    bool cancel = false;
    OnSelectNewNode.Raise(NodeKey(node), cancel);
    // The answer is turned round: true means the selection may go on, which is also the result
    // when no handler sets cancel.
    return !cancel;
}

void ctlNavBrowser::RaiseBeforeShowGUIControls(const platform::Node* node)
{
    BeforeShowGUIControls.Raise(NodeKey(node));
}

void ctlNavBrowser::RaiseAfterShowGUIControls(const platform::Node* node)
{
    AfterShowGUIControls.Raise(NodeKey(node));
}

}  // namespace wayfell
