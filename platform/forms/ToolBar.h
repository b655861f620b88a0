#pragma once
// A toolbar: one strip of keyed buttons (plain, separator, drop-down with a menu) drawn with the
// pictures of three image lists, for normal, hot (under the mouse) and disabled buttons. Hidden
// buttons take no room. The strip is filled with the control's BackColor.
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/ToolBarButton.h"

class QPainter;

namespace platform {

class ImageList;

class ToolBar : public Control {
public:
    // Shows a button's menu and gives the key of the chosen entry, nullopt when dismissed.
    using MenuChooser =
        std::function<std::optional<std::string>(QWidget* owner, const ToolBarButton& button)>;

    ToolBar();

    // By default a popup menu under the button; tests install one that never blocks.
    void SetMenuChooser(MenuChooser chooser) { chooser_ = std::move(chooser); }

    // --- Buttons: 1-based index; VbError 35600 for an index out of range, 35601 for a missing key ---
    ToolBarButton& AddButton(const std::string& key, int style = tbrDefault, const std::string& image = {});
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    ToolBarButton& Button(int index) const;
    std::shared_ptr<ToolBarButton> ButtonObject(int index) const;
    ToolBarButton& Button(const std::string& key) const;
    // 1-based, 0 when missing.
    int IndexOf(const std::string& key) const;

    // Not owned: the lists sit on the same form. Null shows no pictures.
    ImageList* Images() const { return images_; }
    void SetImages(ImageList* list);
    ImageList* HotImages() const { return hotImages_; }
    void SetHotImages(ImageList* list);
    ImageList* DisabledImages() const { return disabledImages_; }
    void SetDisabledImages(ImageList* list);

    // --- what the user does, also for tests ---
    // The button under the mouse (1-based, 0 for none); only enabled, visible non-separators are hot.
    int HotButton() const { return hot_; }
    void SetHotButton(int index);
    // A click on the button part: ButtonClick for an enabled, visible, non-separator button.
    void PressButton(int index);
    // The drop-down arrow: ButtonDropDown, then the menu is shown through ChooseMenu.
    void PressDropDown(int index);
    // A choice in the button's menu: ButtonMenuClick for a visible, enabled entry.
    void ChooseMenu(int index, const std::string& key);

    // Pixel rectangles of the buttons in the strip (empty for hidden ones), index 0 for button 1.
    std::vector<QRect> ButtonRects() const;
    int ButtonAt(const QPoint& pixel) const;
    void PaintStrip(QPainter& painter) const;
    void Repaint();

    Event<ToolBarButton&> ButtonClick;
    Event<ToolBarButton&> ButtonDropDown;
    Event<ToolBarButtonMenu&, ToolBarButton&> ButtonMenuClick;

protected:
    void ApplyColors() override;
    bool ClickOnMouseUp() const override { return false; }

private:
    void PaintButton(QPainter& painter, const ToolBarButton& button, const QRect& r, bool hot) const;
    void ShowMenu(int index);
    std::optional<std::string> PopupMenu(int index) const;
    QSize PictureSize() const;

    std::vector<std::shared_ptr<ToolBarButton>> buttons_;
    MenuChooser chooser_;
    ImageList* images_ = nullptr;
    ImageList* hotImages_ = nullptr;
    ImageList* disabledImages_ = nullptr;
    int hot_ = 0;
};

}  // namespace platform
