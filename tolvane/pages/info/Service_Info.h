#pragma once
// Service information: the order code detected in the device.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class Service_Info final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.Service_Info";
    static constexpr const char* kClsid = "{8D2F4A61-0C7B-4E35-A1D9-6B3E5F70C222}";

    Service_Info();
    static std::shared_ptr<Service_Info> Make();
};

}  // namespace tolvane
