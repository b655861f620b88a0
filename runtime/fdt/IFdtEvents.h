#pragma once
// FDT 1.2 IFdtEvents: what the frame tells a DTM about its data set.
#include <string>

namespace fdt {

class IFdtEvents {
public:
    virtual ~IFdtEvents() = default;

    virtual void OnChildParameterChanged(const std::string& systemTag) = 0;
    virtual void OnParameterChanged(const std::string& systemTag, const std::string& parameterXml) = 0;
    virtual void OnLockDataSet(const std::string& systemTag, const std::string& userName) = 0;
    virtual bool OnUnlockDataSet(const std::string& systemTag, const std::string& userName) = 0;
};

}  // namespace fdt
