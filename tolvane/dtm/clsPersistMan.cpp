/*
 * Stores named values in a small XML document that travels through a property bag as one text. A
 * name such as "Page/Zoom" is a path of elements below the root, and the value sits in the Value
 * attribute of the last one. Reading from the bag replaces the document and then raises an event;
 * writing raises its event first and then saves the document. The document is created by the first
 * write that needs it, so until then reads give their defaults and nothing goes into the bag.
 */
#include "tolvane/dtm/clsPersistMan.h"

#include <exception>
#include <sstream>
#include <vector>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "runtime/XMLHelper.h"

namespace tolvane {
namespace {

constexpr const char* kRoot = "PersistMan";

// Empty parts are kept: "A//B" gives "A", "" and "B", and an empty name gives one empty part. The
// element name check then rejects such paths.
std::vector<std::string> SplitName(const std::string& name)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        parts.push_back(name.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

bool IsNameStart(unsigned char c)
{
    // Bytes from 0x80 up are accepted without decoding, which lets the multi-byte characters of
    // UTF-8 names through.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

// An XML element name without a prefix; anything else is not taken as a path part.
bool IsElementName(const std::string& part)
{
    if (part.empty() || !IsNameStart(static_cast<unsigned char>(part[0]))) return false;
    for (unsigned char c : part)
        if (!IsNameStart(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
    return true;
}

// The element the path of `name` leads to below `root`, or a null node.
pugi::xml_node Walk(pugi::xml_node root, const std::string& name)
{
    pugi::xml_node at = root;
    for (const std::string& part : SplitName(name)) {
        if (!IsElementName(part)) return {};
        at = at.child(part.c_str());
        if (!at) return {};
    }
    return at;
}

}  // namespace

clsPersistMan::clsPersistMan() = default;
clsPersistMan::~clsPersistMan() = default;

void clsPersistMan::InitNew(runtime::DTMContext* /*context*/) {}

void clsPersistMan::ReadFromPropBag(const platform::PropertyBag& bag)
{
    std::string text;
    try {
        const platform::Variant stored = bag.ReadProperty(kPropertyBagKey, platform::Variant(std::string()));
        if (!stored.IsNull()) text = platform::CStr(stored);
    } catch (const std::exception&) {
        text.clear();
    }
    // Without stored text the present document stays as it is and no event is raised.
    if (text.empty()) return;
    auto doc = std::make_unique<pugi::xml_document>();
    if (!doc->load_string(text.c_str())) doc->reset();  // a text that does not parse leaves an empty document
    document_ = std::move(doc);
    OnReadFromPropBag.Raise();
}

void clsPersistMan::WriteToPropBag(platform::PropertyBag& bag)
{
    // The event comes before the document is turned into text, so values that its handlers write
    // are saved as well.
    OnWriteToPropBag.Raise();
    if (document_) bag.WriteProperty(kPropertyBagKey, platform::Variant(DocumentXml()));
}

std::string clsPersistMan::DocumentXml() const
{
    if (!document_) return {};
    std::ostringstream out;
    document_->save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// A missing document or path gives the default, or an empty Variant if none was passed. An element
// that exists without a Value attribute gives Null instead, and a stored value comes back as text
// whatever type was written.
platform::Variant clsPersistMan::ReadProperty(const std::string& Name,
                                              const std::optional<platform::Variant>& DefaultValue) const
{
    platform::Variant result = DefaultValue.value_or(platform::Variant());
    if (!document_) return result;
    const pugi::xml_node element = Walk(document_->child(kRoot), Name);
    if (!element) return result;
    const pugi::xml_attribute value = element.attribute("Value");
    return value ? platform::Variant(std::string(value.value())) : platform::Variant::Null();
}

platform::Variant clsPersistMan::WriteProperty(const std::string& Name, const platform::Variant& Value,
                                               const std::optional<platform::Variant>& DefaultValue)
{
    try {
        if (DefaultValue && platform::VbEquals(Value, *DefaultValue)) return {};
    } catch (const std::exception&) {
        // values that do not compare are not equal
    }
    if (!document_) {
        document_ = std::make_unique<pugi::xml_document>();
        document_->append_child(kRoot);
    }
    pugi::xml_node root = document_->document_element();
    // A document left empty by a text that did not parse has no root element, so the write ends
    // here.
    if (!root || std::string(root.name()) != kRoot) return {};
    try {
        pugi::xml_node target = Walk(root, Name);
        if (!target) {
            const std::vector<std::string> parts = SplitName(Name);
            // The whole path is checked before the first element is added, so a bad last part does
            // not leave a half-built branch behind.
            for (const std::string& part : parts)
                if (!IsElementName(part)) return {};
            target = root;
            for (const std::string& part : parts) {
                pugi::xml_node child = target.child(part.c_str());
                // Existing elements are reused: with "Page" present, writing "Page/Zoom" adds only
                // "Zoom".
                target = child ? child : target.append_child(part.c_str());
            }
        }
        // The text is made before the attribute is touched, so a value that cannot be converted
        // leaves an earlier Value in place.
        const std::string text = runtime::XMLHelper::ValueText(Value);
        pugi::xml_attribute attribute = target.attribute("Value");
        if (!attribute) attribute = target.append_attribute("Value");
        attribute.set_value(text.c_str());
    } catch (const std::exception&) {
        // the document keeps what it had
    }
    return {};
}

}  // namespace tolvane
