#pragma once
// FDT 1.2 IDtmInformation: the DTM's identity and supported device types as XML.
#include <string>

namespace fdt {

class IDtmInformation {
public:
    virtual ~IDtmInformation() = default;

    virtual std::string GetInformation() = 0;
};

}  // namespace fdt
