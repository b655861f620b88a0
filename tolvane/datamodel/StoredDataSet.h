#pragma once
// What the project holds of the data set, as last loaded or saved, and which of the person's values
// differ from it: the data state shows "changed" exactly while one does. Values that change by
// themselves (the dynamic bit: measured values, counters, diagnosis values) mirror the device and
// are no work to keep.
#include <memory>
#include <set>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/PropertyBag.h"

namespace runtime {
class DTMContext;
class HartUnitTable;
}  // namespace runtime

namespace tolvane {

class clsDataElement;

// A change of the element is the person's work: it counts for the data set (mode bit 0x10) and its
// value does not change by itself.
bool CountsAsWork(const clsDataElement& element);

// The element lacks its value as the project stores it: it is marked as lacked, and the project holds
// no value of it or one saved marked as lacked (clsDataElement::HoldingIn). Saving it so keeps nothing
// of the person's.
bool LackedAsStored(const clsDataElement& element, const platform::PropertyBag& stored,
                    const runtime::HartUnitTable& units);

class StoredDataSet {
public:
    // The data set as the project holds it now (a load or a save); the differences are found anew.
    void Keep(const platform::PropertyBag& bag, runtime::DTMContext& context);
    // A data set never stored: every change of the person's values counts.
    void Forget();
    bool Known() const { return stored_ != nullptr; }
    // The kept project, for a save that was not written after all.
    std::shared_ptr<const platform::PropertyBag> Kept() const { return stored_; }
    // The unit table as it was when the project was kept: a unit the project states by its text (a user
    // unit's too) is read with it, as the load read it, whatever the units have become since.
    std::shared_ptr<const runtime::HartUnitTable> KeptUnits() const { return units_; }
    void PutBack(std::shared_ptr<const platform::PropertyBag> kept,
                 std::shared_ptr<const runtime::HartUnitTable> units, runtime::DTMContext& context);
    // Another project is held from now on (a load, a save, or a save taken back), before the data state
    // follows it.
    platform::Event<> Replaced;

    // Whether a change of the element can make the project differ: the person's work, or an object the
    // project marks as not in the device.
    bool Counts(const clsDataElement& element) const;
    // After a change of the element; true while some value of the person differs from the project
    // (always true for a data set never stored).
    bool Follow(clsDataElement& element, runtime::DTMContext& context);
    // After a change of the whole set: every element is compared again.
    bool FollowAll(runtime::DTMContext& context);

private:
    void Compare(clsDataElement& element, runtime::DTMContext& context);

    std::shared_ptr<const platform::PropertyBag> stored_;
    std::shared_ptr<const runtime::HartUnitTable> units_;
    std::set<std::string> differing_;
};

}  // namespace tolvane
