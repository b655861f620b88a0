#pragma once
// The value-control kinds of the parameter control and the keys of its status pictures, as the data
// element and the parameter link use them. The parameter control library uses the same numbers.
#include <array>
#include <string_view>

namespace tolvane {

enum ctlType : int {
    ctltNone = 0,
    ctltText = 1,
    ctltCheck = 2,
    ctltList = 3,
    ctltBits = 4,
    ctltButton = 5,
};

// Keys under which both picture lists of the page site hold the status pictures.
namespace StatusPictureKeys {
inline constexpr std::string_view Blank = "Blank";
inline constexpr std::string_view AnyErr = "AnyErr";
inline constexpr std::string_view CommErr = "CommErr";
inline constexpr std::string_view RangeErr = "RangeErr";
inline constexpr std::string_view InputErr = "InputErr";
inline constexpr std::string_view Changed = "Changed";
inline constexpr std::string_view Dynamic1 = "Dynamic1";
inline constexpr std::string_view Dynamic2 = "Dynamic2";
inline constexpr std::string_view Needed = "Needed";
inline constexpr std::string_view Initial = "Initial";
inline constexpr std::string_view Locked = "Locked";
inline constexpr std::string_view OnlineValue = "OnlineValue";
inline constexpr std::string_view SavedValue = "SavedValue";
inline constexpr std::string_view OptionalParam = "OptionalParam";

inline constexpr std::array<std::string_view, 14> All = {
    Blank,    AnyErr, CommErr, RangeErr, InputErr,    Changed,    Dynamic1,
    Dynamic2, Needed, Initial, Locked,   OnlineValue, SavedValue, OptionalParam,
};
}  // namespace StatusPictureKeys

}  // namespace tolvane
