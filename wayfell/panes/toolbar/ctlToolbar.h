#pragma once
// The toolbar pane: one strip of twelve buttons (Navigation view, Identification area, Read, Write,
// Cycle refresh, Manual, Help, Search, Print with its menu, three separators). Clicks become the
// browser's ClickToolbar/ClickPrintMenu events and actions on the other panes; Read and Write are
// enabled by one rule from the displayed pages' options and the connection state. The toolbar also
// serves single buttons and print-menu entries through proxies that act on the button or entry
// positioned last.
#include <QPixmap>
#include <array>
#include <memory>
#include <string>

#include "platform/forms/OleColor.h"
#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/IPrivateStdToolbarButton.h"
#include "wayfell/frame/IPrivateStdToolbarPrintMenu.h"
#include "wayfell/frame/IPrivateSubclass.h"
#include "wayfell/panes/PaneSite.h"
#include "wayfell/panes/toolbar/ToolbarComposite.h"
#include "wayfell/tree/TreeDrawingEnums.h"

namespace platform {
class ImageList;
class ToolBar;
class ToolBarButton;
struct ToolBarButtonMenu;
}  // namespace platform

namespace wayfell {

class IPrivateNavContainer;
class clsCompDictionary;

class ctlToolbar : public platform::UserControl,
                   public platform::IHtmlHostedObject,
                   public IPrivateStdToolbar,
                   public IPrivateSubclass,
                   public std::enable_shared_from_this<ctlToolbar> {
public:
    static constexpr const char* kProgId = "Wayfell.ctlToolbar";
    static constexpr const char* kClsid = "{8376589E-BDB8-42E1-B447-27F907168617}";
    static constexpr const char* kIid = "{5B9AC9A3-F635-498E-A04A-9545FE76691C}";
    static constexpr int kButtonCount = 12;
    static constexpr platform::OleColor kMaskColor = 0x00FF00FF;

    ctlToolbar();
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<ctlToolbar>(); }
    static platform::ComObjectPtr Make() { return std::make_shared<ctlToolbar>(); }

    // Button number <-> position in the strip; 0 for none.
    static int ButtonIndexOf(int32_t number);
    static int32_t ButtonConstantOf(int position);
    // The picture key of a button number and pressed state; "" when the number names no button.
    static std::string ImageKeyFor(int32_t number, int pressed);

    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override;

    // --- IPrivateStdToolbar ---
    void SetScaleWidth(float width) override;
    void SetVisible(bool visible) override;
    bool Visible() override;
    std::shared_ptr<IPrivateStdToolbarButton> Buttons(StdToolbarButtonConstants Index) override;
    platform::ComObjectPtr ButtonsOfToolbar(StdToolbarButtonConstants Index) override;
    int32_t PrintMenuCount() override;
    bool ReadWriteButtonsLocked() override;
    void SetReadWriteButtonsLocked(bool locked) override;
    void SetBackColor(platform::OleColor color) override;
    platform::OleColor BackColor() override { return backColor_; }
    void ButtonClick(const std::string& ButtonName) override;
    void ClickPrintMenu(const std::string& Key) override;
    void UpdateToolTips(bool IsToolTipEnabled) override { ApplyToolTips(IsToolTipEnabled); }
    std::shared_ptr<IPrivateStdToolbarPrintMenu> PrintMenus(const std::string& Key) override;
    void ClearPrintMenus() override;
    void UpdateStdToolbarReadWriteButton() override;

    // --- IPrivateSubclass: the background is painted over the strip's own drawing ---
    EMsgResponse MsgResponse() override;
    intptr_t WindowProc(QWidget* hWnd, int32_t iMsg, intptr_t wParam, intptr_t lParam) override;

    // --- _ctlToolbar ---
    // The form's tool tips in the language of the dictionary (shown until the host's table is applied).
    void PublishLanguage(std::shared_ptr<clsCompDictionary>& CompDictionary);
    bool CycleActive() const { return cycleActive_; }
    void SetCycleActive(bool active);
    void SetImgageListTransparent(bool bTransparent, platform::OleColor transparentColor);
    void SetHotImgageListTransparent(bool bTransparent, platform::OleColor transparentColor);
    void SetDisabledImgageListTransparent(bool bTransparent, platform::OleColor transparentColor);
    // Replace a picture of the normal, hot or disabled list; false when nothing was replaced.
    bool SetButtonImage(int32_t buttonIndex, int valPressed, const QPixmap& picture);
    QPixmap ButtonImage(int32_t buttonIndex, int valPressed) const;
    bool SetButtonHotImage(int32_t buttonIndex, int valPressed, const QPixmap& picture);
    QPixmap ButtonHotImage(int32_t buttonIndex, int valPressed) const;
    bool SetButtonDisabledImage(int32_t buttonIndex, int valPressed, const QPixmap& picture);
    QPixmap ButtonDisabledImage(int32_t buttonIndex, int valPressed) const;

    // --- state, for hosts and tests ---
    efvBackground Background() const { return background_; }
    platform::ToolBar& StdToolbar() const;
    platform::ImageList& imglst() const;
    platform::ImageList& imglstHot() const;
    platform::ImageList& imglstDisabled() const;
    // The native window whose painting is taken over; null when none.
    QWidget* HookedWindow() const { return hookedWindow_; }
    const ToolbarComposite& Composite() const { return composite_; }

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

public:
    // The Navigation and Identification buttons show whether the tree and the headline are shown.
    void SyncToggleButtons();
    // --- the positioned button (IPrivateStdToolbarButton) ---
    void SetButtonVisible(bool visible);
    bool ButtonVisible() const;
    void SetButtonEnabled(bool enabled);
    bool ButtonEnabled() const;
    void SetButtonToolTipText(const std::string& text);
    std::string ButtonToolTipText() const;
    // --- the positioned print-menu entry (IPrivateStdToolbarPrintMenu) ---
    void SetMenuEnabled(bool enabled);
    bool MenuEnabled() const;
    void SetMenuVisible(bool visible);
    bool MenuVisible() const;
    void SetMenuText(const std::string& text);
    std::string MenuText() const;

private:
    void LoadPictures();
    void HandleButtonClick(platform::ToolBarButton* button);
    void OnButtonDropDown(platform::ToolBarButton& button);
    void OnButtonMenuClick(platform::ToolBarButtonMenu& entry, platform::ToolBarButton& parent);
    void ToggleNavTree();
    void ToggleHeadline();
    void SyncCycleButton();
    void SetButtonState(const std::string& key, int value, const std::string& imageKey);
    void AdjustSeparators();
    void ApplyToolTips(bool enabled);
    void HookToolbar();
    void UnhookToolbar();
    bool PaintToolbar(QWidget* window, int32_t message, intptr_t& result);
    void ApplyFormToolTips();
    bool ReplaceListImage(platform::ImageList& list, int32_t number, int pressed, const QPixmap& picture);
    void ResetButtonPictures();
    platform::ToolBarButton& PositionedButton() const;
    platform::ToolBarButtonMenu& PositionedMenu() const;
    platform::ToolBarButton& PrintButton() const;
    std::shared_ptr<IPrivateNavContainer> FindNavContainer() const;

    PaneSite site_;
    std::shared_ptr<clsCompDictionary> dictionary_;
    ToolbarComposite composite_;
    QWidget* hookedWindow_ = nullptr;
    std::array<std::string, kButtonCount> toolTips_{};
    std::string positionedMenuKey_;
    std::vector<platform::ScopedConnection> connections_;
    int positionedButton_ = 0;
    platform::OleColor backColor_ = 0;
    efvBackground background_ = fvgNone;
    bool cycleActive_ = false;
    bool stripVisible_ = true;
    bool loading_ = false;
    bool readWriteLocked_ = false;
    bool painting_ = false;
    bool formToolTips_ = true;  // the form's tips show until the host's table is applied
};

}  // namespace wayfell
