#pragma once
// What the navigation container keeps and passes on of a style-guide status bar, where no status bar
// is registered: its connect state, its data-set state and its tool-tip switch.
#include "wayfell/frame/WayfellEnums.h"

namespace wayfell {

class ISGStatusBarSettings {
public:
    virtual ~ISGStatusBarSettings() = default;
    virtual SGConnectStateConstants ConnectState() = 0;
    virtual void SetConnectState(SGConnectStateConstants state) = 0;
    virtual InstanceDataSetConstants InstanceDataSet() = 0;
    virtual void SetInstanceDataSet(InstanceDataSetConstants state) = 0;
    virtual void SetToolTipsEnabled(bool enabled) = 0;
};

}  // namespace wayfell
