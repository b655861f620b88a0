/*
 * Carries the in-use state of optional elements to and from a bit list held by one data element.
 * Building numbers the selectable elements in the order of AllElements and stores name, label and
 * bit under the same index; applying finds each element by the stored name, so names and bits must
 * stay in step.
 */
#include "tolvane/dtm/OptionalParameterList.h"

#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpers.h"

namespace tolvane::DTMHelpers {

using platform::ByteArray;
using platform::Variant;

void ApplyOptionalParameterList(clsDataElement& optParList, runtime::ParameterCollection& parameters)
{
    const auto* bytes = optParList.TransientValue.Get<ByteArray>();
    // Without a bit list nothing can be told about the optional elements: they keep their state.
    if (!bytes) return;
    const auto bitCount = static_cast<int32_t>(bytes->data.size() * 8);
    for (int32_t k = 0;; ++k) {
        const std::string name = optParList.GetStringFromKeyList(k);
        // The first empty name ends the list, so entries must be numbered without gaps.
        if (name.empty()) break;
        // Two bytes hold bits 0 to 15, so an element named in entry 16 keeps its state.
        if (k >= bitCount) continue;
        const bool inUse = ByteArrayBit(*bytes, k);
        std::shared_ptr<clsDataElement> element = ElementRuntime::FindElement(parameters, name);
        if (!element || element->InUse() == inUse) continue;
        // The new state is set before the announcement and the update of dependents, so both meet
        // it.
        element->InUse(inUse);
        ElementRuntime::NotifyChanged(parameters, element);
        element->UpdateOptionalDependedParameter(parameters, false);
    }
}

void BuildOptionalParameterList(clsDataElement& optParList, runtime::ParameterCollection& parameters)
{
    // A negative length counts as 0, which lists no element and stores an empty array.
    const int32_t length = optParList.ValueTypeLength > 0 ? optParList.ValueTypeLength : 0;
    ByteArray bits{std::vector<uint8_t>(static_cast<size_t>(length), 0), 0};
    int32_t k = 0;
    for (const std::shared_ptr<clsDataElement>& element : ElementRuntime::AllElements(parameters)) {
        if (!element->ParamOptSelectable()) continue;
        // The bit list holds 8 bits a byte; further optional elements cannot be listed.
        if (k >= length * 8) break;
        optParList.SetStringToKeyList(k, element->Name);
        optParList.SetStringToValueList(k, element->Label);
        if (element->InUse()) SetByteArrayBit(bits, k);
        ++k;
    }
    optParList.TransientValue = Variant(std::move(bits));
}

}  // namespace tolvane::DTMHelpers
