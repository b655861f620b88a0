// Display text, unit text and unit conversion of the data element.
#include "platform/core/VbConv.h"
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

std::string clsDataElement::UnitString(DTMContext* context) const
{
    if (nUnit == 0) return {};
    std::string text;
    if (const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context))
        text = ElementRuntime::UnitText(*units, nUnit);
    if (text.empty()) text = "#" + std::to_string(nUnit);
    return text;
}

void clsDataElement::UnitString(DTMContext* context, const std::string& value)
{
    if (!value.empty() && value[0] == '#') {
        nUnit = platform::CByte(Variant(value.substr(1)));
        return;
    }
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context);
    if (!units) platform::VbError::Raise(platform::vbErrObjectNotSet, "UnitString");
    // Several codes may share a text (a user unit named like a standard unit): the element's own unit
    // wins, so that a value written with its unit text reads back in the same unit.
    if (ElementRuntime::UnitText(*units, nUnit) == value) return;
    nUnit = platform::CByte(Variant(static_cast<int32_t>(ElementRuntime::UnitCode(*units, value))));
}

Variant clsDataElement::GetUnitConvertedValue(const Variant& Value, const HartUnitTable* units) const
{
    if (!Value.IsNumericType() || !HeldInOtherUnit()) return Value;
    if (!units) platform::VbError::Raise(platform::vbErrObjectNotSet, "GetUnitConvertedValue");
    return Variant(ElementRuntime::Convert(*units, platform::CDbl(Value), nInitUnit, nUnit));
}

std::string clsDataElement::GetDisplayValue(const Variant& Value, DTMContext* context,
                                            const platform::NumberLocale& numbers) const
{
    std::string s = PlainText(Value);
    if (!ValueFormat.empty() && !DeviceDate::IsNoDate(Value))
        s = platform::Format(Value, ValueFormat);
    else if (ValueType == ValueTypes::Float || ValueType == ValueTypes::Double)
        s = platform::Format(Value, "0.#####");
    if (Value.IsNumericType() && !Value.Get<platform::DateValue>()) s = numbers.Shown(s);

    if (!m_ValueList.empty() && ValueType != ValueTypes::ByteString) {
        s.clear();
        try {
            double d = platform::CDbl(Value);
            if (ValueType == ValueTypes::Unsigned32 && d > 2147483647.0) d -= 4294967296.0;
            const int32_t key = platform::CLng(Variant(d));
            s = ValueListText::GetListEntry(m_ValueList, key, bBitEncoding);
        } catch (const platform::VbError&) {
            // A value that is no list key has no entry.
        }
    }
    if (nUnit != 0) s += " [" + UnitString(context) + "]";
    return s;
}

}  // namespace tolvane
