/*
 * Decides when a method's changes in the data set are put back; OwnChanges holds the values.
 * Cancel restores at once or leaves cancelling_ set, in which case the last Answered, a
 * FinishCancel or the next Take does it.
 */
#include "tolvane/methods/KeptMethodDataSet.h"

#include <memory>

#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane {

void KeptMethodDataSet::Take(runtime::DTMContext& context)
{
    // An open cancel is settled first, or the cancelled method's changes would be taken as the
    // state to return to.
    FinishCancel(context);
    changes_.Take(context);
}

void KeptMethodDataSet::KeepWritten(runtime::DTMContext& context, const std::vector<std::string>& names)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    // Names that are missing or belong to another element type are skipped.
    for (const std::string& name : names)
        if (const auto element = std::dynamic_pointer_cast<clsDataElement>(parameters.Find(name)))
            changes_.Keep(*element);
}

void KeptMethodDataSet::Cancel(runtime::DTMContext& context, bool underWay)
{
    cancelling_ = true;
    if (!underWay) Restore(context);
}

void KeptMethodDataSet::Answered(runtime::DTMContext& context, bool lastOne)
{
    if (cancelling_ && lastOne) Restore(context);
}

void KeptMethodDataSet::FinishCancel(runtime::DTMContext& context)
{
    if (cancelling_) Restore(context);
}

void KeptMethodDataSet::Restore(runtime::DTMContext& context)
{
    cancelling_ = false;
    changes_.Restore(context);
}

}  // namespace tolvane
