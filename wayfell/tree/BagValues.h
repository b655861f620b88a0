#pragma once
// Reading a stored value of the tree's property bag as the type it keeps; a value that does not
// convert reads as the default.
#include <exception>
#include <string>
#include <type_traits>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"

namespace wayfell::BagValues {

template <typename T>
T ReadAs(const platform::PropertyBag& bag, const char* name, T fallback)
{
    const platform::Variant v = bag.ReadProperty(name, platform::Variant(fallback));
    try {
        if constexpr (std::is_same_v<T, bool>)
            return platform::CBool(v);
        else if constexpr (std::is_same_v<T, std::string>)
            return platform::CStr(v);
        else if constexpr (std::is_same_v<T, float>)
            return platform::CSng(v);
        else
            return static_cast<T>(platform::CLng(v));
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace wayfell::BagValues
