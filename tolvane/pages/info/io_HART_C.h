#pragma once
// HART dynamic variables with HART on terminal C; alternative rows aligned at set-up.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class io_HART_C final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.io_HART_C";
    static constexpr const char* kClsid = "{1A6D9E53-B2F8-4C74-8A0D-5E3B7C1F8888}";

    io_HART_C();
    static std::shared_ptr<io_HART_C> Make();

protected:
    void LastSetUpStep() override;
};

}  // namespace tolvane
