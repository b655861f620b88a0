#pragma once
// One button of a toolbar: key, style, pressed value, picture key, tool tip and its drop-down menu.
// Changes repaint the strip that owns the button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComObject.h"
#include "platform/core/Variant.h"

namespace platform {

enum ButtonStyleConstants : int {
    tbrDefault = 0,
    tbrCheck = 1,
    tbrButtonGroup = 2,
    tbrSeparator = 3,
    tbrPlaceholder = 4,
    tbrDropdown = 5
};
enum ValueConstants : int { tbrUnpressed = 0, tbrPressed = 1 };

// One entry of a drop-down button's menu.
struct ToolBarButtonMenu {
    std::string Key;
    std::string Text;
    bool Enabled = true;
    bool Visible = true;
};

class ToolBarButton : public ComObject {
public:
    ToolBarButton(std::string key, int style, std::string image, std::function<void()> changed);

    const std::string& Key() const { return key_; }
    int Style() const { return style_; }
    bool IsSeparator() const { return style_ == tbrSeparator || style_ == tbrPlaceholder; }
    int Value() const { return value_; }
    void SetValue(int value);
    const std::string& Image() const { return image_; }
    void SetImage(const std::string& key);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const std::string& ToolTipText() const { return toolTipText_; }
    void SetToolTipText(const std::string& text) { toolTipText_ = text; }

    // --- ButtonMenus: 1-based index or key; VbError 35601 when there is no such entry ---
    ToolBarButtonMenu& AddMenu(const std::string& key, const std::string& text = {});
    ToolBarButtonMenu& Menu(const Variant& keyOrIndex);
    ToolBarButtonMenu* FindMenu(const std::string& key);
    int MenuCount() const { return static_cast<int>(menus_.size()); }
    void ClearMenus() { menus_.clear(); }
    const std::vector<std::unique_ptr<ToolBarButtonMenu>>& Menus() const { return menus_; }

private:
    void Changed() const;

    std::vector<std::unique_ptr<ToolBarButtonMenu>> menus_;
    std::function<void()> changed_;
    std::string key_;
    std::string image_;
    std::string toolTipText_;
    int style_;
    int value_ = tbrUnpressed;
    bool visible_ = true;
    bool enabled_ = true;
};

}  // namespace platform
