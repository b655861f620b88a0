#include "platform/core/PropertyBag.h"

#include <iterator>
#include <sstream>

#include "platform/core/PropertyBagXml.h"
#include "platform/core/XmlHelpers.h"

namespace platform {

PropertyBag::PropertyBag(const PropertyBag& other) : entries_(other.entries_)
{
    Reindex();
}

PropertyBag& PropertyBag::operator=(const PropertyBag& other)
{
    if (this != &other) {
        entries_ = other.entries_;
        Reindex();
    }
    return *this;
}

std::string PropertyBag::Key(std::string_view name)
{
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

void PropertyBag::Reindex()
{
    index_.clear();
    index_.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(Key(it->name), it);
}

PropertyBag::Entry* PropertyBag::Find(std::string_view name)
{
    const auto found = index_.find(Key(name));
    return found == index_.end() ? nullptr : &*found->second;
}

const PropertyBag::Entry* PropertyBag::Find(std::string_view name) const
{
    return const_cast<PropertyBag*>(this)->Find(name);
}

PropertyBag::Entry& PropertyBag::Slot(std::string_view name)
{
    if (Entry* e = Find(name)) return *e;
    entries_.push_back(Entry{std::string(name), Variant(), nullptr});
    index_.emplace(Key(name), std::prev(entries_.end()));
    return entries_.back();
}

Variant PropertyBag::ReadProperty(std::string_view name, const Variant& defaultValue) const
{
    const Entry* e = Find(name);
    return e && !e->bag ? e->value : defaultValue;
}

void PropertyBag::WriteProperty(std::string_view name, const Variant& value,
                                const std::optional<Variant>& defaultValue)
{
    if (defaultValue && value.SameAs(*defaultValue)) {
        Remove(name);
        return;
    }
    Entry& e = Slot(name);
    e.value = value;
    e.bag.reset();
}

bool PropertyBag::Contains(std::string_view name) const
{
    return Find(name) != nullptr;
}

bool PropertyBag::Remove(std::string_view name)
{
    const auto found = index_.find(Key(name));
    if (found == index_.end()) return false;
    entries_.erase(found->second);
    index_.erase(found);
    return true;
}

void PropertyBag::Clear()
{
    entries_.clear();
    index_.clear();
}

std::vector<std::string> PropertyBag::Names() const
{
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& e : entries_) names.push_back(e.name);
    return names;
}

void PropertyBag::WriteBag(std::string_view name, const PropertyBag& bag)
{
    Entry& e = Slot(name);
    e.value = Variant();
    e.bag = std::make_shared<PropertyBag>(bag);
}

const PropertyBag* PropertyBag::ReadBag(std::string_view name) const
{
    const Entry* e = Find(name);
    return e ? e->bag.get() : nullptr;
}

void PropertyBag::SaveXml(pugi::xml_node parent) const
{
    pugi::xml_node bag = parent.append_child("PropertyBag");
    for (const Entry& e : entries_) {
        if (e.bag) {
            e.bag->SaveXml(bag);
            bag.last_child().prepend_attribute("name") = e.name.c_str();
            continue;
        }
        pugi::xml_node p = bag.append_child("Property");
        p.append_attribute("name") = e.name.c_str();
        propertybagxml::WriteValue(p, e.value);
    }
}

std::string PropertyBag::ToXml() const
{
    pugi::xml_document doc;
    SaveXml(doc);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

bool PropertyBag::LoadXml(const pugi::xml_node& bagElement, std::string* error)
{
    return Load(bagElement, 0, error);
}

bool PropertyBag::Load(const pugi::xml_node& bagElement, int depth, std::string* error)
{
    auto fail = [&](const pugi::xml_node& at, const std::string& why) {
        if (error) {
            *error = "Property bag: " + why;
            if (at.attribute("name")) *error += " in \"" + std::string(at.attribute("name").value()) + "\"";
        }
        return false;
    };
    if (std::string_view(bagElement.name()) != "PropertyBag")
        return fail(bagElement, "not a PropertyBag element");
    if (depth >= kMaxNesting)
        return fail(bagElement, "nested deeper than " + std::to_string(kMaxNesting) + " levels");

    PropertyBag loaded;
    for (pugi::xml_node n = bagElement.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        const std::string_view kind = n.name();
        if (kind != "Property" && kind != "PropertyBag")
            return fail(n, "unexpected element <" + std::string(kind) + ">");
        if (!n.attribute("name")) return fail(n, "an entry without name");
        const std::string name = n.attribute("name").value();
        // One look-up a name: a repeat is refused, a new name keeps its place in the index at once.
        const auto [slot, added] = loaded.index_.try_emplace(Key(name), loaded.entries_.end());
        if (!added) return fail(n, "a repeated name");
        Entry entry{name, Variant(), nullptr};
        if (kind == "PropertyBag") {
            auto child = std::make_shared<PropertyBag>();
            std::string why;
            if (!child->Load(n, depth + 1, &why)) {
                if (error) *error = why + " in \"" + name + "\"";
                return false;
            }
            entry.bag = std::move(child);
        } else {
            std::string why;
            if (!propertybagxml::ReadValue(n, entry.value, why, kMaxNesting - depth)) return fail(n, why);
        }
        loaded.entries_.push_back(std::move(entry));
        slot->second = std::prev(loaded.entries_.end());
    }
    *this = std::move(loaded);
    return true;
}

bool PropertyBag::FromXml(std::string_view xmlText, std::string* error)
{
    pugi::xml_document doc;
    if (auto r = xml::LoadString(doc, xmlText); !r) {
        if (error) *error = "Property bag: " + r.error;
        return false;
    }
    return LoadXml(doc.document_element(), error);
}

bool PropertyBag::operator==(const PropertyBag& other) const
{
    if (entries_.size() != other.entries_.size()) return false;
    for (auto i = entries_.begin(), j = other.entries_.begin(); i != entries_.end(); ++i, ++j) {
        const Entry& a = *i;
        const Entry& b = *j;
        if (a.name != b.name || bool(a.bag) != bool(b.bag)) return false;
        if (a.bag ? !(*a.bag == *b.bag) : !a.value.SameAs(b.value)) return false;
    }
    return true;
}

}  // namespace platform
