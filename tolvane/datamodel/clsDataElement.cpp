/*
 * Keeps the state of one parameter: its reset to the initial value, the status word and its named
 * bits, the range pairs, and the names of elements registered as depending on it. Whether a
 * transfer or a document concerns the element is answered from these bits together with the mode,
 * the user level and the object found through GetParentParameter. Validity has a companion,
 * m_ValidityDecided: while that is false, a missing validity bit is the project's word alone.
 * Registrations hold names, not pointers, so CopiedFrom looks its source up anew at each call.
 */
#include "tolvane/datamodel/clsDataElement.h"

#include "platform/core/VbError.h"
#include "tolvane/datamodel/ElementRuntime.h"

namespace tolvane {

using platform::Variant;

bool clsDataElement::InitNew(DTMContext*, const Variant&)
{
    // The value and nUnit are reset together because InitialValue is stated in nInitUnit. The
    // status word, ranges and registrations stay as they are.
    TransientValue = InitialValue;
    DeviceValue = Variant();
    PersistentValue = Variant();
    nUnit = nInitUnit;
    m_StoredType.reset();
    return true;
}

bool clsDataElement::IsUploadParam(DTMContext*) const
{
    // Reading asks for neither a user level nor validity; a download asks for both.
    return (ElementMode & ElementMode::Upload) != 0 && InUse();
}

bool clsDataElement::IsDownloadParam(DTMContext* context) const
{
    return (ElementMode & ElementMode::Download) != 0 &&
           ElementRuntime::UserLevelOf(context) >= RequiredUserLevel && Validity() && InUse();
}

bool clsDataElement::IsDeviceCommand(DTMContext* context) const
{
    return (ElementMode & ElementMode::DeviceCommand) != 0 &&
           ElementRuntime::UserLevelOf(context) >= RequiredUserLevel;
}

void clsDataElement::SetScalingValue(ElementValueType ValueTypeInDev, float ScalFactor)
{
    ValueTypeInDevice = ValueTypeInDev;
    ScalingFactor = ScalFactor;
}

// ---- Status word ----

int32_t clsDataElement::StatusFlags() const
{
    return m_StatusWord & StatusBits::NonAttributeMask;
}

void clsDataElement::StatusFlags(int32_t value)
{
    // Attribute bits come from the old word and the others from the argument, so assigning flags
    // cannot alter an attribute.
    m_StatusWord = (value & StatusBits::NonAttributeMask) | (m_StatusWord & StatusBits::AttributeMask);
}

void clsDataElement::SetStatusFlag(int32_t StatusFlag)
{
    // Attribute bits in the argument are dropped here without notice; the named setters go through
    // SetBit, which applies no mask.
    m_StatusWord |= StatusFlag & StatusBits::NonAttributeMask;
}

void clsDataElement::ClearStatusFlag(int32_t StatusFlag)
{
    m_StatusWord &= ~(StatusFlag & StatusBits::NonAttributeMask);
}

void clsDataElement::SetBit(int32_t bit, bool on)
{
    if (on)
        m_StatusWord |= bit;
    else
        m_StatusWord &= ~bit;
}

bool clsDataElement::Validity() const
{
    return IsBitMaskValid(StatusBits::Validity);
}
void clsDataElement::Validity(bool value)
{
    SetBit(StatusBits::Validity, value);
    // Set for false as well as true: either way NotValidByProject no longer holds, as the validity
    // is now a decision and not only what the project stated.
    m_ValidityDecided = true;
}

void clsDataElement::MarkGiven(ParameterCollection& parameters)
{
    MarkHeld();
    EndNotValidMark(parameters);
}

bool clsDataElement::NotValidWithObject(ParameterCollection& parameters) const
{
    // The element's own mark is enough. The object's mark counts only while the object is in use
    // and LeftOutWith ties the value to it.
    if (NotValidByProject()) return true;
    const std::shared_ptr<clsDataElement> object = GetParentParameter(parameters);
    return object && object->InUse() && object->NotValidByProject() && LeftOutWith(*object);
}

// The object's own mark counts where a download would leave the object, and the value with it, out.
bool clsDataElement::LeftOutWith(const clsDataElement& object) const
{
    const bool downloaded = (object.ElementMode & ElementMode::Download) != 0 &&
                            (object.ElementMode & ElementMode::DeviceCommand) == 0;
    // Equal commands alone do not suffice: two elements with write command -1 are equal too, yet
    // neither is written with the other.
    return downloaded && WriteRequestPosition >= 0 && HARTParamWriteCommand >= 0 &&
           HARTParamWriteCommand == object.HARTParamWriteCommand;
}

bool clsDataElement::StatedNotValidWithObject(const platform::PropertyBag& bag,
                                              ParameterCollection& parameters) const
{
    const auto statesNotValid = [&bag](const clsDataElement& e) {
        // Flags that cannot be read give no answer, so they do not count as a statement that the
        // value is not valid.
        const std::optional<int32_t> flags = e.StoredFlags(bag);
        return flags && (*flags & StatusBits::Validity) == 0;
    };
    if (statesNotValid(*this)) return true;
    const std::shared_ptr<clsDataElement> object = GetParentParameter(parameters);
    if (!object || !statesNotValid(*object) || !LeftOutWith(*object)) return false;
    const int32_t flags = object->StoredFlags(bag).value_or(0);
    // The same rule as InUse(), applied to the stored flags: an object that is not optional counts
    // as in use even without its bit.
    return (flags & StatusBits::InUse) != 0 || (flags & StatusBits::Optional) == 0;
}

void clsDataElement::EndNotValidMark(ParameterCollection& parameters)
{
    if (NotValidByProject()) EndNotValidByProject();
    // The object's mark ends whether or not the element carried one itself; otherwise the object
    // would still hold the given value back from a download.
    if (const std::shared_ptr<clsDataElement> object = GetParentParameter(parameters);
        object && object->NotValidByProject())
        object->EndNotValidByProject();
}

void clsDataElement::KeepStoredValidity()
{
    // The first call wins: a later one, made after a window has switched the validity, must not
    // replace the kept value with the switched one.
    if (!m_StoredValidity) m_StoredValidity = Validity();
}

// An element that is not optional is always in use.
bool clsDataElement::InUse() const
{
    return IsBitMaskValid(StatusBits::InUse) || !ParamOptional();
}
void clsDataElement::InUse(bool value)
{
    SetBit(StatusBits::InUse, value);
}

bool clsDataElement::ParamOptional() const
{
    return IsBitMaskValid(StatusBits::Optional);
}
void clsDataElement::ParamOptional(bool value)
{
    SetBit(StatusBits::Optional, value);
}

bool clsDataElement::ParamOptSelectable() const
{
    return ParamOptional() && m_OptSelectable;
}
void clsDataElement::ParamOptSelectable(bool value)
{
    m_OptSelectable = value;
    // Selectable implies optional, so true sets both. False clears only the selectable mark and
    // leaves the element optional.
    if (value) ParamOptional(true);
}

bool clsDataElement::ParamDynamic() const
{
    return IsBitMaskValid(StatusBits::Dynamic);
}
void clsDataElement::ParamDynamic(bool value)
{
    SetBit(StatusBits::Dynamic, value);
}

int32_t clsDataElement::GetCommErrorOfStatusFlag() const
{
    const int32_t c = StatusFlags() & StatusBits::CommErrorMask;
    // Codes from 0x10000 to 0x90000 pass unchanged and 0xF0000 is reported as 0x20000; the rest,
    // such as 0xA0000, count as no error.
    if (c >= 0x10000 && c <= 0x90000) return c;
    if (c == 0xF0000) return 0x20000;
    return 0;
}

// ---- Range pairs ----

bool clsDataElement::GetRange(int32_t Index, Variant& minValue, Variant& MaxValue) const
{
    if (Index >= 0 && static_cast<size_t>(Index) < m_RangeMin.size() &&
        static_cast<size_t>(Index) < m_RangeMax.size()) {
        minValue = m_RangeMin[Index];
        MaxValue = m_RangeMax[Index];
        // A gap left by SetRange reads as no range, while a pair with a single limit still counts
        // as one.
        return !(minValue.IsEmpty() && MaxValue.IsEmpty());
    }
    minValue = Variant();
    MaxValue = Variant();
    return false;
}

namespace {
void RemoveAt(std::vector<Variant>& values, size_t index)
{
    if (index >= values.size()) return;
    // Later entries move down and the length stays: removing index 0 from 10, 20, 30 leaves 20,
    // 30, Empty.
    for (size_t i = index; i + 1 < values.size(); ++i) values[i] = values[i + 1];
    values.back() = Variant();
}
}  // namespace

void clsDataElement::SetRange(int32_t Index, const Variant& minValue, const Variant& MaxValue)
{
    if (Index < 0) return;
    const auto index = static_cast<size_t>(Index);
    // Two Empty limits delete the pair, which renumbers the pairs behind it. A caller deleting
    // several pairs must go from the highest index down.
    if (minValue.IsEmpty() && MaxValue.IsEmpty()) {
        RemoveAt(m_RangeMin, index);
        RemoveAt(m_RangeMax, index);
        return;
    }
    // Setting index 2 on an empty list creates three pairs, of which 0 and 1 are Empty.
    if (m_RangeMin.size() <= index) m_RangeMin.resize(index + 1, Variant());
    if (m_RangeMax.size() <= index) m_RangeMax.resize(index + 1, Variant());
    m_RangeMin[index] = minValue;
    m_RangeMax[index] = MaxValue;
}

// ---- Registrations ----

void clsDataElement::IsUnit(bool value)
{
    // Setting the same value again must not reach emplace, which would discard the names already
    // registered.
    if (value == m_IsUnit) return;
    m_IsUnit = value;
    if (value)
        m_UnitDependents.emplace();
    else
        m_UnitDependents.reset();
}

void clsDataElement::AddUnitDependedParameter(const std::string& daName)
{
    // On an element that is no unit element the name is not kept, so IsUnit(true) has to come
    // before the registrations.
    if (m_UnitDependents) m_UnitDependents->Add(daName);
}

void clsDataElement::RemoveUnitDependedParameter(const std::string& daName)
{
    if (m_UnitDependents) m_UnitDependents->Remove(daName);
}

bool clsDataElement::IsInUnitDependendCollection(const std::string& daName) const
{
    if (!m_UnitDependents) platform::VbError::Raise(platform::vbErrObjectNotSet, "clsDataElement");
    return m_UnitDependents->ContainsExactly(daName);
}

const std::vector<std::string>& clsDataElement::UnitDependentNames() const
{
    // The function returns a reference, so the empty case needs a vector that outlives the call.
    static const std::vector<std::string> none;
    return m_UnitDependents ? m_UnitDependents->Names() : none;
}

void clsDataElement::AddCoupledParameter(const std::string& daName)
{
    if (!m_Coupled) m_Coupled.emplace();
    m_Coupled->Add(daName);
}

void clsDataElement::RemoveCoupledParameter(const std::string& daName)
{
    // Removing the last name leaves an empty collection, and IsCoupled() stays true.
    if (m_Coupled) m_Coupled->Remove(daName);
}

bool clsDataElement::IsInCoupledCollection(const std::string& daName) const
{
    return m_Coupled && m_Coupled->ContainsExactly(daName);
}

std::shared_ptr<clsDataElement> clsDataElement::CopiedFrom(DTMContext* context) const
{
    runtime::ParameterCollection* parameters = ElementRuntime::ParametersOf(context);
    // An object's member "G/M" copies the element "M/M" that couples it.
    const size_t slash = Name.find('/');
    if (!parameters || slash == std::string::npos || slash + 1 >= Name.size()) return nullptr;
    const std::string member = Name.substr(slash + 1);
    // "M/M" is the source itself and no copy of anything.
    if (Name.compare(0, slash, member) == 0) return nullptr;
    std::shared_ptr<clsDataElement> source = ElementRuntime::FindElement(*parameters, member + "/" + member);
    // The name pattern only suggests a copy; the source must also have this element registered as
    // coupled.
    return source && source->IsInCoupledCollection(Name) ? source : nullptr;
}

bool clsDataElement::DocumentSetsValue(DTMContext* context) const
{
    if (m_Secret || m_Internal || m_Temporary || HARTParamWriteCommand < 0) return false;
    // A download writes it, itself or with its object.
    if ((ElementMode & ElementMode::Download) == 0) {
        runtime::ParameterCollection* parameters = ElementRuntime::ParametersOf(context);
        const std::shared_ptr<clsDataElement> group = parameters ? GetParentParameter(*parameters) : nullptr;
        if (!group || (group->ElementMode & ElementMode::Download) == 0) return false;
    }
    // A copy changes only with its source, so a document gives the value to the source instead.
    return !CopiedFrom(context);
}

void clsDataElement::AddOptionalDependedParameter(const std::string& daName)
{
    // The collection is created with the first name, so removing from an element that never had
    // one does nothing.
    if (!m_OptionalDependents) m_OptionalDependents.emplace();
    m_OptionalDependents->Add(daName);
}

void clsDataElement::RemoveOptionalDependedParameter(const std::string& daName)
{
    if (m_OptionalDependents) m_OptionalDependents->Remove(daName);
}

}  // namespace tolvane
