/*
 * Shares page-defined objects between PageObjects instances through one map of user counts, keyed
 * by the group element itself. Define creates an object only when its tag is not in the data set,
 * notes which members it added, and counts the instance as a user. Remove lowers the counts and
 * takes an object out once its count reaches zero. In between, held_ keeps the group elements
 * alive and records what this instance has counted, so that it gives back no more than it took.
 */
#include "tolvane/methods/PageObjects.h"

#include <map>

#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/catalogue/CatalogueStart.h"
#include "tolvane/catalogue/ObjectDefinition.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/pagehost/KeptDataSetState.h"

namespace tolvane {
namespace {

using ElementPtr = std::shared_ptr<clsDataElement>;

constexpr int16_t kObjectCommand = 128;

// An object a page defined: the pages using it and the members the definition added (a member
// that was in the data set already is left to its owner).
struct Defined {
    int users = 0;
    std::vector<PageMember> added;
};

// By group element; the users hold it, so the key stays valid.
std::map<const runtime::IPrivateDataElement*, Defined>& Users()
{
    static std::map<const runtime::IPrivateDataElement*, Defined> users;
    return users;
}

// Null when the name is missing and also when the element is not a clsDataElement.
ElementPtr Find(runtime::DTMContext& context, const std::string& name)
{
    return std::dynamic_pointer_cast<clsDataElement>(context.Parameters().Find(name));
}

// Wraps one step at a time, so a throw ends that step alone and the steps after it still run.
template <class Step>
void Ignoring(Step step)
{
    try {
        step();
    } catch (...) {
        // Clean-up skips what is missing.
    }
}

// The key is tag plus name: "obj/" and "x" give "obj/x". Format, range and units that are left at
// their empty or 0 defaults are not assigned, so the element keeps what AddDataElement gave it.
void DefineMember(runtime::DTMContext& context, const PageObject& object, const PageMember& m)
{
    const ElementPtr e = DataModelHelpers::AddDataElement(context.Parameters(), object.tag + m.name,
                                                          m.initial, m.valueType, -1);
    if (m.read) {
        e->HARTParamReadCommand = kObjectCommand;
        e->ReadResponsePosition = m.position;
    }
    if (m.write) {
        e->HARTParamWriteCommand = kObjectCommand;
        e->WriteRequestPosition = m.position;
        e->WriteResponsePosition = m.position;
    }
    MarkTemporary(*e);
    e->ControlType(static_cast<ctlType>(m.controlType));
    e->RequiredUserLevel = m.userLevel;
    if (m.range) e->SetRange(0, platform::Variant(m.range->first), platform::Variant(m.range->second));
    if (!m.format.empty()) e->ValueFormat = m.format;
    if (m.initUnit != 0) e->nInitUnit = m.initUnit;
    if (m.unit != 0) e->nUnit = m.unit;
    if (m.texts) LoadElementTexts(context, *e);
}

// Runs after the whole member loop, so a unit element that is itself a member of the same object
// is found whatever its place in the list. A unit element that is missing is skipped.
void RegisterWithUnits(runtime::DTMContext& context, const PageObject& object,
                       const std::vector<PageMember>& members)
{
    for (const PageMember& m : members) {
        const ElementPtr unit = m.unitElement.empty() ? nullptr : Find(context, m.unitElement);
        if (!unit) continue;
        if (m.coupled)
            unit->AddCoupledParameter(object.tag + m.name);
        else
            unit->AddUnitDependedParameter(object.tag + m.name);
        context.Parameters().NotifyChanged(unit, "");
    }
}

// Returns just the members created here; RemoveObject works from that list.
std::vector<PageMember> DefineObject(runtime::DTMContext& context, const PageObject& object)
{
    VeltrumHelpersObx2Hart::DefineDeviceObject(context.Parameters(), object.tag, object.readOnly,
                                               object.number, object.sub, 0);
    if (const ElementPtr group = Find(context, object.tag)) {
        MarkTemporary(*group);
        if (object.texts) LoadElementTexts(context, *group);
    }
    if (const ElementPtr header = Find(context, object.tag + "header")) {
        header->TransientValue = header->InitialValue;
        MarkTemporary(*header);
    }
    std::vector<PageMember> added;
    for (const PageMember& m : object.members) {
        if (context.Parameters().Find(object.tag + m.name)) continue;
        DefineMember(context, object, m);
        added.push_back(m);
    }
    RegisterWithUnits(context, object, added);
    return added;
}

// Undoes DefineObject from the outside in: unit registrations while the members still exist, then
// members, header and finally the group.
void RemoveObject(runtime::DTMContext& context, const PageObject& object,
                  const std::vector<PageMember>& added)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    for (const PageMember& m : added) {
        Ignoring([&] {
            const ElementPtr unit = m.unitElement.empty() ? nullptr : Find(context, m.unitElement);
            if (unit && m.coupled) unit->RemoveCoupledParameter(object.tag + m.name);
            if (unit && !m.coupled) unit->RemoveUnitDependedParameter(object.tag + m.name);
        });
    }
    for (const PageMember& m : added) Ignoring([&] { parameters.Remove(object.tag + m.name); });
    Ignoring([&] { parameters.Remove(object.tag + "header"); });
    Ignoring([&] { parameters.Remove(object.tag); });
}

}  // namespace

void MarkTemporary(clsDataElement& element)
{
    // Clears this one flag and leaves the other mode bits as they are.
    element.ElementMode &= ~ElementMode::ChangesDataSet;
    element.Temporary(true);
}

PageObjects::~PageObjects()
{
    // A page that goes without its clean-up leaves the objects to the data set, no longer counted.
    for (auto& [object, group] : held_) {
        auto found = Users().find(group.get());
        // The entry goes at zero while held_ still owns the element, so the map keeps no dangling
        // key. The element stays in the data set without an entry, and a later Define treats it
        // like an object no page defined.
        if (found != Users().end() && --found->second.users <= 0) Users().erase(found);
    }
}

void PageObjects::Define(runtime::DTMContext& context)
{
    if (Held()) return;
    // Lives until the function returns, so it spans the definition of all the objects.
    const KeptDataSetState unchanged(context);
    for (const PageObject& object : objects_) {
        auto group = context.Parameters().Find(object.tag);
        if (!group) {
            auto added = DefineObject(context, object);
            group = context.Parameters().Find(object.tag);
            // The count starts at 0 because the shared path below adds this instance too: the
            // defining page makes it 1, a second page 2.
            if (group) Users()[group.get()] = {0, std::move(added)};
        }
        auto users = group ? Users().find(group.get()) : Users().end();
        if (users == Users().end()) continue;  // not a page's object
        ++users->second.users;
        // The pointer into objects_ stays valid because the vector is not changed after
        // construction and the class cannot be copied.
        held_.emplace_back(&object, group);
    }
}

void PageObjects::Remove(runtime::DTMContext& context)
{
    // Last defined goes first, so an object is removed before those defined ahead of it.
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
        auto users = Users().find(it->second.get());
        // The count is lowered only if an entry exists. With two pages the first Remove takes it
        // from 2 to 1 and moves on; the second reaches 0 and goes on to the removal.
        if (users == Users().end() || --users->second.users > 0) continue;
        // Moved out first, since erasing the entry destroys its list.
        const std::vector<PageMember> added = std::move(users->second.added);
        Users().erase(users);
        // Compares the element, not just the tag: if another element now stands under that name,
        // it is left alone.
        if (context.Parameters().Find(it->first->tag) == it->second) RemoveObject(context, *it->first, added);
    }
    // Held() turns false, so Define can run again and the destructor does not lower the counts a
    // second time.
    held_.clear();
}

}  // namespace tolvane
