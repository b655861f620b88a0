#pragma once
// HART settings and identity: polling address, operating mode, the identity of command 0, message,
// tag, descriptor, date, final assembly number and response preambles. Picking operating mode 1
// warns that HART communication will be cancelled.
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class hart final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.hart";
    static constexpr const char* kClsid = "{6B0D2E31-4C7A-4E55-9A1B-3D2F8C1E7A06}";

    hart();
    static std::shared_ptr<hart> Make() { return std::make_shared<hart>(); }

protected:
    // The warning listens behind the rows' links, so that it sees the mode the link has just taken in.
    void LastSetUpStep() override;

private:
    void OnRowClick(int index);

    std::vector<platform::ScopedConnection> clicks_;
};

}  // namespace tolvane
