/*
 * Parses XML text into documents and converts Variant values to and from attributes. Parse errors
 * are remembered per document in errors_ until a later parse of that document succeeds, while
 * attribute writes go through ValueText for their text form.
 */
#include "runtime/XMLHelper.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/core/XmlHelpers.h"

namespace runtime {

bool XMLHelper::createDocFromXML(pugi::xml_document& doc, std::string_view xml)
{
    // Parsing goes into a scratch document first, since loading straight into doc would lose its
    // old content on an error.
    pugi::xml_document parsed;
    const auto result = platform::xml::LoadString(parsed, xml);
    if (!result) {
        errors_[&doc] = result.error;
        return false;
    }
    doc.reset(parsed);
    errors_.erase(&doc);
    return true;
}

std::string XMLHelper::ParseErrorText(const pugi::xml_document& doc) const
{
    auto it = errors_.find(&doc);
    return it == errors_.end() ? std::string() : it->second;
}

platform::Variant XMLHelper::GetAttribute(std::string_view name, const pugi::xml_node& node) const
{
    // Empty means there is no such attribute; one that is present but blank gives an empty string
    // instead.
    if (!node) return {};
    const pugi::xml_attribute a = node.attribute(std::string(name).c_str());
    if (!a) return {};
    return platform::Variant(std::string(a.value()));
}

pugi::xml_node XMLHelper::AddChild(std::string_view name, pugi::xml_node parent) const
{
    if (!parent) return {};
    return parent.append_child(std::string(name).c_str());
}

void XMLHelper::SetAttribute(std::string_view name, const platform::Variant& value, pugi::xml_node node) const
{
    if (!node || node.type() != pugi::node_element) {
        throw platform::VbError(platform::vbErrObjectNotSet, "XMLHelper",
                                "SetAttribute \"" + std::string(name) + "\": no element given");
    }
    // The copy supplies the terminating zero that pugixml needs and a string_view does not
    // promise.
    const std::string n(name);
    pugi::xml_attribute a = node.attribute(n.c_str());
    if (!a) a = node.append_attribute(n.c_str());
    a.set_value(ValueText(value).c_str());
}

// Despite its name this writes an attribute and no child element, so a second call with the same
// name replaces the value.
void XMLHelper::AddChildElement(std::string_view name, const platform::Variant& value,
                                pugi::xml_node node) const
{
    SetAttribute(name, value, node);
}

std::string XMLHelper::ValueText(const platform::Variant& value)
{
    if (value.IsEmpty() || value.IsNull()) return {};
    // Booleans are handled before CStr, whose Visual Basic form would be "True" with a capital
    // letter.
    if (const auto* b = value.Get<bool>()) return *b ? "true" : "false";
    if (const auto* bytes = value.Get<platform::ByteArray>()) {
        static const char* digits = "0123456789ABCDEF";
        std::string hex;
        hex.reserve(bytes->data.size() * 2);
        for (uint8_t x : bytes->data) {
            // The high half of the byte comes first: 0x3A becomes "3A", and 0x05 keeps its leading
            // zero as "05".
            hex.push_back(digits[x >> 4]);
            hex.push_back(digits[x & 0xF]);
        }
        return hex;
    }
    return platform::CStr(value);
}

}  // namespace runtime
