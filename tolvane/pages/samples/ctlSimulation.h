#pragma once
// Sample page without parameter rows: two bars, the second for the orientation area, and a
// read/write control whose events it does not answer.
#include <memory>

#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class ctlSimulation final : public WithReadWrite<DevicePage> {
public:
    static constexpr const char* kProgId = "Tolvane.ctlSimulation";
    static constexpr const char* kClsid = "{24980354-5455-4605-9C08-572BB8F98601}";

    ctlSimulation();
    static std::shared_ptr<ctlSimulation> Make();

protected:
    void ConfigureOrientationArea() override;
};

}  // namespace tolvane
