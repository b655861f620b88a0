#pragma once
// One run of the change rules: the changed element (the trigger), the data set, and the operations every
// rule block is written with. Every element a step changes is announced at once, so the announced
// element's own rules run before the next step.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"

namespace runtime {
class DTMContext;
class ParameterCollection;
}  // namespace runtime

namespace tolvane {
class clsDataElement;
}

namespace tolvane::VeltrumDataModel_2 {

using ElementPtr = std::shared_ptr<clsDataElement>;
using TagList = std::vector<std::string_view>;

// The data element of that tag; a tag the data set does not hold (or an entry that is no data element)
// raises a VbError.
ElementPtr RuleElement(runtime::ParameterCollection& parameters, std::string_view tag);

// Sets the element's validity and announces it, also when the flag already had that value.
void SetValidity(runtime::ParameterCollection& parameters, std::string_view tag, bool valid);

// Variant equality with a numeric constant: a numeric text counts as its number (any other text raises
// a type-mismatch error), Empty equals 0 only, Null equals nothing.
bool ValueEquals(const platform::Variant& value, int16_t n);
// The constants are tried in order; true at the first that equals.
bool ValueIn(const platform::Variant& value, std::initializer_list<int16_t> constants);
bool ValueIn(const platform::Variant& value, const std::vector<int16_t>& constants);
// "is not n": false for Null as well as for n itself.
bool ValueDiffers(const platform::Variant& value, int16_t n);

// Navigation.UpdateCurTreeStructure of the DTM state; nothing while the context holds no DTM state that
// offers it (the page host is not there yet, or a test runs without it).
void RefreshNavigationTree(runtime::DTMContext& context);

class RuleRun {
public:
    RuleRun(const ElementPtr& trigger, runtime::DTMContext& context, int32_t changeDepth = 1);

    runtime::DTMContext& Context() const { return context_; }
    runtime::ParameterCollection& Parameters() const { return parameters_; }
    const ElementPtr& Trigger() const { return trigger_; }
    // 0 for the run of an edit before it is announced, else the nesting depth of the change.
    int32_t ChangeDepth() const { return changeDepth_; }
    // The trigger's TransientValue as it is now; a copy, so that a case test keeps the value it tested
    // while its steps cascade.
    platform::Variant Value() const;

    ElementPtr Item(std::string_view tag) const { return RuleElement(parameters_, tag); }
    // TransientValue of the element of that tag.
    platform::Variant ValueOf(std::string_view tag) const;
    void Announce(const ElementPtr& element) const;

    void SetValidity(std::string_view tag, bool valid) const;
    void SetValidity(const TagList& tags, bool valid) const;
    // Copies the trigger's value into the element and announces it, every time.
    void MirrorValue(std::string_view tag) const;
    // Copies and announces only when the two values differ; Null on either side counts as equal. A value
    // in another unit than the target's is carried over into the target's unit first.
    void MirrorValueIfDifferent(std::string_view tag) const;
    // The element's value list chosen by the trigger's value (as a 32-bit integer); then announced.
    void SelectValueListByValue(std::string_view tag) const;
    // Copies the TransientValue of one element into another and announces the target.
    void CopyValue(std::string_view fromTag, std::string_view toTag) const;
    // The element's InitialValue becomes its TransientValue; then announced.
    void ResetToInitialValue(std::string_view tag) const;
    void RefreshNavigationTree() const;
    // Only while the data set is neither being built nor loaded.
    void RefreshNavigationTreeIfInitialized() const;

private:
    ElementPtr trigger_;
    runtime::DTMContext& context_;
    runtime::ParameterCollection& parameters_;
    int32_t changeDepth_;
};

}  // namespace tolvane::VeltrumDataModel_2
