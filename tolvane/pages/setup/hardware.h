#pragma once
// The I/O modules of terminals A to D. A read fetches the platform, the detected variants and the
// module codes; the value list of each terminal follows its detected variant, and the navigation tree
// follows the module codes once the read has completed.
#include <memory>

#include "platform/core/Event.h"
#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class hardware final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.hardware";
    static constexpr const char* kClsid = "{6B0D2E31-4C7A-4E55-9A1B-3D2F8C1E7A05}";

    hardware();
    static std::shared_ptr<hardware> Make() { return std::make_shared<hardware>(); }

protected:
    void Initialize() override;
    void BeforeLanguage(runtime::DTMContext& context) override;
    void CollectReadRequests(runtime::RequestList& requests) override;

private:
    void OnReadCompleted();

    platform::ScopedConnection readCompleted_;
};

}  // namespace tolvane
