// The data element's three entries in the property bag of the data set.
#include <algorithm>
#include <cmath>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/core/VbString.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/ValueListCheck.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/ConvStr.h"
#include "tolvane/dtm/DTMHelpersUnits.h"
#include "tolvane/rules/UserUnits.h"

namespace tolvane {

using platform::Variant;

namespace {
constexpr int32_t kPersistedBits = 0x0F000008;  // attribute bits and "needed"
constexpr int32_t kDefaultFlags = 0x5000000;    // validity and in use
constexpr int32_t kKeptOnLoad = static_cast<int32_t>(0xF0FFFFF7u);
constexpr int32_t kErrorCodesCleared = static_cast<int32_t>(0xFF000FFFu);

bool IsNumberKind(const Variant& v)
{
    return v.Get<uint8_t>() || v.Get<int16_t>() || v.Get<int32_t>() || v.Get<float>() || v.Get<double>();
}

// The whole number an entry of a numeric kind holds, when it lies within [low, high].
std::optional<double> WholeNumber(const Variant& v, double low, double high)
{
    if (!IsNumberKind(v)) return std::nullopt;
    const double d = platform::CDbl(v);
    if (!std::isfinite(d) || d != std::floor(d) || d < low || d > high) return std::nullopt;
    return d;
}

// A flag stored as a number or a text: the numbers or the words of True and False.
bool IsFlagNumber(const Variant& v)
{
    if (const auto* text = v.Get<std::string>()) {
        const std::string word = platform::LCase(platform::Trim(*text));
        if (word == "true" || word == "false") return true;
    }
    const double number = platform::CDbl(v);
    return number == 0.0 || number == -1.0;
}

bool Blank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

// The unit code a ".Unit" entry states: a whole number 0-255 of any numeric kind, or a text that names one
// unit of the element as a document's does.
std::optional<uint8_t> StatedUnit(const clsDataElement& e, const Variant& unit, const runtime::HartUnitTable* units)
{
    if (const std::optional<double> code = WholeNumber(unit, 0, 255)) return static_cast<uint8_t>(*code);
    const auto* text = unit.Get<std::string>();
    if (!text || Blank(*text) || !units) return std::nullopt;
    const std::optional<int32_t> code = e.ReadUnitText(*units, *text).code;
    if (!code || *code < 0 || *code > 255) return std::nullopt;
    return static_cast<uint8_t>(*code);
}

// A value of the kind counts in a unit.
bool HasUnitOfItsKind(ElementValueType type)
{
    switch (type) {
        case ValueTypes::ByteString:
        case ValueTypes::FlagByte:
        case ValueTypes::Date:
        case ValueTypes::Date12:
        case ValueTypes::Date13:
        case ValueTypes::Text:
        case ValueTypes::None:
            return false;
        default:
            return true;
    }
}

}  // namespace

EntryKey::EntryKey(std::string_view name, std::string_view suffix) : size_(name.size() + suffix.size())
{
    char* out = inline_.data();
    if (size_ > inline_.size()) {
        heap_.resize(size_);
        out = heap_.data();
    }
    std::copy(name.begin(), name.end(), out);
    std::copy(suffix.begin(), suffix.end(), out + name.size());
}

bool clsDataElement::ReadFromPropBag(platform::PropertyBag& bag, DTMContext* context)
{
    if (m_Temporary) return true;
    m_Marked.reset();
    m_NotStored.reset();
    m_StatedNotValid = false;
    if (m_Secret) {
        // Projects saved before the element was secret may hold its entries: they are ignored.
        TransientValue = InitialValue;
        nUnit = nInitUnit;
        return true;
    }
    m_ValidityDecided = false;
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context);
    const std::optional<Variant> stored = StoredValue(bag, units);
    m_StoredType.reset();
    if (!stored) {
        TransientValue = InitialValue;
    } else {
        m_StoredType = stored->Type();
        TransientValue = *stored;
        PersistentValue = TransientValue;
    }
    // A header line that holds no header of its object (no value, another kind, or one that would send
    // the object's requests elsewhere) comes from the definition again.
    m_HeaderResetOnLoad = m_Internal && bag.Contains(Name) && !(stored && AddressesDefinedObject(*stored));
    if (m_HeaderResetOnLoad) {
        TransientValue = InitialValue;
        PersistentValue = InitialValue;
    }
    // A unit or flags entry that states none is no failure of the load: a value that depends on it is
    // not held (StoredValue), and the element takes its initial unit and the usual flags.
    nUnit = StoredUnit(bag, units).value_or(nInitUnit);
    const int32_t flags = StoredFlags(bag).value_or(kDefaultFlags);
    m_StatusWord = ((flags & kPersistedBits) | (m_StatusWord & kKeptOnLoad)) & kErrorCodesCleared;
    // A header is coding, not a value of the device: no project's word makes it one the device lacks.
    if (m_Internal) m_StatusWord |= kDefaultFlags;
    if (!CanBeLacked()) m_StatusWord &= ~StatusBits::Needed;
    if (m_StoredValidity) m_StoredValidity = Validity();
    if (!stored) StateInitialValueInUnit(context);
    if (!stored) MarkNotHeld();
    // The device's coding stated beside the value, else the value's own: the bytes a download sends for it.
    Coding(stored ? StoredCoding(bag) : std::nullopt);
    if (stored && !Coding()) Coding(HartCoding::NearestCoding(units, *this));
    if (FellBackOnLoad()) m_Marked = std::make_pair(TransientValue, nUnit);
    KeepLackedLines(bag, stored.has_value());
    return true;
}

std::optional<std::vector<uint8_t>> clsDataElement::StoredCoding(const platform::PropertyBag& bag) const
{
    if (!HartCoding::KeepsCoding(*this) || !bag.Contains(CodingKey())) return std::nullopt;
    try {
        const Variant coding = bag.ReadProperty(CodingKey());
        const auto* bytes = coding.Get<platform::ByteArray>();
        if (!bytes || bytes->data.size() != static_cast<size_t>(HartCoding::CodedValueLength(*this)))
            return std::nullopt;
        // Whether it is still the value's coding is asked where it is used: a value changed since (by a
        // build that does not know the line) no longer agrees with it.
        return bytes->data;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void clsDataElement::KeepLackedLines(const platform::PropertyBag& bag, bool valueRead)
{
    m_LackedLines.reset();
    // A value the project stores no value line of loses nothing: it is saved as lacked, with the initial
    // value and its mark.
    if (valueRead || !FellBackOnLoad() || !bag.Contains(Name)) return;
    auto lines = std::make_shared<platform::PropertyBag>();
    CopyEntries(*lines, bag);
    if (lines->Count() > 0) m_LackedLines = std::move(lines);
}

void clsDataElement::KeepLinesOfValueNotHeld(const platform::PropertyBag& bag, const HartUnitTable& units)
{
    // No save of the data set writes such a value (the save states the validity the rules gave); the
    // device holds it, so it is never written with the project's value unasked.
    const bool statedInvalid =
        bag.Contains(FlagsKey()) && (StoredFlags(bag).value_or(kDefaultFlags) & StatusBits::Validity) == 0;
    if (!FellBackOnLoad() && CanBeLacked() && m_ValidityDecided && Validity() && statedInvalid) {
        MarkNotHeld();
        KeepLackedLines(bag, false);
        m_StatedNotValid = FellBackOnLoad();
        // Valid by the rules, it is in use as a valid value is; its lines are saved as stated meanwhile.
        if (m_StatedNotValid && !ParamOptional()) InUse(true);
        return;
    }
    if (FellBackOnLoad() && !m_LackedLines && HoldingIn(bag, units) == Holding::None)
        KeepLackedLines(bag, false);
}

const platform::PropertyBag* clsDataElement::LackedLines()
{
    if (!FellBackOnLoad()) m_LackedLines.reset();
    return m_LackedLines.get();
}

void clsDataElement::CopyEntries(platform::PropertyBag& to, const platform::PropertyBag& from) const
{
    const EntryKey unit = UnitKey(), flags = FlagsKey(), coding = CodingKey();
    for (const std::string_view key :
         {std::string_view(Name), std::string_view(unit), std::string_view(flags), std::string_view(coding)})
        to.CopyEntry(key, from);
}

bool clsDataElement::LackedLinesDiffer(const platform::PropertyBag& project,
                                       const platform::PropertyBag& lines) const
{
    const EntryKey unit = UnitKey(), flags = FlagsKey(), coding = CodingKey();
    for (const std::string_view key :
         {std::string_view(Name), std::string_view(unit), std::string_view(flags), std::string_view(coding)})
        if (!project.SameEntry(key, lines)) return true;
    return false;
}

clsDataElement::Entries clsDataElement::EntriesNow(const HartUnitTable* units) const
{
    Entries entries;
    entries.coding = HartCoding::CodingToKeep(units, *this);
    entries.value = ValueType == ValueTypes::ByteString ? Variant(ConvStr::BytesToHex(TransientValue))
                                                        : InStoredType(TransientValue);
    entries.unit = nUnit;
    entries.flags = m_StatusWord & kPersistedBits;
    if (m_StoredValidity)
        entries.flags =
            (entries.flags & ~StatusBits::Validity) | (*m_StoredValidity ? StatusBits::Validity : 0);
    return entries;
}

void clsDataElement::RemoveEntries(platform::PropertyBag& bag) const
{
    bag.Remove(Name);
    bag.Remove(UnitKey());
    bag.Remove(FlagsKey());
    bag.Remove(CodingKey());
}

void clsDataElement::KeptBy(const platform::PropertyBag& project, const HartUnitTable* units)
{
    // A value marked as lacked is saved with its mark; anything else the project never held is saved
    // only once it differs from what a load without it gives.
    const bool absent = !project.Contains(Name) && !project.Contains(UnitKey()) &&
                        !project.Contains(FlagsKey()) && !project.Contains(CodingKey());
    m_NotStored.reset();
    if (!absent || FellBackOnLoad() || m_Secret || m_Temporary) return;
    try {
        m_NotStored = EntriesNow(units);
    } catch (const std::exception&) {
        // Entries that cannot be written now are saved as they come.
    }
}

std::optional<uint8_t> clsDataElement::StoredUnit(const platform::PropertyBag& bag,
                                                  const HartUnitTable* units) const
{
    // A date, a text, a flag or a byte string has no unit, nor has a number of the DTM's own that has none
    // (no device states one for it): whatever its unit line states, it keeps its own, as a text always did.
    const bool device = HARTParamReadCommand >= 0 || HARTParamWriteCommand >= 0;
    if (!HasUnitOfItsKind(ValueType) || (nInitUnit == 0 && !device)) return nInitUnit;
    std::optional<uint8_t> code;
    if (bag.Contains(UnitKey())) {
        const Variant unit = bag.ReadProperty(UnitKey());
        const auto* text = unit.Get<std::string>();
        // Without a table a unit's text cannot be read: it stands for the unit the load gave.
        code = text && !Blank(*text) && !units ? std::optional<uint8_t>(nUnit) : StatedUnit(*this, unit, units);
    }
    if (code && NumberDependsOnUnit() && units && !HoldsNumberIn(*units, *code)) return std::nullopt;
    if (code || NumberDependsOnUnit()) return code;
    return nInitUnit;
}

// A number says its size only in its own unit or another of its quantity, each as the project defines
// it: the unknown unit, a code without a conversion and a user unit whose factor or text the project
// does not hold state none.
bool clsDataElement::HoldsNumberIn(const HartUnitTable& units, int32_t code) const
{
    return units.HoldsValue(code) && units.Stated(code) &&
           (code == nInitUnit || units.SameQuantity(code, nInitUnit));
}

// As a load holds a number, with the definitions the data set holds now.
bool clsDataElement::TakesNumberIn(DTMContext* context, int32_t code) const
{
    const HartUnitTable* units = ElementRuntime::HartUnitsOf(context);
    if (!units || !units->HoldsValue(code) || !(code == nInitUnit || units->SameQuantity(code, nInitUnit)))
        return false;
    return !context || VeltrumDataModel_2::UserUnitDefined(*context, code);
}

std::optional<int32_t> clsDataElement::StoredFlags(const platform::PropertyBag& bag) const
{
    if (!bag.Contains(FlagsKey())) return kDefaultFlags;
    const std::optional<double> flags =
        WholeNumber(bag.ReadProperty(FlagsKey()), -2147483648.0, 2147483647.0);
    if (!flags) return std::nullopt;
    return static_cast<int32_t>(*flags);
}

std::optional<Variant> clsDataElement::StoredValue(const platform::PropertyBag& bag,
                                                   const HartUnitTable* units) const
{
    if (!bag.Contains(Name)) return std::nullopt;
    // Without its unit a number would be read in another one, and without its flags a value the device
    // holds could be marked as anything: it counts as missing.
    if (!StoredUnit(bag, units)) return std::nullopt;
    if (CanBeLacked() && !StoredFlags(bag)) return std::nullopt;
    try {
        Variant value = bag.ReadProperty(Name);
        // Empty and Null are no value of any kind. A text may be empty, and an element without a value
        // type holds nothing else; a number, a date or a byte string stored as an empty text holds no value.
        const auto* text = value.Get<std::string>();
        const bool none = value.IsEmpty() || value.IsNull();
        const bool emptyText = text && (ValueType == ValueTypes::Text ? text->empty() : Blank(*text));
        if ((none || emptyText) && ValueType == ValueTypes::None) return Variant();
        if (none || (emptyText && ValueType != ValueTypes::Text)) return std::nullopt;
        if (ValueType == ValueTypes::None) return value;
        if (ValueType == ValueTypes::ByteString) {
            // Bytes beyond the element's length are no value of it: the coding would drop them.
            value = GetTypedValue(value);
            const auto* bytes = value.Get<platform::ByteArray>();
            if (!bytes || (ValueTypeLength > 0 && bytes->data.size() > static_cast<size_t>(ValueTypeLength)))
                return std::nullopt;
        } else if (!TakesAsStored(value)) {
            return std::nullopt;
        }
        // Earlier builds stored a device's text with the characters its bytes gave (NULs too).
        if (HoldsDeviceTextBytes()) value = GetTypedValue(value);
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A value of a kind the element cannot hold is none: bytes or a list for anything but a byte string, a
// text that is no number or date of the element's type, anything but a text for a text, a number its type
// cannot take (300 for a byte), a Boolean or a date for a number, a Boolean or a number for a date, a
// fraction for an integer. A number of its type beyond the element's range is its value, and fails its check.
bool clsDataElement::TakesAsStored(const Variant& value) const
{
    if (value.IsArray() || GetTypedValue(value).IsNull()) return false;
    const bool boolean = value.Type() == platform::VarType::Boolean;
    const bool date = value.Type() == platform::VarType::Date;
    switch (ValueType) {
        case ValueTypes::Text:
            // A number, a flag or a date is no text: its text ("1.#QNAN") is nothing the person gave.
            return value.IsString();
        case ValueTypes::FlagByte:
            return boolean || IsFlagNumber(value);
        case ValueTypes::Date:
        case ValueTypes::Date12:
        case ValueTypes::Date13:
            // A date or the text of one; a number would be read as a count of days.
            return date || value.IsString();
        case ValueTypes::Float:
        case ValueTypes::Double:
        case ValueTypes::Decimal:
            return !boolean && !date;
        default: {
            if (boolean || date) return false;
            const double number = platform::CDbl(value);
            return number == std::floor(number);
        }
    }
}

clsDataElement::Holding clsDataElement::HoldingIn(const platform::PropertyBag& bag,
                                                  const HartUnitTable& units) const
{
    const std::optional<Variant> stored = StoredValue(bag, &units);
    if (!stored) return Holding::None;
    // A number stated in a unit that the unit its family stands in cannot take it from (another
    // quantity, beyond what that unit holds) is no value the data set holds: the load lacked it.
    if (NumberDependsOnUnit()) {
        const std::optional<uint8_t> unit = StoredUnit(bag, &units);
        if (unit && *unit != nUnit && !DTMHelpers::ValueInUnit(&units, *this, *stored, *unit, nUnit))
            return Holding::None;
    }
    const bool marked = CanBeLacked() && (StoredFlags(bag).value_or(0) & StatusBits::Needed) != 0;
    return marked ? Holding::MarkedLacked : Holding::Held;
}

// The initial value is stated in the initial unit: converted into the stored one, or with its own.
void clsDataElement::StateInitialValueInUnit(DTMContext* context)
{
    if (nUnit == nInitUnit) return;
    try {
        TransientValue = InitialValueInUnit(context);
    } catch (const std::exception&) {
        nUnit = nInitUnit;
    }
}

Variant clsDataElement::InitialValueInUnit(DTMContext* context) const
{
    const Variant converted = GetUnitConvertedValue(InitialValue, ElementRuntime::HartUnitsOf(context));
    return ValueType == ValueTypes::Float && converted.IsNumericType() ? Variant(platform::CSng(converted))
                                                                       : converted;
}

bool clsDataElement::NumberDependsOnUnit() const
{
    return HasUnitOfItsKind(ValueType) && nInitUnit != 0;
}

void clsDataElement::FollowFallBack(bool outermost)
{
    if (!FellBackOnLoad()) {
        m_Marked.reset();
        m_LackedLines.reset();
        m_StatedNotValid = false;
        return;
    }
    // A mark that came without its value (a restore, a coupled copy) stands for the value it finds.
    if (!m_Marked || (nUnit == m_Marked->second && TransientValue.SameAs(m_Marked->first))) {
        if (!m_Marked) m_Marked = std::make_pair(TransientValue, nUnit);
        return;
    }
    if (outermost) {
        MarkHeld();
    } else {
        m_Marked = std::make_pair(TransientValue, nUnit);
    }
}

bool clsDataElement::CanBeLacked() const
{
    // Only a value the device holds can still be obtained; the DTM's own values keep their initial one,
    // a command's value is no setting of the device, and a header or an object's container is coding.
    const bool device = HARTParamReadCommand >= 0 || HARTParamWriteCommand >= 0;
    const bool command = (ElementMode & ElementMode::DeviceCommand) != 0;
    return device && !command && ValueType != ValueTypes::None && !m_Internal;
}

void clsDataElement::MarkNotHeld()
{
    if (!CanBeLacked()) return;
    m_StatusWord |= StatusBits::Needed;
    m_Marked = std::make_pair(TransientValue, nUnit);
}

void clsDataElement::SetLoadMarks(const LoadMarks& marks)
{
    m_Marked = marks.marked;
    m_StoredValidity = marks.storedValidity;
    m_ValidityDecided = marks.validityDecided;
    m_LackedLines = marks.lackedLines;
    m_StatedNotValid = marks.statedNotValid;
    Coding(marks.coding);
}

void clsDataElement::CheckLoadedValue(DTMContext* context)
{
    // A failure the rules found while the set loaded (an order code they cannot split) is the reason.
    if (TransientValue.IsEmpty() || TransientValue.IsNull() ||
        (m_StatusWord & StatusBits::InputErrorMask) != 0)
        return;
    try {
        int32_t error = CalcParamErrorFlags(context, TransientValue);
        if (error == 0 && !InValueList(*this, TransientValue)) error = StatusBits::InputOutOfRange;
        m_StatusWord |= error;
    } catch (const platform::VbError&) {
        // Without a unit table the value cannot be checked in its unit; it is checked when written.
    }
}

bool clsDataElement::AddressesDefinedObject(const Variant& value) const
{
    constexpr size_t kHeaderLength = 5;
    constexpr size_t kAddressLength = 3;  // object number high, low, sub-number
    const auto* bytes = value.Get<platform::ByteArray>();
    const auto* defined = InitialValue.Get<platform::ByteArray>();
    return bytes && defined && bytes->data.size() == kHeaderLength && defined->data.size() == kHeaderLength &&
           std::equal(defined->data.begin(), defined->data.begin() + kAddressLength, bytes->data.begin());
}

std::optional<clsDataElement::Entries> clsDataElement::EntriesToSave(const HartUnitTable* units)
{
    Entries entries = EntriesNow(units);
    if (m_NotStored && entries.unit == m_NotStored->unit && entries.flags == m_NotStored->flags &&
        entries.value.SameAs(m_NotStored->value) && entries.coding == m_NotStored->coding)
        return std::nullopt;
    // A look at the entries (nothing saved yet) may make the first stored type; a later one keeps it.
    if (!m_StoredType && !entries.value.IsEmpty() && !entries.value.IsNull())
        m_StoredType = entries.value.Type();
    return entries;
}

// A header's flags line states nothing (the load gives a header the usual flags): a save leaves the line
// as the project states it, until an upload reads the header.
bool clsDataElement::KeepsStatedFlags(const platform::PropertyBag& bag) const
{
    return m_Internal && !m_HeaderRead && bag.Contains(FlagsKey());
}

void clsDataElement::WriteCoding(platform::PropertyBag& bag, const Entries& entries) const
{
    if (entries.coding)
        bag.WriteProperty(CodingKey(), Variant::Bytes(*entries.coding));
    else
        bag.Remove(CodingKey());
}

bool clsDataElement::WriteToPropBag(platform::PropertyBag& bag, DTMContext* context)
{
    if (m_Secret || m_Temporary) {
        // A bag reused from an older project may still carry the entries; they must not be saved again.
        RemoveEntries(bag);
        return true;
    }
    try {
        if (const platform::PropertyBag* lines = LackedLines()) {
            CopyEntries(bag, *lines);
        } else if (const std::optional<Entries> entries = EntriesToSave(ElementRuntime::HartUnitsOf(context))) {
            bag.WriteProperty(Name, entries->value);
            bag.WriteProperty(UnitKey(), Variant(entries->unit));
            if (!KeepsStatedFlags(bag)) bag.WriteProperty(FlagsKey(), Variant(entries->flags));
            WriteCoding(bag, *entries);
        } else {
            RemoveEntries(bag);
        }
    } catch (const std::exception&) {
        return false;
    }
    PersistentValue = TransientValue;
    return true;
}

void clsDataElement::WriteHeldEntries(platform::PropertyBag& bag, const HartUnitTable* units) const
{
    const Entries entries = EntriesNow(units);
    bag.WriteProperty(Name, entries.value);
    bag.WriteProperty(UnitKey(), Variant(entries.unit));
    bag.WriteProperty(FlagsKey(), Variant(entries.flags & ~StatusBits::Needed));
    WriteCoding(bag, entries);
}

bool clsDataElement::SavedEntriesDiffer(const platform::PropertyBag& project, const HartUnitTable* units)
{
    if (m_Secret || m_Temporary) return false;
    if (const platform::PropertyBag* lines = LackedLines()) return LackedLinesDiffer(project, *lines);
    try {
        const std::optional<Entries> entries = EntriesToSave(units);
        if (!entries) return false;
        const bool codingDiffers = entries->coding ? !project.Holds(CodingKey(), Variant::Bytes(*entries->coding))
                                                   : project.Contains(CodingKey());
        return !project.Holds(Name, entries->value) || !project.Holds(UnitKey(), Variant(entries->unit)) ||
               (!KeepsStatedFlags(project) && !project.Holds(FlagsKey(), Variant(entries->flags))) ||
               codingDiffers;
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace tolvane
