#pragma once
// One button of the toolbar (the toolbar itself, positioned on the button).
#include <string>

namespace wayfell {

class IPrivateStdToolbarButton {
public:
    static constexpr const char* kIid = "{ADE2C9E7-4E33-4003-BF42-A9CAFFA7CDC3}";

    virtual ~IPrivateStdToolbarButton() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() = 0;
    virtual void SetToolTipText(const std::string& text) = 0;
    virtual std::string ToolTipText() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() = 0;
};

}  // namespace wayfell
