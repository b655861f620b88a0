/*
 * Gives tests the texts the library really ships, without a host application. Each instance loads
 * the XML file once and answers lookups by section, key and attribute from it. Component() puts a
 * new instance behind a component dictionary, the form in which panes take it through
 * PublishLanguage.
 */
#pragma once
// A host's text dictionary holding the library's shipped WayfellDictionary.xml, and a component
// dictionary that asks it.
#include <memory>
#include <string>

#include "platform/core/ComObject.h"
#include "runtime/Dictionary.h"
#include "wayfell/dictionary/IDTMDictionary.h"
#include "wayfell/dictionary/clsCompDictionary.h"

namespace wayfell::test {

class ShippedDictionary : public platform::ComObject, public IDTMDictionary {
public:
    ShippedDictionary() { loaded = dictionary.LoadFile(clsCompDictionary().GetDictionaryPath()); }
    platform::Variant GetTextEntry(std::string section, std::string& key, std::string& attribute) override
    {
        return dictionary.GetText(section, key, attribute);
    }
    static std::shared_ptr<clsCompDictionary> Component()
    {
        auto component = std::make_shared<clsCompDictionary>();
        component->SetDTMDictionary(std::make_shared<ShippedDictionary>());
        return component;
    }

    runtime::Dictionary dictionary;
    // The result of LoadFile, kept for a test to check; Component() does not look at it.
    bool loaded = false;
};

}  // namespace wayfell::test
