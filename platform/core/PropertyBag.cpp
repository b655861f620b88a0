/*
 * Keeps named entries in insertion order, each a value, a nested bag or an XML element that could
 * not be read, and converts them to XML and back. Copied bags share one Data block until one
 * changes: edits go through Own, which clones a shared block first. A null data_ is an empty bag.
 * Look-ups use Index, an open-addressing hash table whose slots hold iterators, so Entries must
 * keep iterators valid across push_back and the erasing of other entries.
 */
#include "platform/core/PropertyBag.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <sstream>

#include "platform/core/PropertyBagXml.h"
#include "platform/core/XmlHelpers.h"

namespace platform {

namespace {
inline unsigned char Lower(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Eight bytes a step, each with bit 0x20 set: a name's capitals hash as its small letters (other bytes
// may meet, which only the comparison tells apart).
size_t NameHash(std::string_view name)
{
    constexpr uint64_t kFold = 0x2020202020202020ull;
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    uint64_t h = name.size() * kMul;
    const char* p = name.data();
    size_t n = name.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ (w | kFold)) * kMul;
        h ^= h >> 29;
    }
    if (n > 0) {
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        // With n = 3 the shift is 40 bits and leaves 0x202020, which on a little-endian machine
        // covers just the three copied bytes.
        h = (h ^ (w | (kFold >> (8 * (8 - n))))) * kMul;
        h ^= h >> 29;
    }
    // Every bit of the name reaches the low bits, which choose the slot.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<size_t>(h);
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    if (std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Two lines kept as their files stated them state the same.
bool SameLine(const pugi::xml_document& a, const pugi::xml_document& b)
{
    std::ostringstream x, y;
    a.save(x, "", pugi::format_raw);
    b.save(y, "", pugi::format_raw);
    return x.str() == y.str();
}

}  // namespace

// Reinserts each used slot by its stored hash, so no name is hashed again. The size must be a
// power of two, because probing wraps with size - 1 as a mask.
void PropertyBag::Index::Rehash(size_t size)
{
    std::vector<Slot> old(size);
    old.swap(slots_);
    for (Slot& slot : old) {
        if (!slot.used) continue;
        size_t i = Home(slot.hash);
        while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = slot;
    }
}

void PropertyBag::Index::Reserve(size_t count)
{
    // Doubles from 8 until at most half the slots would be used: a count of 5 gives 16. The table
    // does not shrink here.
    size_t size = 8;
    while (size < 2 * count) size *= 2;
    if (size > slots_.size()) Rehash(size);
}

// Gives slots_.size() for an absent name, which for an empty table is 0. Probing ends because Add
// keeps at least half of the slots free.
size_t PropertyBag::Index::SlotOf(std::string_view name) const
{
    if (slots_.empty()) return 0;
    const size_t hash = NameHash(name);
    for (size_t i = Home(hash);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (!slot.used) return slots_.size();
        if (slot.hash == hash && SameName(slot.entry->name, name)) return i;
    }
}

PropertyBag::Entry* PropertyBag::Index::Find(std::string_view name) const
{
    const size_t i = SlotOf(name);
    return i < slots_.size() ? &*slots_[i].entry : nullptr;
}

bool PropertyBag::Index::Add(Entries::iterator entry)
{
    // Grows before probing: with 4 of 8 slots used, a fifth name doubles the table to 16.
    if (2 * (count_ + 1) > slots_.size()) Rehash(slots_.empty() ? 8 : 2 * slots_.size());
    const size_t hash = NameHash(entry->name);
    size_t i = Home(hash);
    for (; slots_[i].used; i = (i + 1) & (slots_.size() - 1))
        if (slots_[i].hash == hash && SameName(slots_[i].entry->name, entry->name)) return false;
    slots_[i] = Slot{hash, entry, true};
    ++count_;
    return true;
}

// The name must be present, since the result of SlotOf is used unchecked. The entry itself stays
// in the list; the returned iterator lets the caller erase it.
PropertyBag::Entries::iterator PropertyBag::Index::Erase(std::string_view name)
{
    size_t hole = SlotOf(name);
    const Entries::iterator entry = slots_[hole].entry;
    const size_t mask = slots_.size() - 1;
    // Backward shift: a later slot of the run moves into the hole unless its home lies after the hole.
    slots_[hole] = Slot{};
    for (size_t j = (hole + 1) & mask; slots_[j].used; j = (j + 1) & mask) {
        const size_t home = Home(slots_[j].hash);
        // A slot stays if its home lies after the hole and no later than j, counted round the
        // table. With 8 slots, hole 7 and j 0, home 0 stays, while home 7 moves into the hole;
        // otherwise the gap would cut it off from look-ups.
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays) continue;
        slots_[hole] = slots_[j];
        slots_[j] = Slot{};
        hole = j;
    }
    --count_;
    return entry;
}

// The index is rebuilt rather than copied, because the other index's iterators point into the
// other block's entries.
PropertyBag::Data::Data(const Data& other) : entries(other.entries)
{
    index.Reserve(entries.size());
    for (auto it = entries.begin(); it != entries.end(); ++it) index.Add(it);
}

// The name must be new: the index's refusal of a duplicate is not checked here, and Slot looks
// first.
void PropertyBag::Data::Add(Entry entry)
{
    entries.push_back(std::move(entry));
    index.Add(std::prev(entries.end()));
}

// Call this before any edit. After a clone, pointers found earlier still refer to the old block,
// so entries must be looked up again.
PropertyBag::Data& PropertyBag::Own()
{
    if (!data_)
        data_ = std::make_shared<Data>();
    else if (data_.use_count() > 1)
        data_ = std::make_shared<Data>(*data_);
    return *data_;
}

const PropertyBag::Entry* PropertyBag::Find(std::string_view name) const
{
    return data_ ? data_->index.Find(name) : nullptr;
}

PropertyBag::Entry* PropertyBag::FindToChange(std::string_view name)
{
    // Looking first spares a shared bag the copy when there is nothing to change.
    if (!Find(name)) return nullptr;
    return Own().index.Find(name);  // a shared bag's entries are copied first
}

// An existing entry keeps its place and spelling; a new one goes to the end with an empty value.
// Callers then set value, bag and unread together, so that an entry has one kind only.
PropertyBag::Entry& PropertyBag::Slot(std::string_view name)
{
    if (Entry* e = FindToChange(name)) return *e;
    Data& data = Own();
    data.Add(Entry{std::string(name), Variant(), nullptr, nullptr});
    return data.entries.back();
}

// A nested bag or an unread element also yields the default, just like a missing name.
Variant PropertyBag::ReadProperty(std::string_view name, const Variant& defaultValue) const
{
    const Entry* e = Find(name);
    return e && !e->bag && !e->unread ? e->value : defaultValue;
}

void PropertyBag::WriteProperty(std::string_view name, const Variant& value,
                                const std::optional<Variant>& defaultValue)
{
    // A value equal to its default is removed rather than stored, so a later read must supply the
    // same default. Without a default the value is stored in any case.
    if (defaultValue && value.SameAs(*defaultValue)) {
        Remove(name);
        return;
    }
    Entry& e = Slot(name);
    e.value = value;
    e.bag.reset();
    e.unread.reset();
}

bool PropertyBag::Contains(std::string_view name) const
{
    return Find(name) != nullptr;
}

bool PropertyBag::Unread(std::string_view name) const
{
    const Entry* e = Find(name);
    return e && e->unread;
}

bool PropertyBag::Holds(std::string_view name, const Variant& value) const
{
    const Entry* e = Find(name);
    return e && !e->bag && !e->unread && e->value.SameAs(value);
}

bool PropertyBag::Remove(std::string_view name)
{
    // Avoids cloning a shared block for an absent name and meets Erase's need for a present one.
    if (!Find(name)) return false;
    Data& data = Own();
    data.entries.erase(data.index.Erase(name));  // the index first: it compares with the entry's name
    return true;
}

void PropertyBag::Clear()
{
    // Drops just this bag's reference; other bags sharing the block keep their entries.
    data_.reset();
}

std::vector<std::string> PropertyBag::Names() const
{
    std::vector<std::string> names;
    if (!data_) return names;
    names.reserve(data_->entries.size());
    for (const Entry& e : data_->entries) names.push_back(e.name);
    return names;
}

void PropertyBag::WriteBag(std::string_view name, const PropertyBag& bag)
{
    // Copied before Slot because the argument may be this very bag. The copy then shares its
    // block, so Slot clones it and the bag stores its former content instead of containing itself.
    auto copy = std::make_shared<PropertyBag>(bag);
    Entry& e = Slot(name);
    e.value = Variant();
    e.bag = std::move(copy);
    e.unread.reset();
}

// Null means either no such entry or one that is not a bag. The entry owns the bag, so do not keep
// the pointer across changes.
const PropertyBag* PropertyBag::ReadBag(std::string_view name) const
{
    const Entry* e = Find(name);
    return e ? e->bag.get() : nullptr;
}

// Entries of the given bag win, and nested bags merge level by level: {a=1, b=2} merged with {b=3,
// c=4} gives {a=1, b=3, c=4}.
void PropertyBag::MergeBag(std::string_view name, const PropertyBag& bag)
{
    const PropertyBag* stored = ReadBag(name);
    if (!stored) {
        WriteBag(name, bag);
        return;
    }
    // Works on a copy, so the loop stays valid even if the argument is the stored bag itself.
    PropertyBag merged(*stored);
    if (bag.data_)
        for (const Entry& e : bag.data_->entries) {
            if (e.bag) {
                merged.MergeBag(e.name, *e.bag);
                continue;
            }
            Entry& slot = merged.Slot(e.name);
            slot.value = e.value;
            slot.bag.reset();
            slot.unread = e.unread;
        }
    WriteBag(name, merged);
}

void PropertyBag::SaveXml(pugi::xml_node parent) const
{
    pugi::xml_node bag = parent.append_child("PropertyBag");
    if (!data_) return;
    for (const Entry& e : data_->entries) {
        if (e.bag) {
            e.bag->SaveXml(bag);
            // The nested SaveXml has just appended its element, so it is the last child; the name
            // is added here because a bag does not know its own.
            bag.last_child().prepend_attribute("name") = e.name.c_str();
            continue;
        }
        if (e.unread) {
            // Writes the element back as it was loaded, so saving does not lose what could not be
            // read.
            bag.append_copy(e.unread->first_child());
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

// Fills a separate block and assigns it at the end, so a failed load leaves the bag as it was.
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
    // The outermost bag has depth 0, so bags are accepted down to depth kMaxNesting - 1, which
    // bounds the recursion.
    if (depth >= kMaxNesting)
        return fail(bagElement, "nested deeper than " + std::to_string(kMaxNesting) + " levels");

    auto loaded = std::make_shared<Data>();
    size_t count = 0;
    // Counts comments and text nodes too, so this is an upper bound that spares the index from
    // growing during the load.
    for (pugi::xml_node n = bagElement.first_child(); n; n = n.next_sibling()) ++count;
    loaded->index.Reserve(count);
    for (pugi::xml_node n = bagElement.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        const std::string_view kind = n.name();
        if (kind != "Property" && kind != "PropertyBag")
            return fail(n, "unexpected element <" + std::string(kind) + ">");
        const pugi::xml_attribute nameAttribute = n.attribute("name");
        if (!nameAttribute) return fail(n, "an entry without name");
        // One look-up a name: a repeat is refused, a new name keeps its place in the index at once.
        loaded->entries.push_back(Entry{nameAttribute.value(), Variant(), nullptr, nullptr});
        Entry& entry = loaded->entries.back();
        const std::string& name = entry.name;
        if (!loaded->index.Add(std::prev(loaded->entries.end()))) return fail(n, "a repeated name");
        if (kind == "PropertyBag") {
            auto child = std::make_shared<PropertyBag>();
            std::string why;
            if (!child->Load(n, depth + 1, &why)) {
                // Each level adds its own name, so a repeated "x" inside bag "b" reads: a repeated
                // name in "x" in "b".
                if (error) *error = why + " in \"" + name + "\"";
                return false;
            }
            entry.bag = std::move(child);
        } else {
            std::string why;
            // Passes on the nesting levels that remain, so values inside deep bags get a smaller
            // allowance.
            switch (propertybagxml::ReadValue(n, entry.value, why, kMaxNesting - depth)) {
                case propertybagxml::ReadResult::Read:
                    break;
                // An unreadable value does not fail the load: its element is kept whole, and any
                // partly read value is cleared.
                case propertybagxml::ReadResult::Unreadable: {
                    auto line = std::make_shared<pugi::xml_document>();
                    line->append_copy(n);
                    entry.value = Variant();
                    entry.unread = std::move(line);
                    break;
                }
                case propertybagxml::ReadResult::TooDeep:
                    return fail(n, why);
            }
        }
    }
    if (loaded->entries.empty())
        data_.reset();
    else
        data_ = std::move(loaded);
    return true;
}

bool PropertyBag::FromXml(std::string_view xmlText, std::string* error)
{
    pugi::xml_document doc;
    if (auto r = xml::LoadString(doc, xmlText); !r) {
        if (error) *error = "Property bag: " + r.error;
        return false;
    }
    // Text without a root element passes a null node, whose empty name Load rejects.
    return LoadXml(doc.document_element(), error);
}

bool PropertyBag::SameEntry(const Entry& a, const Entry& b)
{
    // Names must match exactly here, capitals included, and both entries must be of the same kind.
    if (a.name != b.name || bool(a.bag) != bool(b.bag) || bool(a.unread) != bool(b.unread)) return false;
    if (a.unread) return a.unread == b.unread || SameLine(*a.unread, *b.unread);
    return a.bag ? *a.bag == *b.bag : a.value.SameAs(b.value);
}

// Order counts: the same entries in another order make the bags unequal.
bool PropertyBag::operator==(const PropertyBag& other) const
{
    if (Count() != other.Count()) return false;
    // The zero count is tested first because either data_ may be null, and the loop below
    // dereferences both.
    if (Count() == 0 || data_ == other.data_) return true;
    for (auto i = data_->entries.begin(), j = other.data_->entries.begin(); i != data_->entries.end();
         ++i, ++j)
        if (!SameEntry(*i, *j)) return false;
    return true;
}

// A name absent from the source is removed here too, so afterwards both bags agree on it.
void PropertyBag::CopyEntry(std::string_view name, const PropertyBag& from)
{
    const Entry* source = from.Find(name);
    if (!source) {
        Remove(name);
        return;
    }
    // Bags sharing a block find the same entry; returning here keeps them shared.
    if (source == Find(name)) return;
    // Copied first, because `from` may be the nested bag held by the entry about to be
    // overwritten, which would be freed midway.
    const Entry copy = *source;
    Entry& e = Slot(name);
    e.value = copy.value;
    e.bag = copy.bag ? std::make_shared<PropertyBag>(*copy.bag) : nullptr;
    e.unread = copy.unread;
}

bool PropertyBag::SameEntry(std::string_view name, const PropertyBag& other) const
{
    const Entry* a = Find(name);
    const Entry* b = other.Find(name);
    // A name missing from both bags counts as the same.
    if (!a || !b) return !a && !b;
    // Names compare case-insensitively; the entries' own spelling need not agree.
    Entry left = *a;
    // Takes over the other spelling because the entry comparison is case-sensitive.
    left.name = b->name;
    return SameEntry(left, *b);
}

}  // namespace platform
