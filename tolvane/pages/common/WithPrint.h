#pragma once
// A printable page hands out its printable controls, also when it was created but never initialised.
#include <string>
#include <vector>

#include "tolvane/dtm/IPrivatePrint.h"
#include "tolvane/pages/common/DevicePage.h"
#include "tolvane/pagehost/PageHelpers.h"

namespace tolvane {

template <class Page>
class WithPrint : public Page, public IPrivatePrint {
public:
    using Page::Page;

    // The name is not used.
    std::vector<PrintableControl> GetParameters(const std::string& /*controlName*/) override
    {
        if (this->Controls().Empty()) this->Create(nullptr);
        return GetPrintableControls(this->Controls());
    }
};

}  // namespace tolvane
