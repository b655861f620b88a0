// Typed values and the input check of the data element.
#include <cmath>
#include <limits>

#include "platform/core/Cp1252.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbNumberText.h"
#include "platform/core/VbString.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/DeviceDate.h"
#include "tolvane/datamodel/DeviceText.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/GivenValue.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/HartEnvironment.h"
#include "tolvane/datamodel/ValueListCheck.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/ConvStr.h"
#include "tolvane/dtm/DTMHelpers.h"

namespace tolvane {

using platform::Variant;

namespace {

// A text given for a number is read as one number as a whole; anything else in it is no number.
Variant NumberSource(const Variant& aValue)
{
    const auto* text = aValue.Get<std::string>();
    if (!text) return aValue;
    double d = 0.0;
    switch (platform::ParseExactNumber(*text, d)) {
        case platform::NumberTextResult::Ok:
            return Variant(d);
        case platform::NumberTextResult::Overflow:
            platform::VbError::Raise(platform::vbErrOverflow);
        default:
            platform::VbError::Raise(platform::vbErrTypeMismatch);
    }
    return {};
}

// A text given for a float is read straight to the nearest float: through a double it could land one
// step off. A number nearer to 0 than every float but 0 becomes 0, as a double's conversion gives.
float FloatSource(const Variant& aValue)
{
    const auto* text = aValue.Get<std::string>();
    if (!text) return platform::CSng(aValue);
    float f = 0.0f;
    if (platform::ParseExactNumber(*text, f) == platform::NumberTextResult::Ok) return f;
    return platform::CSng(NumberSource(aValue));
}

Variant ConvertToType(const Variant& aValue, ElementValueType type)
{
    switch (type) {
        case ValueTypes::ByteString:
            if (aValue.IsByteArray()) return aValue;
            if (const auto* s = aValue.Get<std::string>()) return ConvStr::HexToBytes(*s);
            return Variant::Null();
        case ValueTypes::CodeByte:
            return Variant(platform::CByte(NumberSource(aValue)));
        case ValueTypes::Signed16:
            return Variant(platform::CInt(NumberSource(aValue)));
        case ValueTypes::Unsigned16:
        case ValueTypes::Unsigned24:
        case ValueTypes::Signed24:
        case ValueTypes::Signed32:
            return Variant(platform::CLng(NumberSource(aValue)));
        case ValueTypes::Float:
            return Variant(FloatSource(aValue));
        case ValueTypes::Double:
            return Variant(platform::CDbl(NumberSource(aValue)));
        case ValueTypes::FlagByte:
            return Variant(platform::CBool(aValue));
        case ValueTypes::Date:
        case ValueTypes::Date12:
        case ValueTypes::Date13:
            // A text is a calendar day, the no-date or the device's own bytes; nothing else.
            if (const auto* s = aValue.Get<std::string>()) return DeviceDate::FromText(*s);
            return platform::CDate(aValue);
        case ValueTypes::Text:
            return Variant(platform::CStr(aValue));
        case ValueTypes::Decimal: {
            // No 96-bit decimal in our variant: a double within the decimal's range stands for it.
            double d = platform::CDbl(NumberSource(aValue));
            if (std::fabs(d) > 7.92281625142643E+28) platform::VbError::Raise(platform::vbErrOverflow);
            return Variant(d);
        }
        case ValueTypes::Unsigned32:
            return Variant(platform::CDbl(NumberSource(aValue)));
        default:
            return Variant::Null();
    }
}

struct TypeLimits {
    double low;
    double high;
};

bool LimitsOf(ElementValueType type, TypeLimits& limits)
{
    switch (type) {
        case 2:
            limits = {0, 255};
            return true;
        case 3:
            limits = {0, 65535};
            return true;
        case 4:
            limits = {0, 16777215};
            return true;
        case 5:
            limits = {-32768, 32767};
            return true;
        case 6:
            limits = {-8388608, 8388607};
            return true;
        case 7:
            limits = {-2147483648.0, 2147483647.0};
            return true;
        case 8:
            limits = {-3.402823E+38, 3.402823E+38};
            return true;
        case 9:
            limits = {-1.79769313486231E+308, 1.79769313486231E+308};
            return true;
        case 15:
            limits = {-7.92281625142643E+28, 7.92281625142643E+28};
            return true;
        case 16:
            limits = {0, 4294967295.0};
            return true;
        default:
            return false;
    }
}

bool IsNumericType(ElementValueType type)
{
    return (type >= 2 && type <= 9) || type == 15 || type == 16;
}

bool IsDateType(ElementValueType type)
{
    return type == ValueTypes::Date || type == ValueTypes::Date12 || type == ValueTypes::Date13;
}

// The DTM's own tag, a copy of the device's.
const char kDtmTag[] = "~/Tag";
const char kDeviceTag[] = "p14004_32_hart_tag/p14004_32_hart_tag";

// The years a date's coding carries (one byte of years since 1900).
constexpr int32_t kFirstDateYear = 1900;
constexpr int32_t kLastDateYear = 2155;

bool IsWholeType(ElementValueType type)
{
    return (type >= 2 && type <= 7) || type == 16;
}

// min <= v <= max with an Empty side open; `type` decides how the two are compared.
bool InsidePair(const Variant& v, const Variant& lo, const Variant& hi, ElementValueType type)
{
    auto compare = [&](const Variant& a, const Variant& b) -> int {
        if (type == ValueTypes::Double) {
            double x = platform::CDbl(a), y = platform::CDbl(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        if (type == ValueTypes::Float) {
            // A number beyond every single lies beyond every bound a single holds: compared as it is.
            constexpr double kLargestSingle = std::numeric_limits<float>::max();
            if (const double x = platform::CDbl(a), y = platform::CDbl(b);
                std::fabs(x) > kLargestSingle || std::fabs(y) > kLargestSingle)
                return x < y ? -1 : x > y ? 1 : 0;
            float x = platform::CSng(a), y = platform::CSng(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        auto r = platform::VbCompare(a, b);
        if (!r) platform::VbError::Raise(platform::vbErrTypeMismatch);
        return *r;
    };
    if (!lo.IsEmpty() && compare(lo, v) > 0) return false;
    if (!hi.IsEmpty() && compare(v, hi) > 0) return false;
    return true;
}

// The number a value given for a numeric element states, before its type rounds it: a text read as one
// number as a whole; Null for none (and for a number no double holds).
Variant GivenNumber(const Variant& given, ElementValueType type)
{
    if (given.IsEmpty()) return {};
    try {
        const double d = platform::CDbl(NumberSource(given));
        // A text a double holds on a midpoint of two floats stands for the float the text is nearest to.
        if (const auto* text = given.Get<std::string>(); text && type == ValueTypes::Float) {
            float f = 0.0f;
            if (platform::ParseExactNumber(*text, f) == platform::NumberTextResult::Ok &&
                std::isfinite(static_cast<float>(d)) && f != static_cast<float>(d))
                return Variant(static_cast<double>(f));
        }
        return Variant(d);
    } catch (const platform::VbError&) {
        return Variant::Null();
    }
}

// A text that states a number beyond every double (or one no double but zero holds).
bool BeyondEveryDouble(const Variant& given)
{
    const auto* text = given.Get<std::string>();
    double d = 0.0;
    return text && platform::ParseExactNumber(*text, d) == platform::NumberTextResult::Overflow;
}

}  // namespace

bool HoldsDate(const clsDataElement& element)
{
    return IsDateType(element.ValueType);
}

bool FractionForWhole(const clsDataElement& element, const Variant& given)
{
    if (!IsWholeType(element.ValueType) || given.Type() == platform::VarType::Boolean) return false;
    const Variant number = GivenNumber(given, element.ValueType);
    const auto* d = number.Get<double>();
    if (!d || !std::isfinite(*d)) return false;
    // A text is judged on its digits: a double may round its fraction away.
    if (const auto* text = given.Get<std::string>()) return platform::ExactNumberHasFraction(*text);
    return *d != std::floor(*d);
}

bool NearerZeroThanSingle(const clsDataElement& element, const Variant& given)
{
    if (element.ValueType != ValueTypes::Float || given.Type() == platform::VarType::Boolean) return false;
    const Variant number = GivenNumber(given, element.ValueType);
    const auto* d = number.Get<double>();
    return d && HartCoding::RoundsToZeroAsSingle(*d);
}

OutOfRange WhyOutOfRange(const clsDataElement& element, runtime::DTMContext* context, const std::string& number,
                         const std::string& unit)
{
    const Variant given(number);
    if (FractionForWhole(element, given)) return OutOfRange::NotWhole;
    // The range before the float's limit: its limits are what the person can keep to.
    const Variant value = GivenNumber(given, element.ValueType);
    const std::optional<uint8_t> code =
        unit.empty() ? std::optional<uint8_t>(element.nUnit) : element.ReadGivenUnit(context, unit).code;
    if (!value.IsNull() && code) {
        try {
            if (!element.RangeTakes(context, value, *code)) return OutOfRange::Range;
        } catch (const std::exception&) {
            // Without a unit table the range cannot say; the number's own reason stands.
        }
    }
    if (NearerZeroThanSingle(element, given)) return OutOfRange::NearerZeroThanSingle;
    if (NotHeldOnceConverted(element, context, number, unit)) return OutOfRange::NotHeldOnceConverted;
    return OutOfRange::Range;
}

std::optional<UnheldNumber> NotHeldOnceConverted(const clsDataElement& element, runtime::DTMContext* context,
                                                 const std::string& number, const std::string& unit)
{
    if (element.ValueType != ValueTypes::Float && element.ValueType != ValueTypes::Double)
        return std::nullopt;
    const Variant given = GivenNumber(Variant(number), element.ValueType);
    const std::optional<uint8_t> code =
        unit.empty() ? std::optional<uint8_t>(element.nUnit) : element.ReadGivenUnit(context, unit).code;
    if (given.IsNull() || !code) return std::nullopt;
    const double d = *given.Get<double>();
    if (d == 0.0 || !std::isfinite(d)) return std::nullopt;
    const bool single = element.ValueType == ValueTypes::Float;
    const auto tooSmall = [&](double v) { return v == 0.0 || (single && HartCoding::RoundsToZeroAsSingle(v)); };
    const auto tooLarge = [&](double v) {
        return !std::isfinite(v) || (single && std::fabs(v) > std::numeric_limits<float>::max());
    };
    try {
        // In the unit the value is held in: one beyond the float lies beyond its range there, which says so.
        double held = d;
        if (*code != element.nUnit) {
            const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context);
            if (!units) return std::nullopt;
            held = ElementRuntime::Convert(*units, d, *code, element.nUnit);
        }
        if (tooSmall(held)) return UnheldNumber{held, element.nUnit, false, true};
        if (tooLarge(held)) return std::nullopt;
        // As the device's write codes it: converted as given, rounded once (CarriesValue).
        const HartCoding::CodedNumber coded = HartCoding::CodedNumberOf(CodingEnvironmentOf(context), element, held);
        if (tooSmall(coded.value)) return UnheldNumber{coded.value, coded.unit, true, true};
        if (tooLarge(coded.value)) return UnheldNumber{coded.value, coded.unit, true, false};
    } catch (const std::exception&) {
        // A unit that cannot be converted is the reason another check gives.
    }
    return std::nullopt;
}

std::vector<HeldRange> HeldRanges(const clsDataElement& element, const runtime::HartUnitTable* units)
{
    std::vector<HeldRange> ranges;
    if (!IsNumericType(element.ValueType) || IsDateType(element.ValueType)) return ranges;
    // A range is stated in the element's own unit; its value may stand in another of its family.
    // A float's limit is the float the unit holds it as, what a number given there is compared with, named
    // by the fewest digits that read back as it (2362.2048 ft/min for 12 m/s): the edge stated is the one taken.
    const auto held = [&](const Variant& limit) {
        if (limit.IsEmpty()) return limit;
        const Variant converted = element.GetUnitConvertedValue(limit, units);
        if (element.ValueType != ValueTypes::Float) return converted;
        const Variant typed = element.GetTypedValue(converted);
        if (typed.IsNull() || !std::isfinite(platform::CDbl(typed))) return converted;
        double digits = 0.0;
        if (platform::ParseExactNumber(platform::CStrRoundTrip(typed), digits) != platform::NumberTextResult::Ok)
            return typed;
        return Variant(digits);
    };
    Variant low, high;
    for (int32_t i = 0; element.GetRange(i, low, high); ++i)
        if (!low.IsEmpty() || !high.IsEmpty()) ranges.emplace_back(held(low), held(high));
    if (TypeLimits limits{}; ranges.empty() && LimitsOf(element.ValueType, limits))
        ranges.emplace_back(Variant(limits.low), Variant(limits.high));
    return ranges;
}

int32_t CheckGivenValue(const clsDataElement& element, runtime::DTMContext* context, const Variant& given)
{
    const ElementValueType type = element.ValueType;
    if (type == ValueTypes::None) return 0;
    const Variant typed = element.GetTypedValue(given);
    // A device's own date bytes are taken back only as the element holds them: given as a new value
    // they would write a day that is no day.
    if (IsDateType(type) && typed.IsString() && !typed.SameAs(element.TransientValue))
        return StatusBits::InputNotANumber;
    // So are a device's text bytes that a document cannot carry: given as a new value they would write
    // characters no person gives (NUL, other control characters).
    if (typed.IsString() &&
        DeviceText::RawBytes(*typed.Get<std::string>(), element.DeviceTextLength(context)) &&
        !typed.SameAs(element.TransientValue))
        return StatusBits::InputCharOutOfRange;
    if (typed.IsNull()) {
        // A number its type cannot hold (3.5e38 for a 4-byte float) is a number beyond its range.
        const bool number =
            IsNumericType(type) && (!GivenNumber(given, type).IsNull() || BeyondEveryDouble(given));
        // So is a calendar day no date of the coding holds (1899-12-30 is no no-date).
        const auto* text = given.Get<std::string>();
        const bool day = IsDateType(type) && text && DeviceDate::IsDayText(*text);
        return number || day ? StatusBits::InputOutOfRange : StatusBits::InputNotANumber;
    }
    // A number is checked as given: its typed value may have lost it already.
    const bool asGiven = IsNumericType(type) && type != ValueTypes::Decimal;
    int32_t error = element.CalcParamErrorFlags(context, asGiven ? GivenNumber(given, type) : typed);
    // A list takes only its keys, as given: 19.5 is no key, though it would be coded as 20.
    if (error == 0 && !InValueList(element, given)) error = StatusBits::InputOutOfRange;
    // A fraction a double rounds away still counts.
    if (error == 0 && FractionForWhole(element, given)) error = StatusBits::InputOutOfRange;
    return error;
}

Variant clsDataElement::GetTypedValue(const Variant& aValue, ElementValueType CurValueType) const
{
    if (aValue.IsEmpty()) return {};
    const ElementValueType type = CurValueType != 0 ? CurValueType : ValueType;
    if (type == ValueTypes::None) return {};
    try {
        const Variant typed = ConvertToType(aValue, type);
        if (type == ValueTypes::Text && HoldsDeviceTextBytes())
            return Variant(DeviceText::Held(*typed.Get<std::string>(), ValueTypeLength));
        return typed;
    } catch (const platform::VbError&) {
        return Variant::Null();
    }
}

bool clsDataElement::HoldsDeviceTextBytes() const
{
    const bool coded = HARTParamReadCommand >= 0 || HARTParamWriteCommand >= 0;
    return ValueType == ValueTypes::Text && coded && !bPackedCoding && ValueTypeLength > 0;
}

int32_t clsDataElement::DeviceTextLength(DTMContext* context) const
{
    if (HoldsDeviceTextBytes()) return ValueTypeLength;
    if (Name != kDtmTag) return 0;
    runtime::ParameterCollection* parameters = ElementRuntime::ParametersOf(context);
    const std::shared_ptr<clsDataElement> tag =
        parameters ? ElementRuntime::FindElement(*parameters, kDeviceTag) : nullptr;
    return tag && tag->HoldsDeviceTextBytes() ? tag->ValueTypeLength : 0;
}

bool clsDataElement::HeldInOtherUnit() const
{
    return nUnit != nInitUnit;
}

bool clsDataElement::InRangePairs(const Variant& v) const
{
    Variant lo, hi;
    if (!GetRange(0, lo, hi)) return true;
    for (int32_t i = 0; GetRange(i, lo, hi); ++i)
        if (InsidePair(v, lo, hi, ValueType)) return true;
    return false;
}

int32_t clsDataElement::CheckText(DTMContext* context, const Variant& aValue) const
{
    const std::string text = platform::CStr(aValue);
    // The device's own bytes: which of them may come is the given value's check (CheckGivenValue).
    if (DeviceText::RawBytes(text, DeviceTextLength(context))) return 0;
    if (ValueTypeLength > 0 && platform::Len(text) > ValueTypeLength) return StatusBits::InputTextTooLong;
    Variant lo, hi;
    if (!GetRange(0, lo, hi)) return 0;
    for (char c : platform::Utf8ToCp1252(text)) {
        const auto code = static_cast<uint8_t>(c);
        bool inside = false;
        for (int32_t i = 0; !inside && GetRange(i, lo, hi); ++i)
            inside = InsidePair(Variant(static_cast<int32_t>(code)), lo, hi, ValueTypes::Signed32);
        if (!inside) return StatusBits::InputCharOutOfRange;
    }
    return 0;
}

int32_t clsDataElement::CheckNumber(DTMContext* context, const Variant& aValue) const
{
    if (IsNumericType(ValueType) && !platform::IsNumeric(aValue)) return StatusBits::InputNotANumber;
    // Not-a-number and infinite values are never acceptable input.
    if (DTMHelpers::IsInvalidFloat(aValue)) {
        const double d = aValue.Get<float>() ? *aValue.Get<float>() : *aValue.Get<double>();
        return std::isnan(d) ? StatusBits::InputNotANumber : StatusBits::InputOutOfRange;
    }
    if (const auto* date = aValue.Get<platform::DateValue>()) {
        if (std::isnan(date->serial)) return StatusBits::InputNotANumber;
        if (!platform::IsDateSerialInRange(date->serial)) return StatusBits::InputOutOfRange;
    }
    if (IsDateType(ValueType)) {
        const Variant typed = GetTypedValue(aValue);
        if (const auto* date = typed.Get<platform::DateValue>()) {
            // A date of the device is a day: a time of day is no part of it.
            const bool device = HARTParamReadCommand >= 0 || HARTParamWriteCommand >= 0;
            if (device && date->serial != std::floor(date->serial)) return StatusBits::InputNotANumber;
            // One rule for every date a write codes; the empty date (1899-12-30) is the device's no-date,
            // which the coding alone judges (a marker where it has one). A date only read keeps whatever
            // the device gives.
            const bool written = HARTParamWriteCommand > 0 && WriteRequestPosition >= 0;
            const int32_t year = platform::SplitDateSerial(date->serial).year;
            if (written && date->serial != 0.0 && (year < kFirstDateYear || year > kLastDateYear))
                return StatusBits::InputOutOfRange;
        }
    }
    if (!HeldRangeTakes(context, aValue)) return StatusBits::InputOutOfRange;
    if (FractionForWhole(*this, aValue)) return StatusBits::InputOutOfRange;
    TypeLimits limits{};
    if (LimitsOf(ValueType, limits)) {
        double d = platform::CDbl(aValue);
        if (ValueType == ValueTypes::CodeByte) d = platform::RoundHalfEven(d);
        // A float type holds every number that rounds to one of its finite numbers (the largest float a device
        // holds too): its limits above are those numbers' rounded words.
        if (ValueType == ValueTypes::Float) {
            if (!std::isfinite(static_cast<float>(d))) return StatusBits::InputOutOfRange;
        } else if (ValueType == ValueTypes::Double) {
            if (!std::isfinite(d)) return StatusBits::InputOutOfRange;
        } else if (d < limits.low || d > limits.high) {
            return StatusBits::InputOutOfRange;
        }
    }
    return 0;
}

bool clsDataElement::RangeTakes(DTMContext* context, const Variant& value, int32_t unit) const
{
    if (unit == nInitUnit) return InRangePairs(value);
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context);
    if (!units) platform::VbError::Raise(platform::vbErrObjectNotSet, "CalcParamErrorFlags");
    if (InRangePairs(Variant(ElementRuntime::Convert(*units, platform::CDbl(value), unit, nInitUnit)))) return true;
    // A float at a limit as the unit it stands in holds that limit (12 m/s is 2362.2048 ft/min): the edge is
    // taken, and its coding is the limit's (HartCoding::CodingOfGiven).
    if (ValueType != ValueTypes::Float) return false;
    const auto inUnit = [&](const Variant& limit) {
        return limit.IsEmpty() ? limit : Variant(ElementRuntime::Convert(*units, platform::CDbl(limit), nInitUnit, unit));
    };
    Variant lo, hi;
    for (int32_t i = 0; GetRange(i, lo, hi); ++i)
        if (InsidePair(value, inUnit(lo), inUnit(hi), ValueType)) return true;
    return false;
}

bool clsDataElement::HeldRangeTakes(DTMContext* context, const Variant& aValue) const
{
    // The device's value held with its coding is judged as the coding gives it in the element's own unit,
    // the unit of its ranges: shown in another unit it may have been rounded over an edge of one.
    if (m_Coding && HartCoding::IsHeldValue(*this, aValue)) {
        const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context);
        if (HartCoding::CodingHolds(units, *this)) {
            const Variant own = HartCoding::ValueOfCoding(units, *this, *m_Coding, nInitUnit);
            if (!own.IsNull()) return InRangePairs(own);
        }
    }
    return RangeTakes(context, aValue, nUnit);
}

int32_t clsDataElement::CheckCoding(DTMContext* context, const Variant& aValue) const
{
    if (HartCoding::CarriesValue(CodingEnvironmentOf(context), *this, aValue)) return 0;
    // A value of no kind the element holds (a text that is no date) is no value at all, and so are a
    // date's bytes its coding reads as another value (the no-date marker's).
    const Variant typed = GetTypedValue(aValue);
    if (typed.IsNull() || (IsDateType(ValueType) && typed.IsString())) return StatusBits::InputNotANumber;
    return ValueType == ValueTypes::Text ? StatusBits::InputCharOutOfRange : StatusBits::InputOutOfRange;
}

int32_t clsDataElement::CalcParamErrorFlags(DTMContext* context, const Variant& aValue) const
{
    if (ValueType == ValueTypes::None) return 0;
    if (aValue.IsNull()) return StatusBits::InputNotANumber;
    if (ValueType == ValueTypes::ByteString) return 0;
    try {
        const int32_t error =
            ValueType == ValueTypes::Text ? CheckText(context, aValue) : CheckNumber(context, aValue);
        return error != 0 ? error : CheckCoding(context, aValue);
    } catch (const platform::VbError& e) {
        // A value the comparisons cannot take (a text against numeric bounds) is no number.
        if (e.Number() == platform::vbErrObjectNotSet) throw;
        return StatusBits::InputNotANumber;
    }
}

}  // namespace tolvane
