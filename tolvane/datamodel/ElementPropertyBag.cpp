// The data element's three entries in the property bag of the data set.
#include <algorithm>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/ValueListCheck.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/ConvStr.h"

namespace tolvane {

using platform::Variant;

namespace {
constexpr int32_t kPersistedBits = 0x0F000008;  // attribute bits and "needed"
constexpr int32_t kDefaultFlags = 0x5000000;    // validity and in use
constexpr int32_t kKeptOnLoad = static_cast<int32_t>(0xF0FFFFF7u);
constexpr int32_t kErrorCodesCleared = static_cast<int32_t>(0xFF000FFFu);

// Floats, and every number the device is given or gives.
bool HoldsNumber(const clsDataElement& e)
{
    const ElementValueType type = e.ValueType;
    if (type == ValueTypes::Float || type == ValueTypes::Double) return true;
    const bool device = e.HARTParamReadCommand >= 0 || e.HARTParamWriteCommand >= 0;
    return device && ((type >= ValueTypes::CodeByte && type <= ValueTypes::FlagByte) ||
                      type == ValueTypes::Decimal || type == ValueTypes::Unsigned32);
}

// A number element whose stored entry is a text that is no number of its type ("12,5", "abc")
// refuses the load with the text.
void RefuseNoNumber(const clsDataElement& e, const Variant& stored, runtime::DTMContext* context)
{
    const auto* text = stored.Get<std::string>();
    const bool number = HoldsNumber(e);
    if (!text || text->empty() || !number || !e.GetTypedValue(stored).IsNull()) return;
    const std::string why = context
                                ? LanguageHelpers::GetLangText(*context, "project_value_wrong_type", stored)
                                : "the value \"" + *text + "\" is not a number of its type";
    throw platform::VbError(platform::vbErrTypeMismatch, "clsDataElement", why);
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
    if (m_Secret) {
        // Projects saved before the element was secret may hold its entries: they are ignored.
        TransientValue = InitialValue;
        nUnit = nInitUnit;
        return true;
    }
    m_ValidityDecided = false;
    const std::optional<Variant> stored = StoredValue(bag);
    m_StoredType.reset();
    if (!stored) {
        TransientValue = InitialValue;
    } else {
        m_StoredType = stored->Type();
        RefuseNoNumber(*this, *stored, context);
        TransientValue = *stored;
        PersistentValue = TransientValue;
    }
    // A header that would send the object's requests elsewhere comes from the definition again.
    m_HeaderResetOnLoad = m_Internal && !AddressesDefinedObject(TransientValue);
    if (m_HeaderResetOnLoad) {
        TransientValue = InitialValue;
        PersistentValue = InitialValue;
    }

    try {
        const Variant unit = bag.ReadProperty(UnitKey(), Variant(nInitUnit));
        if (unit.Get<uint8_t>() || unit.Get<int16_t>()) {
            nUnit = platform::CByte(unit);
        } else if (const auto* text = unit.Get<std::string>(); text && !text->empty()) {
            const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context);
            if (!units) return false;
            nUnit = platform::CByte(Variant(static_cast<int32_t>(ElementRuntime::UnitCode(*units, *text))));
        } else {
            nUnit = nInitUnit;
        }
        const int32_t flags = platform::CLng(bag.ReadProperty(FlagsKey(), Variant(kDefaultFlags)));
        m_StatusWord = ((flags & kPersistedBits) | (m_StatusWord & kKeptOnLoad)) & kErrorCodesCleared;
        if (!CanBeLacked()) m_StatusWord &= ~StatusBits::Needed;
        if (m_StoredValidity) m_StoredValidity = Validity();
    } catch (const platform::VbError&) {
        return false;
    }
    if (!stored) StateInitialValueInUnit(context);
    if (!stored) MarkNotHeld();
    if (FellBackOnLoad()) m_Marked = std::make_pair(TransientValue, nUnit);
    return true;
}

clsDataElement::Entries clsDataElement::EntriesNow() const
{
    Entries entries;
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
}

void clsDataElement::KeptBy(const platform::PropertyBag& project)
{
    // A value marked as lacked is saved with its mark; anything else the project never held is saved
    // only once it differs from what a load without it gives.
    const bool absent =
        !project.Contains(Name) && !project.Contains(UnitKey()) && !project.Contains(FlagsKey());
    m_NotStored.reset();
    if (!absent || FellBackOnLoad() || m_Secret || m_Temporary) return;
    try {
        m_NotStored = EntriesNow();
    } catch (const std::exception&) {
        // Entries that cannot be written now are saved as they come.
    }
}

std::optional<Variant> clsDataElement::StoredValue(const platform::PropertyBag& bag) const
{
    if (!bag.Contains(Name)) return std::nullopt;
    // Without its unit a number would be read in another one: it counts as missing.
    if (NumberDependsOnUnit() && !bag.Contains(UnitKey())) return std::nullopt;
    try {
        Variant value = bag.ReadProperty(Name);
        // Empty and Null are no value of any kind. A text may be empty, and an element without a value
        // type holds nothing else; a number, a date or a byte string stored as an empty text holds no value.
        const auto* text = value.Get<std::string>();
        const bool none = value.IsEmpty() || value.IsNull();
        const bool emptyText = text && text->empty();
        if ((none || emptyText) && ValueType == ValueTypes::None) return Variant();
        if (none || (emptyText && ValueType != ValueTypes::Text)) return std::nullopt;
        if (ValueType == ValueTypes::ByteString && !value.IsByteArray())
            value = ConvStr::HexToBytes(platform::CStr(value));
        return value;
    } catch (const platform::VbError&) {
        return std::nullopt;
    }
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
    switch (ValueType) {
        case ValueTypes::ByteString:
        case ValueTypes::FlagByte:
        case ValueTypes::Date:
        case ValueTypes::Date12:
        case ValueTypes::Date13:
        case ValueTypes::Text:
        case ValueTypes::None:
            return false;
        default:
            return nInitUnit != 0;
    }
}

void clsDataElement::FollowFallBack(bool outermost)
{
    if (!FellBackOnLoad()) {
        m_Marked.reset();
        return;
    }
    // A mark that came without its value (a restore, a coupled copy) stands for the value it finds.
    if (!m_Marked || (nUnit == m_Marked->second && TransientValue.SameAs(m_Marked->first))) {
        if (!m_Marked) m_Marked = std::make_pair(TransientValue, nUnit);
        return;
    }
    if (outermost) {
        m_StatusWord &= ~StatusBits::Needed;
        m_Marked.reset();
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
}

void clsDataElement::CheckLoadedValue(DTMContext* context)
{
    if (TransientValue.IsEmpty() || TransientValue.IsNull()) return;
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

std::optional<clsDataElement::Entries> clsDataElement::EntriesToSave()
{
    Entries entries = EntriesNow();
    if (m_NotStored && entries.unit == m_NotStored->unit && entries.flags == m_NotStored->flags &&
        entries.value.SameAs(m_NotStored->value))
        return std::nullopt;
    // A look at the entries (nothing saved yet) may make the first stored type; a later one keeps it.
    if (!m_StoredType && !entries.value.IsEmpty() && !entries.value.IsNull())
        m_StoredType = entries.value.Type();
    return entries;
}

bool clsDataElement::WriteToPropBag(platform::PropertyBag& bag, DTMContext*)
{
    if (m_Secret || m_Temporary) {
        // A bag reused from an older project may still carry the entries; they must not be saved again.
        RemoveEntries(bag);
        return true;
    }
    try {
        if (const std::optional<Entries> entries = EntriesToSave()) {
            bag.WriteProperty(Name, entries->value);
            bag.WriteProperty(UnitKey(), Variant(entries->unit));
            bag.WriteProperty(FlagsKey(), Variant(entries->flags));
        } else {
            RemoveEntries(bag);
        }
    } catch (const std::exception&) {
        return false;
    }
    PersistentValue = TransientValue;
    return true;
}

bool clsDataElement::SavedEntriesDiffer(const platform::PropertyBag& project)
{
    if (m_Secret || m_Temporary) return false;
    try {
        const std::optional<Entries> entries = EntriesToSave();
        if (!entries) return false;
        return !project.Holds(Name, entries->value) || !project.Holds(UnitKey(), Variant(entries->unit)) ||
               !project.Holds(FlagsKey(), Variant(entries->flags));
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace tolvane
