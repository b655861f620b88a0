/*
 * Fills a parameter collection from tables of catalogue steps. RunCatalogueSections walks the
 * sections and their steps in table order and hands each step either to DefineObject, which sets
 * up a device object group, or to CreateElement, which adds one data element. CreateElement adds
 * the element with its initial value first and then applies the step's other settings to it.
 * Negative numbers, null pointers and Keep mark settings that the step leaves as they are.
 */
#include "tolvane/catalogue/CatalogueInterpreter.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/Variant.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/catalogue/CatalogueStart.h"
#include "tolvane/catalogue/ObjectDefinition.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane {
namespace {

using platform::Variant;
using namespace VeltrumHelpersObx2Hart;

constexpr int16_t kObxCommand = 128;

// The C++ type passed in decides the type the Variant holds, hence the separate kinds. Byte keeps
// only the low eight bits, so 300 would become 44. Empty leaves the switch and yields an empty
// Variant.
Variant InitialOf(const CatalogueInitial& initial)
{
    switch (initial.kind) {
        case InitialKind::Int16:
            return Variant(initial.integer);
        case InitialKind::Double:
            return Variant(initial.real);
        case InitialKind::Byte:
            return Variant(static_cast<uint8_t>(initial.integer));
        case InitialKind::Text:
            return Variant(std::string(initial.text));
        case InitialKind::Empty:
            break;
    }
    return Variant();
}

// A range bound typed as the literal in the builder would be: Integer, Long or Double.
Variant BoundOf(double value)
{
    // 5.0 becomes an int16_t, 40000.0 exceeds 32767 and becomes an int32_t, while 0.5 and 3e9 stay
    // double. The limits are tested before each cast because converting a double that does not fit
    // is undefined. NaN and infinity also end up as double.
    if (value == std::floor(value)) {
        if (value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max())
            return Variant(static_cast<int16_t>(value));
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
            return Variant(static_cast<int32_t>(value));
    }
    return Variant(value);
}

void DefineObject(runtime::ParameterCollection& parameters, const CatalogueStep& step)
{
    const std::string tag = step.group;
    switch (step.objectKind) {
        case ObjectKind::ReadWrite:
            DefineDeviceObject(parameters, tag, false, step.objectNumber, step.subNumber, step.lengthByte);
            break;
        case ObjectKind::ReadOnly:
            DefineDeviceObject(parameters, tag, true, step.objectNumber, step.subNumber, step.lengthByte);
            break;
        case ObjectKind::WriteOnly:
            DefineDeviceWriteObject(parameters, tag, step.objectNumber, step.subNumber, step.lengthByte);
            break;
        // The group has to be defined before Item can fetch it by tag. The 16 is added to the mode
        // the definition left, so a mode of 2 would become 18.
        case ObjectKind::WriteOnlyPlus16: {
            DefineDeviceWriteObject(parameters, tag, step.objectNumber, step.subNumber, step.lengthByte);
            const auto group = parameters.Item(tag);
            group->LetElementMode(group->GetElementMode() + 16);
            break;
        }
        case ObjectKind::Function:
            DefineDeviceFunction(parameters, tag, false, step.objectNumber, step.subNumber,
                                 Variant(step.functionCode), step.lengthByte);
            break;
    }
}

// Local sets no command and no position. ReadWriteOneByOne uses one position for the read
// response, the write request and the write response, so position 4 sets all three to 4; WriteOnly
// leaves the write response position untouched.
void Place(clsDataElement& e, const CatalogueStep& step)
{
    switch (step.placement) {
        case Placement::Local:
            break;
        case Placement::ObjectPosition:
            SetDeviceObjectPosition(e, step.position);
            break;
        case Placement::ReadOnly:
            e.HARTParamReadCommand = kObxCommand;
            e.ReadResponsePosition = step.position;
            break;
        case Placement::WriteOnly:
            e.HARTParamWriteCommand = kObxCommand;
            e.WriteRequestPosition = step.position;
            break;
        case Placement::ReadWriteOneByOne:
            e.HARTParamReadCommand = kObxCommand;
            e.ReadResponsePosition = step.position;
            e.HARTParamWriteCommand = kObxCommand;
            e.WriteRequestPosition = step.position;
            e.WriteResponsePosition = step.position;
            break;
    }
}

void RegisterUnit(clsDataElement& e, const CatalogueStep& step)
{
    // IsUnit first: a registration on an element that is no unit element would be lost.
    e.IsUnit(true);
    e.nBaseUnit = static_cast<uint8_t>(step.unit->baseUnit);
    for (const auto& r : CatalogueUnitRegistrations(step)) {
        if (r.coupled) {
            e.AddCoupledParameter(r.tag);
        } else {
            e.AddUnitDependedParameter(r.tag);
        }
    }
}

void CreateElement(runtime::ParameterCollection& parameters, const CatalogueStep& step)
{
    const auto e = DataModelHelpers::AddDataElement(
        parameters, CatalogueElementTag(step), InitialOf(step.initial), step.valueType, step.valueTypeLength);
    // Set replaces the mode AddDataElement gave the element, Add raises it by the step's value,
    // and any other op keeps it. The status flags below follow the same rule.
    if (step.elementMode.op == SettingOp::Set) e->ElementMode = step.elementMode.value;
    if (step.elementMode.op == SettingOp::Add) e->ElementMode = e->ElementMode + step.elementMode.value;
    Place(*e, step);
    if (step.statusFlags.op == SettingOp::Set) e->StatusFlags(step.statusFlags.value);
    if (step.statusFlags.op == SettingOp::Add) e->StatusFlags(e->StatusFlags() + step.statusFlags.value);
    // Zero is a valid control type, so only negative numbers mean not given. For the user level
    // below, zero itself means not given.
    if (step.controlType >= 0) e->ControlType(static_cast<ctlType>(step.controlType));
    if (step.requiredUserLevel > 0) e->RequiredUserLevel = step.requiredUserLevel;
    if (step.range == RangeKind::Pair) e->SetRange(0, BoundOf(step.rangeMin), BoundOf(step.rangeMax));
    // Two empty Variants take the place of the bounds, whereas AboveZero leaves only the upper one
    // empty.
    if (step.range == RangeKind::Remove) e->SetRange(0, Variant(), Variant());
    // The smallest positive float serves as the lower bound: zero lies below it, and every
    // positive float reaches it.
    if (step.range == RangeKind::AboveZero)
        e->SetRange(0, Variant(std::numeric_limits<float>::denorm_min()), Variant());
    if (step.initUnit >= 0) e->nInitUnit = static_cast<uint8_t>(step.initUnit);
    if (step.valueFormat != nullptr) e->ValueFormat = step.valueFormat;
    if (step.unit != nullptr) RegisterUnit(*e, step);
    // Keep has to be ruled out first, since the comparison with True would turn it into false and
    // overwrite the element's own setting.
    if (step.packedCoding != TriState::Keep) e->bPackedCoding = step.packedCoding == TriState::True;
    if (step.bitEncoding != TriState::Keep) e->bBitEncoding = step.bitEncoding == TriState::True;
    // Secret and Masked are only ever switched on here; a false in the step does not clear them.
    if (step.secret) e->Secret(true);
    if (step.masked) e->Masked(true);
}

}  // namespace

void RunCatalogueSections(runtime::ParameterCollection& Parameters,
                          std::span<const CatalogueSection> Sections)
{
    for (const auto& section : Sections) {
        for (const auto& step : section.steps) {
            // Every kind other than Object is treated as an element step. Objects and elements go
            // into the same collection, in the order of the table.
            if (step.kind == CatalogueStepKind::Object) {
                DefineObject(Parameters, step);
            } else {
                CreateElement(Parameters, step);
            }
        }
    }
}

}  // namespace tolvane
