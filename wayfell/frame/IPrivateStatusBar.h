/*
 * Abstract interface of the status bar, whose states, size, colour, tool tips and pictures are set
 * and read back in pairs. For the cyclic refresh and the state symbols it hands out further
 * interfaces as shared pointers. The values themselves rest with the implementing class.
 */
#pragma once
// The status bar.
#include <QPixmap>
#include <memory>
#include <string>

#include "platform/forms/OleColor.h"
#include "wayfell/frame/WayfellEnums.h"

namespace wayfell {

class IPrivateCycle;
class IPrivateCycleOperation;
class IPrivateStatusBarNamurIcons;

class IPrivateStatusBar {
public:
    static constexpr const char* kIid = "{080B11D0-5008-4356-A188-4801D922B80E}";

    virtual ~IPrivateStatusBar() = default;
    // Cycle gives the settings of the refresh, while CycleOp gives the display of its start, halt
    // or stop on an error.
    virtual std::shared_ptr<IPrivateCycle> Cycle() = 0;
    virtual std::shared_ptr<IPrivateCycleOperation> CycleOp() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() = 0;
    virtual void SetDataState(DataStateConstants state) = 0;
    virtual DataStateConstants DataState() = 0;
    virtual void SetConnectState(ConnectStateConstants state) = 0;
    virtual ConnectStateConstants ConnectState() = 0;
    virtual void SetToolTipsEnabled(bool enabled) = 0;
    virtual bool ToolTipsEnabled() = 0;
    virtual void SetToolTipText(StatusBarPanelConstants Index, const std::string& text) = 0;
    virtual std::string ToolTipText(StatusBarPanelConstants Index) = 0;
    virtual void SetHeight(float height) = 0;
    virtual float Height() = 0;
    virtual void SetWidth(float width) = 0;
    virtual float Width() = 0;
    virtual void SetBackColor(platform::OleColor color) = 0;
    virtual platform::OleColor BackColor() = 0;
    // Indexed by state symbol, unlike SetToolTipText, which is indexed by panel.
    virtual void SetDeviceStateToolTip(StateSymbolConstants stateSymbolIndex, const std::string& text) = 0;
    virtual std::string DeviceStateToolTip(StateSymbolConstants stateSymbolIndex) = 0;
    virtual void SetDeviceStateVisible(StateSymbolConstants stateSymbolIndex, bool visible) = 0;
    virtual bool DeviceStateVisible(StateSymbolConstants stateSymbolIndex) = 0;
    virtual std::shared_ptr<IPrivateStatusBarNamurIcons> DeviceStates() = 0;
    // By reference, in and out.
    virtual void SetConnectStatePicture(ConnectStateConstants connectStateIndex, QPixmap& picture) = 0;
    // The picture comes back by value, so painting on it does not alter the bar's own; a changed
    // picture has to go in through SetConnectStatePicture.
    virtual QPixmap ConnectStatePicture(ConnectStateConstants connectStateIndex) = 0;
};

}  // namespace wayfell
