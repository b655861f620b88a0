#pragma once
// FDT 1.2: a DTM asks its frame to store the instance's data set.
#include <string>

namespace fdt {

class IFdtDataSetRequests {
public:
    virtual ~IFdtDataSetRequests() = default;

    virtual bool SaveRequest(const std::string& systemTag) = 0;
};

}  // namespace fdt
