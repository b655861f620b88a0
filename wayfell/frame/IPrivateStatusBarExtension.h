/*
 * Abstract interface of the extension: the refresh settings are reached through the IPrivateCycle
 * it returns, while visibility, colour and connection state are set on the extension itself.
 */
#pragma once
// The status-bar extension with the cyclic-refresh settings.
#include <memory>

#include "platform/forms/OleColor.h"
#include "wayfell/frame/WayfellEnums.h"

namespace wayfell {

class IPrivateCycle;

class IPrivateStatusBarExtension {
public:
    static constexpr const char* kIid = "{423F39C6-4B70-4B38-9CBA-2A39987B1DC4}";

    virtual ~IPrivateStatusBarExtension() = default;
    virtual std::shared_ptr<IPrivateCycle> Cycle() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() = 0;
    virtual void SetConnectState(ConnectStateConstants state) = 0;
    virtual ConnectStateConstants ConnectState() = 0;
    virtual void SetBackColor(platform::OleColor color) = 0;
    virtual platform::OleColor BackColor() = 0;
    // The state comes in with the call, as a separate argument from the one given to
    // SetConnectState.
    virtual void UpdateCyclicRefreshEnabled(ConnectStateConstants ConnectState) = 0;
};

}  // namespace wayfell
