#include "tolvane/datamodel/DataSetSnapshot.h"

#include <string>

#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane {
namespace {

constexpr const char* kDataStatus = "DataStatus";

// The DTM's own state while it runs, no part of what a step leaves behind: the connection, the data
// state (put back on its own, last) and the methods' running flag.
bool RunTimeState(const std::string& name)
{
    return name == "CommStatus" || name == kDataStatus || name == "IsMethodRunning";
}

bool SameEntry(const std::optional<clsDataElement::ShownEntry>& a,
               const std::optional<clsDataElement::ShownEntry>& b)
{
    if (!a || !b) return a.has_value() == b.has_value();
    return a->text == b->text && a->over.SameAs(b->over);
}

}  // namespace

void DataSetSnapshot::Take(runtime::DTMContext& context)
{
    Drop();
    runtime::ParameterCollection& parameters = context.Parameters();
    for (const auto& item : parameters.Elements()) {
        const auto element = std::dynamic_pointer_cast<clsDataElement>(item);
        if (!element || RunTimeState(element->Name)) continue;
        index_.emplace(element.get(), kept_.size());
        kept_.push_back(Of(element));
    }
    if (const auto status = parameters.Find(kDataStatus)) dataStatus_ = status->GetTransientValue();
    dataSetState_ = parameters.DataSetState();
    modificationState_ = parameters.ModificationState();
    taken_ = true;
}

DataSetSnapshot::Kept DataSetSnapshot::Of(const std::shared_ptr<clsDataElement>& element)
{
    return {element,        element->TransientValue, element->PersistentValue, element->DeviceValue,
            element->nUnit, element->StatusWord(),   element->GetLoadMarks(),  element->RefusedEntry()};
}

void DataSetSnapshot::Keep(const clsDataElement& element)
{
    const auto found = index_.find(&element);
    if (found == index_.end()) return;
    Kept& kept = kept_[found->second];
    if (const auto held = kept.element.lock(); held.get() == &element) kept = Of(held);
}

void DataSetSnapshot::Note(const std::shared_ptr<clsDataElement>& element)
{
    if (!element) return;
    const auto [found, added] = index_.try_emplace(element.get(), kept_.size());
    if (added)
        kept_.push_back(Of(element));
    else
        kept_[found->second] = Of(element);
}

void DataSetSnapshot::ProjectReplaced()
{
    // A save writes the value of every element but the temporary and secret ones, and stores it so.
    for (Kept& kept : kept_)
        if (const auto element = kept.element.lock(); element && !element->Temporary() && !element->Secret())
            kept.persistent = element->PersistentValue;
    projectReplaced_ = true;
}

const DataSetSnapshot::Kept* DataSetSnapshot::Find(const clsDataElement& element) const
{
    const auto found = index_.find(&element);
    if (found == index_.end()) return nullptr;
    const Kept& kept = kept_[found->second];
    // An element removed since (a page's temporary one) may have left its place to another.
    return kept.element.lock().get() == &element ? &kept : nullptr;
}

bool DataSetSnapshot::Holds(const clsDataElement& element) const
{
    return Find(element) != nullptr;
}

bool DataSetSnapshot::Changed(const clsDataElement& element, bool savesToo) const
{
    const Kept* kept = Find(element);
    return kept && Differs(element, *kept, savesToo);
}

void DataSetSnapshot::Drop()
{
    kept_.clear();
    index_.clear();
    dataStatus_ = platform::Variant();
    taken_ = false;
    projectReplaced_ = false;
}

bool DataSetSnapshot::Differs(const clsDataElement& element, const Kept& kept, bool savesToo)
{
    return !element.TransientValue.SameAs(kept.transient) ||
           (savesToo && !element.PersistentValue.SameAs(kept.persistent)) ||
           !element.DeviceValue.SameAs(kept.device) || element.nUnit != kept.unit ||
           element.StatusWord() != kept.statusWord;
}

std::vector<std::string> DataSetSnapshot::Differing(bool savesToo) const
{
    std::vector<std::string> names;
    for (const Kept& kept : kept_)
        if (const auto element = kept.element.lock(); element && Differs(*element, kept, savesToo))
            names.push_back(element->Name);
    return names;
}

bool DataSetSnapshot::PutBack(clsDataElement& element, const Kept& kept)
{
    const bool differs = Differs(element, kept);
    if (differs) {
        element.TransientValue = kept.transient;
        element.PersistentValue = kept.persistent;
        element.DeviceValue = kept.device;
        element.nUnit = kept.unit;
        element.StatusFlags(kept.statusWord);
        element.Validity((kept.statusWord & StatusBits::Validity) != 0);
        element.ParamOptional((kept.statusWord & StatusBits::Optional) != 0);
        element.InUse((kept.statusWord & StatusBits::InUse) != 0);
    }
    // Last: setting the validity above counts as deciding it.
    element.SetLoadMarks(kept.marks);
    // A text typed meanwhile and not taken goes with the step, and its mark with it.
    const bool refusedDiffers = !SameEntry(element.RefusedEntry(), kept.refused);
    element.RefusedEntry() = kept.refused;
    return differs || refusedDiffers;
}

void DataSetSnapshot::Restore(runtime::DTMContext& context,
                              const std::function<bool(const std::string&)>& own)
{
    if (!taken_) return;
    runtime::ParameterCollection& parameters = context.Parameters();
    // Every value is back before the first announcement, so each rule sees the data set as it was.
    std::vector<std::pair<std::shared_ptr<clsDataElement>, const Kept*>> owned;
    bool othersAsKept = true;
    for (const Kept& kept : kept_) {
        const auto element = kept.element.lock();
        if (!element) continue;
        if (own(element->Name))
            owned.emplace_back(element, &kept);
        else if (Differs(*element, kept))
            othersAsKept = false;
    }
    std::vector<std::shared_ptr<clsDataElement>> changed;
    for (const auto& [element, kept] : owned)
        if (PutBack(*element, *kept)) changed.push_back(element);
    parameters.BeginUpdate();
    for (const auto& element : changed) {
        try {
            parameters.NotifyChanged(element, "");
        } catch (...) {
            // A rule that fails leaves the rest of the data set to be put back all the same.
        }
    }
    // What the rules set once more in their own way (a value of another type, a changed marker) goes
    // back as it was; the pages then hear of the whole set once.
    for (const auto& [element, kept] : owned) PutBack(*element, *kept);
    if (othersAsKept) parameters.SetDataSetState(dataSetState_);
    try {
        parameters.EndUpdate();
    } catch (...) {
    }
    // The data state kept tells how the data set stood to the project of then; since a save or a load
    // it follows the project held now.
    if (othersAsKept && !projectReplaced_) {
        if (const auto status = parameters.Find(kDataStatus);
            status && !dataStatus_.IsEmpty() && !status->GetTransientValue().SameAs(dataStatus_)) {
            status->LetTransientValue(dataStatus_);
            parameters.NotifyChanged(status, "");
        }
        parameters.SetModificationState(modificationState_);
    }
    Drop();
}

}  // namespace tolvane
