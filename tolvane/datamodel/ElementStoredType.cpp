#include <cmath>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane {
namespace {

using platform::Variant;
using platform::VarType;

bool HoldsValue(const Variant& v)
{
    return !v.IsEmpty() && !v.IsNull() && !v.IsArray();
}

bool IsNumberType(VarType type)
{
    switch (type) {
        case VarType::Byte:
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double:
            return true;
        default:
            return false;
    }
}

// `value` converted to `type`; Empty when the conversion fails or the type is not one kept.
Variant ConvertedTo(VarType type, const Variant& value)
{
    try {
        switch (type) {
            case VarType::Byte:
                return Variant(platform::CByte(value));
            case VarType::Integer:
                return Variant(platform::CInt(value));
            case VarType::Long:
                return Variant(platform::CLng(value));
            case VarType::Single: {
                const double number = platform::CDbl(value);
                // A finite number beyond the single range would become infinite.
                if (std::isfinite(number) && std::fabs(number) > 3.402823466e38) return {};
                return Variant(platform::CSng(value));
            }
            case VarType::Double:
                return Variant(platform::CDbl(value));
            case VarType::Boolean:
                return Variant(platform::CBool(value));
            case VarType::String:
                return Variant(platform::CStr(value));
            default:
                return {};
        }
    } catch (const platform::VbError&) {
        return {};
    }
}

// Whether `converted` (of a number type) gives back the number `value` stands for: a single that
// rounds it, or a float type that flushes it to 0, does not.
bool SameNumber(const Variant& value, const Variant& converted)
{
    try {
        return platform::VbEqualsTyped(value, converted);
    } catch (const platform::VbError&) {
        return false;
    }
}

}  // namespace

void clsDataElement::TakeUploadedForm()
{
    m_StoredType.reset();
    if (HoldsValue(InitialValue)) m_StoredType = InitialValue.Type();
    if (!ParamOptional()) InUse(true);
    if (m_Internal) m_HeaderRead = true;
    m_ReadByUpload = true;
}

Variant clsDataElement::InStoredType(const Variant& value) const
{
    if (!m_StoredType || !HoldsValue(value) || *m_StoredType == value.Type()) return value;
    const VarType type = *m_StoredType;
    // A number stored as text is no type to keep: a text element alone takes numbers as text.
    if (type == VarType::String && ValueType != ValueTypes::Text) return value;
    if (value.IsString() && !IsNumberType(type) && type != VarType::Boolean) return value;
    const Variant converted = ConvertedTo(type, value);
    if (converted.IsEmpty()) return value;
    if (IsNumberType(type)) return SameNumber(value, converted) ? converted : value;
    try {
        return platform::VbEqualsTyped(value, converted) ? converted : value;
    } catch (const platform::VbError&) {
        return value;
    }
}

}  // namespace tolvane
