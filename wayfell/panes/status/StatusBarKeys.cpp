/*
 * Maps state numbers to picture keys through fixed tables and a switch. A state without a picture
 * and an unknown state both give an empty key, so a caller cannot tell them apart.
 */
#include "wayfell/panes/status/StatusBarKeys.h"

#include <array>

namespace wayfell::StatusBarKeys {

std::string ConnectStateKey(int32_t state)
{
    static const std::array<const char*, 8> keys = {"",
                                                    "cscConnecting",
                                                    "cscValidating",
                                                    "cscValidConnected",
                                                    "cscInvalidConnected",
                                                    "cscDisconnecting",
                                                    "cscDisconnected",
                                                    "cscDisturbed"};
    return state >= 0 && state < static_cast<int32_t>(keys.size()) ? keys[state] : "";
}

// Several states share a picture: 2 and 7 give "dsSaved", 3 and 9 "dsOnline", 8 and 10 "lsLocked".
// A key therefore does not lead back to one state.
std::string DataStateKey(int32_t state)
{
    static const std::array<const char*, 13> keys = {
        "dsInitial", "dsChanged", "dsSaved",  "dsOnline", "dsSavedOnline", "dsAlmostSaved", "dsAlmostOnline",
        "dsSaved",   "lsLocked",  "dsOnline", "lsLocked", "cscEmpty",      "cscErrorAny"};
    return state >= 0 && state < static_cast<int32_t>(keys.size()) ? keys[state] : "";
}

// The numbers start at 13, right after the last data state, 12.
std::string CycleStateKey(int32_t state)
{
    switch (state) {
        case 13:
            return "cscOffline";
        case 14:
            return "cscDynaStateOne";
        case 15:
            return "cscDynaStateTwo";
        default:
            return "";
    }
}

}  // namespace wayfell::StatusBarKeys
