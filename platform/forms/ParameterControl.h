#pragma once
// The seams through which page code sees the parameter controls of a page without depending on the
// library that implements them: the parameter control implements IParameterControl, the page's
// parameter site IParameterSite.
#include <optional>
#include <string>

namespace platform {

class Control;

class IParameterControl {
public:
    virtual ~IParameterControl() = default;
    // The tag of the data element the control shows (compared case-sensitively).
    virtual std::string ParameterTag() const = 0;
};

class IParameterSite {
public:
    virtual ~IParameterSite() = default;
    // The Name of the data element linked to `control` (its link's DataElement), or nullopt when the
    // site holds no link for the control or the link has no element.
    virtual std::optional<std::string> LinkedElementName(const Control& control) const = 0;
};

}  // namespace platform
