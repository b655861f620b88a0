#pragma once
// Sample page: the identification of the device in two bars, read and written through its invisible
// read/write control; no nested user interfaces, laid out by Resize only.
#include <memory>

#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class ctlExample1 final : public WithReadWrite<DevicePage> {
public:
    static constexpr const char* kProgId = "Tolvane.ctlExample1";
    static constexpr const char* kClsid = "{9A5B9510-8314-416B-AA87-8BDAA8EFD526}";

    ctlExample1();
    static std::shared_ptr<ctlExample1> Make();
};

}  // namespace tolvane
