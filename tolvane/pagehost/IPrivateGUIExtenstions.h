#pragma once
// The page interface every page of the DTM implements: its help panel and the data elements it
// displays, in screen order (for printing the pages shown).
#include <memory>

#include "platform/core/ComObject.h"
#include "tolvane/pagehost/ElementCollection.h"

namespace tolvane {

inline constexpr const char* kIID_IPrivateGUIExtenstions = "{5D95C989-CFDB-477B-8C01-E4494546F482}";

class IPrivateGUIExtenstions {
public:
    virtual ~IPrivateGUIExtenstions() = default;
    // The page's help panel (its ctlParamHelp).
    virtual std::shared_ptr<platform::ComObject> GetParamHelpCtl() = 0;
    // Adds the data elements the page displays to `collPars`.
    virtual void GetDisplayedParameters(ElementCollection& collPars) = 0;
};

}  // namespace tolvane
