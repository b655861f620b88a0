// First catalogue builder, sections 15 to 21: measuring ranges, output and process-input settings,
// terminals A to C and the first objects of terminal D.
#include "tolvane/catalogue/CatalogueRows.h"
#include "tolvane/catalogue/DeviceCatalogue1Parts.h"

namespace tolvane {
namespace {

using namespace catalogue_rows;
using K = UnitRuleKind;

// ---- families -------------------------------------------------------------------------------------

struct NumberRange {
    // False means no limits: ApplyRange then makes no range call and does not read min and max.
    // The flag is kept apart from the bounds because 0 is itself a real bound in several rows of
    // the tables below.
    bool set;
    double min;
    double max;
};
// Marks a value that is registered without limits, for example both volume flow values in the
// measuring range table.
inline constexpr NumberRange kNoRange{false, 0, 0};

// Changes the caller's row in place, so RangeValue and LimitValue can go on setting unit and
// format on the same row. The fixed settings are chained in one expression, while the optional
// ones need a test first and so come as separate statements.
constexpr void ApplyRange(Row& row, NumberRange range)
{
    if (range.set) row.range(range.min, range.max);
}

// One object of a terminal's family: tag, object number and the names of its two value members.
struct FamilyObject {
    // Object tags end in a slash, unlike the member names in first and second. The digits after
    // the leading letter are the object number.
    const char* tag;
    // Must agree with the digits in the tag, as 42408 does with s42408_32_...; the helpers here
    // pass both on without comparing them.
    int number;
    // Lower value in the measuring range tables, threshold in the limit value tables. The role
    // decides the order, not the parameter number: in kRangesA velocity has p42201 first and
    // p42200 second.
    const char* first;
    // LimitValues tests this for null, but MeasuringRanges does not, so a measuring range table
    // has to name both members in each entry.
    const char* second;  // nullptr: no second value member
};

// Measuring ranges, in the order velocity, volume flow, mass flow, coil temperature, conductivity,
// diagnosis: lower value at 5, upper value at 9, unit code at 13, everything at user level 2.
struct RangeQuantity {
    // Initial value of the lower member, not a bound. What may be entered is set by lowerRange, so
    // for velocity the value starts at 0 and may be moved between 0 and 12.
    double lower;
    double upper;
    NumberRange lowerRange;
    NumberRange upperRange;
    // Null leaves the format unset. In this table the coil temperature is the one quantity that
    // sets it.
    const char* format;
    // Belongs to the quantity and not to the terminal, so the same unit member name appears in the
    // matching structure of A, B, C and D.
    const char* unitMember;
    // Unit attached to the two float rows. It is independent of unitInitial, the starting value of
    // the separate unit code member: volume flow has 28 here and 19 there, velocity has 21 in
    // both.
    int unit;  // -1: none
    int unitInitial;
};

// The row index is the only link between a quantity and a terminal's object: row i is combined
// with objects[i]. Reordering or inserting a row here means doing the same in kRangesA to
// kRangesD, and the volume flow must stay at index 1, which MeasuringRanges treats specially.
constexpr RangeQuantity kRangeQuantities[6] = {
    {0, 5, {true, 0, 12}, {true, 0, 12}, nullptr, "p42202_32_einheitxgeschwindigkeit", 21, 21},
    {0, 0.15, kNoRange, kNoRange, nullptr, "p42206_32_einheitxvolumendurchfluss", 28, 19},
    {0, 200, kNoRange, kNoRange, nullptr, "p42210_32_einheitxmassendurchfluss", 73, 73},
    {273.15,
     373.15,
     {true, 233.15, 473.15},
     {true, 233.15, 473.15},
     "#0.00",
     "p42214_32_einheitxtemperatur",
     35,
     32},
    {0, 0.1, {true, 0, 0.9999}, {true, 0, 5}, nullptr, "p42218_32_einheitxleitfaehigkeit", 243, 67},
    {0, 10, kNoRange, kNoRange, nullptr, "p42188_32_einheit_diagnose", -1, 67},
};

// Adds one float member to the structure opened last. Lower and upper value share q for unit and
// format, while name, initial value, position and range differ and are therefore passed on their
// own.
constexpr void RangeValue(StepList& b, const char* name, double initial, int position, NumberRange range,
                          const RangeQuantity& q)
{
    Row row = b.member(name, kFloat, D(initial), position).text().ul2();
    ApplyRange(row, range);
    // The test is for zero or more, so -1 leaves the row without a unit, as for the diagnosis
    // quantity.
    if (q.unit >= 0) row.unit(q.unit);
    if (q.format != nullptr) row.format(q.format);
}

// Emits six structures of three members each by pairing the common quantity table with one
// terminal's names. The initial upper volume flow is a parameter because it differs by terminal: B
// passes 0.2, while A, C and D pass 0.15.
constexpr void MeasuringRanges(StepList& b, const std::array<FamilyObject, 6>& objects, double volumeUpper)
{
    for (int i = 0; i < 6; ++i) {
        const RangeQuantity& q = kRangeQuantities[i];
        // The array type fixes the length at six, but an initialiser with fewer entries would
        // still compile and leave null names at the end. Each table therefore has to spell out all
        // six.
        const FamilyObject& o = objects[static_cast<std::size_t>(i)];
        // Has to come before the members: they are added without naming a parent, so the order of
        // calls is what ties them to this object.
        b.rw(o.tag, o.number);
        RangeValue(b, o.first, q.lower, 5, q.lowerRange, q);
        // Index 1 is the volume flow, whose upper value comes from the caller. For terminal B this
        // gives 0.2 at position 9, while its lower value still comes from the table as 0.
        RangeValue(b, o.second, i == 1 ? volumeUpper : q.upper, 9, q.upperRange, q);
        // Two floats come first at 5 and 9, so the next position in steps of 4 is 13.
        b.member(q.unitMember, kCode, I(q.unitInitial), 13).list().ul2();
    }
}

// Limit values, same quantity order: threshold at 5, hysteresis at 9 (none for the coil temperature),
// unit code behind them. The conductivity and diagnosis thresholds stay at user level 1.
struct LimitQuantity {
    // Initial threshold. The coil temperature starts at 373.15, inside its range of 233.15 to
    // 473.15.
    double threshold;
    // Used only if the terminal's object names a second member. The 0 of the coil temperature is
    // therefore not registered, whereas the 0 of the diagnosis row is a real initial value.
    double hysteresis;
    NumberRange thresholdRange;
    NumberRange hysteresisRange;
    const char* format;
    const char* unitMember;  // nullptr: given per terminal (diagnosis)
    int unit;                // -1: none
    // Ignored for the diagnosis row, where the initial code comes from the caller together with
    // the member name.
    int unitInitial;
    // Covers the threshold alone. LimitValues registers a hysteresis at user level 2 whatever this
    // says, so for conductivity the two values of one structure differ in level.
    bool thresholdUserLevel2;
};

// Coupled by index to kLimitsA, kLimitsB and kLimitsC in the same way as the measuring range
// table. The null unit member in the last row is also what identifies the diagnosis quantity, so
// no other row may leave it null.
constexpr LimitQuantity kLimitQuantities[6] = {
    {2.5,
     0.025,
     {true, -12, 12},
     {true, -12, 12},
     nullptr,
     "p42202_32_einheitxgeschwindigkeit",
     21,
     21,
     true},
    {0.1, 0.001, kNoRange, kNoRange, nullptr, "p42206_32_einheitxvolumendurchfluss", 28, 19, true},
    {100, 1, kNoRange, kNoRange, nullptr, "p42210_32_einheitxmassendurchfluss", 73, 73, true},
    {373.15, 0, {true, 233.15, 473.15}, kNoRange, "#0.00", "p42214_32_einheitxtemperatur", 35, 32, true},
    {0.04,
     0.02,
     {true, 0, 5},
     {true, 0, 0.9999},
     nullptr,
     "p42218_32_einheitxleitfaehigkeit",
     243,
     67,
     false},
    {1, 0, kNoRange, kNoRange, nullptr, nullptr, -1, 0, false},
};

// Differs from RangeValue in that the user level is a parameter. Threshold and hysteresis of a
// quantity share its unit and format but not necessarily their level or range.
constexpr void LimitValue(StepList& b, const char* name, double initial, int position, NumberRange range,
                          bool userLevel2, const LimitQuantity& q)
{
    Row row = b.member(name, kFloat, D(initial), position).text();
    if (userLevel2) row.ul2();
    ApplyRange(row, range);
    if (q.unit >= 0) row.unit(q.unit);
    if (q.format != nullptr) row.format(q.format);
}

// Emits six structures, each with a threshold, an optional hysteresis and a unit code. The two
// diagnosis arguments fill the gap that the quantity table leaves in its last row; terminals B and
// C pass 67 as the initial code.
constexpr void LimitValues(StepList& b, const std::array<FamilyObject, 6>& objects,
                           const char* diagnosisUnitMember, int diagnosisUnitInitial)
{
    for (int i = 0; i < 6; ++i) {
        const LimitQuantity& q = kLimitQuantities[i];
        const FamilyObject& o = objects[static_cast<std::size_t>(i)];
        b.rw(o.tag, o.number);
        LimitValue(b, o.first, q.threshold, 5, q.thresholdRange, q.thresholdUserLevel2, q);
        // Position of the unit code. It stays 9 when there is no hysteresis and moves to 13 when
        // there is one, so the members follow each other without a gap: the coil temperature gives
        // 5 and 9, the velocity 5, 9 and 13.
        int position = 9;
        if (o.second != nullptr) {
            LimitValue(b, o.second, q.hysteresis, 9, q.hysteresisRange, true, q);
            position = 13;
        }
        // The name and the initial code must be switched together, otherwise the caller's member
        // would start with the table's unused 0.
        const bool diagnosis = q.unitMember == nullptr;
        b.member(diagnosis ? diagnosisUnitMember : q.unitMember, kCode,
                 I(diagnosis ? diagnosisUnitInitial : q.unitInitial), position)
            .list()
            .ul2();
    }
}

// A single code member with a list control.
constexpr void Choice(StepList& b, const char* tag, int number, int initial, bool userLevel2 = false)
{
    // Fixed to the code type. List objects of type kU16, such as 33019 or 42272, are therefore
    // written out with b.p at the place of use.
    Row row = b.p(tag, number, kCode, I(initial)).list();
    // Choice returns no row, so the level has to come in as an argument. Leaving it out means that
    // ul2 is not called.
    if (userLevel2) row.ul2();
}

// A single float member with a text control.
constexpr Row Number(StepList& b, const char* tag, int number, double initial)
{
    // Returns the row so that the caller can chain range, unit and user level. None of these is
    // set here, so an object without a unit, such as 33132's neighbour 33129, simply omits the
    // call.
    return b.p(tag, number, kFloat, D(initial)).text();
}

// A structure member of type float with a text control.
constexpr Row Value(StepList& b, const char* name, double initial, int position)
{
    // Needs a preceding b.rw call for its structure, since no parent is passed. Positions are
    // given by hand: the first value is at 5, a second at 9, and the unit code takes the next free
    // one.
    return b.member(name, kFloat, D(initial), position).text();
}

// ---- pulse-value unit elements ----------------------------------------------------------------------

constexpr CatalogueUnitRule kVolumePerPulseRules[] = {
    {K::StructureSeries, "s42431_32_puls_d_pulswertigkeit_volumen/"},
    {K::StructureSeries, "s42455_32_puls_a_pulswertigkeit_volumen/"},
    {K::StructureSeries, "s42480_32_puls_a_pulswertigkeit_volumen/"},
};
// The code 43 is the one the pulse volume values carry as their unit. The rule tags must match,
// letter for letter, the tags that open the structures in sections 16, 18 and 19, so renaming such
// a structure means changing it in both places.
constexpr CatalogueUnitDef kVolumePerPulseUnit{43, kVolumePerPulseRules};

// Same scheme for the mass: 42432 is built in section 16, 42456 in section 18 and 42481 in section
// 19. Each of these holds one pulse value with unit 61 and the unit member p42191.
constexpr CatalogueUnitRule kMassPerPulseRules[] = {
    {K::StructureSeries, "s42432_32_puls_d_pulswertigkeit_masse/"},
    {K::StructureSeries, "s42456_32_puls_a_pulswertigkeit_masse/"},
    {K::StructureSeries, "s42481_32_puls_b_pulswertigkeit_masse/"},
};
// Attached through isUnit to the single object 42191, whose initial code is also 61. For the
// volume the two differ, with 43 here and 41 as the initial code of 42192.
constexpr CatalogueUnitDef kMassPerPulseUnit{61, kMassPerPulseRules};

// ---- sections -------------------------------------------------------------------------------------

constexpr std::array<FamilyObject, 6> kRangesA{{
    {"s42408_32_messbereich_a_durchflussgeschwin/", 42408, "p42201_32_0xxwert_geschwindigkeit_a",
     "p42200_32_100xxwert_geschwindigkeit_a"},
    {"s42409_32_messbereich_a_volumendurchfluss/", 42409, "p42205_32_0xxwert_volumendurchfluss_a",
     "p42204_32_100xxwert_volumendurchfluss_a"},
    {"s42410_32_messbereich_a_massedurchfluss/", 42410, "p42209_32_0xxwert_massendurchfluss_a",
     "p42208_32_100xxwert_massendurchfluss_a"},
    {"s42411_32_messbereich_a_spulentemperatur/", 42411, "p42213_32_0xxwert_spulentemperatur_a",
     "p42212_32_100xxwert_spulentemperatur_a"},
    {"s42412_32_messbereich_a_leitfaehigkeit/", 42412, "p42217_32_0xxwert_leitfaehigkeit_a",
     "p42216_32_100xxwert_leitfaehigkeit_a"},
    {"s42952_32_messbereich_diagnose_a/", 42952, "p42950_32_0xxwert_diagnose_a",
     "p42951_32_100xxwert_diagnose_a"},
}};

// Lower value first, upper value second, in spite of the numbering: 42223 comes before 42222, but
// in the diagnosis entry 42953 comes before 42954. Sorting the pairs by number would swap lower
// and upper in the first five entries.
constexpr std::array<FamilyObject, 6> kRangesB{{
    {"s42472_32_messbereich_b_durchflussgeschwin/", 42472, "p42223_32_0xxwert_geschwindigkeit_b",
     "p42222_32_100xxwert_geschwindigkeit_b"},
    {"s42473_32_messbereich_b_volumendurchfluss/", 42473, "p42227_32_0xxwert_volumendurchfluss_b",
     "p42226_32_100xxwert_volumendurchfluss_b"},
    {"s42474_32_messbereich_b_massedurchfluss/", 42474, "p42231_32_0xxwert_massendurchfluss_b",
     "p42230_32_100xxwert_massendurchfluss_b"},
    {"s42475_32_messbereich_b_spulentemperatur/", 42475, "p42235_32_0xxwert_spulentemperatur_b",
     "p42234_32_100xxwert_spulentemperatur_b"},
    {"s42476_32_messbereich_b_leitfaehigkeit/", 42476, "p42239_32_0xxwert_leitfaehigkeit_b",
     "p42238_32_100xxwert_leitfaehigkeit_b"},
    {"s42955_32_messbereich_diagnose_b/", 42955, "p42953_32_0xxwert_diagnose_b",
     "p42954_32_100xxwert_diagnose_b"},
}};

// The value numbers here run without gaps from 42262 to 42271 for the first five quantities. In
// the tables for A, B and D successive quantities are 4 apart, so names cannot be derived from one
// terminal to the next by a fixed offset.
constexpr std::array<FamilyObject, 6> kRangesC{{
    {"s42416_32_messbereich_c_durchflussgeschwin/", 42416, "p42263_32_0xxwert_geschwindigkeit_c",
     "p42262_32_100xxwert_geschwindigkeit_c"},
    {"s42417_32_messbereich_c_volumendurchfluss/", 42417, "p42265_32_0xxwert_volumendurchfluss_c",
     "p42264_32_100xxwert_volumendurchfluss_c"},
    {"s42418_32_messbereich_c_massedurchfluss/", 42418, "p42267_32_0xxwert_massendurchfluss_c",
     "p42266_32_100xxwert_massendurchfluss_c"},
    {"s42419_32_messbereich_c_spulentemperatur/", 42419, "p42269_32_0xxwert_spulentemperatur_c",
     "p42268_32_100xxwert_spulentemperatur_c"},
    {"s42420_32_messbereich_c_leitfaehigkeit/", 42420, "p42271_32_0xxwert_leitfaehigkeit_c",
     "p42270_32_100xxwert_leitfaehigkeit_c"},
    {"s42958_32_messbereich_diagnose_c/", 42958, "p42956_32_0xxwert_diagnose_c",
     "p42957_32_100xxwert_diagnose_c"},
}};

// The value numbers interleave with those of terminal B: velocity has 42220 and 42221 here and
// 42222 and 42223 there, volume flow 42224 and 42225 against 42226 and 42227. A number that is off
// by 2 therefore names a member of the other terminal.
constexpr std::array<FamilyObject, 6> kRangesD{{
    {"s42424_32_messbereich_d_durchflussgeschwin/", 42424, "p42221_32_0xxwert_geschwindigkeit_d",
     "p42220_32_100xxwert_geschwindigkeit_d"},
    {"s42425_32_messbereich_d_volumendurchfluss/", 42425, "p42225_32_0xxwert_volumendurchfluss_d",
     "p42224_32_100xxwert_volumendurchfluss_d"},
    {"s42426_32_messbereich_d_massedurchfluss/", 42426, "p42229_32_0xxwert_massendurchfluss_d",
     "p42228_32_100xxwert_massendurchfluss_d"},
    {"s42427_32_messbereich_d_spulentemperatur/", 42427, "p42233_32_0xxwert_spulentemperatur_d",
     "p42232_32_100xxwert_spulentemperatur_d"},
    {"s42428_32_messbereich_d_leitfaehigkeit/", 42428, "p42237_32_0xxwert_leitfaehigkeit_d",
     "p42236_32_100xxwert_leitfaehigkeit_d"},
    {"s42961_32_messbereich_diagnose_d/", 42961, "p42959_32_0xxwert_diagnose_d",
     "p42960_32_100xxwert_diagnose_d"},
}};

// In the first five entries the hysteresis number is the threshold number plus 5, for example
// 43024 and 43029. The coil temperature has no second member, so 43032 does not occur. The
// diagnosis pair follows its own numbering, 42962 and 42963.
constexpr std::array<FamilyObject, 6> kLimitsA{{
    {"s42459_32_grenzwert_a_durchflussgeschwindi/", 42459, "p43024_32_schwelle_geschwindigkeit_a",
     "p43029_32_hysterese_geschwindigkeit_a"},
    {"s42460_32_grenzwert_a_volumendurchfluss/", 42460, "p43025_32_schwelle_volumendurchf_a",
     "p43030_32_hysterese_volumendurchf_a"},
    {"s42461_32_grenzwert_a_massedurchfluss/", 42461, "p43026_32_schwelle_massedurchf_a",
     "p43031_32_hysterese_massedurchf_a"},
    {"s42462_32_grenzwert_a_spulentemperatur/", 42462, "p43027_32_schwelle_spulentemperatur_a", nullptr},
    {"s42463_32_grenzwert_a_leitfaehigkeit/", 42463, "p43028_32_schwelle_leitfaehigkeit_a",
     "p43033_32_hysterese_leitfaehigkeit_a"},
    {"s42964_32_grenzwert_diagnose_a/", 42964, "p42962_32_schwelle_diagnose_a",
     "p42963_32_hysterese_diagnose_a"},
}};

// Numbered like the table for A, with thresholds from 43012 and hysteresis values from 43017. The
// null entry must stay in fourth place, because that is where the quantity table has the coil
// temperature and where the unit code moves up to position 9.
constexpr std::array<FamilyObject, 6> kLimitsB{{
    {"s42445_32_grenzwert_b_durchflussgeschwindi/", 42445, "p43012_32_schwelle_geschwindigkeit_b",
     "p43017_32_hysterese_geschwindigkeit_b"},
    {"s42446_32_grenzwert_b_volumendurchfluss/", 42446, "p43013_32_schwelle_volumendurchf_b",
     "p43018_32_hysterese_volumendurchf_b"},
    {"s42447_32_grenzwert_b_massedurchfluss/", 42447, "p43014_32_schwelle_massedurchf_b",
     "p43019_32_hysterese_massedurchf_b"},
    {"s42448_32_grenzwert_b_spulentemperatur/", 42448, "p43015_32_schwelle_spulentemperatur_b", nullptr},
    {"s42449_32_grenzwert_b_leitfaehigkeit/", 42449, "p43016_32_schwelle_leitfaehigkeit_b",
     "p43021_32_hysterese_leitfaehigkeit_b"},
    {"s42967_32_grenzwert_diagnose_b/", 42967, "p42965_32_schwelle_diagnose_b",
     "p42966_32_hysterese_diagnose_b"},
}};

// Used for terminal C with thresholds from 43000 and hysteresis values from 43005. There is no
// such table for D, as its section here registers no limit values.
constexpr std::array<FamilyObject, 6> kLimitsC{{
    {"s42440_32_grenzwert_c_durchflussgeschwindi/", 42440, "p43000_32_schwelle_geschwindigkeit_c",
     "p43005_32_hysterese_geschwindigkeit_c"},
    {"s42441_32_grenzwert_c_volumendurchfluss/", 42441, "p43001_32_schwelle_volumendurchf_c",
     "p43006_32_hysterese_volumendurchf_c"},
    {"s42442_32_grenzwert_c_massedurchfluss/", 42442, "p43002_32_schwelle_massedurchf_c",
     "p43007_32_hysterese_massedurchf_c"},
    {"s42443_32_grenzwert_c_spulentemperatur/", 42443, "p43003_32_schwelle_spulentemperatur_c", nullptr},
    {"s42444_32_grenzwert_c_leitfaehigkeit/", 42444, "p43004_32_schwelle_leitfaehigkeit_c",
     "p43009_32_hysterese_leitfaehigkeit_c"},
    {"s42970_32_grenzwert_diagnose_c/", 42970, "p42968_32_schwelle_diagnose_c",
     "p42969_32_hysterese_diagnose_c"},
}};

// The lambda fills a StepList and Finish turns it into the constant. As the result is constexpr,
// the whole chain runs during compilation, so the helpers it calls must stay usable in constant
// expressions. The order of calls is the order of the steps: six structures for A, then six for C.
constexpr auto kMeasuringRangesAC = Finish([] {
    StepList b;
    MeasuringRanges(b, kRangesA, 0.15);
    MeasuringRanges(b, kRangesC, 0.15);
    return b;
});

// Collects settings of several outputs, so the parameters of one terminal are spread over
// sections. The time constants and smu structures of A and C are here, whereas those of B and D
// are in their own sections.
constexpr auto kCurrentAndPulseUnits = Finish([] {
    StepList b;
    Number(b, "p38004_32_stromausgang_a_zeitkonstante/", 38004, 3).range(0.1, 100).unit(51).ul2();
    // Same range and initial value as for A, but without user level 2. The smu values of C below
    // differ from those of A in the same way.
    Number(b, "p38079_32_stromausgang_c_zeitkonstante/", 38079, 3).range(0.1, 100).unit(51);
    b.rw("s42413_32_stromausgang_a_smu/", 42413);
    Value(b, "p38005_32_stromausgang_a_smu_schwelle", 2, 5).range(0, 20).unit(57).ul2();
    Value(b, "p38006_32_stromausgang_a_smu_hysterese", 1, 9).range(0, 20).unit(57).ul2();
    b.rw("s42452_32_stromausgang_c_smu/", 42452);
    Value(b, "p38080_32_stromausgang_c_smu_schwelle", 2, 5).range(0, 20).unit(57);
    Value(b, "p38081_32_stromausgang_c_smu_hysterese", 1, 9).range(0, 20).unit(57);
    b.p("p42272_32_messwert_puls_d/", 42272, kU16, I(21)).list();
    // The unit code exists twice: as this object, which carries the unit definition, and as a
    // member of each pulse volume structure. Both start at 41, and a changed initial value has to
    // be carried through to sections 18 and 19 as well.
    b.p("p42192_32_einheit_volumen_pro_puls/", 42192, kCode, I(41)).list().isUnit(kVolumePerPulseUnit);
    b.p("p42191_32_einheitxmasse_pro_puls/", 42191, kCode, I(61)).list().isUnit(kMassPerPulseUnit);
    b.rw("s42431_32_puls_d_pulswertigkeit_volumen/", 42431);
    Value(b, "p42293_32_puls_d_pulsgewicht_volumen", 0.001, 5).unit(43).ul2();
    // One float comes before it, so the unit code is at 9 and not at 13 as in the structures with
    // two values.
    b.member("p42192_32_einheit_volumen_pro_puls", kCode, I(41), 9).list();
    b.rw("s42432_32_puls_d_pulswertigkeit_masse/", 42432);
    Value(b, "p42294_32_puls_d_pulsgewicht_masse", 1, 5).unit(61).ul2();
    b.member("p42191_32_einheitxmasse_pro_puls", kCode, I(61), 9).list();
    return b;
});

// Mixes single objects with small structures of one or two values and a unit code. Each member
// belongs to the b.rw call above it, so moving a line across such a call would put the member into
// another structure.
constexpr auto kProcessInput = Finish([] {
    StepList b;
    Choice(b, "p33175_32_leitfaehigkeit_la_ein/", 33175, 1);
    Choice(b, "p33179_32_rauschmessung_ein/", 33179, 0);
    Choice(b, "p33178_32_la_fsvumsch_ein/", 33178, 0);
    Choice(b, "p33018_32_auswahl_nennweiteneingabe/", 33018, 2, true);
    Number(b, "p33017_32_nennweite/", 33017, 0.2).range(0.002, 3).unit(45).ul2();
    // Written with b.p because the value is of type kU16, while Choice is fixed to kCode.
    b.p("p33019_32_nennweite_tabelleneingabe/", 33019, kU16, I(2000)).list().ul2();
    Choice(b, "p33139_32_auswahl_gk/", 33139, 0);
    Number(b, "p33129_32_geberkonstante/", 33129, 5).range(0.5, 12).ul2();
    Number(b, "p33130_32_geberkonstantel/", 33130, 10).range(0.5, 20).ul2();
    Number(b, "p33132_32_spulenwiderstand/", 33132, 60).range(10, 220).unit(37).ul2();
    b.rw("s42402_32_dichte/", 42402);
    // The value carries unit 92 while the unit code member below starts at 96. The initial 1000
    // and the range of 100 to 5000 belong to unit 92 and must not be converted when the initial
    // code changes.
    Value(b, "p33133_32_dichtefaktor", 1000, 5).range(100, 5000).unit(92).ul2();
    b.member("p42197_32_einheitxdichte", kCode, I(96), 9).list();
    b.rw("s42486_32_vorgabe_leitfaehigkeit/", 42486);
    Value(b, "p1105_32_aktuelle_leitfaehigkeit", 0.04, 5).range(0.0001, 0.9999).unit(243).ul2();
    b.member("p42218_32_einheitxleitfaehigkeit", kCode, I(67), 9).list().ul2();
    Choice(b, "p33127_32_auswahl_elektrodenanzahl/", 33127, 0);
    Choice(b, "p33097_32_m_takt/", 33097, 7);
    Choice(b, "p33098_32_einschwingzeit/", 33098, 0);
    Number(b, "p33150_32_einschwingzeitwert/", 33150, 0.02).range(0.001, 0.25).unit(51).ul2();
    Choice(b, "p33096_32_netzfrequenz/", 33096, 1);
    b.rw("s42403_32_begrenzung/", 42403);
    // The two ranges leave out zero from either side: the lower limit ends at -0.001 and the upper
    // one begins at 0.001. Any permitted pair therefore has the lower limit below the upper one,
    // with zero in between.
    Value(b, "p33161_32_limitmin", -12, 5).range(-100, -0.001).unit(21).ul2();
    Value(b, "p33160_32_limitmax", 12, 9).range(0.001, 100).unit(21).ul2();
    b.member("p42202_32_einheitxgeschwindigkeit", kCode, I(21), 13).list().ul2();
    Choice(b, "p33137_32_polaritaet/", 33137, 0);
    Number(b, "p33162_32_zeitkonstante/", 33162, 0).range(0, 100).unit(51).ul2();
    Choice(b, "p33169_32_stoerimpulsfilter/", 33169, 0);
    Number(b, "p33165_32_stoerimpulsdauer/", 33165, 0.2).range(0.01, 10).unit(51).ul2();
    b.rw("s42404_32_pulsbegrenzung/", 42404);
    Value(b, "p33166_32_stoerimpulsbegrenzung", 0.05, 5).range(0.01, 100).unit(21).ul2();
    b.member("p42202_32_einheitxgeschwindigkeit", kCode, I(21), 9).list().ul2();
    Choice(b, "p33170_32_rauschunterdrueckung/", 33170, 0);
    b.rw("s42405_32_rauschpegel/", 42405);
    Value(b, "p33167_32_rauschpegel", 0.1, 5).range(0.01, 10).unit(21).ul2();
    b.member("p42202_32_einheitxgeschwindigkeit", kCode, I(21), 9).list().ul2();
    // A single value, though opened with b.rw like a structure. The following own call gives the
    // object its value directly, at no position, and names its placement, for which Number has no
    // parameter.
    b.rw("p33173_32_rauschminfaktor/", 33173);
    b.own(kFloat, D(2), Placement::ReadWriteOneByOne).text().range(1, 10).ul2();
    b.rw("s42406_32_smu/", 42406);
    Value(b, "p33163_32_smuschwelle", 0, 5).range(0, 10).unit(21).ul2();
    Value(b, "p33164_32_smuhysterese", 0, 9).range(0, 10).unit(21).ul2();
    b.member("p42202_32_einheitxgeschwindigkeit", kCode, I(21), 13).list().ul2();
    b.rw("s43120_32_grenzwert_leerlauf/", 43120);
    Value(b, "p33183_32_la_acdiff_grenzwert", 0.006, 5).range(0, 0.9999).unit(243).ul2();
    b.member("p42218_32_einheitxleitfaehigkeit", kCode, I(67), 9).list().ul2();
    Choice(b, "p33177_32_la_3e_ein/", 33177, 0);
    b.rw("s43121_32_grenzwert_vollrohr/", 43121);
    Value(b, "p33189_32_la_3e_grenzwert", 0.006, 5).range(0, 0.9999).unit(243).ul2();
    b.member("p42218_32_einheitxleitfaehigkeit", kCode, I(67), 9).list().ul2();
    Choice(b, "p33141_32_lintest_ein/", 33141, 0);
    Choice(b, "p33142_32_eichsadw_ein/", 33142, 0);
    Choice(b, "p33143_32_ieichfsv_ein/", 33143, 0);
    Number(b, "p33192_32_la_fsumsch_grenzwert/", 33192, 0.1).range(0, 10).ul2();
    b.rw("s43122_32_grenzwert_rauschen/", 43122);
    Value(b, "p33195_32_la_rauschm_grenzwert", 0.1, 5).range(0, 12).unit(21).ul2();
    b.member("p42202_32_einheitxgeschwindigkeit", kCode, I(21), 9).list().ul2();
    Choice(b, "p33144_32_einschwingueberwachung_ein/", 33144, 0);
    Choice(b, "p33028_32_sendebuffer_6_wert/", 33028, 25);
    Choice(b, "p33110_32_auskleidung/", 33110, 54);
    Choice(b, "p33111_32_elektrodenmaterial/", 33111, 52);
    // The one object of this section opened as read-only, with the matching ReadOnly placement on
    // its value. Its initial text is a single blank, not an empty string.
    b.ro("p32515_32_seriennummer_sensor/", 32515);
    b.own(Text(16), T(" "), Placement::ReadOnly).text().ul2().flags(1).unpacked();
    return b;
});

// Where a current setting has a second, non_hart structure, the upper member is shared by both and
// only the lower one has its own parameter. Such shared members are written out twice and have to
// keep the same initial value and range.
constexpr auto kTerminalA = Finish([] {
    StepList b;
    b.rw("s42400_32_0x100x_strom_a/", 42400);
    Value(b, "p38049_32_stromausgang_a_0x_strom", 0.004, 5).range(0.004, 0.015).unit(180);
    Value(b, "p38031_32_stromausgang_a_100x_strom", 0.02, 9).range(0.01, 0.02).unit(180);
    b.rw("s42466_32_0x100x_strom_a_non_hart/", 42466);
    // Separate parameter from p38049 above because its range reaches down to 0, while the other
    // stops at 0.004. The initial value of 0.004 is valid in both.
    Value(b, "p38050_32_stromausgang_a_0x_strom_non_hart", 0.004, 5).range(0, 0.015).unit(180);
    Value(b, "p38031_32_stromausgang_a_100x_strom", 0.02, 9).range(0.01, 0.02).unit(180);
    // Belongs to terminal C but is registered in this section. Its second member, p38131, appears
    // again in structure 42450 of section 20, so a change to its range or initial value concerns
    // both sections.
    b.rw("s42465_32_0x100x_strom_c_non_hart/", 42465);
    Value(b, "p38143_32_stromausgang_c_0x_strom_non_hart", 0.004, 5).range(0, 0.015).unit(180);
    Value(b, "p38131_32_stromausgang_c_100x_strom", 0.02, 9).range(0.01, 0.02).unit(180);
    b.rw("s42407_32_uexbereich_strom_a/", 42407);
    // The initial limits lie just outside the 0.004 to 0.02 span set above: 0.0038 below it and
    // 0.0205 beyond it. The lowest entry is 0.0035 here and 0 in the non_hart structure that
    // follows.
    Value(b, "p38040_32_stromausgang_a_minimalstrom", 0.0038, 5).range(0.0035, 0.015).unit(180).ul2();
    Value(b, "p38032_32_stromausgang_a_maximalstrom", 0.0205, 9).range(0.01, 0.0215).unit(180).ul2();
    b.rw("s42467_32_uexbereich_strom_a_non_hart/", 42467);
    Value(b, "p38042_32_stromausgang_a_minimalstrom_non_hart", 0.0038, 5).range(0, 0.015).unit(180).ul2();
    Value(b, "p38032_32_stromausgang_a_maximalstrom", 0.0205, 9).range(0.01, 0.0215).unit(180).ul2();
    // Starts at 0.0215, above the initial maximum of 0.0205, so with the initial settings the
    // error value lies outside the limits for measured values. Its range goes up to 0.022, a
    // little further than the 0.0215 allowed for the maximum.
    Number(b, "p38033_32_stromausgang_a_fehlerstrom/", 38033, 0.0215).range(0.003, 0.022).unit(180);
    Choice(b, "p38041_32_stromausgang_a_fehlererkennung/", 38041, 128);
    Choice(b, "p38016_32_stromausgang_a_ctrl_vorzeichen/", 38016, 3, true);
    b.rw("s42414_32_stromausgang_a_begrenzung/", 42414);
    Value(b, "p38003_32_stromausgang_a_untere_grenze", -120, 5).range(-150, 150).unit(57).ul2();
    Value(b, "p38002_32_stromausgang_a_obere_grenze", 120, 9).range(-150, 150).unit(57).ul2();
    Choice(b, "p38017_32_stromausgang_a_ctrl_bu/", 38017, 0);
    b.rw("s42415_32_stromausgang_a_bu/", 42415);
    Value(b, "p38011_32_stromausgang_a_bu_schwelle", 20, 5).range(5, 80).unit(57).ul2();
    Value(b, "p38012_32_stromausgang_a_bu_hysterese", 1, 9).range(0, 5).unit(57).ul2();
    Choice(b, "p38103_32_pulsausgang_a_ctrl_signalform/", 38103, 1, true);
    Number(b, "p38101_32_pulsausgang_a_pulslaenge/", 38101, 0.001).range(0.00005, 2).unit(51).ul2();
    Number(b, "p38108_32_frequenzausgang_a_100x_pulsrate/", 38108, 100).range(0.01, 10000).unit(38).ul2();
    Number(b, "p38054_32_pulsausgang_a_zeitkonstante/", 38054, 0).range(0, 100).unit(51).ul2();
    Choice(b, "p38251_32_statusausgang_a_signal/", 38251, 0, true);
    Number(b, "p38118_32_pulsausgang_a_max__pulsrate/", 38118, 100).range(0.01, 10000).unit(38).ul2();
    b.p("p42273_32_messwert_puls_a/", 42273, kU16, I(21)).list().ul2();
    // This tag is listed in kVolumePerPulseRules, and the one of the mass structure below in
    // kMassPerPulseRules. The unit member repeats the initial code of the single object in section
    // 16.
    b.rw("s42455_32_puls_a_pulswertigkeit_volumen/", 42455);
    Value(b, "p42295_32_puls_a_pulsgewicht_volumen", 0.001, 5).unit(43).ul2();
    b.member("p42192_32_einheit_volumen_pro_puls", kCode, I(41), 9).list();
    b.rw("s42456_32_puls_a_pulswertigkeit_masse/", 42456);
    Value(b, "p42296_32_puls_a_pulsgewicht_masse", 1, 5).unit(61).ul2();
    b.member("p42191_32_einheitxmasse_pro_puls", kCode, I(61), 9).list();
    b.rw("s42457_32_puls_a_scheichmenge_volumen/", 42457);
    // Uses the unit and initial unit code of the volume flow, 28 and 19, as in the quantity
    // tables, and likewise sets no range. The mass structure that follows does the same with 73
    // for both.
    Value(b, "p42387_32_puls_a_smu_schwellw_volumen", 0, 5).unit(28).ul2();
    Value(b, "p42389_32_puls_a_smu_hysterese_volumen", 0, 9).unit(28).ul2();
    b.member("p42206_32_einheitxvolumendurchfluss", kCode, I(19), 13).list().ul2();
    b.rw("s42458_32_puls_a_schleichmenge_masse/", 42458);
    Value(b, "p42388_32_puls_a_smu_schwellw_masse", 0, 5).unit(73).ul2();
    Value(b, "p42390_32_puls_a_smu_hysterese_masse", 0, 9).unit(73).ul2();
    b.member("p42210_32_einheitxmassendurchfluss", kCode, I(73), 13).list().ul2();
    // status output A: its function, then its selections for B, C and D
    Choice(b, "p42499_32_funktion_statusausgang_a/", 42499, 3);
    // The selections depend on what the other terminal offers. B has four: no function, current,
    // pulse or frequency, and status. C lacks the pulse selection and D the current one, which
    // leaves three each. The sections for B and C follow the same pattern.
    Choice(b, "p42900_32_stat_a_ausgang_b_keine_funktion/", 42900, 1);
    Choice(b, "p42564_32_status_a_strom_b_ctrl_/", 42564, 1);
    Choice(b, "p42565_32_status_a_pulsxfreq_b_ctrl_/", 42565, 1);
    Choice(b, "p42903_32_status_a_status_b_ctrl_/", 42903, 1);
    Choice(b, "p42901_32_stat_a_ausgang_c_keine_funktion/", 42901, 1);
    Choice(b, "p42566_32_status_a_strom_c_ctrl_/", 42566, 1);
    Choice(b, "p42904_32_status_a_status_c_ctrl_/", 42904, 1);
    Choice(b, "p42902_32_stat_a_ausgang_d_keine_funktion/", 42902, 1);
    Choice(b, "p42567_32_status_a_pulsxfreq_d_ctrl_/", 42567, 1);
    Choice(b, "p42905_32_status_a_status_d_ctrl_/", 42905, 1);
    LimitValues(b, kLimitsA, "p42218_32_einheit_diagnose", 251);
    Choice(b, "p38252_32_grenzwertschalter_a_signal/", 38252, 1, true);
    Choice(b, "p43230_32_ctrl_a_auswahl/", 43230, 1);
    Choice(b, "p38851_32_steuereingang_a_modus/", 38851, 0, true);
    return b;
});

// Unlike A and C, this terminal has its measuring ranges, smu structure and time constant in its
// own section. It also has one structure for each current setting, without a non_hart counterpart.
constexpr auto kTerminalB = Finish([] {
    StepList b;
    b.rw("s42464_32_0x100x_strom_b/", 42464);
    // The range starts at 0, as in the non_hart structures of A and C, so a single parameter
    // covers what takes two there.
    Value(b, "p38738_32_stromausgang_b_0x_strom", 0.004, 5).range(0, 0.015).unit(180).ul2();
    Value(b, "p38739_32_stromausgang_b_100x_strom", 0.02, 9).range(0.01, 0.02).unit(180).ul2();
    b.rw("s42471_32_uexbereich_strom_b/", 42471);
    Value(b, "p38740_32_stromausgang_b_minimalstrom", 0.0038, 5).range(0, 0.015).unit(180).ul2();
    Value(b, "p38732_32_stromausgang_b_maximalstrom", 0.0205, 9).range(0.01, 0.0215).unit(180).ul2();
    // May go down to 0 here, while the error values of A and C stop at 0.003.
    Number(b, "p38733_32_stromausgang_b_fehlerstrom/", 38733, 0.0215).range(0, 0.022).unit(180).ul2();
    Choice(b, "p38741_32_stromausgang_b_fehlererkennung/", 38741, 128, true);
    b.p("p42113_32_messwert_klemme_b/", 42113, kU16, I(20)).list();
    // Takes 0.2 as the initial upper volume flow, where the other terminals use 0.15. The other
    // five quantities start with the common values of the table.
    MeasuringRanges(b, kRangesB, 0.2);
    Choice(b, "p38716_32_stromausgang_b_ctrl_vorzeichen/", 38716, 3, true);
    b.rw("s42478_32_stromausgang_b_begrenzung/", 42478);
    Value(b, "p38703_32_stromausgang_b_untere_grenze", -120, 5).range(-150, 150).unit(57).ul2();
    Value(b, "p38702_32_stromausgang_b_obere_grenze", 120, 9).range(-150, 150).unit(57).ul2();
    b.rw("s42477_32_stromausgang_b_smu/", 42477);
    Value(b, "p38705_32_stromausgang_b_smu_schwelle", 2, 5).range(0, 20).unit(57).ul2();
    Value(b, "p38706_32_stromausgang_b_smu_hysterese", 1, 9).range(0, 20).unit(57).ul2();
    Number(b, "p38704_32_stromausgang_b_zeitkonstante/", 38704, 3).range(0.1, 100).unit(51).ul2();
    Choice(b, "p38717_32_stromausgang_b_ctrl_bu/", 38717, 0, true);
    b.rw("s42479_32_stromausgang_b_bu/", 42479);
    Value(b, "p38711_32_stromausgang_b_bu_schwelle", 20, 5).range(5, 80).unit(57).ul2();
    Value(b, "p38712_32_stromausgang_b_bu_hysterese", 1, 9).range(0, 5).unit(57).ul2();
    Choice(b, "p38823_32_puls_b_phasenverschiebung/", 38823, 0, true);
    Choice(b, "p38803_32_pulsausgang_b_ctrl_signalform/", 38803, 1, true);
    Number(b, "p38801_32_pulsausgang_b_pulslaenge/", 38801, 0.001).range(0.00005, 2).unit(51).ul2();
    Number(b, "p38808_32_frequenzausgang_b_100x_pulsrate/", 38808, 100).range(0.01, 10000).unit(38).ul2();
    Number(b, "p38754_32_pulsausgang_b_zeitkonstante/", 38754, 0).range(0, 100).unit(51).ul2();
    Choice(b, "p38301_32_statusausgang_b_signal/", 38301, 0);
    Number(b, "p38818_32_pulsausgang_b_max__pulsrate/", 38818, 100).range(0.01, 10000).unit(38).ul2();
    b.p("p42397_32_messwert_puls_b/", 42397, kU16, I(21)).list();
    // The tag reads puls_a, but the structure holds the puls_b value and belongs to terminal B. It
    // is spelled the same way in kVolumePerPulseRules, so the two must be changed together or not
    // at all.
    b.rw("s42480_32_puls_a_pulswertigkeit_volumen/", 42480);
    Value(b, "p42297_32_puls_b_pulsgewicht_volumen", 0.001, 5).unit(43).ul2();
    b.member("p42192_32_einheit_volumen_pro_puls", kCode, I(41), 9).list();
    b.rw("s42481_32_puls_b_pulswertigkeit_masse/", 42481);
    Value(b, "p42298_32_puls_b_pulsgewicht_masse", 1, 5).unit(61).ul2();
    b.member("p42191_32_einheitxmasse_pro_puls", kCode, I(61), 9).list();
    b.rw("s42482_32_puls_b_scheichmenge_volumen/", 42482);
    Value(b, "p42393_32_puls_b_smu_schwellw_volumen", 0, 5).unit(28).ul2();
    Value(b, "p42395_32_puls_b_smu_hysterese_volumen", 0, 9).unit(28).ul2();
    b.member("p42206_32_einheitxvolumendurchfluss", kCode, I(19), 13).list().ul2();
    b.rw("s42483_32_puls_b_schleichmenge_masse/", 42483);
    Value(b, "p42394_32_puls_b_smu_schwellw_masse", 0, 5).unit(73).ul2();
    Value(b, "p42396_32_puls_b_smu_hysterese_masse", 0, 9).unit(73).ul2();
    b.member("p42210_32_einheitxmassendurchfluss", kCode, I(73), 13).list().ul2();
    // status output B: its function, then its selections for A, C and D
    Choice(b, "p42500_32_funktion_statusausgang_b/", 42500, 9);
    Choice(b, "p42578_32_stat_b_ausgang_a_keine_funktion/", 42578, 1);
    Choice(b, "p42568_32_status_b_strom_a_ctrl_/", 42568, 1);
    Choice(b, "p42569_32_status_b_pulsxfreq_a_ctrl_/", 42569, 1);
    Choice(b, "p42577_32_status_b_status_a_ctrl_/", 42577, 1);
    Choice(b, "p42910_32_stat_b_ausgang_c_keine_funktion/", 42910, 1);
    Choice(b, "p42570_32_status_b_strom_c_ctrl_/", 42570, 1);
    Choice(b, "p42918_32_status_b_status_c_ctrl_/", 42918, 1);
    Choice(b, "p42912_32_stat_b_ausgang_d_keine_funktion/", 42912, 1);
    Choice(b, "p42571_32_status_b_pulsxfreq_d_ctrl_/", 42571, 1);
    Choice(b, "p42920_32_status_b_status_d_ctrl_/", 42920, 1);
    // Uses the same diagnosis unit member and initial code as the measuring ranges, so both kinds
    // of diagnosis structure start with code 67.
    LimitValues(b, kLimitsB, "p42188_32_einheit_diagnose", 67);
    Choice(b, "p38302_32_grenzwertschalter_b_signal/", 38302, 1, true);
    Choice(b, "p43200_32_ctrl_b_auswahl/", 43200, 1);
    Choice(b, "p38861_32_steuereingang_b_modus/", 38861, 0);
    return b;
});

// Holds the rest of terminal C. Its measuring ranges are in section 15, its time constant and smu
// structure in section 16, and its non_hart range structure 42465 in section 18.
constexpr auto kTerminalC = Finish([] {
    StepList b;
    b.rw("s42450_32_0x100x_strom_c/", 42450);
    Value(b, "p38142_32_stromausgang_c_0x_strom", 0.004, 5).range(0.004, 0.015).unit(180);
    Value(b, "p38131_32_stromausgang_c_100x_strom", 0.02, 9).range(0.01, 0.02).unit(180);
    b.rw("s42451_32_uexbereich_strom_c/", 42451);
    Value(b, "p38140_32_stromausgang_c_minimalstrom", 0.0038, 5).range(0.0035, 0.015).unit(180).ul2();
    // The range begins at 0.015, exactly where the range of the minimum ends, so a permitted
    // maximum cannot fall below a permitted minimum. For A and B the maximum may go down to 0.01.
    // The member is repeated in the non_hart structure below with the same range.
    Value(b, "p38132_32_stromausgang_c_maximalstrom", 0.0205, 9).range(0.015, 0.0215).unit(180).ul2();
    b.rw("s42468_32_uexbereich_strom_c_non_hart/", 42468);
    Value(b, "p38145_32_strom_c_minimalstrom_non_hart", 0.0038, 5).range(0, 0.015).unit(180).ul2();
    Value(b, "p38132_32_stromausgang_c_maximalstrom", 0.0205, 9).range(0.015, 0.0215).unit(180).ul2();
    Number(b, "p38133_32_stromausgang_c_fehlerstrom/", 38133, 0.0215).range(0.003, 0.022).unit(180).ul2();
    Choice(b, "p38141_32_stromausgang_c_fehlererkennung/", 38141, 128);
    Choice(b, "p38091_32_stromausgang_c_ctrl_vorzeichen/", 38091, 3);
    b.rw("s42453_32_stromausgang_c_begrenzung/", 42453);
    Value(b, "p38078_32_stromausgang_c_untere_grenze", -120, 5).range(-150, 150).unit(57);
    Value(b, "p38077_32_stromausgang_c_obere_grenze", 120, 9).range(-150, 150).unit(57);
    Choice(b, "p38092_32_stromausgang_c_ctrl_bu/", 38092, 0);
    b.rw("s42454_32_stromausgang_c_bu/", 42454);
    Value(b, "p38086_32_stromausgang_c_bu_schwelle", 20, 5).range(5, 80).unit(57).ul2();
    Value(b, "p38087_32_stromausgang_c_bu_hysterese", 1, 9).range(0, 5).unit(57).ul2();
    // status output C: its function, then its selections for A, B and D
    Choice(b, "p42497_32_funktion_statusausgang_c/", 42497, 11);
    Choice(b, "p42906_32_stat_c_ausgang_a_keine_funktion/", 42906, 1);
    Choice(b, "p42572_32_status_c_strom_a_ctrl_/", 42572, 1);
    Choice(b, "p42573_32_status_c_pulsxfreq_a_ctrl_/", 42573, 1);
    Choice(b, "p42914_32_status_c_status_a_ctrl_/", 42914, 1);
    // B offers both current and pulse or frequency, so it gets four selections here, as A does,
    // while D again has three.
    Choice(b, "p42908_32_stat_c_ausgang_b_keine_funktion/", 42908, 1);
    Choice(b, "p42574_32_status_c_strom_b_ctrl_/", 42574, 1);
    Choice(b, "p42575_32_status_c_pulsxfreq_b_ctrl_/", 42575, 1);
    Choice(b, "p42916_32_status_c_status_b_ctrl_/", 42916, 1);
    Choice(b, "p42913_32_stat_c_ausgang_d_keine_funktion/", 42913, 1);
    Choice(b, "p42576_32_status_c_pulsxfreq_d_ctrl_/", 42576, 1);
    Choice(b, "p42921_32_status_c_status_d_ctrl_/", 42921, 1);
    Choice(b, "p38351_32_statusausgang_c_signal/", 38351, 0);
    LimitValues(b, kLimitsC, "p42188_32_einheit_diagnose", 67);
    Number(b, "p39042_32_statusausgang_c__zeitkonstante/", 39042, 0).range(0, 100).unit(51).ul2();
    Choice(b, "p38352_32_grenzwertschalter_c_signal/", 38352, 1, true);
    return b;
});

// Pulse and frequency settings of terminal D, with its measuring ranges in between. The pulse
// value structures 42431 and 42432 are not here but in section 16, next to the unit objects they
// use.
constexpr auto kTerminalDFirst = Finish([] {
    StepList b;
    Choice(b, "p38828_32_pulsausgang_d_ctrl_signalform/", 38828, 1, true);
    Number(b, "p38826_32_pulsausgang_d_pulslaenge/", 38826, 0.001).range(0.00005, 2).unit(51).ul2();
    Choice(b, "p38829_32_pulsausgang_d_ctrl_synchronisati/", 38829, 0, true);
    Number(b, "p38833_32_frequenzausgang_d_100x_pulsrate/", 38833, 100).range(0.01, 10000).unit(38).ul2();
    // Counterpart of 38833 for phase-shifted output, with half the upper bound: 5000 instead of
    // 10000. Both start at 100. The maximum pulse rates 38843 and 38844 at the end of the section
    // are paired in the same way.
    Number(b, "p38845_32_frequ_d_100x_pulsrate_phasenvers/", 38845, 100).range(0.01, 5000).unit(38).ul2();
    b.p("p42133_32_messwert_klemme_d/", 42133, kU16, I(21)).list().ul2();
    MeasuringRanges(b, kRangesD, 0.15);
    Choice(b, "p38791_32_pulsausgang_d_ctrl_vorzeichen/", 38791, 3);
    b.rw("s42429_32_puls_d_begrenzung/", 42429);
    Value(b, "p38778_32_pulsausgang_d_untere_grenze", -120, 5).range(-150, 150).unit(57).ul2();
    Value(b, "p38777_32_pulsausgang_d_obere_grenze", 120, 9).range(-150, 150).unit(57).ul2();
    b.rw("s42430_32_puls_d_smu/", 42430);
    Value(b, "p38780_32_pulsausgang_d_smu_schwelle", 2, 5).range(0, 20).unit(57).ul2();
    Value(b, "p38781_32_pulsausgang_d_smu_hysterese", 1, 9).range(0, 20).unit(57).ul2();
    Number(b, "p38779_32_pulsausgang_d_zeitkonstante/", 38779, 0).range(0, 100).unit(51).ul2();
    Choice(b, "p38830_32_pulsausgang_d_ausgang/", 38830, 0, true);
    Number(b, "p38843_32_pulsausgang_d_max__pulsrate/", 38843, 100).range(0.01, 10000).unit(38).ul2();
    Number(b, "p38844_32_puls_d_max__pulsrate_phasenversc/", 38844, 100).range(0.01, 5000).unit(38).ul2();
    return b;
});

// Ties each finished step list to its section number and a readable title. The numbers run on from
// 15 to 21 without a gap; a new list takes effect only once it has an entry here.
constexpr CatalogueSection kSections[] = {
    {15, "measuring ranges of terminals A and C", kMeasuringRangesAC},
    {16, "current outputs A and C, pulse output D and pulse-value units", kCurrentAndPulseUnits},
    {17, "process input and sensor", kProcessInput},
    {18, "terminal A", kTerminalA},
    {19, "terminal B", kTerminalB},
    {20, "terminal C", kTerminalC},
    {21, "terminal D, first objects", kTerminalDFirst},
};

}  // namespace

// The only name in this file visible to other translation units. The span refers to the constant
// array itself, which lives as long as the program, so callers need not copy it and cannot change
// the sections through it.
std::span<const CatalogueSection> DeviceCatalogue1TerminalSections()
{
    return kSections;
}

}  // namespace tolvane
