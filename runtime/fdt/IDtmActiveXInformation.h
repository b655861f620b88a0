#pragma once
// FDT 1.2 IDtmActiveXInformation: which user interface serves a function call.
#include <string>

namespace fdt {

class IDtmActiveXInformation {
public:
    virtual ~IDtmActiveXInformation() = default;

    virtual std::string GetActiveXGuid(const std::string& functionCall) = 0;
    virtual std::string GetActiveXProgId(const std::string& functionCall) = 0;
};

}  // namespace fdt
