#pragma once
// A unit change refused whole: a value that follows the unit cannot be given in the new unit. The
// description names it in the dictionary's words.
#include <string>

#include "platform/core/VbError.h"

namespace tolvane {

class UnitNotFollowed : public platform::VbError {
public:
    explicit UnitNotFollowed(const std::string& description)
        : VbError(platform::vbErrOverflow, "UpdateUnitDependedParameter", description)
    {
    }
};

}  // namespace tolvane
