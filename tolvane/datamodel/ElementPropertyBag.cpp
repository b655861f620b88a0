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

bool clsDataElement::ReadFromPropBag(platform::PropertyBag& bag, DTMContext* context)
{
    if (m_Temporary) return true;
    m_Marked.reset();
    if (m_Secret) {
        // Projects saved before the element was secret may hold its entries: they are ignored.
        TransientValue = InitialValue;
        nUnit = nInitUnit;
        return true;
    }
    m_ValidityDecided = false;
    Variant value;
    bool read = false;
    try {
        // An entry the bag does not hold is a failed read: the element takes its initial value.
        if (bag.Contains(Name)) {
            value = bag.ReadProperty(Name);
            if (ValueType == ValueTypes::ByteString && !value.IsByteArray())
                value = ConvStr::HexToBytes(platform::CStr(value));
            read = true;
        }
    } catch (const platform::VbError&) {
        read = false;
    }
    // Without its unit a number would be read in another one: it counts as missing.
    if (read && NumberDependsOnUnit() && !bag.Contains(Name + ".Unit")) read = false;
    m_StoredType.reset();
    if (!read) {
        TransientValue = InitialValue;
    } else {
        m_StoredType = value.Type();
        RefuseNoNumber(*this, value, context);
        const auto* text = value.Get<std::string>();
        TransientValue = (text && text->empty() && ValueType != ValueTypes::Text) ? Variant() : value;
        PersistentValue = TransientValue;
    }
    // A header that would send the object's requests elsewhere comes from the definition again.
    m_HeaderResetOnLoad = m_Internal && !AddressesDefinedObject(TransientValue);
    if (m_HeaderResetOnLoad) {
        TransientValue = InitialValue;
        PersistentValue = InitialValue;
    }

    try {
        const Variant unit = bag.ReadProperty(Name + ".Unit", Variant(nInitUnit));
        if (unit.Get<uint8_t>() || unit.Get<int16_t>()) {
            nUnit = platform::CByte(unit);
        } else if (const auto* text = unit.Get<std::string>(); text && !text->empty()) {
            const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context);
            if (!units) return false;
            nUnit = platform::CByte(Variant(static_cast<int32_t>(ElementRuntime::UnitCode(*units, *text))));
        } else {
            nUnit = nInitUnit;
        }
        const int32_t flags = platform::CLng(bag.ReadProperty(Name + ".Flags", Variant(kDefaultFlags)));
        m_StatusWord = ((flags & kPersistedBits) | (m_StatusWord & kKeptOnLoad)) & kErrorCodesCleared;
        if (m_StoredValidity) m_StoredValidity = Validity();
    } catch (const platform::VbError&) {
        return false;
    }
    if (!read) StateInitialValueInUnit(context);
    if (!read) MarkNotHeld();
    if (FellBackOnLoad()) m_Marked = std::make_pair(TransientValue, nUnit);
    return true;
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

void clsDataElement::MarkNotHeld()
{
    // Only a value the device holds can still be obtained; the DTM's own values keep their initial one,
    // and a command's value is no setting of the device.
    const bool device = HARTParamReadCommand >= 0 || HARTParamWriteCommand >= 0;
    const bool command = (ElementMode & ElementMode::DeviceCommand) != 0;
    if (!device || command || ValueType == ValueTypes::None || m_Internal) return;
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

bool clsDataElement::WriteToPropBag(platform::PropertyBag& bag, DTMContext*)
{
    if (m_Secret || m_Temporary) {
        // A bag reused from an older project may still carry the entries; they must not be saved again.
        for (const std::string& key : {Name, Name + ".Unit", Name + ".Flags"}) bag.Remove(key);
        return true;
    }
    try {
        const Variant stored = ValueType == ValueTypes::ByteString
                                   ? Variant(ConvStr::BytesToHex(TransientValue))
                                   : InStoredType(TransientValue);
        bag.WriteProperty(Name, stored);
        // A look at the entries (nothing saved yet) may make the first; a later one keeps its type.
        if (!m_StoredType && !stored.IsEmpty() && !stored.IsNull()) m_StoredType = stored.Type();
        bag.WriteProperty(Name + ".Unit", Variant(nUnit));
        int32_t flags = m_StatusWord & kPersistedBits;
        if (m_StoredValidity)
            flags = (flags & ~StatusBits::Validity) | (*m_StoredValidity ? StatusBits::Validity : 0);
        bag.WriteProperty(Name + ".Flags", Variant(flags));
    } catch (const std::exception&) {
        return false;
    }
    PersistentValue = TransientValue;
    return true;
}

}  // namespace tolvane
