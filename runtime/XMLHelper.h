#pragma once
// XML services of the runtime: the DTM's XML folder, documents from text with readable parse errors,
// and attribute access in the text forms of FDT XML.
#include <string>
#include <string_view>
#include <unordered_map>

#include <pugixml.hpp>

#include "platform/core/Variant.h"

namespace runtime {

class XMLHelper {
public:
    // The folder of the DTM's XML files, ending in "/" (set by the DTM object).
    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    // Parses `xml` into `doc`. On a parse error the document is left as it was, the result is False
    // and ParseErrorText(doc) says what and where.
    bool createDocFromXML(pugi::xml_document& doc, std::string_view xml);
    // The last parse error of that document; empty when its last parse succeeded.
    std::string ParseErrorText(const pugi::xml_document& doc) const;

    // The attribute's text; Empty when the node is null or lacks the attribute.
    platform::Variant GetAttribute(std::string_view name, const pugi::xml_node& node) const;
    // Appends a new child element and returns it (a null node for a null parent).
    pugi::xml_node AddChild(std::string_view name, pugi::xml_node parent) const;
    // Sets or replaces the attribute with the value's FDT text form (ValueText).
    void SetAttribute(std::string_view name, const platform::Variant& value, pugi::xml_node node) const;
    // A value that reads back as the attribute of that name.
    void AddChildElement(std::string_view name, const platform::Variant& value, pugi::xml_node node) const;

    // FDT text forms: a byte array as hexadecimal digits (two a byte, upper case), a Boolean as
    // "true"/"false", Empty and Null as "", every other value as CStr gives it.
    static std::string ValueText(const platform::Variant& value);

private:
    std::string path_;
    std::unordered_map<const pugi::xml_document*, std::string> errors_;
};

}  // namespace runtime
