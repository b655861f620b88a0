#pragma once
// The cyclic refresh of a page.
#include <cstdint>

namespace wayfell {

class IPrivateGUICycle {
public:
    static constexpr const char* kIid = "{91C71281-6C7A-4BEA-A70D-E7F35EAC8073}";

    virtual ~IPrivateGUICycle() = default;
    virtual void SetCyclicRefresh(int16_t New_CyclicRefresh) = 0;
    virtual void SetCycleTime(int32_t New_CycleTime) = 0;
};

}  // namespace wayfell
