#pragma once
// VB PropertyBag: named values of a persisted object. Names compare case-insensitively (ASCII) and
// keep their first-written spelling and order. Serialises to XML and back without changing any
// value or its kind (Single stays Single, Date stays Date, byte arrays keep their lower bound).
// Copies share their entries until one of them changes, so a kept copy of a loaded project is cheap.
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "platform/core/Variant.h"

namespace platform {

class PropertyBag {
public:
    // Nested bags and arrays deeper than this are refused on load: a hostile file must not exhaust
    // the stack.
    static constexpr int kMaxNesting = 64;

    PropertyBag() = default;
    PropertyBag(const PropertyBag&) = default;
    PropertyBag& operator=(const PropertyBag&) = default;
    PropertyBag(PropertyBag&&) noexcept = default;
    PropertyBag& operator=(PropertyBag&&) noexcept = default;
    ~PropertyBag() = default;

    // The stored value, or `defaultValue` when the name is absent.
    Variant ReadProperty(std::string_view name, const Variant& defaultValue = Variant()) const;
    // Stores the value. With a default given and the value the same as it (same kind and value), the
    // name is removed instead, so a later read yields the default, as VB does.
    void WriteProperty(std::string_view name, const Variant& value,
                       const std::optional<Variant>& defaultValue = std::nullopt);

    bool Contains(std::string_view name) const;
    // The entry's line held no value a reader can take (a value text, a type or a missing value no
    // writer gives): it reads as absent but stays in the bag, and is saved as the file stated it until
    // a value is written over it.
    bool Unread(std::string_view name) const;
    // Whether the name holds exactly `value` (same kind and value; a nested bag holds no value).
    bool Holds(std::string_view name, const Variant& value) const;
    bool Remove(std::string_view name);
    void Clear();
    bool Empty() const { return !data_ || data_->entries.empty(); }
    size_t Count() const { return data_ ? data_->entries.size() : 0; }
    std::vector<std::string> Names() const;  // values and nested bags, in order of writing

    // Nested bags (an object persisting its parts). Share a name space with the values: writing a
    // value replaces a bag of that name and the reverse.
    void WriteBag(std::string_view name, const PropertyBag& bag);
    // The nested bag, or nullptr when absent or when the name holds a value.
    const PropertyBag* ReadBag(std::string_view name) const;
    // Writes the entries of `bag` into the nested bag `name`, which keeps every entry `bag` does not
    // name, at every depth: a nested bag of `bag` is merged the same way. A value of the name becomes
    // `bag`. A save into a stored bag so keeps what a newer writer put there.
    void MergeBag(std::string_view name, const PropertyBag& bag);
    // Makes the entry `name` what it is in `from`, as it stands (a value, a nested bag or an unread line);
    // removes it when `from` has none.
    void CopyEntry(std::string_view name, const PropertyBag& from);
    // Whether both bags have the entry `name` alike, or both lack it.
    bool SameEntry(std::string_view name, const PropertyBag& other) const;

    // XML: <PropertyBag><Property name=".." type="..">..</Property>...</PropertyBag>.
    void SaveXml(pugi::xml_node parent) const;  // appends one PropertyBag element
    std::string ToXml() const;                  // a whole document
    // Replaces the contents from a PropertyBag element; a line whose value cannot be read is kept
    // unread (Unread). On malformed content (an entry without name, a repeated name, nesting deeper than
    // kMaxNesting) the bag is left unchanged, false is returned and `error` says what and where.
    bool LoadXml(const pugi::xml_node& bagElement, std::string* error = nullptr);
    bool FromXml(std::string_view xml, std::string* error = nullptr);

    bool operator==(const PropertyBag& other) const;

private:
    struct Entry {
        std::string name;
        Variant value;
        std::shared_ptr<PropertyBag> bag;                  // set for a nested bag
        std::shared_ptr<const pugi::xml_document> unread;  // set for a line kept as the file stated it
    };
    static bool SameEntry(const Entry& a, const Entry& b);
    using Entries = std::list<Entry>;
    // The entries by name, case-insensitively: open addressing with linear probing, at most half
    // full, each slot with its name's hash. The entries live in the list's nodes, which never move.
    class Index {
    public:
        void Reserve(size_t count);
        Entry* Find(std::string_view name) const;        // nullptr when absent
        bool Add(Entries::iterator entry);               // false when the name is held
        Entries::iterator Erase(std::string_view name);  // the entry of the name, which must be held

    private:
        struct Slot {
            size_t hash = 0;
            Entries::iterator entry{};
            bool used = false;
        };
        size_t Home(size_t hash) const { return hash & (slots_.size() - 1); }
        size_t SlotOf(std::string_view name) const;  // slots_.size() when absent
        void Rehash(size_t size);
        std::vector<Slot> slots_;
        size_t count_ = 0;
    };
    struct Data {
        Entries entries;  // order of writing
        Index index;
        Data() = default;
        Data(const Data& other);
        Data& operator=(const Data&) = delete;
        void Add(Entry entry);  // a name not yet held
    };
    const Entry* Find(std::string_view name) const;
    Entry* FindToChange(std::string_view name);
    Entry& Slot(std::string_view name);
    Data& Own();  // the entries of this bag alone, ready to change
    bool Load(const pugi::xml_node& bagElement, int depth, std::string* error);

    std::shared_ptr<Data> data_;  // null while empty; shared by copies until one changes
};

}  // namespace platform
