#pragma once
// The navigation container: shows the pages of the selected tree node stacked one below the other.
// The pages are created by the ProgID of the node's "ctl" entry; the host initialises each one through
// the browser's InitGUIControl. Reading, writing and cyclic refresh reach the pages that implement
// IPrivateGUIReadWriteSaveLoad and IPrivateGUICycle. Registers with its browser as
// "NavigationContainer" while shown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "wayfell/container/DisplayedPages.h"
#include "wayfell/container/FrameGiveWay.h"
#include "wayfell/frame/IPrivateNavContainer.h"

namespace platform {
class HtmlElement;
class Node;
}  // namespace platform

namespace wayfell {

class ctlNavBrowser;
class ctlNavTree;
class clsCompDictionary;
class IPrivateStatusBar;
class IPrivateStdToolbar;
class IPrivateCycle;

class ctlNavigation : public platform::UserControl,
                      public IPrivateNavContainer,
                      public platform::IHtmlHostedObject,
                      public std::enable_shared_from_this<ctlNavigation> {
public:
    static constexpr const char* kProgId = "Wayfell.ctlNavigation";
    static constexpr const char* kClsid = "{44466B14-0A77-4E17-A165-E5E353040BB1}";
    static constexpr const char* kIid = "{D7E7AEC6-9175-47B6-A3F9-FA6202FE4606}";
    static constexpr const char* kEventIid = "{EE9CA29B-CE4A-4935-AE82-92B2154CE3AD}";
    static constexpr const char* kCategory = "NavigationContainer";
    static constexpr platform::Twips kDefaultMargin = 240;
    // VB mouse pointers.
    static constexpr int vbDefault = 0;
    static constexpr int vbHourglass = 11;

    ctlNavigation();
    ~ctlNavigation() override;
    static std::shared_ptr<platform::Control> Create();
    static platform::ComObjectPtr Make() { return std::make_shared<ctlNavigation>(); }

    // --- IPrivateNavContainer ---
    platform::Node* SelectTreeNode(platform::Node* Node, std::shared_ptr<IPrivateTreeView>& ITree) override;
    void CyclicClick(int16_t Value) override;
    void CycleTimeChanged(int32_t Interval) override;
    void ReadParameter() override;
    void WriteParameter() override;
    bool ToolTipsEnabled() override { return toolTipsEnabled_; }
    void SetToolTipsEnabled(bool enabled) override;
    platform::OleColor BackColor() override { return platform::UserControl::BackColor(); }
    void SetBackColor(platform::OleColor color) override { platform::UserControl::SetBackColor(color); }
    void UpdateStdToolbarReadWriteButton(bool& OUT_bReadButtonVisible,
                                         bool& OUT_bWriteButtonVisible) override;
    bool PrepareToReleaseGUIControls() override;
    std::vector<std::shared_ptr<platform::Control>> DisplayedControls() override;
    platform::ComObjectPtr NavBrowser() override;
    float MarginX() override { return marginX_; }
    void SetMarginX(float margin) override { marginX_ = margin; }
    float MarginY() override { return marginY_; }
    void SetMarginY(float margin) override { marginY_ = margin; }

    // The texts of the container's reports; null: a dictionary of its own.
    void PublishLanguage(std::shared_ptr<clsCompDictionary>& CompDictionary);

    // --- for the panes of the library ---
    // frwRead and frwWrite as the displayed pages offer them.
    int32_t GetReadWriteOptions() const;
    bool FunctionIdsAreUnique() const { return functionIdsAreUnique_; }

    // --- IHtmlHostedObject ---
    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override
    {
        document_ = document;
    }

    // --- state, for hosts and tests ---
    const DisplayedPages& Pages() const { return pages_; }
    platform::Twips GetRequiredWidth() const;
    platform::Twips GetRequiredHeight() const;
    int MousePointer() const { return mousePointer_; }
    // False while a selection has hidden the container's window.
    bool WindowShown() const { return windowShown_; }
    // What could not be created or failed, as reported to the user.
    const std::vector<std::string>& Reports() const { return reports_; }

protected:
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Show() override;
    void Hide() override;
    void Resize() override;
    void Terminate() override;

private:
    struct Selection;

    std::shared_ptr<ctlNavBrowser> FindNavBrowser() const;
    std::shared_ptr<IPrivateStdToolbar> FindToolbar() const;
    std::shared_ptr<IPrivateStatusBar> FindStatusBar() const;
    platform::ComObjectPtr FindSGStatusBar() const;
    std::shared_ptr<IPrivateCycle> CycleSettings() const;

    // --- selection ---
    bool MayShow(platform::Node* node, const ctlNavTree& tree, IPrivateTreeView& view) const;
    platform::Node* ReplaceOldPages(Selection& s);
    platform::Node* ShowNewPages(Selection& s);
    platform::Node* RecoverFromFailure(Selection& s, const std::string& description);
    bool ShowNodeControls(platform::Node& node, bool viaFirstChild, bool isTop, platform::Twips& top,
                          ctlNavTree& tree);
    std::shared_ptr<platform::Control> AddNodeControl(platform::Node& node, bool viaFirstChild, bool isTop,
                                                      const std::string& ctl, platform::Twips& top,
                                                      const std::string& caption);
    void AddSeparator(platform::Node& node, const platform::Control& page, platform::Twips& top,
                      const std::string& caption);
    bool InitNodeControl(platform::ComObjectPtr& control, const platform::Node& node);
    void RemoveDisplayedControls();
    void RemoveControl(const platform::ComObjectPtr& object);
    void DropStray(const std::string& name);
    platform::Control* SeparatorOf(const platform::Control& page) const;
    // The collection's reference to one of the container's controls.
    std::shared_ptr<platform::Control> PtrOf(const platform::Control& control) const;

    // --- layout, tool tips, forwarding ---
    void RefreshLayout() { LayoutDisplayedControls(); }
    void LayoutDisplayedControls();
    // True when a pane around the frame came or went.
    bool FitFrame(ctlNavBrowser& browser);
    void GiveFrameBack();
    void FitFrameLater();
    void RelayoutFrames();
    void LayoutPages(ctlNavBrowser& browser);
    // One page is shown and it is laid out as a window of its own.
    bool ShowsWholeFramePage() const;
    // The height (width) the frame needs, a single page laid out down to its least height (width);
    // `closedUp`: down to the height it closes up to where the frame cannot give more.
    platform::Twips LeastRequiredHeight(bool closedUp = true) const;
    platform::Twips LeastRequiredWidth() const;
    void WholeFrameRoom(const platform::HtmlElement& frameElement, int& availWpx, int& availHpx) const;
    // Where a single page does not fill the frame, the pages keep their stored heights (and scroll).
    void LayoutHeight(platform::Twips availH, int availHpx, bool stretch, bool mayScroll, bool& needScroll);
    void LayoutWidth(platform::Twips availW, platform::Twips reqW, bool scrollingYes, bool& needScroll);
    void UpdateReadWriteAndCycle();
    void Transfer(bool write);
    void SetFunctionIdsAreUnique(bool value);

    void SetMousePointer(int pointer);
    void SetWindowShown(bool shown);
    void Report(const std::string& text);
    // The dictionary's text of a report, `fallback` where the dictionary gives none.
    std::string ReportText(const char* key, const char* fallback);
    void FlushReports();

    std::weak_ptr<platform::HtmlDocument> document_;
    DisplayedPages pages_;
    FrameGiveWay giveWay_;
    std::vector<std::string> reports_;
    std::vector<std::string> pendingReports_;
    std::shared_ptr<clsCompDictionary> dictionary_;
    float marginX_ = kDefaultMargin;
    float marginY_ = kDefaultMargin;
    int mousePointer_ = vbDefault;
    bool windowShown_ = true;
    bool toolTipsEnabled_ = true;
    bool functionIdsAreUnique_ = false;
    bool readingProperties_ = false;
    bool laying_ = false;
    // The frames are to be laid out anew once the container's window shows again.
    bool relayoutPending_ = false;
    bool fitPosted_ = false;
    // The Navigation button's clicks: the tree may have gone without the frame changing size.
    platform::ScopedConnection navigationClicks_;
};

}  // namespace wayfell
