#pragma once
// Setting a page up (defining its temporary objects, announcing values to the rules so that they fill
// in what follows from them) is no change of the data set: for the life of this guard the data
// state shown stays as it was.
#include "platform/core/Variant.h"

namespace runtime {
class DTMContext;
}

namespace tolvane {

// The data state shown (element "DataStatus"); empty without one.
platform::Variant DataSetStateOf(runtime::DTMContext& context);
// Puts the data state back to `before` (announced) when it differs; an empty `before` changes nothing.
void RestoreDataSetState(runtime::DTMContext& context, const platform::Variant& before);

class KeptDataSetState {
public:
    explicit KeptDataSetState(runtime::DTMContext& context);
    ~KeptDataSetState();
    KeptDataSetState(const KeptDataSetState&) = delete;
    KeptDataSetState& operator=(const KeptDataSetState&) = delete;

private:
    runtime::DTMContext& context_;
    platform::Variant before_;
};

}  // namespace tolvane
