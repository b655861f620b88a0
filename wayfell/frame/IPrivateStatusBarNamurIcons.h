#pragma once
// The four NAMUR state symbols of the status bar.
#include "wayfell/frame/WayfellEnums.h"

namespace wayfell {

class IPrivateStatusBarNamurIcons {
public:
    static constexpr const char* kIid = "{CEC8004E-2AE9-421C-B038-5821C8287C8A}";

    virtual ~IPrivateStatusBarNamurIcons() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() = 0;
    virtual void SetEnable(StateSymbolConstants Index, bool enable) = 0;
    virtual bool Enable(StateSymbolConstants Index) = 0;
};

}  // namespace wayfell
