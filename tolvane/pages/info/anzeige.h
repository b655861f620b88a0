#pragma once
// Local display: the display language and the standard measuring page, laid out at set-up.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class anzeige final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.anzeige";
    static constexpr const char* kClsid = "{2B7E9C14-5A08-4F61-8D3C-E41A6B9F0333}";

    anzeige();
    static std::shared_ptr<anzeige> Make();

protected:
    void LastSetUpStep() override;
};

}  // namespace tolvane
