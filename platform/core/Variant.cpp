/*
 * Implements deep copying of boxed arrays, the mapping from the stored alternative to a VB type
 * code, and exact equality. Type() relies on the order of Variant::Storage, and IsNumericType()
 * builds on Type(). SameAs() descends into nested arrays by calling itself on each pair of items.
 */
#include "platform/core/Variant.h"

#include <cmath>
#include <type_traits>

namespace platform {

ArrayBox::ArrayBox(VariantArray a) : p_(std::make_unique<VariantArray>(std::move(a))) {}
// The source must own an array: a box that was moved from holds a null pointer and cannot be
// copied.
ArrayBox::ArrayBox(const ArrayBox& o) : p_(std::make_unique<VariantArray>(*o.p_)) {}
ArrayBox& ArrayBox::operator=(const ArrayBox& o)
{
    if (this != &o) p_ = std::make_unique<VariantArray>(*o.p_);
    return *this;
}
ArrayBox::~ArrayBox() = default;

VarType Variant::Type() const
{
    // The numbers are positions in Variant::Storage; a change of order there must be repeated
    // here.
    switch (v_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Boolean;
    case 3: return VarType::Byte;
    case 4: return VarType::Integer;
    case 5: return VarType::Long;
    case 6: return VarType::Single;
    case 7: return VarType::Double;
    case 8: return VarType::Date;
    case 9: return VarType::String;
    // Array types combine two codes: 0x2000 with 17 gives 8209 for bytes, with 12 gives 8204 for
    // variants.
    case 10: return static_cast<VarType>(static_cast<int>(VarType::Array) | static_cast<int>(VarType::Byte));
    default: return static_cast<VarType>(static_cast<int>(VarType::Array) | static_cast<int>(VarType::Variant));
    }
}

// Goes by the stored kind alone: a String holding digits and Empty are not numeric here, while a
// Date is.
bool Variant::IsNumericType() const
{
    switch (Type()) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Date: return true;
    default: return false;
    }
}

bool Variant::SameAs(const Variant& other) const
{
    if (v_.index() != other.v_.index()) return false;
    if (auto a = GetArray()) {
        // The indexes are equal, so the other side holds an array too and the pointer is not null.
        const VariantArray& b = *other.GetArray();
        if (a->lowerBound != b.lowerBound || a->items.size() != b.items.size()) return false;
        for (size_t i = 0; i < a->items.size(); ++i)
            if (!a->items[i].SameAs(b.items[i])) return false;
        return true;
    }
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // Arrays were settled above; this branch is there because ArrayBox has no == and the
            // visitor must compile for it.
            if constexpr (std::is_same_v<T, ArrayBox>) return false;
            // A not-a-number is the same as another one: the value held is.
            else if constexpr (std::is_floating_point_v<T>)
                return x == std::get<T>(other.v_) || (std::isnan(x) && std::isnan(std::get<T>(other.v_)));
            else return x == std::get<T>(other.v_);
        },
        v_);
}

}  // namespace platform
