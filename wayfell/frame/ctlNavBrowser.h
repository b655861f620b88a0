/*
 * Declares the meeting point between a host program, the navigation frameset and the panes on its
 * pages. Panes enter themselves through RegAdd and leave through RegRemove, and the Nav accessors
 * find them again by category text through RegLookup. Events travel the other way: a pane calls a
 * Raise function, and the inline ones pass their argument straight to the public event of the same
 * name, so a host can listen to the browser instead of to each pane. The progress of loading is
 * kept in plain flags and lists, some of them readable through accessors for hosts and tests.
 */
#pragma once
// The navigation browser: hosts the navigation frameset in a web browser control and waits until the
// panes of its pages have registered (the required panes), or until the loading time-out, before it
// raises ShowLoadedNavigation. Afterwards it raises the host's events on behalf of the panes and
// answers the frames of the panes (GetFrame). The register entries of the browser and its panes are
// keyed by the browser's window (hWnd); hiding the browser removes them all.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Variant.h"
#include "platform/forms/UserControl.h"
#include "platform/html/HtmlWindow.h"
#include "wayfell/frame/NavBrowserFrame.h"
#include "wayfell/frame/WayfellEnums.h"

namespace platform {
// Forward declarations are enough, because this header uses these classes only through references
// and pointers; code that works with the controls needs their full headers.
class HtmlBrowser;
class Node;
class PictureBox;
class TextBox;
class Timer;
}  // namespace platform

namespace wayfell {

// enable_shared_from_this lets member functions hand out an owning pointer to the browser. That
// works only while a shared_ptr owns the object, which Make ensures with make_shared; a browser on
// the stack would not meet it.
class ctlNavBrowser : public platform::UserControl, public std::enable_shared_from_this<ctlNavBrowser> {
public:
    // COM identities: programs bound to the control find it and its interfaces by these texts, so
    // changing one cuts those programs off.
    static constexpr const char* kProgId = "Wayfell.ctlNavBrowser";
    static constexpr const char* kClsid = "{707E280D-1224-467D-84F0-8A058FA8CC00}";
    static constexpr const char* kIid = "{FD2F9C82-B1D1-4CDA-9D6A-0CAE85C08DFC}";
    static constexpr const char* kEventIid = "{65A1B7BD-3C12-4C07-A803-AE240EBBAEA2}";
    // VB mouse pointers the browser uses.
    static constexpr int vbDefault = 0;
    static constexpr int vbHourglass = 11;

    ctlNavBrowser();
    ~ctlNavBrowser() override;
    static std::shared_ptr<platform::Control> Create();
    static platform::ComObjectPtr Make() { return std::make_shared<ctlNavBrowser>(); }

    // --- _ctlNavBrowser ---
    // Numbers (also numeric texts) name panes by NavigationComponentsConstants; texts are categories.
    void SetRequiredNavControls(int32_t loadingTimeout,
                                const std::vector<platform::Variant>& NavControlNames);
    void LoadMainHTMLFilePath(const std::string& HTMLFilePath);
    const std::string& InstanceId() const { return instanceId_; }
    void SetInstanceId(const std::string& value);
    // The Nav accessors look the pane up anew on every call and cache nothing, so two calls can
    // give different results as panes come and go. The text must agree with the one the pane
    // registers under: ctlHeadline uses "HeadLine" and ctlActionArea uses "ActionArea".
    platform::ComObjectPtr NavTree() const { return RegLookup("NavTree"); }
    platform::ComObjectPtr NavHeadline() const { return RegLookup("HeadLine"); }
    platform::ComObjectPtr NavContainer() const { return RegLookup("NavigationContainer"); }
    platform::ComObjectPtr NavStatusBar() const { return RegLookup("Statusbar"); }
    platform::ComObjectPtr NavStatusBarExt() const { return RegLookup("StatusbarExtension"); }
    platform::ComObjectPtr NavToolbar() const { return RegLookup("ToolBar"); }
    platform::ComObjectPtr RegLookup(const std::string& aCategory) const;
    platform::ComObjectPtr RegLookupII(const std::string& FrameID) const;
    // PaneSite::Register calls this when a pane is shown and passes the page the pane stands on as
    // aControlsDocument.
    void RegAdd(const platform::ComObjectPtr& aCtl, const std::string& aCategory,
                const std::shared_ptr<platform::HtmlDocument>& aControlsDocument);
    // Takes a plain pointer because PaneSite::Unregister is called with the pane's own this while
    // it hides; no ownership passes here.
    void RegRemove(const platform::ComObject* aCtlObject);
    void RegDelete();
    void OnCycleError();
    // Gives a reference to the member, not a copy: a caller that must keep the old path across a
    // later load has to copy it.
    const std::string& HTMLFilePath() const { return htmlFilePath_; }
    bool DrawAfterShowLoadNavigation() const { return drawAfterShow_; }
    void SetDrawAfterShowLoadNavigation(bool value);
    platform::ComObjectPtr NavSGStatusBar() const { return RegLookup("SGStatusbar"); }
    platform::ComObjectPtr NavActionArea() const { return RegLookup("ActionArea"); }
    bool AutoConnect() const { return autoConnect_; }
    void SetAutoConnect(bool value);
    bool CommunicationSet() const { return communicationSet_; }
    void SetCommunicationSet(bool value);

    // --- __ctlNavBrowser ---
    platform::Event<> ShowLoadedNavigation;
    // The pointer goes to the handlers by non-const reference, so a handler can put another object
    // in its place and the raising code sees it.
    platform::Event<platform::ComObjectPtr&, const std::string&> InitGUIControl;
    // Handlers answer through the bool reference. With several handlers they all write to the same
    // variable, so the last one to write decides.
    platform::Event<bool&> PrepareToReleaseGUIControls;
    platform::Event<const std::string&, bool&> OnSelectNewNode;
    platform::Event<platform::ComObjectPtr&> BeforeRemoveGUIControl;
    platform::Event<const std::string&> BeforeShowGUIControls;
    platform::Event<const std::string&> AfterShowGUIControls;
    platform::Event<std::string&> GetProgIdForGUISeparator;
    platform::Event<int16_t> CyclicClick;
    platform::Event<int32_t> CycleTimeChanged;
    platform::Event<StdToolbarButtonConstants> ClickToolbar;
    platform::Event<const std::string&> ClickPrintMenu;
    platform::Event<StatusBarPanelConstants> ClickStatusBar;
    platform::Event<ActionAreaButtonConstants> ClickActionArea;

    // --- for the panes of the library ---
    // The browser's frame positioned on the pane of the category (null for an empty category).
    std::shared_ptr<IPrivateNorvaneFrame> GetFrame(const std::string& aCategory);
    // Finds the frame by the pane object rather than by category. ctlHeadline::SymmetricInView
    // reads the visible size from it and moves nothing when it gets null.
    std::shared_ptr<platform::HtmlElement> GetControlFrame(const platform::ComObject* pane) const;
    std::shared_ptr<platform::HtmlWindow> GetBrowserTopWindow() const;
    void RaiseInitGUIControl(platform::ComObjectPtr& ctlObject, const platform::Node* node);
    bool RaisePrepareToReleaseGUIControls();
    bool RaiseOnSelectNewNode(const platform::Node* node);
    void RaiseBeforeShowGUIControls(const platform::Node* node);
    void RaiseAfterShowGUIControls(const platform::Node* node);
    void RaiseCycleTimeChanged(int32_t Interval) { CycleTimeChanged.Raise(Interval); }
    void RaiseCyclicClick(int16_t Value) { CyclicClick.Raise(Value); }
    void RaiseClickPrintMenu(const std::string& Key) { ClickPrintMenu.Raise(Key); }
    // The caller's own pointer is passed on, so a handler that clears or replaces it changes what
    // the caller holds afterwards.
    void RaiseBeforeRemoveGUIControl(platform::ComObjectPtr& ctlObject)
    {
        BeforeRemoveGUIControl.Raise(ctlObject);
    }
    // ProgId is both input and answer: when no handler writes to it, the caller keeps the text it
    // passed in.
    void RaiseGetProgIdForGUISeparator(std::string& ProgId) { GetProgIdForGUISeparator.Raise(ProgId); }
    // Index must already be a StatusBarPanelConstants value, because the cast does not check the
    // range.
    void RaiseClickStatusBar(int32_t Index)
    {
        ClickStatusBar.Raise(static_cast<StatusBarPanelConstants>(Index));
    }
    void RaiseClickToolbar(int32_t Index)
    {
        ClickToolbar.Raise(static_cast<StdToolbarButtonConstants>(Index));
    }
    // ctlActionArea passes the ActionAreaButtonConstants value of the clicked button; it becomes a
    // plain number on the way in and is turned back here.
    void RaiseClickActionArea(int32_t Index)
    {
        ClickActionArea.Raise(static_cast<ActionAreaButtonConstants>(Index));
    }

    // --- state, for hosts and tests ---
    const QWidget* hWnd() const { return Widget(); }
    bool Loaded() const { return loaded_; }
    bool TimedOut() const { return timedOut_; }
    int MousePointer() const { return mousePointer_; }
    // What the web browser could not load or create during the current load.
    const std::vector<std::string>& LoadReports() const { return loadReports_; }
    // Needs frame_ to be set. The table belongs to the frame object, so the reference must not
    // outlive it.
    const std::vector<tFrameSize>& FrameSizeTable() const { return frame_->FrameSizeTable(); }
    platform::HtmlBrowser& WebBrowser() const;
    platform::PictureBox& pictHide() const;
    platform::Timer& tmrLoading() const;
    platform::TextBox& txtErrMsg() const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Show() override;
    void Hide() override;
    void Resize() override;
    void Terminate() override;

private:
    void StartLoadingTimer();
    void NavigateMainPage();
    bool AskHostToPrepare();
    void BeginLoading();
    void EndAtOnceWhenNoTimeOut();
    void OnDownloadBegin();
    void CheckLoadComplete();
    void OnDocumentComplete(const std::shared_ptr<platform::HtmlWindow>& window);
    bool CheckRequiredControls();
    void FinishLoading();
    void ReportPagesNotLoaded();
    void OnLoadingTimer();
    void ArrangeBrowser();
    void SetMousePointer(int pointer);
    std::string LoadingErrorText(const std::string& missing) const;
    std::string NodeKey(const platform::Node* node) const;

    std::shared_ptr<NavBrowserFrame> frame_;
    std::vector<platform::ScopedConnection> connections_;
    std::vector<std::string> requiredNames_;
    std::vector<std::string> loadReports_;
    std::string htmlFilePath_;
    std::string instanceId_;
    int mousePointer_ = vbDefault;
    bool drawAfterShow_ = false;
    // Starts true, unlike the other flags here, so AutoConnect is on unless something switches it
    // off.
    bool autoConnect_ = true;
    bool communicationSet_ = false;
    bool loaded_ = false;
    bool timedOut_ = false;
    bool requiredFailed_ = false;
    bool errorDismissed_ = false;
};

}  // namespace wayfell
