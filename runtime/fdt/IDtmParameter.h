#pragma once
// FDT 1.2 IDtmParameter: the data set as FDT parameter XML.
#include <string>

namespace fdt {

class IDtmParameter {
public:
    virtual ~IDtmParameter() = default;

    virtual std::string GetParameters(const std::string& parameterPath) = 0;
    virtual bool SetParameters(const std::string& parameterPath, const std::string& xmlDocument) = 0;
};

}  // namespace fdt
