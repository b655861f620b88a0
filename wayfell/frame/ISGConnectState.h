#pragma once
// The connect state a style-guide status bar shows; the toolbar's enabling rule reads it where no
// status bar is registered.
#include "wayfell/frame/WayfellEnums.h"

namespace wayfell {

class ISGConnectState {
public:
    virtual ~ISGConnectState() = default;
    virtual SGConnectStateConstants ConnectState() = 0;
};

}  // namespace wayfell
