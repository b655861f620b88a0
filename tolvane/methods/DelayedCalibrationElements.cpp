/*
 * Creates and deletes the temporary data elements that a delayed calibration reads its answers
 * into. Define builds the start object and then the record, each as a group with members whose
 * names begin with the group's tag; the members carry the command and byte position used to decode
 * them. Result members are registered with the page's unit element, so Remove has to undo those
 * registrations as well as delete the elements. Both functions work by name on the context's
 * parameter collection and keep no state of their own.
 */
#include "tolvane/methods/DelayedCalibrationElements.h"

#include <array>
#include <cstdint>

#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/catalogue/CatalogueStart.h"
#include "tolvane/catalogue/ObjectDefinition.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/methods/PageObjects.h"

namespace tolvane::DelayedCalibrationElements {
namespace {

using ElementPtr = std::shared_ptr<clsDataElement>;

constexpr int16_t kObjectCommand = 128;
constexpr int16_t kRecordCommand = 131;

struct Member {
    const char* name;
    int32_t valueType;
    int16_t position;
};

// Each entry gives the name suffix, value type and byte position in the reply. Positions are not
// consecutive, since members differ in width: the result starts at 8 and the count follows at 12.
// Remove walks the same table, so a member added here is also cleaned up.
constexpr std::array<Member, 9> kRecord{{{kStatus, 2, 0},
                                         {"OBJECT_MSB", 2, 1},
                                         {"OBJECT_LSB", 2, 2},
                                         {"SUB", 2, 3},
                                         {"CTL", 2, 4},
                                         {"LNG", 2, 5},
                                         {"OBX_STATUS", 5, 6},
                                         {kResult, 8, 8},
                                         {kValueCount, 5, 12}}};

ElementPtr AddMember(runtime::ParameterCollection& parameters, const std::string& name, int32_t valueType,
                     int16_t command, int16_t position)
{
    // Members start as 0 until a reply fills them.
    ElementPtr e =
        DataModelHelpers::AddDataElement(parameters, name, platform::Variant(int16_t{0}), valueType, -1);
    e->HARTParamReadCommand = command;
    e->ReadResponsePosition = position;
    return e;
}

ElementPtr Find(runtime::DTMContext& context, const std::string& name)
{
    // The result is null both for a missing name and for an element of another type, so callers
    // have to test it.
    return std::dynamic_pointer_cast<clsDataElement>(context.Parameters().Find(name));
}

// The member's values follow the page's unit element.
void FollowUnit(runtime::DTMContext& context, clsDataElement& member, const DelayedCalibrationSetup& setup)
{
    // The initial unit is set even when the page has no unit element to follow.
    member.nInitUnit = setup.resultUnit;
    const ElementPtr unit = Find(context, setup.unitElement);
    if (!unit) return;
    unit->AddUnitDependedParameter(member.Name);
    // The notice comes after the registration, so that the new follower is already listed when the
    // unit is announced as changed.
    context.Parameters().NotifyChanged(unit, "");
}

void DefineStartObject(runtime::DTMContext& context, const DelayedCalibrationSetup& setup)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    VeltrumHelpersObx2Hart::DefineDeviceObject(parameters, setup.startObject, true, setup.objectNumber,
                                               setup.subNumber, 0);
    if (const ElementPtr group = Find(context, setup.startObject)) {
        MarkTemporary(*group);
        LoadElementTexts(context, *group);
    }
    if (const ElementPtr header = Find(context, setup.startObject + "header")) {
        // The header goes back to its initial value, so no control byte of an earlier start can be
        // taken for a new answer.
        header->TransientValue = header->InitialValue;
        MarkTemporary(*header);
    }

    const std::string prefix = setup.startObject;
    // The delay time and the result member are both decoded from byte 5 of the same reply, so one
    // start answer fills both. The count follows at byte 9.
    MarkTemporary(*AddMember(parameters, prefix + kDelayTime, 3, kObjectCommand, 5));
    const ElementPtr result = AddMember(parameters, prefix + setup.resultMember, 8, kObjectCommand, 5);
    MarkTemporary(*result);
    LoadElementTexts(context, *result);
    // The page can switch this off for the start object; the record's result follows the unit
    // either way.
    if (setup.resultMemberFollowsUnit) FollowUnit(context, *result, setup);
    const ElementPtr count = AddMember(parameters, prefix + setup.countMember, 5, kObjectCommand, 9);
    MarkTemporary(*count);
    LoadElementTexts(context, *count);
}

void DefineRecord(runtime::DTMContext& context, const DelayedCalibrationSetup& setup)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    const ElementPtr group =
        DataModelHelpers::AddDataElement(parameters, setup.record, platform::Variant(), 0, -1);
    // The group itself has an empty value and type 0; the members added below hold the data.
    group->ElementMode = 1;
    MarkTemporary(*group);
    group->HARTParamReadCommand = kRecordCommand;
    for (const Member& m : kRecord) {
        const ElementPtr e =
            AddMember(parameters, setup.record + m.name, m.valueType, kRecordCommand, m.position);
        e->RequiredUserLevel = 2;
        e->StatusFlags(1);
        MarkTemporary(*e);
        // Comparing as a string tests the text; two plain char pointers would be compared by
        // address.
        if (std::string(m.name) == kResult) FollowUnit(context, *e, setup);
    }
}

void RemoveIfPresent(runtime::ParameterCollection& parameters, const std::string& name)
{
    // Errors are caught for each name separately, so one element that cannot be removed does not
    // keep the others from being cleaned up.
    try {
        if (parameters.Find(name)) parameters.Remove(name);
    } catch (...) {
        // Clean-up ignores every error.
    }
}

void DropUnitFollower(runtime::DTMContext& context, const DelayedCalibrationSetup& setup,
                      const std::string& member)
{
    try {
        // Without a unit element there is no registration to drop.
        if (const ElementPtr unit = Find(context, setup.unitElement))
            unit->RemoveUnitDependedParameter(member);
    } catch (...) {
    }
}

}  // namespace

bool Defined(runtime::DTMContext& context, const DelayedCalibrationSetup& setup)
{
    // The start object stands for the whole set; the record is not looked at.
    return context.Parameters().Find(setup.startObject) != nullptr;
}

void Define(runtime::DTMContext& context, const DelayedCalibrationSetup& setup)
{
    // Existing elements are kept with their values. A caller that needs fresh ones calls Remove
    // first, as DelayedCalibration::Start does.
    if (Defined(context, setup)) return;
    DefineStartObject(context, setup);
    // The record is checked on its own, because it can still be there when the start object is
    // gone.
    if (!context.Parameters().Find(setup.record)) DefineRecord(context, setup);
}

void Remove(runtime::DTMContext& context, const DelayedCalibrationSetup& setup)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    // Registrations go before the elements, so the unit element does not keep names that no longer
    // exist.
    DropUnitFollower(context, setup, setup.startObject + setup.resultMember);
    DropUnitFollower(context, setup, setup.record + kResult);
    // Members are removed before their group, here and for the record below.
    for (const std::string& member :
         {std::string(kDelayTime), setup.resultMember, setup.countMember, std::string("header")})
        RemoveIfPresent(parameters, setup.startObject + member);
    RemoveIfPresent(parameters, setup.startObject);
    for (const Member& m : kRecord) RemoveIfPresent(parameters, setup.record + m.name);
    RemoveIfPresent(parameters, setup.record);
}

}  // namespace tolvane::DelayedCalibrationElements
