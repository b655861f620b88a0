#pragma once
// FDT 1.2: a DTM asks its frame to close one of its user interfaces.
#include <string>

namespace fdt {

class IFdtGuiRequests {
public:
    virtual ~IFdtGuiRequests() = default;

    virtual bool CloseActiveXControlRequest(const std::string& invokeId) = 0;
};

}  // namespace fdt
