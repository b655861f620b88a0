#pragma once
// The state keys of the style-guide status bar: the names of the enum constants ("" outside an enum).
#include <cstdint>
#include <string>

namespace wayfell::SGStateKeys {

enum SGStatusBarPanelConstants : int32_t {
    sbpConnectState = 1,
    sbpCommInProgress = 2,
    sbpDataSourceState = 3,
    sbpInstanceDataSet = 4,
    sbpChangesOnDevice = 5,
    sbpDirectMode = 6,
    sbpDeviceDiagState = 7,
    sbpUserRole = 8,
    sbpProgressBar = 9,
};

std::string PanelKey(int32_t panel);
std::string ConnectStateKey(int32_t state);
std::string DataSourceStateKey(int32_t state);
std::string InstanceDataSetKey(int32_t state);
std::string DeviceDiagStateKey(int32_t state);
std::string UserRoleKey(int32_t role);
// "cipInactive", or "cipActive" with the blink state when it is 1 or more.
std::string CommInProgressKey(bool active, int32_t blinkState);

}  // namespace wayfell::SGStateKeys
