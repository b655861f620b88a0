#pragma once
// Special functions page: resetting the device's errors and its configuration-changed flag, copying
// the parameter block as a backup, and the passwords of the device's menus. The command buttons are
// run by their parameter links, after the user's confirmation.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class sonderfunktionen final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.sonderfunktionen";
    static constexpr const char* kClsid = "{8C4F2A17-6E3B-4D90-A5C2-7B1E0F9D3A64}";

    sonderfunktionen();
    static std::shared_ptr<sonderfunktionen> Make();
};

}  // namespace tolvane
