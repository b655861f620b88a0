/*
 * Builds the simulated device's objects from a table and keeps them in a map ordered by number and
 * sub-number. FactoryContents turns a row's text into bytes of exactly the object's size, and each
 * object starts with two copies: the current contents and those a reset restores. Find hands out
 * pointers into the map, through which other code changes contents in place; such code must keep
 * the length.
 */
#include "frame/sim/ObjectStore.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "frame/sim/SimBytes.h"

namespace frame {
namespace {

std::string Describe(const SimObjectDef& def)
{
    return "object " + std::to_string(def.number) + "/" + std::to_string(def.sub);
}

std::vector<uint8_t> HexContents(std::string_view text, const SimObjectDef& def)
{
    std::string digits;
    // Blanks only help reading: "01 02" becomes "0102" and so two bytes.
    for (char c : text)
        if (c != ' ') digits += c;
    std::vector<uint8_t> bytes;
    if (!SimBytes::FromHex(digits, bytes))
        throw std::invalid_argument(Describe(def) + ": factory contents are no hexadecimal bytes");
    return bytes;
}

std::vector<uint8_t> FloatContents(std::string_view text, const SimObjectDef& def)
{
    // from_chars: the table's decimal point must not depend on the program's locale.
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [used, ec] = std::from_chars(text.data(), end, value);
    // The number must use up the whole text, so trailing characters are refused rather than
    // ignored.
    if (text.empty() || ec != std::errc() || used != end)
        throw std::invalid_argument(Describe(def) + ": factory contents are no number");
    return SimBytes::FloatLittleEndian(value);
}

}  // namespace

std::vector<uint8_t> ObjectStore::FactoryContents(const SimObjectDef& def)
{
    std::string_view f = def.factory;
    std::vector<uint8_t> bytes;
    uint8_t filler = 0;
    // The prefix picks the format: "t:" is text, "f:" a float, anything else hex. In a 4-byte
    // object "t:AB" gives A, B and two blanks, while "01" gives 01 00 00 00.
    if (f.starts_with("t:")) {
        bytes.assign(f.begin() + 2, f.end());
        filler = ' ';
    } else if (f.starts_with("f:")) {
        bytes = FloatContents(f.substr(2), def);
    } else {
        bytes = HexContents(f, def);
    }
    // Must come before the resize, which would silently cut contents that are too long.
    if (bytes.size() > def.size)
        throw std::invalid_argument(Describe(def) + ": factory contents longer than the object");
    bytes.resize(def.size, filler);
    return bytes;
}

ObjectStore::ObjectStore(std::span<const SimObjectDef> table)
{
    for (const SimObjectDef& def : table) {
        std::vector<uint8_t> factory = FactoryContents(def);
        // emplace leaves an existing entry alone and reports it through `added`, so a repeated
        // pair is noticed instead of replacing the first row.
        auto [it, added] = objects_.emplace(Key(def.number, def.sub), Object{def, factory, factory});
        if (!added) throw std::invalid_argument(Describe(def) + " is in the table twice");
    }
}

ObjectStore::Object* ObjectStore::Find(uint16_t number, uint8_t sub)
{
    auto it = objects_.find(Key(number, sub));
    return it == objects_.end() ? nullptr : &it->second;
}

const ObjectStore::Object* ObjectStore::Find(uint16_t number, uint8_t sub) const
{
    auto it = objects_.find(Key(number, sub));
    return it == objects_.end() ? nullptr : &it->second;
}

std::vector<const ObjectStore::Object*> ObjectStore::All() const
{
    std::vector<const Object*> all;
    all.reserve(objects_.size());
    for (const auto& [key, object] : objects_) all.push_back(&object);
    return all;
}

void ObjectStore::ResetToFactory()
{
    for (auto& [key, object] : objects_) object.data = object.factory;
}

bool ObjectStore::SetFactoryContents(uint16_t number, uint8_t sub, const std::vector<uint8_t>& bytes)
{
    Object* object = Find(number, sub);
    // The size test keeps `data` and `factory` at def.size bytes, so a later reset cannot change
    // an object's length.
    if (!object || bytes.size() != object->data.size()) return false;
    object->factory = bytes;
    object->data = bytes;
    return true;
}

}  // namespace frame
