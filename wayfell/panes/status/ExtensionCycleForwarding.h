#pragma once
// The cyclic-refresh settings of a status bar live in the status-bar extension: the bar answers them by
// forwarding, and follows a change of the enable switch with its own cycle display.
#include <cstdint>
#include <memory>
#include <string>

#include "wayfell/frame/IPrivateCycle.h"

namespace wayfell {

class ExtensionCycleForwarding : public IPrivateCycle {
public:
    void SetCyclicRefreshEnable(bool enable) override;
    bool CyclicRefreshEnable() override;
    void SetCyclicRefresh(int16_t state) override;
    int16_t CyclicRefresh() override;
    void SetCyclicRefreshLabel(const std::string& label) override;
    std::string CyclicRefreshLabel() override;
    void SetInterval(int32_t interval) override;
    int32_t Interval() override;
    void SetIntervalLabel(const std::string& label) override;
    std::string IntervalLabel() override;

protected:
    // The extension's settings, or nullptr while no extension is registered.
    virtual std::shared_ptr<IPrivateCycle> ExtensionCycle() const = 0;
    // The bar's own display when the user may or may not switch the refresh any more.
    virtual void FollowCyclicRefreshEnable(bool enable) = 0;
};

}  // namespace wayfell
