/*
 * Passes each cyclic-refresh call on to the settings object that ExtensionCycle returns. The
 * object is fetched anew for each call, so an extension may come or go between calls. Without one,
 * setters have no effect on the settings and getters answer false, 0 or an empty string.
 */
#include "wayfell/panes/status/ExtensionCycleForwarding.h"

namespace wayfell {

void ExtensionCycleForwarding::SetCyclicRefreshEnable(bool enable)
{
    // The bar's own display follows first and does so even when no extension is there to take the
    // setting.
    FollowCyclicRefreshEnable(enable);
    if (const auto cycle = ExtensionCycle()) cycle->SetCyclicRefreshEnable(enable);
}

bool ExtensionCycleForwarding::CyclicRefreshEnable()
{
    const auto cycle = ExtensionCycle();
    return cycle && cycle->CyclicRefreshEnable();
}

void ExtensionCycleForwarding::SetCyclicRefresh(int16_t state)
{
    if (const auto cycle = ExtensionCycle()) cycle->SetCyclicRefresh(state);
}

int16_t ExtensionCycleForwarding::CyclicRefresh()
{
    const auto cycle = ExtensionCycle();
    return cycle ? cycle->CyclicRefresh() : int16_t{0};
}

void ExtensionCycleForwarding::SetCyclicRefreshLabel(const std::string& label)
{
    if (const auto cycle = ExtensionCycle()) cycle->SetCyclicRefreshLabel(label);
}

std::string ExtensionCycleForwarding::CyclicRefreshLabel()
{
    const auto cycle = ExtensionCycle();
    return cycle ? cycle->CyclicRefreshLabel() : std::string();
}

void ExtensionCycleForwarding::SetInterval(int32_t interval)
{
    if (const auto cycle = ExtensionCycle()) cycle->SetInterval(interval);
}

int32_t ExtensionCycleForwarding::Interval()
{
    const auto cycle = ExtensionCycle();
    return cycle ? cycle->Interval() : 0;
}

void ExtensionCycleForwarding::SetIntervalLabel(const std::string& label)
{
    if (const auto cycle = ExtensionCycle()) cycle->SetIntervalLabel(label);
}

std::string ExtensionCycleForwarding::IntervalLabel()
{
    const auto cycle = ExtensionCycle();
    return cycle ? cycle->IntervalLabel() : std::string();
}

}  // namespace wayfell
