#pragma once
// What the DTM object writes to the open communication monitor. The monitor's user interface
// implements it and sets itself as the DTM object's CtlMonitorPointer while it is open.
#include <cstdint>
#include <string>

namespace tolvane {

// Colours of the monitor's lines (Windows colour references, red in the low byte).
namespace MonitorColors {
inline constexpr int32_t kInterface = 0x009600;  // FDT calls
inline constexpr int32_t kEvent = 0xFF0000;      // communication events
inline constexpr int32_t kDetail = 0x000000;     // decoded responses
inline constexpr int32_t kError = 0x0000FF;      // unreadable or incomplete responses
}  // namespace MonitorColors

class IMonitorLines {
public:
    virtual ~IMonitorLines() = default;

    // `color` is a Windows colour reference (red in the low byte); interface lines carry
    // `isInterfaceMsg` True, protocol lines False.
    virtual void MessageLine(const std::string& Textline, int32_t Color, bool IsInterfaceMsg) = 0;
};

}  // namespace tolvane
