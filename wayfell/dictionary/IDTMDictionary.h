#pragma once
// What the component dictionary needs of the host's text dictionary.
#include <string>

#include "platform/core/Variant.h"

namespace wayfell {

class IDTMDictionary {
public:
    virtual ~IDTMDictionary() = default;
    // The text of `key` in `section`; the result is taken as a string.
    virtual platform::Variant GetTextEntry(std::string section, std::string& key, std::string& attribute) = 0;
};

}  // namespace wayfell
