#pragma once
// The HART engineering units the DTM knows: the published codes with their texts and conversions,
// plus the units the DTM adds (its extra units and the user-defined units).
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/HartUnit.h"

namespace runtime {

// The code of the unknown unit: no value is held in it (HoldsValue).
inline constexpr int32_t kUnknownUnit = 252;

class HartUnitTable {
public:
    HartUnitTable();  // filled with the standard HART units

    // Adds a unit or replaces the factor, offset, text and help key of a known code (the last call
    // wins). A quantity of 0 keeps the quantity of a known code; a new code without a quantity
    // converts with no other unit. A code that names no unit stays so. Codes outside 0..255 raise an
    // error.
    void AddUnit(int32_t code, double factor, double offset, int32_t quantity, const std::string& text,
                 const std::string& helpKey);

    // The text of a code; empty for an unknown code.
    std::string UnitText(int32_t code) const;
    // The code of a text: the published unit with that text (its current text, then its English one),
    // else a unit the DTM added with it; an unknown text raises an error. FindUnitCode is the probe
    // that does not raise.
    int32_t UnitCode(const std::string& text) const;
    std::optional<int32_t> FindUnitCode(const std::string& text) const;
    // The units a value held in `unit` can be given in: `unit` itself and every other unit of its
    // quantity that holds a value (the published ones, the DTM's own and the user unit), by code.
    std::vector<int32_t> UnitsOfValue(int32_t unit) const;
    // The units among `among` that a unit text names, wherever one is given (a value's "[unit]", a stored
    // ".Unit" text, a page): each whose code form ("#" and decimal digits, none beyond 255), current text
    // or, for a published unit, English text the text is. One is the unit meant; several leave it open.
    std::vector<int32_t> UnitsNamed(const std::string& text, std::span<const int32_t> among) const;
    // What a unit text given for a value held in `unit` names: the units among UnitsOfValue(unit) it names,
    // and the one it means. Several units give a value one size when they convert alike: then the text
    // means `unit` where it names it, else the first. None where it names no unit, or units of other sizes.
    struct UnitReading {
        std::vector<int32_t> named;
        std::optional<int32_t> code;
    };
    UnitReading ReadUnitOf(const std::string& text, int32_t unit) const;
    // The text of a code that a value held in it reads back as that code (ReadUnitOf), also between the
    // brackets of a value text: the unit's own text where it does, else "#" and the code.
    std::string WrittenUnit(int32_t code) const;
    // "#" and one or more decimal digits, and the code they give (none beyond 255).
    static bool IsCodeText(const std::string& text);
    static std::optional<int32_t> CodeOfCodeText(const std::string& text);
    // The dictionary key of a code in section "units": "unit_" and the code in decimal.
    std::string UnitKey(int32_t code) const;
    // Replaces the text of a known code (language change); an unknown code raises an error.
    void SetUnitText(int32_t code, const std::string& text);

    // `value` in unit `fromCode` expressed in unit `toCode`. Equal codes return the value unchanged.
    // An unknown code, a code without conversion or units of different quantities raise an error.
    double Convert(double value, int32_t fromCode, int32_t toCode) const;
    // Convert with the wider precision of a long double: a number converted for a 4-byte float is rounded
    // once, from this, not first to a double.
    long double ConvertWide(double value, int32_t fromCode, int32_t toCode) const;
    // Whether Convert takes the two codes: the same code, or two known units of one quantity.
    bool SameQuantity(int32_t fromCode, int32_t toCode) const;
    // The quantity of a code; None for an unknown code.
    UnitQuantity QuantityOf(int32_t code) const;

    bool IsKnown(int32_t code) const { return units_.count(code) != 0; }
    // Whether a value can be held in the code: a known unit, not one of the codes that name none (not
    // used, none, unknown, special) nor 0.
    bool HoldsValue(int32_t code) const;
    const HartUnit* Find(int32_t code) const;

    // A unit whose registration no stored data set gave (a user unit whose factor or text the project
    // does not hold): it names and converts as registered, but a number stored in it states no size.
    // The next registration of the code (AddUnit) ends the mark.
    void MarkNotStated(int32_t code) { notStated_.insert(code); }
    // A known code that is not so marked.
    bool Stated(int32_t code) const { return IsKnown(code) && notStated_.count(code) == 0; }

private:
    const HartUnit& Known(int32_t code) const;
    // The two units of a conversion, checked as Convert states.
    std::pair<const HartUnit&, const HartUnit&> Convertible(int32_t fromCode, int32_t toCode) const;
    bool Names(const std::string& text, int32_t code) const;
    // What UnitsOfValue and WrittenUnit derive from the table, worked out once after each change of it
    // (AddUnit, SetUnitText): an export asks WrittenUnit for every value it writes.
    struct Derived {
        bool built = false;
        // The codes of the units that hold a value, by quantity (of the quantities that convert), in
        // ascending order.
        std::map<int32_t, std::vector<int32_t>> holdersByQuantity;
        // WrittenUnit of each code 0..255, once asked.
        std::array<std::optional<std::string>, 256> written;
    };
    const Derived& Derive() const;
    void TableChanged() { derived_ = Derived{}; }

    std::map<int32_t, HartUnit> units_;
    std::bitset<256> published_;  // the codes of the published tables
    std::array<std::string_view, 256> english_{};  // their English texts
    std::set<int32_t> notStated_;
    mutable Derived derived_;
};

}  // namespace runtime
