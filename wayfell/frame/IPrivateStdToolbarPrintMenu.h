#pragma once
// One entry of the toolbar's print menu (the toolbar itself, positioned on the entry).
#include <string>

namespace wayfell {

class IPrivateStdToolbarPrintMenu {
public:
    static constexpr const char* kIid = "{3BCAC04D-E149-4C7D-BA3C-A7AE5E24E5D5}";

    virtual ~IPrivateStdToolbarPrintMenu() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() = 0;
};

}  // namespace wayfell
