/*
 * Builds the constant step lists of the catalogue at compile time through a small fluent notation.
 * StepList appends object and member steps to a fixed array and remembers the current object's
 * group tag, which members take over; an object must therefore come before its members. Adding an
 * element returns a Row, whose setters change that same step in place. Finish evaluates the
 * building lambda as a constant and trims the array to the used steps. Errors thrown while
 * building thus stop the compilation instead of reaching run time.
 */
#pragma once
// Compile-time row helpers the catalogue tables are written with. Only the table sources use them.
#include <array>
#include <cstddef>
#include <cstdint>

#include "tolvane/catalogue/CatalogueTable.h"

namespace tolvane::catalogue_rows {

// A length of -1 leaves the size to CatalogueValueLength: kCode and kByte give 1 byte, kU16 gives
// 2, kFloat and kU32 give 4, kDouble gives 8.
struct ValueKind {
    std::int32_t type;
    std::int32_t length;
};

inline constexpr ValueKind kCode{2, -1};
inline constexpr ValueKind kU16{3, -1};
inline constexpr ValueKind kFloat{8, -1};
inline constexpr ValueKind kDouble{9, -1};
inline constexpr ValueKind kByte{10, -1};
inline constexpr ValueKind kU32{16, -1};
// An explicit length wins over the default, so Text(4) is 4 bytes long although type 14 defaults
// to 10.
constexpr ValueKind Text(std::int32_t length)
{
    return {14, length};
}

constexpr CatalogueInitial I(int value)
{
    CatalogueInitial v;
    v.kind = InitialKind::Int16;
    // The cast narrows without a diagnostic, so values must fit into 16 signed bits.
    v.integer = static_cast<std::int16_t>(value);
    return v;
}

constexpr CatalogueInitial D(double value)
{
    CatalogueInitial v;
    v.kind = InitialKind::Double;
    v.real = value;
    return v;
}

constexpr CatalogueInitial B(int value)
{
    CatalogueInitial v;
    v.kind = InitialKind::Byte;
    // The byte kind shares the 16-bit integer slot and is not cut to 8 bits here; B(249) is held
    // as 249.
    v.integer = static_cast<std::int16_t>(value);
    return v;
}

constexpr CatalogueInitial T(const char* text)
{
    CatalogueInitial v;
    v.kind = InitialKind::Text;
    // Just the pointer is stored, so the text must outlive the table, as a string literal does.
    v.text = text;
    return v;
}

// Chained setters on the element step just added.
class Row {
public:
    // Keeps a pointer into the StepList, so a Row is usable only while that list is alive.
    constexpr explicit Row(CatalogueStep& step) : s_(&step) {}

    constexpr Row& control(int type)
    {
        s_->controlType = type;
        return *this;
    }
    constexpr Row& text() { return control(1); }
    constexpr Row& list() { return control(3); }
    constexpr Row& bitList() { return control(4); }
    constexpr Row& button() { return control(5); }
    constexpr Row& ul2()
    {
        s_->requiredUserLevel = 2;
        return *this;
    }
    // The range setters share one RangeKind, so the last call decides. aboveZero() and noRange()
    // leave earlier limits in the step, but the kind no longer selects them.
    constexpr Row& range(double min, double max)
    {
        s_->range = RangeKind::Pair;
        s_->rangeMin = min;
        s_->rangeMax = max;
        return *this;
    }
    constexpr Row& aboveZero()
    {
        s_->range = RangeKind::AboveZero;
        return *this;
    }
    constexpr Row& noRange()
    {
        s_->range = RangeKind::Remove;
        return *this;
    }
    constexpr Row& unit(int code)
    {
        s_->initUnit = code;
        return *this;
    }
    constexpr Row& format(const char* pattern)
    {
        s_->valueFormat = pattern;
        return *this;
    }
    constexpr Row& flags(int value)
    {
        s_->statusFlags = {SettingOp::Set, value};
        return *this;
    }
    // Shares one slot with flags(): flags(3).flagsPlus(1) ends as Add 1, not as 4. mode() and
    // modePlus() behave the same way.
    constexpr Row& flagsPlus(int value)
    {
        s_->statusFlags = {SettingOp::Add, value};
        return *this;
    }
    constexpr Row& mode(int value)
    {
        s_->elementMode = {SettingOp::Set, value};
        return *this;
    }
    constexpr Row& modePlus(int value)
    {
        s_->elementMode = {SettingOp::Add, value};
        return *this;
    }
    constexpr Row& unpacked()
    {
        s_->packedCoding = TriState::False;
        return *this;
    }
    constexpr Row& bitEncoded()
    {
        s_->bitEncoding = TriState::True;
        return *this;
    }
    constexpr Row& isUnit(const CatalogueUnitDef& unitDef)
    {
        // The address is stored, so the definition needs static lifetime, like the namespace-scope
        // constants of the tables.
        s_->unit = &unitDef;
        return *this;
    }
    constexpr Row& secret()
    {
        s_->secret = true;
        return *this;
    }
    constexpr Row& masked()
    {
        s_->masked = true;
        return *this;
    }

private:
    CatalogueStep* s_;
};

// A section under construction. Members attach to the object defined last.
struct StepList {
    static constexpr std::size_t kCapacity = 256;
    std::array<CatalogueStep, kCapacity> steps{};
    std::size_t count = 0;
    const char* group = nullptr;

    constexpr CatalogueStep& push()
    {
        // In a constant evaluation a throw is a compile error, so a 257th step breaks the build
        // rather than writing past the array.
        if (count >= kCapacity) throw "catalogue section too long";
        return steps[count++];
    }

    constexpr void object(ObjectKind kind, const char* tag, int number, int sub, int functionCode = 0)
    {
        CatalogueStep& s = push();
        s.kind = CatalogueStepKind::Object;
        s.group = tag;
        s.objectKind = kind;
        s.objectNumber = number;
        // Sub-number and function code are cut to 8 bits, so both must lie within 0 to 255.
        s.subNumber = static_cast<std::uint8_t>(sub);
        s.functionCode = static_cast<std::uint8_t>(functionCode);
        // Later members attach to this tag until the next object() or local() call.
        group = tag;
    }
    constexpr void rw(const char* tag, int number, int sub = 33)
    {
        object(ObjectKind::ReadWrite, tag, number, sub);
    }
    constexpr void ro(const char* tag, int number, int sub = 33)
    {
        object(ObjectKind::ReadOnly, tag, number, sub);
    }
    constexpr void w(const char* tag, int number, int sub)
    {
        object(ObjectKind::WriteOnly, tag, number, sub);
    }
    constexpr void w16(const char* tag, int number, int sub)
    {
        object(ObjectKind::WriteOnlyPlus16, tag, number, sub);
    }
    // Object number and sub-number stay 0; the code alone tells the functions apart in the header
    // bytes.
    constexpr void function(const char* tag, int code) { object(ObjectKind::Function, tag, 0, 0, code); }

    // A member of the object defined last; name nullptr is the object's own name.
    constexpr Row member(const char* name, ValueKind value, CatalogueInitial initial, int position,
                         Placement placement = Placement::ObjectPosition)
    {
        // Reached when no object has been defined yet or a local element came in between.
        if (group == nullptr) throw "member without object";
        CatalogueStep& s = push();
        s.group = group;
        s.name = name;
        s.placement = placement;
        s.position = static_cast<std::int16_t>(position);
        s.valueType = value.type;
        s.valueTypeLength = value.length;
        s.initial = initial;
        return Row(s);
    }
    constexpr Row own(ValueKind value, CatalogueInitial initial,
                      Placement placement = Placement::ObjectPosition)
    {
        // Position 5 equals the length of the five header bytes that CatalogueHeaderBytes returns.
        return member(nullptr, value, initial, 5, placement);
    }
    constexpr Row readAt(const char* name, ValueKind value, CatalogueInitial initial, int position)
    {
        return member(name, value, initial, position, Placement::ReadOnly);
    }
    constexpr Row writeAt(const char* name, ValueKind value, CatalogueInitial initial, int position)
    {
        return member(name, value, initial, position, Placement::WriteOnly);
    }

    // A read/write object of sub-number 33 with its single member at position 5.
    constexpr Row p(const char* tag, int number, ValueKind value, CatalogueInitial initial)
    {
        rw(tag, number);
        return own(value, initial);
    }

    constexpr Row local(const char* name, ValueKind value, CatalogueInitial initial)
    {
        // Ends the current object, so a member() directly after a local element fails to compile
        // instead of joining the wrong group.
        group = nullptr;
        CatalogueStep& s = push();
        s.name = name;
        s.placement = Placement::Local;
        s.valueType = value.type;
        s.valueTypeLength = value.length;
        s.initial = initial;
        return Row(s);
    }
};

// Copies a finished section into an array of its exact size.
template <typename Build>
constexpr auto Finish(Build)
{
    // The lambda is rebuilt from its type because a function parameter is no constant expression,
    // and list.count must be one to size the array. Build must therefore capture nothing. A
    // section with one step, for example, shrinks from 256 entries to 1.
    constexpr StepList list = Build{}();
    std::array<CatalogueStep, list.count> out{};
    for (std::size_t i = 0; i < list.count; ++i) out[i] = list.steps[i];
    return out;
}

}  // namespace tolvane::catalogue_rows
