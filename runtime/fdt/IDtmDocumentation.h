#pragma once
// FDT 1.2 IDtmDocumentation: the documentation XML of a function call.
#include <string>

namespace fdt {

class IDtmDocumentation {
public:
    virtual ~IDtmDocumentation() = default;

    virtual std::string GetDocumentation(const std::string& functionCall) = 0;
};

}  // namespace fdt
