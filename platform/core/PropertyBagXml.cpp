/*
 * Turns one Variant into the attributes and children of an XML element, and back. WriteValue
 * visits the held kind with Writer, which calls WriteValue again for each array item; ReadValue
 * handles Empty, Null and Array itself and passes other types to ReadScalar. The type texts
 * written and compared must match letter for letter, so a new kind needs a change on both sides. A
 * failed read leaves the caller's value as it was and puts the reason in `error`.
 */
#include "platform/core/PropertyBagXml.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

namespace platform::propertybagxml {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

std::string ToHex(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0xF]);
    }
    return out;
}

// Decodes two digits per byte, so an odd length is refused. After a bad digit `out` holds the
// bytes decoded so far and must not be used. An empty text is valid and gives no bytes.
bool FromHex(std::string_view hex, std::string& out)
{
    if (hex.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        auto r = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
        // from_chars stops at the first non-digit and still reports success: "4G" would read as 4.
        // Comparing the end pointer refuses it.
        if (r.ec != std::errc() || r.ptr != hex.data() + i + 2) return false;
        out.push_back(static_cast<char>(v));
    }
    return true;
}

// to_chars ignores the locale, so the decimal sign is a point on every machine. It writes no
// terminator; the returned pointer marks the end.
template <typename T>
std::string Number(T v)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back exactly
    return std::string(buf, r.ptr);
}

// The whole text must be the number: "12 " fails on the end pointer, and "40000" for an int16_t
// fails on the range. Like to_chars, from_chars ignores the locale.
template <typename T>
bool ParseNumber(std::string_view text, T& v)
{
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

struct Writer {
    pugi::xml_node& e;
    void Set(const char* type, const std::string& value)
    {
        e.append_attribute("type") = type;
        // The value passes as a C string and would end at its first NUL, so text holding one must
        // be converted before it gets here.
        e.append_attribute("value") = value.c_str();
    }
    void operator()(const std::monostate&) { e.append_attribute("type") = "Empty"; }
    void operator()(const NullValue&) { e.append_attribute("type") = "Null"; }
    void operator()(bool v) { Set("Boolean", v ? "True" : "False"); }
    void operator()(uint8_t v) { Set("Byte", Number(unsigned{v})); }
    void operator()(int16_t v) { Set("Integer", Number(v)); }
    void operator()(int32_t v) { Set("Long", Number(v)); }
    void operator()(float v) { Set("Single", Number(v)); }
    void operator()(double v) { Set("Double", Number(v)); }
    void operator()(const DateValue& v) { Set("Date", Number(v.serial)); }
    void operator()(const std::string& v)
    {
        // XML text cannot carry a NUL character; such strings go as hex of their bytes.
        if (v.find('\0') != std::string::npos) {
            Set("String", ToHex(v));
            // Tells ReadScalar to decode the text; without it the hex digits would be read back as
            // the string itself.
            e.append_attribute("encoding") = "hex";
        } else {
            Set("String", v);
        }
    }
    void operator()(const ByteArray& v)
    {
        Set("Bytes", ToHex(std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size())));
        e.append_attribute("lbound") = v.lowerBound;
    }
    // An array gets no "value" attribute, only its lower bound and one Item per element in order.
    // An empty array has no Item and reads back as empty.
    void operator()(const ArrayBox& box)
    {
        const VariantArray& a = box.get();
        e.append_attribute("type") = "Array";
        e.append_attribute("lbound") = a.lowerBound;
        for (const Variant& item : a.items) WriteValue(e.append_child("Item"), item);
    }
};

// A missing attribute yields an empty text in pugixml, so a missing and an empty bound both count
// as 0. Text that is not a whole int32_t number is an error.
bool ReadLowerBound(const pugi::xml_node& e, int32_t& lb, std::string& error)
{
    std::string_view text = e.attribute("lbound").value();
    if (text.empty()) {
        lb = 0;
        return true;
    }
    if (ParseNumber(text, lb)) return true;
    error = "bad lower bound \"" + std::string(text) + "\"";
    return false;
}

bool ReadScalar(std::string_view type, std::string_view text, const pugi::xml_node& e, Variant& value,
                std::string& error)
{
    // Sets the message and returns false, so a branch can refuse with a single return.
    auto bad = [&] {
        error = "bad " + std::string(type) + " value \"" + std::string(text) + "\"";
        return false;
    };
    if (type == "Boolean") {
        if (text != "True" && text != "False") return bad();
        value = Variant(text == "True");
    } else if (type == "Byte") {
        unsigned v = 0;
        // Parsed wider than a byte and then checked: "256" is refused here, where a bare cast
        // would turn it into 0.
        if (!ParseNumber(text, v) || v > 255) return bad();
        value = Variant(static_cast<uint8_t>(v));
    } else if (type == "Integer") {
        int16_t v = 0;
        if (!ParseNumber(text, v)) return bad();
        value = Variant(v);
    } else if (type == "Long") {
        int32_t v = 0;
        if (!ParseNumber(text, v)) return bad();
        value = Variant(v);
    } else if (type == "Single") {
        float v = 0;
        if (!ParseNumber(text, v)) return bad();
        value = Variant(v);
    } else if (type == "Double") {
        double v = 0;
        if (!ParseNumber(text, v)) return bad();
        value = Variant(v);
    } else if (type == "Date") {
        double v = 0;
        if (!ParseNumber(text, v)) return bad();
        value = Variant::Date(v);
    } else if (type == "String") {
        if (std::string_view(e.attribute("encoding").value()) == "hex") {
            std::string s;
            if (!FromHex(text, s)) return bad();
            value = Variant(std::move(s));
        } else {
            value = Variant(std::string(text));
        }
    } else if (type == "Bytes") {
        std::string s;
        int32_t lb = 0;
        if (!FromHex(text, s)) return bad();
        // Read before `value` is assigned, so a bad bound leaves the caller's value untouched.
        if (!ReadLowerBound(e, lb, error)) return false;
        value = Variant::Bytes(std::vector<uint8_t>(s.begin(), s.end()), lb);
    } else {
        error = "unknown type \"" + std::string(type) + "\"";
        return false;
    }
    return true;
}

}  // namespace

void WriteValue(pugi::xml_node element, const Variant& value)
{
    // Writer refers to this function's own copy of the node handle; the handle points into the
    // document, so the caller's element is what changes.
    std::visit(Writer{element}, value.Raw());
}

// `levels` is how many arrays may still be opened on the way down. With 1, an array of plain
// values is read, but an array inside it gives TooDeep; plain values are read even with 0.
ReadResult ReadValue(const pugi::xml_node& e, Variant& value, std::string& error, int levels)
{
    const std::string_view type = e.attribute("type").value();
    if (type == "Empty") {
        value = Variant();
        return ReadResult::Read;
    }
    if (type == "Null") {
        value = Variant::Null();
        return ReadResult::Read;
    }
    if (type == "Array") {
        if (levels <= 0) {
            error = "arrays nested too deep";
            return ReadResult::TooDeep;
        }
        VariantArray a;
        if (!ReadLowerBound(e, a.lowerBound, error)) return ReadResult::Unreadable;
        for (pugi::xml_node item = e.child("Item"); item; item = item.next_sibling("Item")) {
            Variant v;
            // The first item that fails ends the whole array and passes its own result up, so
            // TooDeep from an inner array is not turned into Unreadable.
            if (const ReadResult r = ReadValue(item, v, error, levels - 1); r != ReadResult::Read) return r;
            a.items.push_back(std::move(v));
        }
        value = Variant(std::move(a));
        return ReadResult::Read;
    }
    // Tests for the attribute, not for its text: an empty string is written as an empty "value"
    // and must still be read.
    const pugi::xml_attribute text = e.attribute("value");
    if (!text) {
        error = "no value for type \"" + std::string(type) + "\"";
        return ReadResult::Unreadable;
    }
    return ReadScalar(type, text.value(), e, value, error) ? ReadResult::Read : ReadResult::Unreadable;
}

}  // namespace platform::propertybagxml
