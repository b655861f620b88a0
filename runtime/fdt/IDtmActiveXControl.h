#pragma once
// FDT 1.2 IDtmActiveXControl: implemented by every user interface of a DTM.
#include <memory>
#include <string>

namespace fdt {

class IDtm;

class IDtmActiveXControl {
public:
    virtual ~IDtmActiveXControl() = default;

    virtual bool Init(const std::string& invokeId, const std::string& functionCall,
                      std::shared_ptr<IDtm> dtm) = 0;
    virtual bool PrepareToRelease() = 0;
};

}  // namespace fdt
