#pragma once
// Service parameters page: warm start, cold start and copying the active data to the factory set, and
// the way the nominal diameter is entered. While the page is open the communication does not repeat
// a request; the retry count it had comes back when the page is released or goes.
#include <memory>
#include <optional>
#include <string>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"
#include "tolvane/pages/service/RetriesOff.h"

namespace tolvane {

class service_parameters final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.service_parameters";
    static constexpr const char* kClsid = "{E2A9D604-7F1C-4B35-8D6E-3C50B7A1F829}";

    service_parameters();
    ~service_parameters() override;
    static std::shared_ptr<service_parameters> Make();

    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;
    bool PrepareToRelease() override;

protected:
    void Terminate() override;

private:
    std::optional<RetriesOff> retriesOff_;
};

}  // namespace tolvane
