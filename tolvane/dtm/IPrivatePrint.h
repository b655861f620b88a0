#pragma once
// A device page's printable controls, as the documentation and the print requests ask for them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComObject.h"

namespace tolvane {

// One printable control: a parameter control names its data element by its ParameterTag.
struct PrintableControl {
    std::shared_ptr<platform::ComObject> control;
    bool isParameterControl = false;
    std::string parameterTag;
};

class IPrivatePrint {
public:
    virtual ~IPrivatePrint() = default;

    // The printable controls of the page, or of its control of that name (empty: the whole page).
    virtual std::vector<PrintableControl> GetParameters(const std::string& controlName) = 0;
};

}  // namespace tolvane
