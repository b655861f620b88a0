#include "tolvane/methods/TemporaryObjects.h"

#include <map>

#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/catalogue/CatalogueStart.h"
#include "tolvane/catalogue/ObjectDefinition.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane {
namespace {

using ElementPtr = std::shared_ptr<clsDataElement>;

constexpr int16_t kObjectCommand = 128;

// Pages using each object a page defined; the users hold the group element, so the key stays valid.
std::map<const runtime::IPrivateDataElement*, int>& Users()
{
    static std::map<const runtime::IPrivateDataElement*, int> users;
    return users;
}

ElementPtr Find(runtime::DTMContext& context, const std::string& name)
{
    return std::dynamic_pointer_cast<clsDataElement>(context.Parameters().Find(name));
}

template <class Step>
void Ignoring(Step step)
{
    try {
        step();
    } catch (...) {
        // Clean-up skips what is missing.
    }
}

void DefineMember(runtime::DTMContext& context, const TemporaryObject& object, const TemporaryMember& m)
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
    e->ControlType(static_cast<ctlType>(m.controlType));
    e->RequiredUserLevel = m.userLevel;
    if (m.range) e->SetRange(0, platform::Variant(m.range->first), platform::Variant(m.range->second));
    if (!m.format.empty()) e->ValueFormat = m.format;
    if (m.initUnit != 0) e->nInitUnit = m.initUnit;
    if (m.texts) LoadElementTexts(context, *e);
}

void RegisterWithUnits(runtime::DTMContext& context, const TemporaryObject& object)
{
    for (const TemporaryMember& m : object.members) {
        const ElementPtr unit = m.unitElement.empty() ? nullptr : Find(context, m.unitElement);
        if (!unit) continue;
        if (m.coupled)
            unit->AddCoupledParameter(object.tag + m.name);
        else
            unit->AddUnitDependedParameter(object.tag + m.name);
        context.Parameters().NotifyChanged(unit, "");
    }
}

void DefineObject(runtime::DTMContext& context, const TemporaryObject& object)
{
    VeltrumHelpersObx2Hart::DefineDeviceObject(context.Parameters(), object.tag, object.readOnly,
                                               object.number, object.sub, 0);
    if (const ElementPtr group = Find(context, object.tag); group && object.texts)
        LoadElementTexts(context, *group);
    if (const ElementPtr header = Find(context, object.tag + "header"))
        header->TransientValue = header->InitialValue;
    for (const TemporaryMember& m : object.members) DefineMember(context, object, m);
    RegisterWithUnits(context, object);
}

void RemoveObject(runtime::DTMContext& context, const TemporaryObject& object)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    for (const TemporaryMember& m : object.members) {
        Ignoring([&] {
            const ElementPtr unit = m.unitElement.empty() ? nullptr : Find(context, m.unitElement);
            if (unit && m.coupled) unit->RemoveCoupledParameter(object.tag + m.name);
            if (unit && !m.coupled) unit->RemoveUnitDependedParameter(object.tag + m.name);
        });
    }
    for (const TemporaryMember& m : object.members) Ignoring([&] { parameters.Remove(object.tag + m.name); });
    Ignoring([&] { parameters.Remove(object.tag + "header"); });
    Ignoring([&] { parameters.Remove(object.tag); });
}

}  // namespace

TemporaryObjects::~TemporaryObjects()
{
    // A page that goes without its clean-up leaves the objects to the data set, no longer counted.
    for (auto& [object, group] : held_) {
        auto found = Users().find(group.get());
        if (found != Users().end() && --found->second <= 0) Users().erase(found);
    }
}

void TemporaryObjects::Define(runtime::DTMContext& context)
{
    if (Held()) return;
    for (const TemporaryObject& object : objects_) {
        auto group = context.Parameters().Find(object.tag);
        if (!group) {
            DefineObject(context, object);
            group = context.Parameters().Find(object.tag);
            if (group) Users()[group.get()] = 0;
        }
        auto users = group ? Users().find(group.get()) : Users().end();
        if (users == Users().end()) continue;  // not a page's object
        ++users->second;
        held_.emplace_back(&object, group);
    }
}

void TemporaryObjects::Remove(runtime::DTMContext& context)
{
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
        auto users = Users().find(it->second.get());
        if (users == Users().end() || --users->second > 0) continue;
        Users().erase(users);
        if (context.Parameters().Find(it->first->tag) == it->second) RemoveObject(context, *it->first);
    }
    held_.clear();
}

}  // namespace tolvane
