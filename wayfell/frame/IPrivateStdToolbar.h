#pragma once
// The toolbar. Buttons and PrintMenus return the toolbar itself, positioned on one button or
// print-menu entry; a caller uses the result at once.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/ComObject.h"
#include "platform/forms/OleColor.h"
#include "wayfell/frame/WayfellEnums.h"

namespace wayfell {

class IPrivateStdToolbarButton;
class IPrivateStdToolbarPrintMenu;

class IPrivateStdToolbar {
public:
    static constexpr const char* kIid = "{8E375C78-0FEC-4F25-92EF-54ED8BEF5446}";

    virtual ~IPrivateStdToolbar() = default;
    virtual void SetScaleWidth(float width) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() = 0;
    virtual std::shared_ptr<IPrivateStdToolbarButton> Buttons(StdToolbarButtonConstants Index) = 0;
    // The toolbar control's own button object.
    virtual platform::ComObjectPtr ButtonsOfToolbar(StdToolbarButtonConstants Index) = 0;
    virtual int32_t PrintMenuCount() = 0;
    virtual bool ReadWriteButtonsLocked() = 0;
    virtual void SetReadWriteButtonsLocked(bool locked) = 0;
    virtual void SetBackColor(platform::OleColor color) = 0;
    virtual platform::OleColor BackColor() = 0;
    virtual void ButtonClick(const std::string& ButtonName) = 0;
    virtual void ClickPrintMenu(const std::string& Key) = 0;
    virtual void UpdateToolTips(bool IsToolTipEnabled) = 0;
    virtual std::shared_ptr<IPrivateStdToolbarPrintMenu> PrintMenus(const std::string& Key) = 0;
    virtual void ClearPrintMenus() = 0;
    virtual void UpdateStdToolbarReadWriteButton() = 0;
};

}  // namespace wayfell
