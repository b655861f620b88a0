#pragma once
// What a page offers for reading from and writing to the device.
#include "wayfell/frame/WayfellEnums.h"

namespace wayfell {

class IPrivateGUIReadWriteSaveLoad {
public:
    static constexpr const char* kIid = "{F925B2DB-E2B1-48BA-A074-B0B650B53DFB}";

    virtual ~IPrivateGUIReadWriteSaveLoad() = default;
    virtual ReadWriteSaveLoadFunction ReadWriteSaveLoadOption() = 0;
    virtual bool ReadParameter() = 0;
    virtual bool WriteParameter() = 0;
};

}  // namespace wayfell
