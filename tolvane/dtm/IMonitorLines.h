#pragma once
// What the DTM object writes to the open communication monitor. The monitor's user interface
// implements it and sets itself as the DTM object's CtlMonitorPointer while it is open.
#include <cstdint>
#include <string>

namespace tolvane {

class IMonitorLines {
public:
    virtual ~IMonitorLines() = default;

    // `color` is a Windows colour reference (red in the low byte); interface lines carry
    // `isInterfaceMsg` True, protocol lines False.
    virtual void MessageLine(const std::string& Textline, int32_t Color, bool IsInterfaceMsg) = 0;
};

}  // namespace tolvane
