#include "tolvane/dtm/UploadedCodings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/VbConv.h"
#include "platform/core/VbNumberText.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpers.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/rules/CNumberCheck.h"
#include "tolvane/rules/UserUnits.h"

namespace tolvane::UploadedCodings {

namespace {

using platform::Variant;
using ElementPtr = std::shared_ptr<clsDataElement>;

// The unit element whose family each value belongs to (the first that lists it).
std::unordered_map<std::string, ElementPtr> FamilyUnits(runtime::DTMContext& context)
{
    std::unordered_map<std::string, ElementPtr> unitOf;
    IDataModelSite* site = DataModelSiteOf(context);
    if (!site) return unitOf;
    for (const std::string& name : site->UnitCollection())
        if (ElementPtr unit = ElementRuntime::FindElement(context.Parameters(), name))
            for (const std::string& dependent : unit->UnitDependentNames()) unitOf.emplace(dependent, unit);
    return unitOf;
}

// A unit as every message names it (ElementRuntime::NamedUnit).
std::string UnitNamed(const runtime::HartUnitTable* units, int32_t code)
{
    return units ? ElementRuntime::NamedUnit(*units, code) : "#" + std::to_string(code);
}

// The device's number as its coding states it, in the element's own unit: "0.15 [m³/s]".
std::string CodedText(const runtime::HartUnitTable* units, const clsDataElement& e, const std::vector<uint8_t>& coding)
{
    const Variant own = HartCoding::ValueOfCoding(units, e, coding, e.nInitUnit);
    std::string text = own.IsNull() ? std::string("?") : platform::CStrRoundTrip(own);
    if (e.nInitUnit != 0) text += " [" + UnitNamed(units, e.nInitUnit) + "]";
    return text;
}

// A unit that states no size, by its code and the text the table gives it: `#250 "not used"`, `#0`. Its
// text alone would read as no unit, and code 0 as the element's own unit.
std::string CodeNamed(const runtime::HartUnitTable* units, int32_t code)
{
    const std::string text = units ? units->UnitText(code) : std::string();
    const std::string named = "#" + std::to_string(code);
    return text.empty() || text == named ? named : named + " \"" + text + "\"";
}

// Why no value of the element's quantity is held in `unit`, or none when one is.
std::optional<std::string> UnitHoldsNone(runtime::DTMContext& context, clsDataElement& e, int32_t unit)
{
    if (unit < 0 || unit > 255) return DownloadCheck::UnitReason(context, e, StatusBits::InputUnitUnknown,
                                                                 "0[#" + std::to_string(unit) + "]");
    if (e.TakesNumberIn(&context, unit)) return std::nullopt;
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(&context);
    if (units && units->HoldsValue(unit) && !units->SameQuantity(unit, e.nInitUnit))
        return DownloadCheck::UnitReason(context, e, StatusBits::InputUnitOtherQuantity,
                                         "0[" + units->WrittenUnit(unit) + "]");
    // A code that names no unit of a size, rather than a user unit whose definition the device gave none of.
    if (!VeltrumDataModel_2::UserUnitUndefined(context, unit))
        return LanguageHelpers::GetLangText(context, "unit_states_no_size", Variant(CodeNamed(units, unit)));
    // A unit that names none, or a user unit whose definition the device gives none of: the reason names
    // the unit as the element would stand in it.
    const uint8_t before = e.nUnit;
    e.nUnit = static_cast<uint8_t>(unit);
    std::string reason;
    try {
        reason = DownloadCheck::UnitReason(context, e, StatusBits::InputUnitNotDefined, std::string());
    } catch (...) {
        e.nUnit = before;
        throw;
    }
    e.nUnit = before;
    return reason;
}

// The device's number is no value the unit gives as the element holds it: beyond what it holds there,
// or nearer to 0.
std::string MagnitudeReason(runtime::DTMContext& context, const runtime::HartUnitTable* units,
                            const clsDataElement& e, const std::vector<uint8_t>& coding, int32_t unit)
{
    const Variant shown = HartCoding::ValueOfCoding(units, e, coding, unit);
    bool below = false;
    if (!shown.IsNull() && platform::IsNumeric(shown)) {
        const double d = platform::CDbl(shown);
        below = d == 0.0;  // the unit gives it as 0
    }
    return LanguageHelpers::GetLangText(context, below ? "upload_value_below_unit" : "upload_value_beyond_unit",
                                        Variant(UnitNamed(units, unit)));
}

// The element keeps no value of the device's: its initial value, lacked, in the family's unit where that
// holds one, else in the unit it stands in.
void LeaveLacked(runtime::DTMContext& context, clsDataElement& e, int32_t unit)
{
    e.Coding(std::nullopt);
    e.DeviceValue = Variant();
    e.PersistentValue = Variant();
    const uint8_t before = e.nUnit;
    bool placed = false;
    if (unit >= 0 && unit <= 255 && e.TakesNumberIn(&context, unit)) {
        e.nUnit = static_cast<uint8_t>(unit);
        try {
            const Variant initial = e.InitialValueInUnit(&context);
            placed = !initial.IsNull();
            if (placed) e.TransientValue = initial;
        } catch (const std::exception&) {
        }
    }
    if (!placed) {
        e.nUnit = before;
        try {
            const Variant initial = e.InitialValueInUnit(&context);
            if (initial.IsNull()) throw std::runtime_error("no initial value in the unit");
            e.TransientValue = initial;
        } catch (const std::exception&) {
            e.nUnit = e.nInitUnit;
            e.TransientValue = e.InitialValue;
        }
    }
    e.MarkNotHeld();
}

// A number as the messages give one a 4-byte float cannot hold: to 7 significant digits.
std::string SevenDigits(double d)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6e", d);
    return DTMHelpers::MessageText(Variant(std::strtod(digits, nullptr)));
}

std::string ShownIn(const runtime::HartUnitTable* units, const Variant& value, int32_t unit)
{
    const double d = platform::CDbl(value);
    std::string text = std::isfinite(static_cast<float>(d)) ? platform::CStrRoundTrip(value) : SevenDigits(d);
    if (unit != 0) text += " [" + UnitNamed(units, unit) + "]";
    return text;
}

bool IsNumber(const Variant& value)
{
    return value.Type() == platform::VarType::Single || value.Type() == platform::VarType::Double;
}

// Why a value the upload did not read cannot stand at its size in the unit its family took from the device,
// or none where it does. The device holds a family's numbers as 4-byte floats (a counter's set command
// carries its set value): a number beyond one is no size the device can be given.
std::optional<std::string> NotAtItsSize(runtime::DTMContext& context, const runtime::HartUnitTable* units,
                                        const clsDataElement& e, const Before::Value& was)
{
    // Lacked while the upload ran: its number could not be given in the family's new unit at all.
    if (!was.lacked && e.FellBackOnLoad())
        return LanguageHelpers::GetLangText(context, "upload_unread_not_converted", Variant(was.shown),
                                            Variant(UnitNamed(units, e.nUnit)));
    if (e.nUnit == was.unit && e.TransientValue.SameAs(was.value)) return std::nullopt;
    if (!IsNumber(e.TransientValue)) return std::nullopt;
    if (!std::isfinite(static_cast<float>(platform::CDbl(e.TransientValue))))
        return LanguageHelpers::GetLangText(context, "upload_unread_beyond_single", Variant(was.shown),
                                            Variant(ShownIn(units, e.TransientValue, e.nUnit)));
    // Put back to its initial value where its size could not follow (a value the project cannot mark as
    // lacked, such as a setting of the DTM's own): named with the size it had.
    if (!was.size || !units) return std::nullopt;
    const double size = ElementRuntime::Convert(*units, *was.size, e.nInitUnit, e.nUnit);
    if (std::isfinite(static_cast<float>(size)) || !e.TransientValue.SameAs(e.InitialValueInUnit(&context)))
        return std::nullopt;
    return LanguageHelpers::GetLangText(context, "upload_unread_beyond_single", Variant(was.shown),
                                        Variant(ShownIn(units, Variant(size), e.nUnit)));
}

// The values of one family the project cannot hold in the unit the device gives them in, for one reason.
struct Group {
    std::string unitElement;  // the family's unit, or the value itself where the reason is its own
    std::string reason;
    std::vector<std::pair<std::string, std::string>> values;  // each by name, and named with the device's number
};

}  // namespace

Before Keep(runtime::DTMContext& context)
{
    Before before;
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(&context);
    for (const auto& [name, unit] : FamilyUnits(context)) {
        const ElementPtr e = ElementRuntime::FindElement(context.Parameters(), name);
        if (!e || !IsNumber(e->TransientValue)) continue;
        Before::Value was;
        try {
            was = {e->TransientValue, e->nUnit, ShownIn(units, e->TransientValue, e->nUnit), e->FellBackOnLoad(), {}};
        } catch (const std::exception&) {
            continue;  // a value that gives no number has no size to keep
        }
        try {
            if (units && e->nUnit != 0)
                was.size = ElementRuntime::Convert(*units, platform::CDbl(e->TransientValue), e->nUnit, e->nInitUnit);
        } catch (const std::exception&) {
            // a unit that converts none: the value has no size to follow
        }
        before.held.emplace(name, std::move(was));
    }
    return before;
}

Settled Settle(runtime::DTMContext& context, const Before& kept)
{
    Settled settled;
    runtime::ParameterCollection& parameters = context.Parameters();
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(&context);
    const std::unordered_map<std::string, ElementPtr> unitOf = FamilyUnits(context);
    DownloadCheck::ValueNames names(context);
    std::vector<ElementPtr> changed;
    std::vector<Group> groups;
    std::map<std::string, size_t> groupOf;  // unit element and reason -> group
    const std::vector<ElementPtr> all = ElementRuntime::AllElements(parameters);
    for (const ElementPtr& e : all) {
        if (!e->CodingByUpload() || !e->Coding()) {
            e->EndCodingByUpload();
            continue;
        }
        e->EndCodingByUpload();
        const std::vector<uint8_t> coding = *e->Coding();
        const auto family = unitOf.find(e->Name);
        int32_t unit = e->nUnit;
        if (family != unitOf.end()) {
            try {
                unit = platform::CLng(family->second->TransientValue);
            } catch (const std::exception&) {
                unit = -1;
            }
        }
        std::optional<std::string> unitReason = UnitHoldsNone(context, *e, unit);
        std::optional<Variant> value;
        if (!unitReason) value = HartCoding::CodingShownIn(units, *e, coding, unit);
        if (value) {
            const bool differs = e->nUnit != unit || !e->TransientValue.SameAs(*value) ||
                                 !e->DeviceValue.SameAs(*value) || e->FellBackOnLoad();
            e->nUnit = static_cast<uint8_t>(unit);
            e->TransientValue = *value;
            e->DeviceValue = *value;
            e->PersistentValue = Variant();
            e->MarkHeld();
            if (differs) changed.push_back(e);
            continue;
        }
        // Named with its family's unit where the unit is why, else on its own.
        Group group;
        if (unitReason) {
            group.unitElement = family != unitOf.end() ? family->second->Name : e->Name;
            group.reason = *unitReason;
        } else {
            group.unitElement = e->Name;
            group.reason = MagnitudeReason(context, units, *e, coding, unit);
        }
        const std::string key = group.unitElement + "\n" + group.reason;
        auto [at, added] = groupOf.emplace(key, groups.size());
        if (added) groups.push_back(group);
        groups[at->second].values.emplace_back(
            e->Name, LanguageHelpers::GetLangText(context, "upload_value_named", Variant(names(*e)),
                                                  Variant(CodedText(units, *e, coding))));
        LeaveLacked(context, *e, unit);
        changed.push_back(e);
    }
    // A family's unit is named once with why, then each value it did not take on a line of its own.
    for (const Group& group : groups) {
        const ElementPtr element = ElementRuntime::FindElement(parameters, group.unitElement);
        const bool family = element && element->IsUnit();
        runtime::ExchangeFailure failure;
        failure.cause = runtime::ExchangeFailure::Cause::NotHeld;
        if (family) {
            failure.element = group.unitElement;
            const char* key = group.values.size() == 1 ? "upload_family_not_held_one" : "upload_family_not_held";
            failure.reason = LanguageHelpers::GetLangText(context, key, Variant(names(*element)),
                                                          Variant(group.reason),
                                                          Variant(static_cast<int32_t>(group.values.size())));
            settled.notHeld.push_back(failure);
        }
        for (const auto& [name, text] : group.values) {
            failure.element = name;
            failure.reason = family ? LanguageHelpers::GetLangText(context, "upload_value_not_taken", Variant(text))
                                    : LanguageHelpers::GetLangText(context, "upload_value_not_held", Variant(text),
                                                                   Variant(group.reason));
            settled.notHeld.push_back(failure);
        }
    }
    for (const ElementPtr& e : changed) ElementRuntime::NotifyChanged(parameters, e);

    // A value the upload did not read keeps its size through the family's new unit, or is lacked, named (one
    // the project marked as lacked too: its number is no longer one it can stand for).
    for (const auto& [name, was] : kept.held) {
        const ElementPtr e = ElementRuntime::FindElement(parameters, name);
        if (!e || e->ReadByUpload()) continue;
        std::optional<std::string> why;
        try {
            why = NotAtItsSize(context, units, *e, was);
        } catch (const std::exception&) {
            continue;
        }
        if (!why) continue;
        settled.leftLacked.push_back(
            {e->Name, LanguageHelpers::GetLangText(context, "upload_unread_named", Variant(names(*e)), Variant(*why))});
        if (!was.lacked && e->FellBackOnLoad()) continue;
        LeaveLacked(context, *e, e->nUnit);
        ElementRuntime::NotifyChanged(parameters, e);
    }

    // The values read that the project holds as the device does but that fail their check are named, and
    // marked as a load marks them.
    std::vector<runtime::ExchangeFailure> failing;
    for (const ElementPtr& e : all) {
        if (!e->ReadByUpload()) continue;
        e->EndReadByUpload();
        // An object's copy of a unit follows the unit, which is named for it.
        // The order code is only read, but a download is refused while the project's fails its check.
        const bool orderCode = e->Name == VeltrumIOConfigTableHelpers::kDataSetCNumber;
        if (e->FellBackOnLoad() || e->Internal() || e->Secret() || (e->HARTParamWriteCommand < 0 && !orderCode) ||
            e->CopiedFrom(&context))
            continue;
        const int32_t before = e->StatusFlags();
        e->CheckLoadedValue(&context);
        if ((e->StatusFlags() & StatusBits::InputErrorMask) == 0) continue;
        failing.push_back({e->Name, {}});
        if (e->StatusFlags() != before) ElementRuntime::NotifyChanged(parameters, e);
    }
    if (!failing.empty()) settled.failing = DownloadCheck::Refusals(context, failing);
    return settled;
}

}  // namespace tolvane::UploadedCodings
