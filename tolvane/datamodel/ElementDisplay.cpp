// Display text, unit text and unit conversion of the data element.
#include "platform/core/VbConv.h"
#include "platform/core/VbNumberText.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/DeviceDate.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/ValueListText.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/ConvStr.h"

namespace tolvane {

using platform::Variant;

namespace {

// The value as plain text. A byte array reads as its hexadecimal text rather than as raw characters.
std::string PlainText(const Variant& value)
{
    if (value.IsNull()) return {};
    // The empty date is no date (the device's no-date marker): it shows as nothing.
    if (DeviceDate::IsNoDate(value)) return {};
    if (value.IsByteArray()) return ConvStr::BytesToHex(value);
    return platform::CStr(value);
}
}  // namespace

// Code 0 means no unit and gives no text. A code falls back to "#" and its number both without a
// unit table and when the table has no text for it, so a unit of code 57 shows at least as "#57".
std::string clsDataElement::UnitString(DTMContext* context) const
{
    if (nUnit == 0) return {};
    std::string text;
    if (const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context))
        text = ElementRuntime::UnitText(*units, nUnit);
    if (text.empty()) text = "#" + std::to_string(nUnit);
    return text;
}

std::string clsDataElement::WrittenUnit(DTMContext* context) const
{
    if (nUnit == 0) return {};
    // With a table its answer is returned as it is, even if empty; the "#" form serves only when
    // there is no table.
    if (const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context))
        return units->WrittenUnit(nUnit);
    return "#" + std::to_string(nUnit);
}

std::string clsDataElement::NamedUnit(DTMContext* context) const
{
    if (nUnit == 0) return {};
    if (const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context))
        return ElementRuntime::NamedUnit(*units, nUnit);
    return "#" + std::to_string(nUnit);
}

runtime::HartUnitTable::UnitReading clsDataElement::ReadUnitText(const HartUnitTable& units,
                                                                 const std::string& text) const
{
    // The unit held is the reference for reading the text, or nInitUnit while the element has
    // none.
    return units.ReadUnitOf(text, nUnit != 0 ? nUnit : nInitUnit);
}

// Gives either a unit code with error 0, or no code and exactly one error bit. The element is not
// changed, so callers decide whether to take the unit.
clsDataElement::GivenUnit clsDataElement::ReadGivenUnit(DTMContext* context, const std::string& text) const
{
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context);
    const std::optional<int32_t> code = runtime::HartUnitTable::CodeOfCodeText(text);
    runtime::HartUnitTable::UnitReading reading;
    if (units)
        reading = ReadUnitText(*units, text);
    else if (code && *code == (nUnit != 0 ? nUnit : nInitUnit))
        reading = {{*code}, *code};
    if (reading.code) return {static_cast<uint8_t>(*reading.code), 0};
    if (!reading.named.empty()) return {std::nullopt, StatusBits::InputUnitAmbiguous};
    // A code text counts as known once it can be parsed, whereas a name needs a table that finds
    // it. The more specific errors below are reached only by a known unit.
    const bool known = runtime::HartUnitTable::IsCodeText(text) ? code.has_value()
                                                                 : units && units->FindUnitCode(text).has_value();
    if (!known) return {std::nullopt, StatusBits::InputUnitUnknown};
    if (nUnit == 0 && !NumberDependsOnUnit()) return {std::nullopt, StatusBits::InputUnitForNoUnit};
    return {std::nullopt, StatusBits::InputUnitOtherQuantity};
}

void clsDataElement::UnitString(DTMContext* context, const std::string& value)
{
    // A missing table is an error only for a name, since a code text can be read without one.
    if (!runtime::HartUnitTable::IsCodeText(value) && !ElementRuntime::HartUnitsOf(context))
        platform::VbError::Raise(platform::vbErrObjectNotSet, "UnitString");
    const GivenUnit unit = ReadGivenUnit(context, value);
    // The throw comes before the assignment, so a refused text leaves the unit as it was.
    if (!unit.code)
        throw platform::VbError(platform::vbErrInvalidProcedureCall, "UnitString",
                                "\"" + value + "\" names no unit of this value");
    nUnit = *unit.code;
}

// "12.5 [m]" gives the number "12.5 ", blank included, and the unit "m"; "5[]" returns true with
// an empty unit. On false, number holds the whole text and unit is empty.
bool clsDataElement::SplitGivenUnit(const std::string& text, std::string& number, std::string& unit)
{
    number = text;
    unit.clear();
    if (text.empty() || text.back() != ']') return false;
    // The last "[" is used, so earlier brackets stay in the number part: "a[b][c]" splits into
    // "a[b]" and "c".
    const size_t open = text.rfind('[');
    if (open == std::string::npos) return false;
    unit = text.substr(open + 1, text.size() - open - 2);
    number = text.substr(0, open);
    return true;
}

Variant clsDataElement::GetUnitConvertedValue(const Variant& Value, const HartUnitTable* units) const
{
    // A value that needs no conversion returns before the table is checked, so a null table is an
    // error only when converting from nInitUnit to nUnit.
    if (!Value.IsNumericType() || !HeldInOtherUnit()) return Value;
    if (!units) platform::VbError::Raise(platform::vbErrObjectNotSet, "GetUnitConvertedValue");
    return Variant(ElementRuntime::Convert(*units, platform::CDbl(Value), nInitUnit, nUnit));
}

std::string clsDataElement::GetDisplayValue(const Variant& Value, DTMContext* context,
                                            const platform::NumberLocale& numbers) const
{
    std::string s = PlainText(Value);
    // A format of the element's own goes before the default for floats, which rounds to at most
    // five decimals: 0.1234567 becomes 0.12346.
    if (!ValueFormat.empty() && !DeviceDate::IsNoDate(Value))
        s = platform::Format(Value, ValueFormat);
    else if (ValueType == ValueTypes::Float || ValueType == ValueTypes::Double)
        s = platform::Format(Value, "0.#####");
    // Dates are excluded here, so the number locale does not alter their text.
    if (Value.IsNumericType() && !Value.Get<platform::DateValue>()) s = numbers.Shown(s);

    if (!m_ValueList.empty() && ValueType != ValueTypes::ByteString) {
        // The number's text is dropped before the look-up, so a value without a list entry shows
        // as blank and not as a bare number.
        s.clear();
        try {
            double d = platform::CDbl(Value);
            // List keys are signed 32-bit numbers, so the upper half of the unsigned range is
            // wrapped: 4294967295 becomes -1. Without this CLng would overflow.
            if (ValueType == ValueTypes::Unsigned32 && d > 2147483647.0) d -= 4294967296.0;
            const int32_t key = platform::CLng(Variant(d));
            s = ValueListText::GetListEntry(m_ValueList, key, bBitEncoding);
            // A unit element's list names its units by their texts: shown as messages name a unit, with the
            // text the unit holds now (a user unit's text may have changed since the list was made).
            if (const runtime::HartUnitTable* units =
                    m_IsUnit ? ElementRuntime::HartUnitsOf(context) : nullptr;
                units && !s.empty() && units->HoldsValue(key))
                s = ElementRuntime::NamedUnit(*units, key);
        } catch (const platform::VbError&) {
            // A value that is no list key has no entry.
        }
    }
    // The unit is appended whatever the text before it is, an empty one included.
    if (nUnit != 0) s += " [" + NamedUnit(context) + "]";
    return s;
}

}  // namespace tolvane
