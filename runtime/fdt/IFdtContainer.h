#pragma once
// FDT 1.2 IFdtContainer: the frame object a DTM receives in IDtm::Environment. The frame's other
// interfaces (notifications, data-set and GUI requests) are implemented by the same object.
#include <string>

namespace fdt {

class IFdtContainer {
public:
    virtual ~IFdtContainer() = default;

    // The frame's lock between the users of one data set (not a thread lock).
    virtual bool LockDataSet(const std::string& systemTag) = 0;
    virtual bool UnlockDataSet(const std::string& systemTag) = 0;
};

}  // namespace fdt
