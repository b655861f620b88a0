#pragma once
// The picture keys of the status bar's states ("" for a state without picture).
#include <cstdint>
#include <string>

namespace wayfell::StatusBarKeys {

std::string ConnectStateKey(int32_t state);
std::string DataStateKey(int32_t state);
std::string CycleStateKey(int32_t state);

}  // namespace wayfell::StatusBarKeys
