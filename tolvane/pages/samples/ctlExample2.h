#pragma once
// Sample page: the identification rows of ctlExample1 in three bars, the last one for the
// orientation area.
#include <memory>

#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class ctlExample2 final : public WithReadWrite<DevicePage> {
public:
    static constexpr const char* kProgId = "Tolvane.ctlExample2";
    static constexpr const char* kClsid = "{1FDDC7DF-536C-43C7-98B2-31AAF754D0A6}";

    ctlExample2();
    static std::shared_ptr<ctlExample2> Make();

protected:
    void ConfigureOrientationArea() override;
};

}  // namespace tolvane
