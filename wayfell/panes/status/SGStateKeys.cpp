/*
 * Turns the numeric states of the status bar into the names used as keys for panels, pictures and
 * dictionary texts. Each function indexes a list by the value, so the order of the names must
 * match the numbers. An empty result marks a value outside the list, which callers use to refuse
 * it.
 */
#include "wayfell/panes/status/SGStateKeys.h"

#include <vector>

namespace wayfell::SGStateKeys {

namespace {

// The lower bound is tested before the cast to size_t, which would turn -1 into a huge index.
std::string KeyOf(const std::vector<const char*>& names, int32_t value)
{
    return value >= 0 && value < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(value)] : "";
}

}  // namespace

// Panels count from 1, so an empty name fills place 0: panel 1 gives "sbpConnectState", and 0 or
// 10 gives "".
std::string PanelKey(int32_t panel)
{
    static const std::vector<const char*> names = {"",
                                                   "sbpConnectState",
                                                   "sbpCommInProgress",
                                                   "sbpDataSourceState",
                                                   "sbpInstanceDataSet",
                                                   "sbpChangesOnDevice",
                                                   "sbpDirectMode",
                                                   "sbpDeviceDiagState",
                                                   "sbpUserRole",
                                                   "sbpProgressBar"};
    return panel == 0 ? "" : KeyOf(names, panel);
}

// State 0 has a real name here, so it counts as a valid state, unlike panel 0.
std::string ConnectStateKey(int32_t state)
{
    return KeyOf({"cnsNone", "cnsConnecting", "cnsValidating", "cnsValidConnected", "cnsInvalidConnected",
                  "cnsDisconnecting", "cnsDisconnected", "cnsDisturbed"},
                 state);
}

std::string DataSourceStateKey(int32_t state)
{
    return KeyOf({"dssNone", "dssInitial", "dssDataset", "dssDatasetLocked", "dssDevice", "dssDeviceLocked",
                  "dssDatasetDevice", "dssDatasetLockedDevice", "dssDatasetDeviceLocked",
                  "dssDatasetLockedDeviceLocked"},
                 state);
}

std::string InstanceDataSetKey(int32_t state)
{
    return KeyOf({"idsNone", "idsInitial", "idsAllDataLoaded", "idsValidModified", "idsInvalidModified"},
                 state);
}

std::string DeviceDiagStateKey(int32_t state)
{
    return KeyOf(
        {"ddsNone", "ddsFailure", "ddsFuncCheck", "ddsOffSpec", "ddsMaintenance", "ddsValid", "ddsInactive"},
        state);
}

std::string UserRoleKey(int32_t role)
{
    return KeyOf({"usrNone", "usrObserver", "usrOperator", "usrMaintenance", "usrPlanningEngineer",
                  "usrAdministrator", "usrOEM"},
                 role);
}

// Active with blink state 2 gives "cipActive2", and with 0 or less plain "cipActive". When
// inactive, the blink state is ignored.
std::string CommInProgressKey(bool active, int32_t blinkState)
{
    if (!active) return "cipInactive";
    return blinkState >= 1 ? "cipActive" + std::to_string(blinkState) : "cipActive";
}

}  // namespace wayfell::SGStateKeys
