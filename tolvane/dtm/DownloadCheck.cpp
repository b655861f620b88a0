#include "tolvane/dtm/DownloadCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/HartUnitTable.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/GivenValue.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/ShownInputErrors.h"
#include "tolvane/datamodel/ValueListCheck.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMHelpers.h"
#include "tolvane/dtm/DTMHelpersUnits.h"
#include "tolvane/rules/CNumberCheck.h"
#include "tolvane/rules/HardwareSlotRule.h"
#include "tolvane/rules/UserUnits.h"

namespace tolvane::DownloadCheck {
namespace {

using ElementPtr = std::shared_ptr<clsDataElement>;
using platform::Variant;

// A quoted value longer than this shows its start only.
constexpr int32_t kQuotedCharacters = 60;

ElementPtr AsElement(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    return std::dynamic_pointer_cast<clsDataElement>(element);
}

bool IsGroup(const clsDataElement& e)
{
    return e.Name.ends_with('/');
}

std::string ValueText(const Variant& value)
{
    return DTMHelpers::MessageText(value);
}

// The name "M/M" of an object's member "G/M" (an object's copy of a unit the device keeps once); empty
// for any other name.
std::string NamesakeName(const std::string& name)
{
    const size_t slash = name.find('/');
    if (slash == std::string::npos || slash + 1 >= name.size()) return {};
    const std::string member = name.substr(slash + 1);
    if (name.compare(0, slash, member) == 0) return {};
    return member + "/" + member;
}

ElementPtr NamesakeOf(runtime::DTMContext& context, const clsDataElement& e)
{
    const std::string namesake = NamesakeName(e.Name);
    return namesake.empty() ? nullptr : AsElement(context.Parameters().Find(namesake));
}

// The element's name as the export describes it; a group without one takes the first name of its
// members, and a member without one is named as its namesake of that object.
std::string LabelOf(runtime::DTMContext& context, const clsDataElement& e)
{
    if (std::string label = LanguageHelpers::DescriptorName(context, e); !label.empty()) return label;
    runtime::ParameterCollection& parameters = context.Parameters();
    if (IsGroup(e)) {
        for (const auto& member : parameters.GetGroupMembers(e.Name))
            if (const ElementPtr m = AsElement(member))
                if (std::string label = LanguageHelpers::DescriptorName(context, *m); !label.empty())
                    return label;
        return e.Name;
    }
    const ElementPtr namesake = NamesakeOf(context, e);
    const ElementPtr group = e.GetParentParameter(parameters);
    if (namesake && group) {
        const std::string label = LanguageHelpers::DescriptorName(context, *namesake);
        const std::string groupLabel = LabelOf(context, *group);
        if (!label.empty() && groupLabel != group->Name)
            return LanguageHelpers::GetLangText(context, "label_of_object", Variant(label),
                                                Variant(groupLabel));
    }
    return e.Name;
}

// The names a page gives the value besides `name`: the label of its row, and its own label where the row
// names it otherwise (a row's second value), each as the dictionary gives it before a language sets them.
std::vector<std::string> RowNames(runtime::DTMContext& context, const clsDataElement& e, const std::string& name)
{
    std::vector<std::string> rows;
    for (std::string row : {LanguageHelpers::ValueName(context, e),
                            e.Label.empty() ? LanguageHelpers::ParameterLabel(context, e.Name) : e.Label})
        if (!row.empty() && row != name && std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(std::move(row));
    return rows;
}

}  // namespace

// How many values of the data set go by each name (the name a message gives them, and the label of
// their row on a page; an object only by a name of its own), counted once for the data set while it
// keeps its elements and their texts.
const std::map<std::string, int32_t>& ValueNames::Uses()
{
    if (uses_) return *uses_;
    const auto count = [this] {
        NameCounts::Counts uses;
        for (const auto& item : context_.Parameters().Elements()) {
            const ElementPtr e = AsElement(item);
            if (!e) continue;
            const std::string name =
                IsGroup(*e) ? LanguageHelpers::DescriptorName(context_, *e) : LabelOf(context_, *e);
            if (name.empty()) continue;
            ++uses[name];
            for (const std::string& row : RowNames(context_, *e, name)) ++uses[row];
        }
        return uses;
    };
    if (const auto model = std::dynamic_pointer_cast<clsDataModel>(context_.DataModel()))
        uses_ = model->ValueNameCounts().Get(context_.Parameters(), count);
    else
        uses_ = std::make_shared<const NameCounts::Counts>(count());
    return *uses_;
}

std::string ValueNames::operator()(const clsDataElement& e)
{
    const std::string label = LabelOf(context_, e);
    if (label.empty() || label == e.Name) return label;
    const std::map<std::string, int32_t>& uses = Uses();
    const auto used = [&](const std::string& name) {
        const auto found = uses.find(name);
        return found == uses.end() ? 0 : found->second;
    };
    // A value is told by its tag where another goes by its name or by the label of its row: `within`
    // values (of one object) may share them.
    const auto told = [&](const clsDataElement& value, int32_t within) {
        const std::vector<std::string> rows = RowNames(context_, value, label);
        return used(label) <= within &&
               std::all_of(rows.begin(), rows.end(), [&](const std::string& row) { return used(row) <= within; });
    };
    const auto tagged = [&](const std::string& tag) {
        return LanguageHelpers::GetLangText(context_, "label_with_tag", Variant(label), Variant(tag));
    };
    if (!IsGroup(e)) return told(e, 1) ? label : tagged(e.Name);
    // An object with a name of its own is told by its own tag where another has that name.
    if (!LanguageHelpers::DescriptorName(context_, e).empty()) return told(e, 1) ? label : tagged(e.Name);
    // An object goes by its members' name: shared when a value outside the object has it too. It is then
    // told by the tag of the member it is named after.
    ElementPtr first;
    int32_t own = 0;
    for (const auto& item : context_.Parameters().GetGroupMembers(e.Name)) {
        const ElementPtr m = AsElement(item);
        if (!m || IsGroup(*m) || LabelOf(context_, *m) != label) continue;
        if (own++ == 0) first = m;
    }
    if (!first) return used(label) <= 0 ? label : tagged(e.Name);
    return told(*first, own) ? label : tagged(first->Name);
}

std::string NameOf(runtime::DTMContext& context, const clsDataElement& e)
{
    return ValueNames(context)(e);
}

namespace {

// A value as a message quotes it: a long one by its start and its length.
std::string Quoted(runtime::DTMContext& context, const std::string& text)
{
    const int32_t length = platform::Len(text);
    if (length <= kQuotedCharacters) return text;
    return LanguageHelpers::GetLangText(context, "value_start",
                                        Variant(platform::Left(text, kQuotedCharacters)), Variant(length));
}

// The input error of `value` as a value of `e`: its check (range, kind, characters, what its coding holds)
// and, for a list value, its list; 0 when it passes.
int32_t ValueCheck(runtime::DTMContext& context, const clsDataElement& e, const Variant& value)
{
    const int32_t error = e.CalcParamErrorFlags(&context, value) & StatusBits::InputErrorMask;
    if (error != 0 || value.IsEmpty() || value.IsNull()) return error;
    return InValueList(e, value) ? 0 : StatusBits::InputOutOfRange;
}

int32_t CheckOf(runtime::DTMContext& context, const clsDataElement& e)
{
    const int32_t flagged = e.StatusFlags() & StatusBits::InputErrorMask;
    if (flagged != 0) return flagged;
    try {
        return ValueCheck(context, e, e.TransientValue);
    } catch (const std::exception&) {
        return StatusBits::InputNotANumber;
    }
}

const char* ReasonKey(const clsDataElement& e, int32_t check)
{
    if (e.Name == VeltrumIOConfigTableHelpers::kDataSetCNumber && check == StatusBits::InputCharOutOfRange)
        return "download_order_code_unreadable";
    if (HoldsDate(e))
        return check == StatusBits::InputOutOfRange ? "download_date_out_of_range"
                                                    : "download_value_not_a_date";
    switch (check) {
        case StatusBits::InputOutOfRange:
            return "download_value_out_of_range";
        case StatusBits::InputTextTooLong:
            return "download_text_too_long";
        case StatusBits::InputCharOutOfRange:
            return "download_character_not_allowed";
        default:
            return e.ValueType == ValueTypes::Text ? "download_value_not_a_text"
                                                   : "download_value_not_a_number";
    }
}

runtime::ExchangeFailure Named(runtime::DTMContext& context, ValueNames& names, const clsDataElement& e,
                               const std::string& key, const Variant& detail)
{
    return {e.Name, LanguageHelpers::GetLangText(context, key, Variant(names(e)), detail)};
}

}  // namespace

bool IsUnitCheck(int32_t check)
{
    return check == StatusBits::InputUnitUnknown || check == StatusBits::InputUnitOtherQuantity ||
           check == StatusBits::InputUnitForNoUnit || check == StatusBits::InputUnitAmbiguous ||
           check == StatusBits::InputUnitNotDefined;
}

namespace {

// A unit as a reason names it: as every message names it (ElementRuntime::NamedUnit).
std::string UnitNamed(const runtime::HartUnitTable& units, int32_t code)
{
    return ElementRuntime::NamedUnit(units, code);
}

std::string QuantityName(runtime::DTMContext& context, const runtime::HartUnitTable* units, int32_t unit)
{
    const char* quantity = runtime::QuantityKey(units ? units->QuantityOf(unit) : runtime::UnitQuantity::None);
    return *quantity != '\0' ? LanguageHelpers::GetLangText(context, quantity) : std::string();
}

// Why a number cannot be taken in the unit `code`, which states no size the data set holds.
std::string UndefinedReason(runtime::DTMContext& context, const runtime::HartUnitTable& units, int32_t code)
{
    const Variant unit(UnitNamed(units, code));
    const std::optional<VeltrumDataModel_2::UndefinedUnit> undefined =
        VeltrumDataModel_2::UserUnitUndefined(context, code);
    if (!undefined || !undefined->element) return LanguageHelpers::GetLangText(context, "unit_states_no_size", unit);
    const Variant who(NameOf(context, *undefined->element));
    using U = VeltrumDataModel_2::UndefinedUnit;
    switch (undefined->cause) {
        case U::FactorNotHeld:
            return LanguageHelpers::GetLangText(context, "unit_factor_not_held", unit, who);
        case U::TextNotHeld:
            return LanguageHelpers::GetLangText(context, "unit_text_not_held", unit, who);
        case U::FactorNotAboveZero:
            return LanguageHelpers::GetLangText(context, "unit_factor_not_above_zero", unit, who,
                                                Variant(ValueText(undefined->element->TransientValue)));
        case U::FactorNotInDevice:
            return LanguageHelpers::GetLangText(context, "unit_factor_not_in_device", unit, who);
        case U::TextNotInDevice:
            return LanguageHelpers::GetLangText(context, "unit_text_not_in_device", unit, who);
    }
    return LanguageHelpers::GetLangText(context, "unit_states_no_size", unit);
}

}  // namespace

std::string UnitReason(runtime::DTMContext& context, const clsDataElement& e, int32_t check,
                       const std::string& valueText)
{
    std::string number, unit;
    clsDataElement::SplitGivenUnit(valueText, number, unit);
    const Variant named(unit);
    if (check == StatusBits::InputUnitUnknown)
        return LanguageHelpers::GetLangText(context, "unit_not_known", named);
    if (check == StatusBits::InputUnitForNoUnit)
        return LanguageHelpers::GetLangText(context, "unit_for_value_without_unit", named);
    const int32_t own = e.nUnit != 0 ? e.nUnit : e.nInitUnit;
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(&context);
    const std::string quantity = QuantityName(context, units, own);
    if (check == StatusBits::InputUnitAmbiguous && units) {
        std::string forms;
        for (const int32_t code : e.ReadUnitText(*units, unit).named) {
            if (!forms.empty()) forms += LanguageHelpers::GetLangText(context, "unit_or");
            forms += "[" + units->WrittenUnit(code) + "]";
        }
        return LanguageHelpers::GetLangText(context, "unit_ambiguous", named, Variant(quantity), Variant(forms));
    }
    if (check == StatusBits::InputUnitNotDefined && units) {
        const clsDataElement::GivenUnit given =
            unit.empty() ? clsDataElement::GivenUnit{} : e.ReadGivenUnit(&context, unit);
        const int32_t code = given.code && !e.TakesNumberIn(&context, *given.code) ? *given.code : own;
        return UndefinedReason(context, *units, code);
    }
    if (!quantity.empty())
        return LanguageHelpers::GetLangText(context, "unit_not_of_quantity", named, Variant(quantity));
    return LanguageHelpers::GetLangText(
        context, "unit_not_convertible", named,
        Variant(units ? ElementRuntime::NamedUnit(*units, own) : "#" + std::to_string(own)));
}

std::string NotHeldOnceConvertedWords(runtime::DTMContext& context, const clsDataElement& e,
                                      const std::string& number, const std::string& unit)
{
    const std::optional<UnheldNumber> unheld = NotHeldOnceConverted(e, &context, number, unit);
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(&context);
    if (!unheld || !units) return {};
    const char* key = unheld->inDeviceUnit ? (unheld->tooSmall ? "converted_for_device_too_small"
                                                               : "converted_for_device_too_large")
                                           : "converted_held_too_small";
    // To 7 significant digits, as a 4-byte float's numbers are given elsewhere (no float holds this one).
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6e", unheld->value);
    return LanguageHelpers::GetLangText(context, key,
                                        Variant(ElementRuntime::NamedUnit(*units, unheld->unit)),
                                        Variant(ValueText(Variant(std::strtod(digits, nullptr)))));
}

std::string RangeWords(runtime::DTMContext& context, const clsDataElement& e,
                       const std::function<std::string(const Variant&)>& shown)
{
    std::vector<HeldRange> ranges;
    try {
        ranges = HeldRanges(e, ElementRuntime::HartUnitsOf(&context));
    } catch (const std::exception&) {
        return {};  // without a unit table the limits cannot be given in the value's unit
    }
    std::string text;
    for (const auto& [low, high] : ranges) {
        const char* words = high.IsEmpty()  ? "paramicon_RangeFrom"
                            : low.IsEmpty() ? "paramicon_RangeUpTo"
                                            : "paramicon_RangeFromTo";
        text += (text.empty() ? "" : ", ") +
                LanguageHelpers::GetLangText(context, words, Variant(shown(low.IsEmpty() ? high : low)),
                                             Variant(shown(high.IsEmpty() ? low : high)));
    }
    return text;
}

namespace {

// The ranges as a page words them ("from 0 to 100"), with the unit they are stated in: the one the element
// holds its value in. Empty for none.
std::string RangeText(runtime::DTMContext& context, const clsDataElement& e)
{
    const std::string text = RangeWords(context, e, [](const Variant& limit) { return ValueText(limit); });
    if (text.empty() || e.nUnit == 0) return text;
    return LanguageHelpers::GetLangText(context, "range_in_unit", Variant(text),
                                        Variant(e.NamedUnit(&context)));
}

// The element with the reason its value fails the check `check` (input error bits). A list value out
// of range is no value of its list; a number its range takes may be out of range for what its type
// loses of it (WhyOutOfRange). A label other values share comes with the element's tag.
runtime::ExchangeFailure Failing(runtime::DTMContext& context, ValueNames& names, const clsDataElement& e,
                                 int32_t check, const std::string& valueText)
{
    const Variant who(names(e));
    const Variant quoted(Quoted(context, valueText));
    // A value given in a unit that does not fit it, or whose definition the project does not hold, is not
    // taken; it does not fail its check (FailsItsCheck).
    if (IsUnitCheck(check))
        return {e.Name, LanguageHelpers::GetLangText(context, "download_value_unit_fails", who, quoted,
                                                     Variant(UnitReason(context, e, check, valueText)))};
    // Every other reason says the value fails its check (a number, text or date it is not counts too).
    const auto failing = [&](std::string reason) {
        const bool named = check == StatusBits::InputOutOfRange || check == StatusBits::InputTextTooLong ||
                           check == StatusBits::InputCharOutOfRange;
        return runtime::ExchangeFailure{e.Name, std::move(reason), runtime::ExchangeFailure::Cause::Other, -1,
                                        named ? check : StatusBits::InputNotANumber};
    };
    const char* key = ReasonKey(e, check);
    if (check == StatusBits::InputOutOfRange) {
        // A document's number may come with brackets ("12.5[]", "1e-50[m³/s]"): the number alone counts.
        std::string number, unit;
        const bool ownBrackets = e.ValueType == ValueTypes::Text || e.ValueType == ValueTypes::ByteString;
        if (ownBrackets || !clsDataElement::SplitGivenUnit(valueText, number, unit)) number = valueText;
        if (!InValueList(e, Variant(number)))
            key = "download_value_not_in_list";
        else if (const OutOfRange why = WhyOutOfRange(e, &context, number, unit); why == OutOfRange::NotWhole)
            key = "download_value_not_whole";
        else if (why == OutOfRange::NearerZeroThanSingle)
            key = "download_value_nearer_zero_than_single";
        else if (why == OutOfRange::NotHeldOnceConverted)
            return failing(
                LanguageHelpers::GetLangText(context, "download_value_fails_check", who, quoted,
                                             Variant(NotHeldOnceConvertedWords(context, e, number, unit))));
    }
    if (std::string_view(key) == "download_value_out_of_range")
        if (const std::string within = RangeText(context, e); !within.empty())
            return failing(LanguageHelpers::GetLangText(context, "download_value_out_of_range_within", who,
                                                        quoted, Variant(within)));
    return failing(LanguageHelpers::GetLangText(context, key, who, quoted));
}

// The members a group request writes, or the element itself.
std::vector<ElementPtr> Written(runtime::DTMContext& context, const ElementPtr& element)
{
    if (!element) return {};
    if (!IsGroup(*element)) return {element};
    std::vector<ElementPtr> written;
    for (const auto& member : context.Parameters().GetGroupMembers(element->Name)) {
        const ElementPtr m = AsElement(member);
        if (m && m->HARTParamWriteCommand == element->HARTParamWriteCommand && m->WriteRequestPosition >= 0)
            written.push_back(m);
    }
    return written;
}

// The values of the person among those the request writes: an object's header belongs to the coding.
std::vector<ElementPtr> WrittenValues(runtime::DTMContext& context,
                                      const runtime::IPrivateDataElement& element)
{
    std::vector<ElementPtr> values =
        Written(context, AsElement(context.Parameters().Find(element.GetName())));
    std::erase_if(values, [](const ElementPtr& e) { return e->Internal(); });
    return values;
}

bool Converts(runtime::DTMContext& context, int32_t from, int32_t to)
{
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(&context);
    try {
        return units && std::isfinite(ElementRuntime::Convert(*units, 1.0, from, to));
    } catch (const std::exception&) {
        return false;
    }
}

// The element's own unit code is what fails: its value is a number, but not one of a unit it can take.
bool UnitCodeFails(runtime::DTMContext& context, const clsDataElement& e)
{
    if (!e.HeldInOtherUnit()) return false;
    const Variant typed = e.GetTypedValue(e.TransientValue);
    return !typed.IsNull() && platform::IsNumeric(typed) && !Converts(context, e.nUnit, e.nInitUnit);
}

// A unit element that the written values follow and whose value is no unit they can be coded in.
ElementPtr UnusableUnitOf(runtime::DTMContext& context, const std::vector<ElementPtr>& written)
{
    for (const auto& item : context.Parameters().Elements()) {
        const ElementPtr unit = AsElement(item);
        if (!unit || !unit->IsUnit()) continue;
        const std::vector<std::string>& dependents = unit->UnitDependentNames();
        const bool followed = std::any_of(written.begin(), written.end(), [&](const ElementPtr& e) {
            return std::find(dependents.begin(), dependents.end(), e->Name) != dependents.end();
        });
        if (!followed) continue;
        int32_t code = -1;
        try {
            if (!unit->TransientValue.IsEmpty() && !unit->TransientValue.IsNull())
                code = platform::CLng(unit->TransientValue);
        } catch (const std::exception&) {
            code = -1;
        }
        if (code < 0 || !Converts(context, code, unit->nBaseUnit)) return unit;
    }
    return nullptr;
}

runtime::ExchangeFailure UnitRefusal(runtime::DTMContext& context, ValueNames& names, const clsDataElement& unit)
{
    const Variant& value = unit.TransientValue;
    if (value.IsEmpty() || value.IsNull()) return Named(context, names, unit, "download_unit_not_set", Variant());
    return Named(context, names, unit, "download_unit_not_known", Variant(ValueText(value)));
}

// A value the device may hold already: the same as the one last read from or written to it.
bool KnownOnDevice(const clsDataElement& e)
{
    if (e.DeviceValue.IsEmpty()) return e.TransientValue.IsEmpty();
    try {
        return platform::VbEquals(e.TransientValue, e.DeviceValue);
    } catch (const std::exception&) {
        return false;
    }
}

bool IsDownloadElement(const clsDataElement& e)
{
    return (e.ElementMode & ElementMode::Download) != 0 && (e.ElementMode & ElementMode::DeviceCommand) == 0;
}

// A value a download sends: of a download element, or of a member written with its object.
bool SentByDownload(runtime::ParameterCollection& parameters, const clsDataElement& e)
{
    if ((e.ElementMode & ElementMode::DeviceCommand) != 0) return false;
    if (IsDownloadElement(e)) return true;
    if (IsGroup(e) || e.HARTParamWriteCommand < 0 || e.WriteRequestPosition < 0) return false;
    const ElementPtr group = e.GetParentParameter(parameters);
    return group && IsDownloadElement(*group);
}

bool InvalidByProjectAlone(runtime::ParameterCollection& parameters, const clsDataElement& e)
{
    return e.InUse() && e.NotValidByProject() && SentByDownload(parameters, e);
}

bool AllKnownOnDevice(const std::vector<ElementPtr>& values)
{
    return std::all_of(values.begin(), values.end(),
                       [](const ElementPtr& e) { return e->Name.ends_with("header") || KnownOnDevice(*e); });
}

// The project as last loaded or saved; none for a data set never stored.
std::shared_ptr<const platform::PropertyBag> KeptProject(runtime::DTMContext& context)
{
    const auto model = std::dynamic_pointer_cast<clsDataModel>(context.Parameters().DataModel());
    return model ? model->Stored().Kept() : nullptr;
}

// How the project holds the element's value; none for a data set never stored.
clsDataElement::Holding HoldingByProject(runtime::DTMContext& context, const clsDataElement& e,
                                         const platform::PropertyBag* project)
{
    const auto model = std::dynamic_pointer_cast<clsDataModel>(context.Parameters().DataModel());
    const std::shared_ptr<const runtime::HartUnitTable> kept = model ? model->Stored().KeptUnits() : nullptr;
    const runtime::HartUnitTable* units = kept ? kept.get() : ElementRuntime::HartUnitsOf(&context);
    return project && units ? e.HoldingIn(*project, *units) : clsDataElement::Holding::None;
}

// The project holds a value of the element (marked as lacked); else the element took its initial value.
bool HeldByProject(runtime::DTMContext& context, const clsDataElement& e,
                   const platform::PropertyBag* project)
{
    return HoldingByProject(context, e, project) != clsDataElement::Holding::None;
}

// The key of a lacked value's line: `markedKey` for the project's own; for a value the project does not
// hold, `initialKey`, followed by "_unread" when the project has lines of it that hold no value it takes.
std::string LackedKey(runtime::DTMContext& context, const clsDataElement& e,
                      const platform::PropertyBag* project, const char* initialKey, const char* markedKey)
{
    if (e.LackedAsStatedNotValid()) return std::string(markedKey) + "_not_valid";
    if (HeldByProject(context, e, project)) return markedKey;
    const bool stated = project && (project->Contains(e.Name) || project->Contains(e.UnitKey()) ||
                                    project->Contains(e.FlagsKey()));
    return stated ? std::string(initialKey) + "_unread" : std::string(initialKey);
}

// The project holds the element's value and marks it as lacked itself.
bool MarkedByProject(runtime::DTMContext& context, const clsDataElement& e,
                     const platform::PropertyBag* project)
{
    return HoldingByProject(context, e, project) == clsDataElement::Holding::MarkedLacked;
}

// The names a list gives its values, each as every message names it.
std::vector<std::string> ListLabels(runtime::DTMContext& context, const std::vector<ElementPtr>& elements)
{
    ValueNames names(context);
    std::vector<std::string> labels;
    for (const ElementPtr& e : elements) labels.push_back(names(*e));
    return labels;
}

Variant DisplayOf(runtime::DTMContext& context, const clsDataElement& e)
{
    try {
        std::string shown = e.GetDisplayValue(e.TransientValue, &context);
        // A member that shows its bare code takes the text its namesake gives that code.
        if (const ElementPtr namesake = NamesakeOf(context, e);
            namesake && shown == ValueText(e.TransientValue))
            shown = namesake->GetDisplayValue(e.TransientValue, &context);
        return Variant(shown);
    } catch (const std::exception&) {
        return Variant(ValueText(e.TransientValue));
    }
}

// The lacked values named each with its value: `initialKey` for a value the project does not hold,
// `markedKey` for one it holds but marks as lacked.
std::vector<runtime::ExchangeFailure> LackedList(runtime::DTMContext& context,
                                                 const std::vector<ElementPtr>& lacked,
                                                 const char* initialKey, const char* markedKey)
{
    const std::shared_ptr<const platform::PropertyBag> project = KeptProject(context);
    const std::vector<std::string> labels = ListLabels(context, lacked);
    std::vector<runtime::ExchangeFailure> list;
    for (size_t i = 0; i < lacked.size(); ++i) {
        const clsDataElement& e = *lacked[i];
        list.push_back({e.Name, LanguageHelpers::GetLangText(
                                    context, LackedKey(context, e, project.get(), initialKey, markedKey),
                                    Variant(labels[i]), DisplayOf(context, e))});
    }
    return list;
}

// Each value named by its label in the text of `key`.
std::vector<runtime::ExchangeFailure> NamedEach(runtime::DTMContext& context,
                                                const std::vector<ElementPtr>& values, const char* key)
{
    const std::vector<std::string> labels = ListLabels(context, values);
    std::vector<runtime::ExchangeFailure> named;
    for (size_t i = 0; i < values.size(); ++i)
        named.push_back(
            {values[i]->Name, LanguageHelpers::GetLangText(context, key, Variant(labels[i]), Variant())});
    return named;
}

// A value the hardware's rule would put back to its initial value at the next load is not taken.
std::optional<runtime::ExchangeFailure> HeldAtInitialValue(runtime::DTMContext& context,
                                                           const clsDataElement& e,
                                                           const std::string& valueText)
{
    const std::string_view tag =
        VeltrumDataModel_2::HardwareHoldingInitialValue(context.Parameters(), e.Name);
    if (tag.empty()) return std::nullopt;
    const Variant initial = e.GetTypedValue(e.InitialValue);
    if (e.GetTypedValue(Variant(valueText)).SameAs(initial)) return std::nullopt;
    const ElementPtr hardware = ElementRuntime::FindElement(context.Parameters(), std::string(tag));
    if (!hardware) return std::nullopt;
    const std::string because =
        LanguageHelpers::GetLangText(context, "held_initial_by", Variant(NameOf(context, *hardware)),
                                     Variant(hardware->GetDisplayValue(hardware->TransientValue, &context)),
                                     Variant(e.GetDisplayValue(initial, &context)));
    return runtime::ExchangeFailure{
        e.Name, LanguageHelpers::GetLangText(context, "set_value_held_initial", Variant(NameOf(context, e)),
                                             Variant(Quoted(context, valueText)), Variant(because))};
}

}  // namespace

int32_t RequiredUserLevel(const runtime::IPrivateDataElement& element)
{
    const auto* da = dynamic_cast<const clsDataElement*>(&element);
    return da ? da->RequiredUserLevel : 0;
}

namespace {

// The project's order code that is none (stored as another kind, or a text no order code): judged as the
// project states it, whatever the element holds.
bool OrderCodeFails(runtime::DTMContext& context, const clsDataElement& e)
{
    return e.Name == VeltrumIOConfigTableHelpers::kDataSetCNumber &&
           VeltrumIOConfigTableHelpers::DataSetCNumberFails(context);
}

// Why `e` fails `check` (its input error, not 0), in the download's words.
runtime::ExchangeFailure FailingHeld(runtime::DTMContext& context, ValueNames& names, const clsDataElement& e,
                                     int32_t check)
{
    if (OrderCodeFails(context, e))
        return Failing(context, names, e, StatusBits::InputCharOutOfRange,
                       VeltrumIOConfigTableHelpers::DataSetCNumberText(context));
    if (UnitCodeFails(context, e)) {
        // A unit code that is no unit of the value is no value of its list: it fails its check.
        runtime::ExchangeFailure failure =
            Named(context, names, e, "download_unit_not_known", Variant(int32_t{e.nUnit}));
        failure.code = StatusBits::InputOutOfRange;
        return failure;
    }
    return Failing(context, names, e, check, ValueText(e.TransientValue));
}

}  // namespace

int32_t HeldValueCheck(runtime::DTMContext& context, const clsDataElement& e)
{
    if (OrderCodeFails(context, e)) return StatusBits::InputCharOutOfRange;
    const int32_t flagged = e.StatusFlags() & StatusBits::InputErrorMask;
    if (flagged != 0) {
        // A text typed over a value that passes, and not taken, is no value of the element.
        if (!ShownInputErrors::Standing(e)) return flagged;
        try {
            return ValueCheck(context, e, e.TransientValue) == 0 ? 0 : flagged;
        } catch (const std::exception&) {
            return flagged;
        }
    }
    // A list value of no list fails whatever its status word says (a page shows it as it stands).
    const Variant& value = e.TransientValue;
    return value.IsEmpty() || value.IsNull() || InValueList(e, value) ? 0 : StatusBits::InputOutOfRange;
}

std::vector<runtime::ExchangeFailure> HeldBack(runtime::DTMContext& context,
                                               const runtime::IPrivateDataElement& element)
{
    std::vector<runtime::ExchangeFailure> held;
    ValueNames names(context);
    for (const ElementPtr& e : Written(context, AsElement(context.Parameters().Find(element.GetName()))))
        if (const int32_t check = HeldValueCheck(context, *e); check != 0)
            held.push_back(FailingHeld(context, names, *e, check));
    return held;
}

std::vector<runtime::ExchangeFailure> Refusals(runtime::DTMContext& context,
                                               const std::vector<runtime::ExchangeFailure>& unbuilt)
{
    std::vector<runtime::ExchangeFailure> refusals;
    std::set<std::string> unitsNamed;
    ValueNames names(context);
    for (const runtime::ExchangeFailure& failure : unbuilt) {
        const ElementPtr element = AsElement(context.Parameters().Find(failure.element));
        if (!element) {
            refusals.push_back(failure);
            continue;
        }
        const size_t before = refusals.size();
        const std::vector<ElementPtr> written = Written(context, element);
        for (const ElementPtr& e : written) {
            const int32_t check =
                OrderCodeFails(context, *e) ? StatusBits::InputCharOutOfRange : CheckOf(context, *e);
            if (check != 0) refusals.push_back(FailingHeld(context, names, *e, check));
        }
        if (refusals.size() != before) continue;
        // Every value that follows a unit without a usable code fails with it: the unit is named once.
        if (const ElementPtr unit = UnusableUnitOf(context, written)) {
            if (unitsNamed.insert(unit->Name).second) refusals.push_back(UnitRefusal(context, names, *unit));
            continue;
        }
        refusals.push_back(Named(context, names, *element, "download_value_not_coded", Variant()));
    }
    return refusals;
}

std::optional<runtime::ExchangeFailure> DocumentValueRefusal(runtime::DTMContext& context,
                                                             runtime::IPrivateDataElement& element,
                                                             const std::string& valueText)
{
    auto* e = dynamic_cast<clsDataElement*>(&element);
    if (!e) return std::nullopt;
    const int32_t check = e->CheckDocumentValue(valueText, &context) & StatusBits::InputErrorMask;
    // A document names its values by tag: a label other values share comes with it.
    if (check != 0) {
        ValueNames names(context);
        return Failing(context, names, *e, check, valueText);
    }
    if (auto held = HeldAtInitialValue(context, *e, valueText)) return held;
    if (!e->IsUnit()) return std::nullopt;
    // A unit is taken only when every value that follows it can be given in it.
    const Variant code = e->GetTypedValue(Variant(valueText));
    if (code.IsEmpty() || !platform::IsNumeric(code)) return std::nullopt;
    return UnitChangeRefusal(context, *e, platform::CLng(code));
}

std::optional<runtime::ExchangeFailure> UnitChangeRefusal(runtime::DTMContext& context,
                                                          const runtime::IPrivateDataElement& unit,
                                                          int32_t newUnit)
{
    const auto* u = dynamic_cast<const clsDataElement*>(&unit);
    if (!u || !u->IsUnit()) return std::nullopt;
    runtime::ParameterCollection& parameters = context.Parameters();
    for (const std::string& name : u->UnitDependentNames()) {
        const ElementPtr dependent = ElementRuntime::FindElement(parameters, name);
        if (!dependent) continue;
        const Variant* value = DTMHelpers::ValueNotStoredInUnit(context, *dependent, newUnit);
        if (!value || dependent->ReplacedByDocumentIn(context, newUnit)) continue;
        return UnitNotFollowedBy(context, *u, newUnit, *dependent, *value);
    }
    return std::nullopt;
}

runtime::ExchangeFailure UnitNotFollowedBy(runtime::DTMContext& context, const clsDataElement& unit,
                                           int32_t newUnit, const clsDataElement& follower,
                                           const Variant& value)
{
    const std::string newText = unit.GetDisplayValue(Variant(newUnit), &context);
    const std::string valueText = ValueText(value) + " [" + follower.NamedUnit(&context) + "]";
    const std::string named = LanguageHelpers::GetLangText(context, "unit_follower",
                                                           Variant(NameOf(context, follower)), Variant(valueText));
    return runtime::ExchangeFailure{
        unit.Name, LanguageHelpers::GetLangText(context, "unit_not_followed", Variant(NameOf(context, unit)),
                                                Variant(newText.empty() ? std::to_string(newUnit) : newText),
                                                Variant(named))};
}

runtime::ExchangeFailure DocumentRefusal(runtime::DTMContext& context,
                                         const runtime::ParameterDocument::Refused& refused)
{
    using R = runtime::ParameterDocument::Refused;
    const auto* e = dynamic_cast<const clsDataElement*>(refused.element);
    const Variant who(e ? NameOf(context, *e) : "\"" + refused.name + "\"");
    const Variant value(Quoted(context, refused.valueText));
    const char* key = "set_value_not_taken";
    switch (refused.kind) {
        case R::NotInDataSet:
            key = "set_not_in_data_set";
            break;
        case R::ReadOnly:
            if (e && (e->Secret() || e->Internal())) {
                key = "set_value_not_from_documents";
            } else if (const ElementPtr source = e ? e->CopiedFrom(&context) : nullptr) {
                return {refused.name, LanguageHelpers::GetLangText(context, "set_value_follows", who, value,
                                                                   Variant(NameOf(context, *source)))};
            } else {
                key = "set_value_read_only";
            }
            break;
        case R::NotTaken:
            if (e && (e->Secret() || e->Internal())) key = "set_value_not_from_documents";
            break;
        case R::Failed:
            return {refused.name, LanguageHelpers::GetLangText(context, "set_value_failed", who, value,
                                                               Variant(refused.error))};
        case R::Repeated:
            return {refused.name, LanguageHelpers::GetLangText(context, "set_value_repeated", who, value,
                                                               Variant(int32_t{refused.line}))};
    }
    return {refused.name, LanguageHelpers::GetLangText(context, key, who, value)};
}

runtime::ExchangeFailure Worded(runtime::DTMContext& context, const runtime::ExchangeFailure& failure)
{
    ValueNames names(context);
    return Worded(context, failure, names);
}

runtime::ExchangeFailure Worded(runtime::DTMContext& context, const runtime::ExchangeFailure& failure,
                                ValueNames& names)
{
    using Cause = runtime::ExchangeFailure::Cause;
    const ElementPtr element = AsElement(context.Parameters().Find(failure.element));
    if (!element) return failure;
    const Variant who(names(*element));
    const Variant command(failure.command);
    const char* key = nullptr;
    switch (failure.cause) {
        case Cause::NoAnswer:
            key = "transfer_no_answer";
            break;
        case Cause::ChannelFailed:
            key = "transfer_channel_failed";
            break;
        case Cause::ResponseCode:
            key = "transfer_response_code";
            break;
        case Cause::Busy:
            key = "transfer_busy";
            break;
        case Cause::ShortAnswer:
            key = "transfer_short_answer";
            break;
        case Cause::ForeignAnswer:
            key = "transfer_foreign_answer";
            break;
        case Cause::Other:
            return {failure.element,
                    LanguageHelpers::GetLangText(context, "transfer_failed", who, Variant(failure.reason)),
                    failure.cause, failure.command, failure.code};
        case Cause::NotHeld:
            return failure;  // worded where it was found
    }
    // A response code with what it means for this element.
    Variant code(failure.code);
    if (failure.cause == Cause::ResponseCode && !element->CmdErr.empty())
        code = Variant(std::to_string(failure.code) + " (" + element->CmdErr + ")");
    return {failure.element, LanguageHelpers::GetLangText(context, key, who, command, code), failure.cause,
            failure.command, failure.code};
}

std::vector<runtime::ExchangeFailure> LeftOut(runtime::DTMContext& context, const runtime::TransferPlan& plan)
{
    std::vector<runtime::ExchangeFailure> leftOut;
    ValueNames names(context);
    for (const auto& item : plan.leftOut) {
        const ElementPtr element = AsElement(item);
        if (!element) continue;
        // A device object is written whole: it needs the highest level of its members, and is named
        // once when any of them may differ from the device.
        const std::vector<ElementPtr> values = Written(context, element);
        int32_t level = element->RequiredUserLevel;
        for (const ElementPtr& e : values) level = std::max(level, e->RequiredUserLevel);
        if (AllKnownOnDevice(values)) continue;
        leftOut.push_back(Named(context, names, *element, "download_left_out", Variant(level)));
    }
    return leftOut;
}

std::vector<runtime::ExchangeFailure> LeftOutInvalid(runtime::DTMContext& context,
                                                     const runtime::TransferPlan& plan)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    std::set<std::string> planned;
    for (const runtime::ExchangeRequest& request : plan.requests) planned.insert(request.element->GetName());
    std::vector<runtime::ExchangeFailure> leftOut;
    ValueNames names(context);
    for (const auto& item : parameters.Elements()) {
        const ElementPtr element = AsElement(item);
        if (!element || !InvalidByProjectAlone(parameters, *element)) continue;
        // A member goes with its object: written with it, or named with it.
        if (const ElementPtr group = IsGroup(*element) ? nullptr : element->GetParentParameter(parameters);
            group && (planned.count(group->Name) != 0 || InvalidByProjectAlone(parameters, *group)))
            continue;
        if (AllKnownOnDevice(Written(context, element))) continue;
        leftOut.push_back(Named(context, names, *element, "download_left_out_invalid", Variant()));
    }
    return leftOut;
}

namespace {

// The lacked values a download sends that `named` picks, with their texts.
template <typename Named>
std::vector<ElementPtr> LackedOnLoad(runtime::DTMContext& context, Named named)
{
    runtime::Dictionary& dictionary = context.Dictionary();
    std::vector<ElementPtr> lacked;
    for (const auto& item : context.Parameters().Elements())
        if (const ElementPtr e = AsElement(item);
            e && e->FellBackOnLoad() && SentByDownload(context.Parameters(), *e) && named(*e)) {
            // A data set just loaded has no texts yet: the value is named by its text, as on its page.
            if (e->Label.empty())
                LanguageHelpers::TranslateParameter(*e, dictionary.Section("parameters"),
                                                    dictionary.Section("keys"), context);
            lacked.push_back(e);
        }
    return lacked;
}

}  // namespace

std::vector<runtime::ExchangeFailure> FellBackOnLoad(runtime::DTMContext& context)
{
    const std::shared_ptr<const platform::PropertyBag> project = KeptProject(context);
    const std::vector<ElementPtr> lacked = LackedOnLoad(context, [&](const clsDataElement& e) {
        return !e.LackedAsStatedNotValid() && !HeldByProject(context, e, project.get());
    });
    return LackedList(context, lacked, "load_fell_back", "load_fell_back");
}

std::vector<runtime::ExchangeFailure> StatedNotValidOnLoad(runtime::DTMContext& context)
{
    const std::vector<ElementPtr> lacked =
        LackedOnLoad(context, [](const clsDataElement& e) { return e.LackedAsStatedNotValid(); });
    return LackedList(context, lacked, "load_fell_back", "load_fell_back");
}

std::vector<runtime::ExchangeFailure> NotValidOnLoad(runtime::DTMContext& context)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    runtime::Dictionary& dictionary = context.Dictionary();
    const auto translate = [&](const ElementPtr& e) {
        if (e && e->Label.empty())
            LanguageHelpers::TranslateParameter(*e, dictionary.Section("parameters"), dictionary.Section("keys"),
                                                context);
    };
    std::vector<ElementPtr> marked;
    for (const auto& item : parameters.Elements())
        if (const ElementPtr e = AsElement(item); e && InvalidByProjectAlone(parameters, *e)) {
            // A member goes with its object when that is marked itself, as the download names it.
            const ElementPtr object = IsGroup(*e) ? nullptr : e->GetParentParameter(parameters);
            if (object && InvalidByProjectAlone(parameters, *object)) continue;
            if (IsGroup(*e) && AllKnownOnDevice(Written(context, e))) continue;
            // A copy of a unit is named by its unit and its object, as the download names it.
            translate(e);
            translate(NamesakeOf(context, *e));
            if (const ElementPtr group = object ? object : IsGroup(*e) ? e : nullptr) {
                translate(group);
                for (const auto& member : parameters.GetGroupMembers(group->Name)) translate(AsElement(member));
            }
            marked.push_back(e);
        }
    return NamedEach(context, marked, "load_not_valid");
}

std::vector<runtime::ExchangeFailure> FellBack(runtime::DTMContext& context,
                                               const runtime::TransferPlan& plan)
{
    const std::shared_ptr<const platform::PropertyBag> project = KeptProject(context);
    std::vector<ElementPtr> lacked;
    std::set<std::string> named;
    for (const runtime::ExchangeRequest& request : plan.requests) {
        const ElementPtr element = AsElement(request.element);
        if (!element) continue;
        for (ElementPtr e : Written(context, element)) {
            if (!e->FellBackOnLoad() || KnownOnDevice(*e)) continue;
            // An object's copy of a lacked unit is lacked with it, though the project holds and marks
            // nothing of the copy: the unit is named, once.
            if (HeldByProject(context, *e, project.get()) && !MarkedByProject(context, *e, project.get()))
                if (ElementPtr namesake = NamesakeOf(context, *e); namesake && namesake->FellBackOnLoad())
                    e = std::move(namesake);
            if (named.insert(e->Name).second) lacked.push_back(e);
        }
    }
    return LackedList(context, lacked, "download_fell_back", "download_lacked");
}

std::vector<std::string> MarkedWritten(runtime::DTMContext& context, const runtime::TransferPlan& plan)
{
    std::vector<std::string> marked;
    for (const runtime::ExchangeRequest& request : plan.requests)
        for (const ElementPtr& e : Written(context, AsElement(request.element)))
            if (e->FellBackOnLoad()) marked.push_back(e->Name);
    return marked;
}

AnsweredValues Answered(runtime::DTMContext& context, const runtime::TransferPlan& plan)
{
    AnsweredValues answered;
    const auto model = std::dynamic_pointer_cast<clsDataModel>(context.Parameters().DataModel());
    if (!model) return answered;
    for (const runtime::ExchangeRequest& request : plan.requests)
        for (const ElementPtr& e : Written(context, AsElement(request.element))) {
            // An object's header is coding: the device's answer states it, the project keeps its own.
            if (e->Internal()) continue;
            if (std::optional<Variant> value = model->AnsweredValue(context, *e);
                value && !value->SameAs(e->TransientValue))
                answered.emplace_back(e->Name, std::move(*value));
        }
    return answered;
}

namespace {

bool AllLacked(const std::vector<ElementPtr>& values)
{
    return !values.empty() &&
           std::all_of(values.begin(), values.end(), [](const ElementPtr& e) { return e->FellBackOnLoad(); });
}

// The names of the copies "G/M" of each element "M/M", by the name "M/M". Names alone decide it, so it
// holds while the collection keeps its elements.
const std::vector<std::string>& CopyNamesOf(const runtime::ParameterCollection& parameters,
                                            const std::string& name)
{
    struct Index {
        const runtime::ParameterCollection* collection = nullptr;
        uint64_t revision = 0;
        std::unordered_map<std::string, std::vector<std::string>> copies;
    };
    thread_local Index index;
    if (index.collection != &parameters || index.revision != parameters.Revision()) {
        index.copies.clear();
        for (const std::string& copy : parameters.Names())
            if (std::string namesake = NamesakeName(copy); !namesake.empty() && parameters.Contains(namesake))
                index.copies[std::move(namesake)].push_back(copy);
        index.collection = &parameters;
        index.revision = parameters.Revision();
    }
    static const std::vector<std::string> none;
    const auto it = index.copies.find(name);
    return it == index.copies.end() ? none : it->second;
}

// Objects that hold values of their own write their copies of `e` with them.
bool CopiesWritten(runtime::DTMContext& context, const clsDataElement& e)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    if (parameters.Find(e.Name).get() != &e) return false;
    const std::vector<std::string> names = CopyNamesOf(parameters, e.Name);
    for (const std::string& name : names) {
        const ElementPtr copy = AsElement(parameters.Find(name));
        if (!copy || !SentByDownload(parameters, *copy)) continue;
        if (const ElementPtr group = copy->GetParentParameter(parameters);
            group && !AllLacked(WrittenValues(context, *group)))
            return true;
    }
    return false;
}

}  // namespace

namespace {

bool AnyNotValid(const std::vector<ElementPtr>& values)
{
    return std::any_of(values.begin(), values.end(),
                       [](const ElementPtr& e) { return e->NotValidByProject(); });
}

}  // namespace

bool WritesNotValid(runtime::DTMContext& context, const runtime::IPrivateDataElement& element)
{
    return AnyNotValid(WrittenValues(context, element));
}

bool Withheld(runtime::DTMContext& context, const runtime::IPrivateDataElement& element)
{
    const std::vector<ElementPtr> values = WrittenValues(context, element);
    if (AnyNotValid(values)) return true;
    if (!AllLacked(values)) return false;
    // A lacked value whose copies go to the device goes with them: the one answer writes it everywhere.
    return std::none_of(values.begin(), values.end(),
                        [&](const ElementPtr& e) { return CopiesWritten(context, *e); });
}

bool DownloadSends(runtime::DTMContext& context, const runtime::IPrivateDataElement& element)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    const ElementPtr e = AsElement(parameters.Find(element.GetName()));
    if (!e || !SentByDownload(parameters, *e)) return false;
    const ElementPtr group = IsDownloadElement(*e) ? nullptr : e->GetParentParameter(parameters);
    return !Withheld(context, group ? *group : *e);
}

std::vector<runtime::ExchangeFailure> WithheldValues(runtime::DTMContext& context,
                                                     const runtime::TransferPlan& plan)
{
    std::vector<ElementPtr> values;
    for (const auto& element : plan.withheld) {
        // Left out for a value the project marks as not in the device: named so (LeftOutInvalid).
        if (WritesNotValid(context, *element)) continue;
        for (ElementPtr& e : WrittenValues(context, *element)) values.push_back(std::move(e));
    }
    return NamedEach(context, values, "download_withheld");
}

bool AllInitial(runtime::DTMContext& context, const std::vector<runtime::ExchangeFailure>& fellBack)
{
    const std::shared_ptr<const platform::PropertyBag> project = KeptProject(context);
    return std::none_of(fellBack.begin(), fellBack.end(), [&](const runtime::ExchangeFailure& value) {
        const ElementPtr e = AsElement(context.Parameters().Find(value.element));
        return e && HeldByProject(context, *e, project.get());
    });
}

bool FailsItsCheck(const runtime::ExchangeFailure& refusal)
{
    return refusal.cause == runtime::ExchangeFailure::Cause::Other &&
           (refusal.code == StatusBits::InputNotANumber || refusal.code == StatusBits::InputOutOfRange ||
            refusal.code == StatusBits::InputTextTooLong || refusal.code == StatusBits::InputCharOutOfRange);
}

std::string RefusalTitle(const std::string& titleKey, const std::vector<runtime::ExchangeFailure>& refusals)
{
    const bool all = std::all_of(refusals.begin(), refusals.end(), FailsItsCheck);
    return all ? titleKey : titleKey + "_not_taken";
}

platform::ListedMessage Listed(runtime::DTMContext& context, const std::string& titleKey,
                               const std::vector<runtime::ExchangeFailure>& failures)
{
    // One value has a title of its own ("_one"): "1 values" reads wrong.
    const std::string key = failures.size() == 1 ? titleKey + "_one" : titleKey;
    platform::ListedMessage message;
    message.head = LanguageHelpers::GetLangText(context, key, Variant(static_cast<int32_t>(failures.size())),
                                                Variant(context.UserInfo().UserLevel()));
    for (const runtime::ExchangeFailure& failure : failures) message.items.push_back(failure.reason);
    message.more = LanguageHelpers::GetLangText(context, "download_more", Variant("%1"));
    message.mostListed = kMaxListed;
    return message;
}

std::string Message(runtime::DTMContext& context, const std::string& titleKey,
                    const std::vector<runtime::ExchangeFailure>& failures)
{
    return platform::ListedText(Listed(context, titleKey, failures));
}

}  // namespace tolvane::DownloadCheck
