#pragma once
// The bit list of the optional parameters ("OptParList"): bit k of its byte array says whether the
// optional element named in key-list entry k is in use.
namespace runtime {
class ParameterCollection;
}

namespace tolvane {
class clsDataElement;
}

namespace tolvane::DTMHelpers {

// Switches every listed optional element to the state of its bit and announces those that changed.
void ApplyOptionalParameterList(clsDataElement& optParList, runtime::ParameterCollection& parameters);
// Numbers the selectable optional elements of the data set and rebuilds the lists and the bits.
void BuildOptionalParameterList(clsDataElement& optParList, runtime::ParameterCollection& parameters);

}  // namespace tolvane::DTMHelpers
