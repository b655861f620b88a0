#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/VbError.h"
#include "runtime/HartUnitTable.h"

using platform::VbError;
using runtime::HartUnitTable;
using runtime::UnitQuantity;

namespace {

int32_t Q(UnitQuantity q)
{
    return static_cast<int32_t>(q);
}

// The units the data model adds, each with its quantity.
void AddExtraUnits(HartUnitTable& t)
{
    t.AddUnit(240, 1000000, 0, Q(UnitQuantity::Mass), "mg", "miligrams_help");
    t.AddUnit(241, 1000000, 0, Q(UnitQuantity::Volume), "ml", "mililiters_help");
    t.AddUnit(243, 100, 0, Q(UnitQuantity::Conductivity), "S/m", "siemens_per_meter_help");
    t.AddUnit(249, 1000, 0, Q(UnitQuantity::Time), "ms", "milliseconds_help");
    t.AddUnit(180, 0.001, 0, Q(UnitQuantity::Current), "A", "Amperes_help");
    t.AddUnit(245, 10, 0, Q(UnitQuantity::VolumeFlow), "hl/s", "volume_flow_help");
    t.AddUnit(247, 1, 0, Q(UnitQuantity::MassFlow), "kg/s", "mass_flow_help");
    t.AddUnit(242, 10, 0, Q(UnitQuantity::Volume), "hl", "volume_help");
    t.AddUnit(244, 1, 0, Q(UnitQuantity::Mass), "kg", "mass_help");
    t.AddUnit(248, 1, 0, Q(UnitQuantity::Density), "kg/m³", "density_help");
}

}  // namespace

TEST(HartUnitTable, ConvertsAnAddedUnitThroughItsFactor)
{
    HartUnitTable t;
    t.AddUnit(180, 0.001, 0, Q(UnitQuantity::Current), "A", "Amperes_help");
    EXPECT_DOUBLE_EQ(t.Convert(0.012, 180, 39), 12.0);
    EXPECT_DOUBLE_EQ(t.Convert(4.0, 39, 180), 0.004);
    EXPECT_EQ(t.UnitText(180), "A");
    EXPECT_EQ(t.Find(180)->helpKey, "Amperes_help");
}

struct ConversionCase {
    int from;
    int to;
    double value;
    double expected;
};

class HartUnitConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(HartUnitConversion, ConvertsBetweenStandardUnits)
{
    const auto& c = GetParam();
    HartUnitTable t;
    EXPECT_NEAR(t.Convert(c.value, c.from, c.to), c.expected, 1e-9 * std::max(1.0, std::abs(c.expected)))
        << c.from << " -> " << c.to;
}

INSTANTIATE_TEST_SUITE_P(Table, HartUnitConversion,
                         ::testing::Values(ConversionCase{32, 35, 0.0, 273.15},    // °C -> K
                                           ConversionCase{35, 32, 0.0, -273.15},   // K -> °C
                                           ConversionCase{32, 33, 100.0, 212.0},   // °C -> °F
                                           ConversionCase{33, 32, -40.0, -40.0},   // °F -> °C
                                           ConversionCase{33, 35, 32.0, 273.15},   // °F -> K
                                           ConversionCase{35, 34, 100.0, 180.0},   // K -> °R
                                           ConversionCase{19, 28, 3600.0, 1.0},    // m³/h -> m³/s
                                           ConversionCase{17, 24, 60.0, 1.0},      // l/min -> l/s
                                           ConversionCase{75, 73, 3600.0, 1.0},    // kg/h -> kg/s
                                           ConversionCase{7, 11, 1.0, 100000.0},   // bar -> Pa
                                           ConversionCase{21, 20, 0.3048, 1.0},    // m/s -> ft/s
                                           ConversionCase{51, 50, 120.0, 2.0},     // s -> min
                                           ConversionCase{43, 41, 1.0, 1000.0},    // m³ -> l
                                           ConversionCase{45, 49, 1.5, 1500.0},    // m -> mm
                                           ConversionCase{92, 91, 1000.0, 1.0},    // kg/m³ -> g/cm³
                                           ConversionCase{66, 67, 1.0, 1000.0}));  // mS/cm -> µS/cm

TEST(HartUnitTable, TheDtmsExtraUnitsConvertWithTheStandardOnes)
{
    HartUnitTable t;
    AddExtraUnits(t);
    EXPECT_DOUBLE_EQ(t.Convert(1.0, 61, 240), 1e6);   // kg -> mg
    EXPECT_DOUBLE_EQ(t.Convert(1.0, 41, 241), 1000);  // l -> ml
    EXPECT_DOUBLE_EQ(t.Convert(1.0, 66, 243), 0.1);   // mS/cm -> S/m
    EXPECT_DOUBLE_EQ(t.Convert(2.5, 51, 249), 2500);  // s -> ms
    EXPECT_DOUBLE_EQ(t.Convert(1.0, 245, 19), 360);   // hl/s -> m³/h
}

TEST(HartUnitTable, TheLastAddUnitWins)
{
    HartUnitTable t;
    t.AddUnit(245, 10, 0, Q(UnitQuantity::VolumeFlow), "hl/s", "volume_flow_help");
    t.AddUnit(245, 2, 0, 0, "bucket/s", "volume_flow_help");  // a user unit keeps its quantity
    EXPECT_EQ(t.UnitText(245), "bucket/s");
    EXPECT_EQ(t.UnitCode("bucket/s"), 245);
    EXPECT_FALSE(t.FindUnitCode("hl/s"));
    EXPECT_DOUBLE_EQ(t.Convert(1.0, 28, 245), 2.0);
}

TEST(HartUnitTable, AddingAStandardCodeKeepsItsQuantity)
{
    HartUnitTable t;
    t.AddUnit(32, 1.0, -273.15, 0, "deg C", "");
    EXPECT_THROW(t.Convert(1.0, 32, 43), VbError);
    EXPECT_DOUBLE_EQ(t.Convert(0.0, 32, 35), 273.15);
}

TEST(HartUnitTable, TextsKeysAndCodes)
{
    HartUnitTable t;
    EXPECT_EQ(t.UnitText(19), "m³/h");
    EXPECT_EQ(t.UnitText(32), "°C");
    EXPECT_EQ(t.UnitText(7), "bar");
    EXPECT_EQ(t.UnitText(200), "");
    EXPECT_EQ(t.UnitCode("m³/h"), 19);
    EXPECT_EQ(t.UnitKey(57), "unit_57");

    t.SetUnitText(57, "Prozent");
    EXPECT_EQ(t.UnitText(57), "Prozent");
    EXPECT_EQ(t.UnitCode("Prozent"), 57);
    EXPECT_EQ(t.UnitCode("%"), 57);  // the English text is still understood
}

TEST(HartUnitTable, BadInputRaisesAndChangesNothing)
{
    HartUnitTable t;
    try {
        t.Convert(1.0, 19, 200);
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_NE(e.Description().find("200"), std::string::npos) << e.Description();
    }
    EXPECT_THROW(t.Convert(1.0, 200, 19), VbError);
    EXPECT_THROW(t.Convert(1.0, 19, 32), VbError);   // volume flow -> temperature
    EXPECT_THROW(t.Convert(1.0, 252, 19), VbError);  // "unknown" has no conversion
    EXPECT_THROW(t.UnitCode("furlong"), VbError);
    EXPECT_THROW(t.SetUnitText(200, "x"), VbError);
    EXPECT_FALSE(t.IsKnown(200));
    EXPECT_THROW(t.AddUnit(256, 1, 0, 0, "x", ""), VbError);
    EXPECT_THROW(t.UnitKey(-1), VbError);
    EXPECT_DOUBLE_EQ(t.Convert(5.0, 200, 200), 5.0);  // nothing to convert

    t.AddUnit(246, 0, 0, Q(UnitQuantity::VolumeFlow), "zero", "");
    EXPECT_THROW(t.Convert(1.0, 246, 19), VbError);
}

// The unit selections of the device with their user unit (added as the data model does) and their
// standard codes: every standard code converts to the user unit and back.
TEST(HartUnitTable, EverySelectableUnitConvertsWithItsUserUnit)
{
    HartUnitTable t;
    AddExtraUnits(t);
    const std::vector<std::pair<int, std::vector<int>>> selections = {
        {245, {24, 17, 138, 28, 131, 19, 26, 15, 130, 22, 16, 136, 137, 18, 30}},
        {247, {70, 71, 72, 73, 74, 75, 77, 78, 80, 81, 82, 84, 85, 87}},
        {242, {241, 41, 236, 43, 113, 112, 111, 40, 42}},
        {244, {240, 60, 61, 62, 125, 63, 64, 65}},
        {248, {92, 96, 94, 93}},
    };
    for (const auto& [user, codes] : selections) {
        for (int code : codes) {
            EXPECT_FALSE(t.UnitText(code).empty()) << code;
            const double there = t.Convert(123.0, user, code);
            EXPECT_NEAR(t.Convert(there, code, user), 123.0, 1e-9) << user << " <-> " << code;
        }
    }
    EXPECT_NEAR(t.Convert(1.0, 245, 24), 100.0, 1e-9);       // 1 hl/s = 100 l/s
    EXPECT_NEAR(t.Convert(1.0, 244, 63), 2.20462262, 1e-8);  // 1 kg in lb
}

// A unit converts only within its quantity: every pair of known codes converts exactly when both are
// of one quantity with a conversion, and a code added without a quantity converts with no other.
TEST(HartUnitTable, UnitsConvertOnlyWithinTheirQuantity)
{
    HartUnitTable t;
    AddExtraUnits(t);
    t.AddUnit(246, 3, 0, 0, "new", "");
    const auto converted = [](UnitQuantity q) {
        return q != UnitQuantity::None && q != UnitQuantity::Unspecified;
    };
    // Conversions between the first units of each quantity (and the units without one) are tried; the
    // other pairs are judged as SameQuantity judges them.
    std::set<UnitQuantity> seen;
    std::vector<int> targets;
    for (int code = 0; code <= 255; ++code)
        if (t.IsKnown(code) &&
            (!converted(t.Find(code)->quantity) || seen.insert(t.Find(code)->quantity).second))
            targets.push_back(code);
    int pairs = 0;
    std::string faults;
    for (int from = 0; from <= 255; ++from) {
        for (int to = 0; to <= 255; ++to) {
            if (from == to || !t.IsKnown(from) || !t.IsKnown(to)) continue;
            const UnitQuantity a = t.Find(from)->quantity, b = t.Find(to)->quantity;
            const bool same = converted(a) && a == b;
            const auto pair = [&] { return " " + std::to_string(from) + "->" + std::to_string(to); };
            if (t.SameQuantity(from, to) != same) faults += pair();
            ++pairs;
            const auto tried = [&](int code) {
                return std::find(targets.begin(), targets.end(), code) != targets.end();
            };
            if (same) {
                if (!std::isfinite(t.Convert(1.0, from, to))) faults += pair() + " not converted";
            } else if (tried(from) && tried(to)) {
                try {
                    t.Convert(1.0, from, to);
                    faults += pair() + " converted";
                } catch (const VbError&) {
                }
            }
        }
    }
    EXPECT_EQ(faults, "");
    EXPECT_GT(pairs, 20000);
    EXPECT_EQ(t.QuantityOf(249), UnitQuantity::Time);
    EXPECT_EQ(t.QuantityOf(246), UnitQuantity::Unspecified);
    EXPECT_EQ(t.QuantityOf(200), UnitQuantity::None);
    EXPECT_THROW(t.Convert(200.0, 249, 19), VbError);  // ms is no volume flow
    EXPECT_THROW(t.Convert(5.0, 243, 51), VbError);    // S/m is no time
    EXPECT_THROW(t.Convert(5.0, 246, 19), VbError);    // no quantity, no conversion
    EXPECT_DOUBLE_EQ(t.Convert(5.0, 246, 246), 5.0);
}

TEST(HartUnitTable, EveryConvertedQuantityHasANameKey)
{
    HartUnitTable t;
    AddExtraUnits(t);
    for (int code = 0; code <= 255; ++code) {
        const runtime::HartUnit* u = t.Find(code);
        if (!u) continue;
        const bool converted = u->quantity != UnitQuantity::None && u->quantity != UnitQuantity::Unspecified;
        EXPECT_EQ(std::string(runtime::QuantityKey(u->quantity)).empty(), !converted) << code;
    }
}

// A text is read against the units a value can be given in (its own and the others of its quantity): by
// a code form, a current text or a published unit's English text. Units of one size are one; units of
// other sizes leave the text open. Each code is written in a form that reads back as it.
TEST(HartUnitTable, AUnitTextIsReadAgainstTheUnitsOfTheValue)
{
    HartUnitTable t;
    AddExtraUnits(t);
    t.AddUnit(245, 2, 0, 0, "l/s", "volume_flow_help");     // named like 24, another size
    t.AddUnit(247, 1, 0, 0, "kg/s", "mass_flow_help");      // named like 73, the same size
    t.AddUnit(242, 2, 0, 0, "#41", "volume_help");          // named like the code form of 41
    t.AddUnit(244, 2, 0, 0, "ms", "mass_help");             // named like a unit of time
    t.AddUnit(248, 2, 0, 0, "", "density_help");
    t.SetUnitText(57, "Prozent");
    using Codes = std::vector<int32_t>;
    struct Case {
        const char* text;
        int32_t value;  // the unit the value is held in
        Codes named;
        std::optional<int32_t> code;
    };
    const Case cases[] = {
        {"l/s", 19, {24, 245}, std::nullopt},  {"l/s", 245, {24, 245}, std::nullopt},
        {"#24", 19, {24}, 24},                 {"#0024", 245, {24}, 24},
        {"#245", 19, {245}, 245},              {"m³/h", 245, {19}, 19},
        {"kg/s", 73, {73, 247}, 73},           {"kg/s", 247, {73, 247}, 247},
        {"kg/s", 75, {73, 247}, 73},           {"#41", 41, {41, 242}, std::nullopt},
        {"l", 242, {41}, 41},                  {"ms", 51, {249}, 249},
        {"ms", 61, {244}, 244},                {"ms", 19, {}, std::nullopt},
        {"Prozent", 57, {57}, 57},             {"%", 57, {57}, 57},
        {"mg", 61, {240}, 240},                {"mg", 19, {}, std::nullopt},
        {"#252", 252, {252}, 252},             {"#252", 19, {}, std::nullopt},
        {"", 19, {}, std::nullopt},            {"#", 19, {}, std::nullopt},
        {"#256", 19, {}, std::nullopt},        {"# 24", 19, {}, std::nullopt},
        {"#200", 200, {200}, 200},             {"kg/m³", 248, {92}, 92},
    };
    for (const Case& c : cases) {
        const HartUnitTable::UnitReading reading = t.ReadUnitOf(c.text, c.value);
        EXPECT_EQ(reading.named, c.named) << c.text << " for " << c.value;
        EXPECT_EQ(reading.code, c.code) << c.text << " for " << c.value;
    }
    for (int32_t code = 0; code <= 255; ++code) {
        const std::string written = t.WrittenUnit(code);
        EXPECT_EQ(t.ReadUnitOf(written, code).code, code) << written;
        EXPECT_EQ(written.find('['), std::string::npos) << written;
    }
    EXPECT_EQ(t.WrittenUnit(245), "#245");
    EXPECT_EQ(t.WrittenUnit(24), "#24");
    EXPECT_EQ(t.WrittenUnit(247), "kg/s");
    EXPECT_EQ(t.WrittenUnit(73), "kg/s");
    EXPECT_EQ(t.WrittenUnit(242), "#242");
    EXPECT_EQ(t.WrittenUnit(41), "l");
    EXPECT_EQ(t.WrittenUnit(244), "ms");
    EXPECT_EQ(t.WrittenUnit(249), "ms");
    EXPECT_EQ(t.WrittenUnit(248), "#248");
    EXPECT_EQ(t.WrittenUnit(19), "m³/h");
}

// What the table works out once for its readers (the units of a value, the written form of a code)
// follows every change of it: after each AddUnit and SetUnitText, each code reads as the walk of the
// whole table gives it, also when it was asked before the change.
TEST(HartUnitTable, TheUnitsOfAValueAndTheWrittenFormsFollowEveryChange)
{
    HartUnitTable t;
    const auto walked = [&t](int32_t unit) {
        std::vector<int32_t> codes;
        for (int32_t code = 0; code <= 255; ++code) {
            const runtime::HartUnit* u = t.Find(code);
            if (u && (code == unit || (u->holdsValue && t.SameQuantity(code, unit)))) codes.push_back(code);
        }
        if (!t.IsKnown(unit)) codes.insert(std::lower_bound(codes.begin(), codes.end(), unit), unit);
        return codes;
    };
    const auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        for (const int32_t unit : {-1, 256, 300}) EXPECT_EQ(t.UnitsOfValue(unit), walked(unit)) << unit;
        for (int32_t code = 0; code <= 255; ++code) {
            EXPECT_EQ(t.UnitsOfValue(code), walked(code)) << code;
            const std::string text = t.UnitText(code);
            const bool own = !text.empty() && text.find('[') == std::string::npos &&
                             t.ReadUnitOf(text, code).code == code;
            EXPECT_EQ(t.WrittenUnit(code), own ? text : "#" + std::to_string(code)) << code;
        }
    };
    check("the standard units");
    AddExtraUnits(t);
    check("the extra units");
    t.AddUnit(245, 2, 0, 0, "l/s", "volume_flow_help");
    check("the free volume-flow unit named l/s");
    t.AddUnit(245, 2, 0, 0, "abc", "volume_flow_help");
    check("the free volume-flow unit named abc");
    t.SetUnitText(24, "abc");
    check("l/s renamed abc");
    t.SetUnitText(24, "l/s");
    check("l/s named again");
    t.AddUnit(201, 3, 0, Q(UnitQuantity::Time), "ms", "time_help");
    check("a new unit of time named ms");
    t.AddUnit(202, 3, 0, 0, "xyz", "none_help");
    check("a new unit without a quantity");
    t.MarkNotStated(245);
    check("the free unit not stated");
}
