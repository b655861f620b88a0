/*
 * Keeps the units of one DTM by code, converts values between them and turns unit texts into codes
 * and back. The constructor copies the standard units, after which AddUnit and SetUnitText alter
 * the copies while the English texts stay fixed for lookup. A conversion goes from the source unit
 * to the reference of the quantity and on to the target. Reading a text given for a value
 * considers only the units that value can be given in, and writing a unit tests its text through
 * that same reading. Results derived from the table are cached, so a change to the units must end
 * in TableChanged.
 */
#include "runtime/HartUnitTable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/VbError.h"
#include "runtime/HartUnitCodes.h"

namespace runtime {

namespace {

constexpr const char* kSource = "HartUnitTable";

[[noreturn]] void Fail(const std::string& what)
{
    throw platform::VbError(platform::vbErrInvalidProcedureCall, kSource, what);
}

std::string Describe(const HartUnit& u)
{
    return "\"" + u.text + "\" (" + std::to_string(u.code) + ")";
}

// A quantity whose units convert into each other.
bool Converted(UnitQuantity q)
{
    // pH and cSt both carry None, yet neither turns into the other, so equal quantities alone do
    // not permit a conversion.
    return q != UnitQuantity::None && q != UnitQuantity::Unspecified;
}

}  // namespace

HartUnitTable::HartUnitTable()
{
    for (const auto& u : StandardHartUnits()) {
        units_[u.code] = u;
        published_.set(static_cast<size_t>(u.code));
        // The view refers to the static list, not to the copy in units_, whose text SetUnitText
        // may replace.
        english_[static_cast<size_t>(u.code)] = u.text;
    }
}

void HartUnitTable::AddUnit(int32_t code, double factor, double offset, int32_t quantity,
                            const std::string& text, const std::string& helpKey)
{
    // This bound keeps the codes in units_ usable as indexes into the bitset and the arrays of
    // 256.
    if (code < 0 || code > 255) Fail("HART unit code " + std::to_string(code) + " is outside 0 to 255");
    HartUnit u{code, text, factor, offset, static_cast<UnitQuantity>(quantity), helpKey};
    // Only the quantity, when 0 is passed, and holdsValue survive from the old entry. A published
    // code also stays published and keeps its English text.
    if (auto it = units_.find(code); it != units_.end()) {
        if (quantity == 0) u.quantity = it->second.quantity;
        u.holdsValue = it->second.holdsValue;
    }
    units_[code] = std::move(u);
    notStated_.erase(code);
    TableChanged();
}

const HartUnit* HartUnitTable::Find(int32_t code) const
{
    auto it = units_.find(code);
    return it == units_.end() ? nullptr : &it->second;
}

bool HartUnitTable::HoldsValue(int32_t code) const
{
    const HartUnit* u = Find(code);
    return u && u->holdsValue;
}

const HartUnit& HartUnitTable::Known(int32_t code) const
{
    const HartUnit* u = Find(code);
    if (!u) Fail("Unknown HART unit code " + std::to_string(code));
    return *u;
}

std::string HartUnitTable::UnitText(int32_t code) const
{
    const HartUnit* u = Find(code);
    return u ? u->text : std::string();
}

std::optional<int32_t> HartUnitTable::FindUnitCode(const std::string& text) const
{
    if (text.empty()) return std::nullopt;
    const auto published = [this](int32_t code) {
        return code >= 0 && code <= 255 && published_.test(static_cast<size_t>(code));
    };
    // Current texts go first, so a translated text wins over an equal English text of another
    // code. Within this pass the lowest code wins.
    for (const auto& [code, u] : units_)
        if (published(code) && u.text == text) return code;
    for (const auto& u : StandardHartUnits())
        if (u.text == text && IsKnown(u.code)) return u.code;
    for (const auto& [code, u] : units_)
        if (!published(code) && u.text == text) return code;
    return std::nullopt;
}

bool HartUnitTable::IsCodeText(const std::string& text)
{
    // A lone "#" is no code text, and neither is "#12a".
    return text.size() > 1 && text[0] == '#' && text.find_first_not_of("0123456789", 1) == std::string::npos;
}

std::optional<int32_t> HartUnitTable::CodeOfCodeText(const std::string& text)
{
    if (!IsCodeText(text)) return std::nullopt;
    // Leading zeros are skipped before the length check: "#0057" leaves two digits and gives 57,
    // while "#1000" leaves four and gives none. At most three digits reach stoi, so it cannot
    // overflow.
    const size_t digits = text.find_first_not_of('0', 1);
    if (digits == std::string::npos) return 0;
    if (text.size() - digits > 3) return std::nullopt;
    const int32_t code = std::stoi(text.substr(digits));
    if (code > 255) return std::nullopt;
    return code;
}

bool HartUnitTable::Names(const std::string& text, int32_t code) const
{
    if (text.empty()) return false;
    // The code form needs no known unit, so "#200" names 200 even where the table has no such
    // code.
    if (IsCodeText(text) && CodeOfCodeText(text) == code) return true;
    const HartUnit* u = Find(code);
    if (!u) return false;
    return u->text == text || (code >= 0 && code <= 255 && english_[static_cast<size_t>(code)] == text);
}

const HartUnitTable::Derived& HartUnitTable::Derive() const
{
    if (derived_.built) return derived_;
    // The map runs in ascending code, which leaves each list sorted as the binary search in
    // UnitsOfValue needs.
    for (const auto& [code, u] : units_)
        if (u.holdsValue && Converted(u.quantity))
            derived_.holdersByQuantity[static_cast<int32_t>(u.quantity)].push_back(code);
    derived_.built = true;
    return derived_;
}

std::vector<int32_t> HartUnitTable::UnitsOfValue(int32_t unit) const
{
    // `unit` itself, and the units that hold a value of its quantity where that converts (SameQuantity).
    std::vector<int32_t> codes;
    if (const UnitQuantity quantity = QuantityOf(unit); Converted(quantity)) {
        const auto& holders = Derive().holdersByQuantity;
        if (const auto it = holders.find(static_cast<int32_t>(quantity)); it != holders.end()) codes = it->second;
    }
    // Adds the unit itself at its sorted place if it is not there yet. An unknown code or one
    // without conversion thus yields a list of just that code.
    if (const auto at = std::lower_bound(codes.begin(), codes.end(), unit); at == codes.end() || *at != unit)
        codes.insert(at, unit);
    return codes;
}

std::vector<int32_t> HartUnitTable::UnitsNamed(const std::string& text, std::span<const int32_t> among) const
{
    std::vector<int32_t> named;
    for (const int32_t code : among)
        if (Names(text, code)) named.push_back(code);
    return named;
}

HartUnitTable::UnitReading HartUnitTable::ReadUnitOf(const std::string& text, int32_t unit) const
{
    UnitReading reading{UnitsNamed(text, UnitsOfValue(unit)), std::nullopt};
    if (reading.named.empty()) return reading;
    const HartUnit* first = Find(reading.named.front());
    // Comparing pointers first also covers a single unknown code named by its "#" form, where both
    // are null. Otherwise factor and offset must match exactly: g/cm³ and g/ml do, inH2O at 68 °F
    // and at 60 °F do not.
    const auto sameSize = [&](int32_t code) {
        const HartUnit* u = Find(code);
        return u == first || (u && first && u->quantity == first->quantity && u->factor == first->factor &&
                              u->offset == first->offset && SameQuantity(code, first->code));
    };
    if (!std::all_of(reading.named.begin(), reading.named.end(), sameSize)) return reading;
    const bool own = std::find(reading.named.begin(), reading.named.end(), unit) != reading.named.end();
    reading.code = own ? unit : reading.named.front();
    return reading;
}

namespace {

// A text a value text carries between its brackets as it stands: no "[" (the value's unit starts after
// the last one) and no control character (a document does not keep them).
bool WritableInBrackets(const std::string& text)
{
    // The bytes are taken as unsigned because a signed char would make those of "°" negative,
    // hence below 0x20, and "°C" would be written as "#32".
    for (const unsigned char c : text)
        if (c == '[' || c < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

std::string HartUnitTable::WrittenUnit(int32_t code) const
{
    const auto work = [&] {
        std::string text = UnitText(code);
        // The text is used only if reading it gives this code again. If codes 1 and 145 were both
        // called "inH2O", their sizes would differ, the reading would stay open and code 1 would
        // be written as "#1".
        if (!text.empty() && WritableInBrackets(text) && ReadUnitOf(text, code).code == code) return text;
        return "#" + std::to_string(code);
    };
    // The cache has slots for 0 to 255 only, so other codes are worked out on each call.
    if (code < 0 || code > 255) return work();
    Derive();
    std::optional<std::string>& written = derived_.written[static_cast<size_t>(code)];
    if (!written) written = work();
    return *written;
}

int32_t HartUnitTable::UnitCode(const std::string& text) const
{
    if (auto code = FindUnitCode(text)) return *code;
    Fail("Unknown HART unit text \"" + text + "\"");
}

std::string HartUnitTable::UnitKey(int32_t code) const
{
    if (code < 0 || code > 255) Fail("HART unit code " + std::to_string(code) + " is outside 0 to 255");
    return "unit_" + std::to_string(code);
}

void HartUnitTable::SetUnitText(int32_t code, const std::string& text)
{
    auto it = units_.find(code);
    if (it == units_.end()) Fail("Unknown HART unit code " + std::to_string(code));
    it->second.text = text;
    // The cached written units may contain the old text, or depend on it through a clash with
    // another unit.
    TableChanged();
}

UnitQuantity HartUnitTable::QuantityOf(int32_t code) const
{
    const HartUnit* u = Find(code);
    return u ? u->quantity : UnitQuantity::None;
}

bool HartUnitTable::SameQuantity(int32_t fromCode, int32_t toCode) const
{
    if (fromCode == toCode) return true;
    const UnitQuantity from = QuantityOf(fromCode);
    return Converted(from) && from == QuantityOf(toCode);
}

double HartUnitTable::Convert(double value, int32_t fromCode, int32_t toCode) const
{
    // Comes before the checks, so equal codes pass even when the code is unknown or has no
    // conversion.
    if (fromCode == toCode) return value;
    const auto [from, to] = Convertible(fromCode, toCode);
    // An offset of 0 is none: −0 stays −0.
    const double reference = (from.offset != 0.0 ? value - from.offset : value) / from.factor;
    return to.offset != 0.0 ? reference * to.factor + to.offset : reference * to.factor;
}

long double HartUnitTable::ConvertWide(double value, int32_t fromCode, int32_t toCode) const
{
    if (fromCode == toCode) return value;
    const auto [from, to] = Convertible(fromCode, toCode);
    // Widened before the subtraction, so that offset and factor are applied in long double
    // throughout.
    const long double given = value;
    const long double reference = (from.offset != 0.0 ? given - from.offset : given) / from.factor;
    return to.offset != 0.0 ? reference * to.factor + to.offset : reference * to.factor;
}

std::pair<const HartUnit&, const HartUnit&> HartUnitTable::Convertible(int32_t fromCode, int32_t toCode) const
{
    const HartUnit& from = Known(fromCode);
    const HartUnit& to = Known(toCode);
    if (!Converted(from.quantity) || !Converted(to.quantity)) {
        // Names the source unit if neither converts.
        Fail("The unit " + Describe(Converted(from.quantity) ? to : from) + " has no conversion");
    }
    if (from.quantity != to.quantity) {
        Fail("Cannot convert from " + Describe(from) + " to " + Describe(to) +
             ": they measure different quantities");
    }
    // The source factor is the divisor of the conversion; an infinite or NaN factor raises the
    // same error as 0.
    if (from.factor == 0.0 || !std::isfinite(from.factor)) {
        throw platform::VbError(
            platform::vbErrDivisionByZero, kSource,
            "The unit " + Describe(from) + " has the factor 0 and cannot be converted from");
    }
    return {from, to};
}

}  // namespace runtime
