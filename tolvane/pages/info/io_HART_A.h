#pragma once
// HART dynamic variables with HART on terminal A; alternative rows aligned at set-up.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class io_HART_A final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.io_HART_A";
    static constexpr const char* kClsid = "{E35B8F20-4C97-4D0A-A6E1-7F2C9B3D7777}";

    io_HART_A();
    static std::shared_ptr<io_HART_A> Make();

protected:
    void LastSetUpStep() override;
};

}  // namespace tolvane
