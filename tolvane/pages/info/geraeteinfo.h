#pragma once
// Device information: tag, order code given at production and the two serial numbers.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class geraeteinfo final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.geraeteinfo";
    static constexpr const char* kClsid = "{5C1E0B7A-3F42-4D8E-9B61-2A7D0C4E8F11}";

    geraeteinfo();
    static std::shared_ptr<geraeteinfo> Make();
};

}  // namespace tolvane
