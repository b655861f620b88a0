#pragma once
// The settings of the cyclic refresh.
#include <cstdint>
#include <string>

namespace wayfell {

class IPrivateCycle {
public:
    static constexpr const char* kIid = "{5F6767B9-6E60-4499-8BC6-7CBA0113AF2F}";

    virtual ~IPrivateCycle() = default;
    // The user may switch the cyclic refresh.
    virtual void SetCyclicRefreshEnable(bool enable) = 0;
    virtual bool CyclicRefreshEnable() = 0;
    // 0 off, 1 on; 2 (grey) is stored but starts and halts nothing.
    virtual void SetCyclicRefresh(int16_t state) = 0;
    virtual int16_t CyclicRefresh() = 0;
    virtual void SetCyclicRefreshLabel(const std::string& label) = 0;
    virtual std::string CyclicRefreshLabel() = 0;
    // Milliseconds.
    virtual void SetInterval(int32_t interval) = 0;
    virtual int32_t Interval() = 0;
    virtual void SetIntervalLabel(const std::string& label) = 0;
    virtual std::string IntervalLabel() = 0;
};

}  // namespace wayfell
