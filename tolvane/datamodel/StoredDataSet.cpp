/*
 * Holds the property bag the project has stored, with the unit table that belongs to it, and
 * tracks the names of the elements whose saved entries would differ from it. Keep and PutBack
 * replace the bag, raise Replaced and compare all elements again. Follow updates the names for one
 * element and its parent object, so a single edit needs no full pass. With nothing stored, Follow
 * and FollowAll report a difference.
 */
#include "tolvane/datamodel/StoredDataSet.h"

#include "runtime/BuiltValues.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/UserUnits.h"

namespace tolvane {

bool CountsAsWork(const clsDataElement& element)
{
    return (element.ElementMode & ElementMode::ChangesDataSet) != 0 && !element.ParamDynamic();
}

namespace {

// An object the project marks as not in the device (its own flags line without the validity bit): ending
// the mark changes what a save writes of it, as for a value marked on its own line.
bool ObjectMarkedAsStored(const clsDataElement& element, const platform::PropertyBag& stored)
{
    if (element.Name.empty() || element.Name.back() != '/' ||
        (element.ElementMode & ElementMode::DeviceCommand) != 0)
        return false;
    // An object without a flags line in the bag is not marked.
    const std::optional<int32_t> flags = element.StoredFlags(stored);
    return flags && (*flags & StatusBits::Validity) == 0;
}

}  // namespace

bool LackedAsStored(const clsDataElement& element, const platform::PropertyBag& stored,
                    const runtime::HartUnitTable& units)
{
    // Compare leaves such an element out: it fell back on load and the bag still does not hold its
    // value, so the difference is not an edit.
    return element.FellBackOnLoad() && element.HoldingIn(stored, units) != clsDataElement::Holding::Held;
}

void StoredDataSet::Keep(const platform::PropertyBag& bag, runtime::DTMContext& context)
{
    stored_ = std::make_shared<const platform::PropertyBag>(bag);
    units_.reset();
    if (const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(&context)) {
        // A copy of its own, so that later changes to the context's table do not alter how the
        // stored bag is read.
        auto kept = std::make_shared<runtime::HartUnitTable>(*units);
        VeltrumDataModel_2::MarkUserUnitsNotStated(context, *kept, *stored_);
        units_ = std::move(kept);
    }
    const runtime::HartUnitTable* current = ElementRuntime::HartUnitsOf(&context);
    for (const auto& item : context.Parameters().Elements())
        if (auto* element = dynamic_cast<clsDataElement*>(item.get())) element->KeptBy(*stored_, current);
    // The new bag and units are in place here, but the differing names are still those of the old
    // bag until FollowAll has run.
    Replaced.Raise();
    FollowAll(context);
}

void StoredDataSet::Forget()
{
    stored_.reset();
    units_.reset();
    differing_.clear();
}

void StoredDataSet::PutBack(std::shared_ptr<const platform::PropertyBag> kept,
                            std::shared_ptr<const runtime::HartUnitTable> units, runtime::DTMContext& context)
{
    if (!kept) {
        Forget();
        return;
    }
    // Unlike Keep, this does not call KeptBy on the elements; only the bag, its units and the
    // differing names change.
    stored_ = std::move(kept);
    units_ = std::move(units);
    Replaced.Raise();
    FollowAll(context);
}

bool StoredDataSet::Counts(const clsDataElement& element) const
{
    return CountsAsWork(element) || (stored_ && ObjectMarkedAsStored(element, *stored_));
}

bool StoredDataSet::Follow(clsDataElement& element, runtime::DTMContext& context)
{
    if (!stored_) return true;
    Compare(element, context);
    // A value given or read ends the project's mark of its object as well.
    if (const std::shared_ptr<clsDataElement> object = element.GetParentParameter(context.Parameters()))
        Compare(*object, context);
    return !differing_.empty();
}

void StoredDataSet::Compare(clsDataElement& element, runtime::DTMContext& context)
{
    // The kept units decide whether the value was lacking in the bag; the comparison of saved
    // entries below takes the context's current table instead.
    const runtime::HartUnitTable* units = units_ ? units_.get() : ElementRuntime::HartUnitsOf(&context);
    // A value a running exchange holds as it built it goes back when the exchange ends.
    if (Counts(element) && !runtime::BuiltValues::Holds(element) &&
        !(units && LackedAsStored(element, *stored_, *units)) &&
        element.SavedEntriesDiffer(*stored_, ElementRuntime::HartUnitsOf(&context)))
        differing_.insert(element.Name);
    else
        differing_.erase(element.Name);
}

bool StoredDataSet::FollowAll(runtime::DTMContext& context)
{
    if (!stored_) return true;
    differing_.clear();
    for (const auto& item : context.Parameters().Elements())
        if (auto* element = dynamic_cast<clsDataElement*>(item.get())) Compare(*element, context);
    return !differing_.empty();
}

}  // namespace tolvane
