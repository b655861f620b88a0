// Measured value of terminals A to D: the code goes into the terminal's alias elements, every range
// and limit element of the terminal is hidden, then the four (coil temperature: three) of the code
// are shown.
#include <array>

#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

// The enumerators are the positions within a CodeRow, 0 to 3, so their order must match the order
// of the tags there. The enum is unscoped so that a column can index the array without a cast.
enum Column { Zero, Full, Threshold, Hysteresis };

// Names one element of a terminal by code and column. Code is the value itself, 20 to 25, and not
// a row number; RunTerminal subtracts kFirstCode from it without a range check, so a cell outside
// those codes would index past the table.
struct Cell {
    int16_t Code;
    Column Col;
};

constexpr int16_t kFirstCode = 20;
// A further code needs this count raised, a row in each terminal and its cells in the hide orders.
// A forgotten row still compiles: the array fills it with empty tags, and the code would then show
// nothing.
constexpr std::size_t kCodes = 6;  // 20 to 25

// Per code: 0 % value, 100 % value, limit threshold, limit hysteresis ("" where there is none).
using CodeRow = std::array<std::string_view, 4>;

// Everything RunTerminal needs for one terminal. Elements is indexed by code minus 20 and then by
// Column. HideOrder lists the same elements as cells, because the order of hiding differs between
// the terminals and is not simply row by row.
struct TerminalRule {
    std::string_view Trigger;
    TagList Aliases;
    std::array<CodeRow, kCodes> Elements;
    std::vector<Cell> HideOrder;
};

// Builds the cells of one column in the order of the codes given: Column_(Threshold, {20, 21})
// gives {20, Threshold}, {21, Threshold}. Leaving a code out of the list is how a missing element
// is skipped.
std::vector<Cell> Column_(Column col, std::initializer_list<int16_t> codes)
{
    std::vector<Cell> cells;
    for (int16_t code : codes) cells.push_back({code, col});
    return cells;
}

// Joins the parts in the order given and drops no duplicates, so a cell named in two parts would
// be hidden twice.
std::vector<Cell> Concat(std::initializer_list<std::vector<Cell>> parts)
{
    std::vector<Cell> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The twelve range cells that open each hide order: the 0 % values of all six codes, then the 100
// % values. It must stay above the hide orders, which copy it while the file's globals are
// initialized from top to bottom.
const std::vector<Cell> kRanges =
    Concat({Column_(Zero, {20, 21, 22, 23, 24, 25}), Column_(Full, {20, 21, 22, 23, 24, 25})});

// After the ranges, threshold and hysteresis alternate code by code. Code 23 has a threshold only,
// so there are 11 limit cells and, with the 12 ranges, 23 in all: 6 codes times 4 columns less
// one.
const std::vector<Cell> kHideOrderA = Concat({kRanges,
                                              {{20, Threshold},
                                               {20, Hysteresis},
                                               {21, Threshold},
                                               {21, Hysteresis},
                                               {22, Threshold},
                                               {22, Hysteresis},
                                               {23, Threshold},
                                               {24, Threshold},
                                               {24, Hysteresis},
                                               {25, Threshold},
                                               {25, Hysteresis}}});

// Holds the same 23 cells as terminal A in another order: the thresholds of 20 to 24, then their
// hystereses without 23, and the pair of code 25 at the end.
const std::vector<Cell> kHideOrderB = Concat({kRanges,
                                              Column_(Threshold, {20, 21, 22, 23, 24}),
                                              Column_(Hysteresis, {20, 21, 22, 24}),
                                              {{25, Threshold}, {25, Hysteresis}}});

// Shared by terminals C and D. Here code 25 is not set apart: six thresholds come first, then the
// five hystereses, again without 23.
const std::vector<Cell> kHideOrderCD = Concat(
    {kRanges, Column_(Threshold, {20, 21, 22, 23, 24, 25}), Column_(Hysteresis, {20, 21, 22, 24, 25})});

// Within a terminal the six rows must stand in code order from 20 to 25, since the code is not
// written beside them; two rows swapped would show the elements of the wrong measured value. Each
// row copies its hide order, so the table has to follow those definitions. The number of aliases
// differs by terminal: three for A, two for B, one each for C and D.
const TerminalRule kTerminals[] = {
    {"p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a",
     {"p42103_32_messwert_klemme_io_hart_a/", "p42103_32_messwert_klemme_io_hart_a_curr/",
      "p42103_32_messwert_klemme_io_hart_a_freq/"},
     {{
         {"s42408_32_messbereich_a_durchflussgeschwin/p42201_32_0xxwert_geschwindigkeit_a",
          "s42408_32_messbereich_a_durchflussgeschwin/p42200_32_100xxwert_geschwindigkeit_a",
          "s42459_32_grenzwert_a_durchflussgeschwindi/p43024_32_schwelle_geschwindigkeit_a",
          "s42459_32_grenzwert_a_durchflussgeschwindi/p43029_32_hysterese_geschwindigkeit_a"},
         {"s42409_32_messbereich_a_volumendurchfluss/p42205_32_0xxwert_volumendurchfluss_a",
          "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a",
          "s42460_32_grenzwert_a_volumendurchfluss/p43025_32_schwelle_volumendurchf_a",
          "s42460_32_grenzwert_a_volumendurchfluss/p43030_32_hysterese_volumendurchf_a"},
         {"s42410_32_messbereich_a_massedurchfluss/p42209_32_0xxwert_massendurchfluss_a",
          "s42410_32_messbereich_a_massedurchfluss/p42208_32_100xxwert_massendurchfluss_a",
          "s42461_32_grenzwert_a_massedurchfluss/p43026_32_schwelle_massedurchf_a",
          "s42461_32_grenzwert_a_massedurchfluss/p43031_32_hysterese_massedurchf_a"},
         {"s42411_32_messbereich_a_spulentemperatur/p42213_32_0xxwert_spulentemperatur_a",
          "s42411_32_messbereich_a_spulentemperatur/p42212_32_100xxwert_spulentemperatur_a",
          "s42462_32_grenzwert_a_spulentemperatur/p43027_32_schwelle_spulentemperatur_a", ""},
         {"s42412_32_messbereich_a_leitfaehigkeit/p42217_32_0xxwert_leitfaehigkeit_a",
          "s42412_32_messbereich_a_leitfaehigkeit/p42216_32_100xxwert_leitfaehigkeit_a",
          "s42463_32_grenzwert_a_leitfaehigkeit/p43028_32_schwelle_leitfaehigkeit_a",
          "s42463_32_grenzwert_a_leitfaehigkeit/p43033_32_hysterese_leitfaehigkeit_a"},
         {"s42952_32_messbereich_diagnose_a/p42950_32_0xxwert_diagnose_a",
          "s42952_32_messbereich_diagnose_a/p42951_32_100xxwert_diagnose_a",
          "s42964_32_grenzwert_diagnose_a/p42962_32_schwelle_diagnose_a",
          "s42964_32_grenzwert_diagnose_a/p42963_32_hysterese_diagnose_a"},
     }},
     kHideOrderA},
    {"p42113_32_messwert_klemme_b/p42113_32_messwert_klemme_b",
     {"p42113_32_messwert_klemme_io_hart_b_curr/", "p42113_32_messwert_klemme_io_hart_b_freq/"},
     {{
         {"s42472_32_messbereich_b_durchflussgeschwin/p42223_32_0xxwert_geschwindigkeit_b",
          "s42472_32_messbereich_b_durchflussgeschwin/p42222_32_100xxwert_geschwindigkeit_b",
          "s42445_32_grenzwert_b_durchflussgeschwindi/p43012_32_schwelle_geschwindigkeit_b",
          "s42445_32_grenzwert_b_durchflussgeschwindi/p43017_32_hysterese_geschwindigkeit_b"},
         {"s42473_32_messbereich_b_volumendurchfluss/p42227_32_0xxwert_volumendurchfluss_b",
          "s42473_32_messbereich_b_volumendurchfluss/p42226_32_100xxwert_volumendurchfluss_b",
          "s42446_32_grenzwert_b_volumendurchfluss/p43013_32_schwelle_volumendurchf_b",
          "s42446_32_grenzwert_b_volumendurchfluss/p43018_32_hysterese_volumendurchf_b"},
         {"s42474_32_messbereich_b_massedurchfluss/p42231_32_0xxwert_massendurchfluss_b",
          "s42474_32_messbereich_b_massedurchfluss/p42230_32_100xxwert_massendurchfluss_b",
          "s42447_32_grenzwert_b_massedurchfluss/p43014_32_schwelle_massedurchf_b",
          "s42447_32_grenzwert_b_massedurchfluss/p43019_32_hysterese_massedurchf_b"},
         {"s42475_32_messbereich_b_spulentemperatur/p42235_32_0xxwert_spulentemperatur_b",
          "s42475_32_messbereich_b_spulentemperatur/p42234_32_100xxwert_spulentemperatur_b",
          "s42448_32_grenzwert_b_spulentemperatur/p43015_32_schwelle_spulentemperatur_b", ""},
         {"s42476_32_messbereich_b_leitfaehigkeit/p42239_32_0xxwert_leitfaehigkeit_b",
          "s42476_32_messbereich_b_leitfaehigkeit/p42238_32_100xxwert_leitfaehigkeit_b",
          "s42449_32_grenzwert_b_leitfaehigkeit/p43016_32_schwelle_leitfaehigkeit_b",
          "s42449_32_grenzwert_b_leitfaehigkeit/p43021_32_hysterese_leitfaehigkeit_b"},
         {"s42955_32_messbereich_diagnose_b/p42953_32_0xxwert_diagnose_b",
          "s42955_32_messbereich_diagnose_b/p42954_32_100xxwert_diagnose_b",
          "s42967_32_grenzwert_diagnose_b/p42965_32_schwelle_diagnose_b",
          "s42967_32_grenzwert_diagnose_b/p42966_32_hysterese_diagnose_b"},
     }},
     kHideOrderB},
    {"p42123_32_messwert_klemme_c/p42123_32_messwert_klemme_c",
     {"p42123_32_messwert_klemme_io_hart_c_curr/"},
     {{
         {"s42416_32_messbereich_c_durchflussgeschwin/p42263_32_0xxwert_geschwindigkeit_c",
          "s42416_32_messbereich_c_durchflussgeschwin/p42262_32_100xxwert_geschwindigkeit_c",
          "s42440_32_grenzwert_c_durchflussgeschwindi/p43000_32_schwelle_geschwindigkeit_c",
          "s42440_32_grenzwert_c_durchflussgeschwindi/p43005_32_hysterese_geschwindigkeit_c"},
         {"s42417_32_messbereich_c_volumendurchfluss/p42265_32_0xxwert_volumendurchfluss_c",
          "s42417_32_messbereich_c_volumendurchfluss/p42264_32_100xxwert_volumendurchfluss_c",
          "s42441_32_grenzwert_c_volumendurchfluss/p43001_32_schwelle_volumendurchf_c",
          "s42441_32_grenzwert_c_volumendurchfluss/p43006_32_hysterese_volumendurchf_c"},
         {"s42418_32_messbereich_c_massedurchfluss/p42267_32_0xxwert_massendurchfluss_c",
          "s42418_32_messbereich_c_massedurchfluss/p42266_32_100xxwert_massendurchfluss_c",
          "s42442_32_grenzwert_c_massedurchfluss/p43002_32_schwelle_massedurchf_c",
          "s42442_32_grenzwert_c_massedurchfluss/p43007_32_hysterese_massedurchf_c"},
         {"s42419_32_messbereich_c_spulentemperatur/p42269_32_0xxwert_spulentemperatur_c",
          "s42419_32_messbereich_c_spulentemperatur/p42268_32_100xxwert_spulentemperatur_c",
          "s42443_32_grenzwert_c_spulentemperatur/p43003_32_schwelle_spulentemperatur_c", ""},
         {"s42420_32_messbereich_c_leitfaehigkeit/p42271_32_0xxwert_leitfaehigkeit_c",
          "s42420_32_messbereich_c_leitfaehigkeit/p42270_32_100xxwert_leitfaehigkeit_c",
          "s42444_32_grenzwert_c_leitfaehigkeit/p43004_32_schwelle_leitfaehigkeit_c",
          "s42444_32_grenzwert_c_leitfaehigkeit/p43009_32_hysterese_leitfaehigkeit_c"},
         {"s42958_32_messbereich_diagnose_c/p42956_32_0xxwert_diagnose_c",
          "s42958_32_messbereich_diagnose_c/p42957_32_100xxwert_diagnose_c",
          "s42970_32_grenzwert_diagnose_c/p42968_32_schwelle_diagnose_c",
          "s42970_32_grenzwert_diagnose_c/p42969_32_hysterese_diagnose_c"},
     }},
     kHideOrderCD},
    {"p42133_32_messwert_klemme_d/p42133_32_messwert_klemme_d",
     {"p42133_32_messwert_klemme_io_hart_d_freq/"},
     {{
         {"s42424_32_messbereich_d_durchflussgeschwin/p42221_32_0xxwert_geschwindigkeit_d",
          "s42424_32_messbereich_d_durchflussgeschwin/p42220_32_100xxwert_geschwindigkeit_d",
          "s42435_32_grenzwert_d_durchflussgeschwindi/p42279_32_schwelle_geschwindigkeit_d",
          "s42435_32_grenzwert_d_durchflussgeschwindi/p42284_32_hysterese_geschwindigkeit_d"},
         {"s42425_32_messbereich_d_volumendurchfluss/p42225_32_0xxwert_volumendurchfluss_d",
          "s42425_32_messbereich_d_volumendurchfluss/p42224_32_100xxwert_volumendurchfluss_d",
          "s42436_32_grenzwert_d_volumendurchfluss/p42280_32_schwelle_volumendurchf_d",
          "s42436_32_grenzwert_d_volumendurchfluss/p42285_32_hysterese_volumendurchf_d"},
         {"s42426_32_messbereich_d_massedurchfluss/p42229_32_0xxwert_massendurchfluss_d",
          "s42426_32_messbereich_d_massedurchfluss/p42228_32_100xxwert_massendurchfluss_d",
          "s42437_32_grenzwert_d_massedurchfluss/p42281_32_schwelle_massedurchf_d",
          "s42437_32_grenzwert_d_massedurchfluss/p42286_32_hysterese_massedurchf_d"},
         {"s42427_32_messbereich_d_spulentemperatur/p42233_32_0xxwert_spulentemperatur_d",
          "s42427_32_messbereich_d_spulentemperatur/p42232_32_100xxwert_spulentemperatur_d",
          "s42438_32_grenzwert_d_spulentemperatur/p42282_32_schwelle_spulentemperatur_d", ""},
         {"s42428_32_messbereich_d_leitfaehigkeit/p42237_32_0xxwert_leitfaehigkeit_d",
          "s42428_32_messbereich_d_leitfaehigkeit/p42236_32_100xxwert_leitfaehigkeit_d",
          "s42439_32_grenzwert_d_leitfaehigkeit/p42283_32_schwelle_leitfaehigkeit_d",
          "s42439_32_grenzwert_d_leitfaehigkeit/p42288_32_hysterese_leitfaehigkeit_d"},
         {"s42961_32_messbereich_diagnose_d/p42959_32_0xxwert_diagnose_d",
          "s42961_32_messbereich_diagnose_d/p42960_32_100xxwert_diagnose_d",
          "s42979_32_grenzwert_diagnose_d/p42977_32_schwelle_diagnose_d",
          "s42979_32_grenzwert_diagnose_d/p42978_32_hysterese_diagnose_d"},
     }},
     kHideOrderCD},
};

// Hides first and shows afterwards, so the outcome does not depend on which code was selected
// before. A code outside 20 to 25 still reaches the aliases but leaves every range and limit
// element of the terminal hidden.
void RunTerminal(const RuleRun& run, std::size_t row)
{
    const TerminalRule& rule = kTerminals[row];
    for (std::string_view alias : rule.Aliases) run.MirrorValue(alias);
    // Walks the cells rather than Elements itself, which keeps the terminal's own order and never
    // meets the empty hysteresis tag of code 23. An element missing from the hide order would stay
    // visible after its code is left.
    for (const Cell& cell : rule.HideOrder)
        run.SetValidity(rule.Elements[cell.Code - kFirstCode][cell.Col], false);
    // Taken once, so that all comparisons below look at the same value.
    const platform::Variant code = run.Value();
    // Code 22 matches at i = 2 and shows the four mass flow elements of Elements[2]. Code 23
    // matches at i = 3 and shows three. The sum is unsigned and wider than a code, hence the cast
    // back to int16_t.
    for (std::size_t i = 0; i < kCodes; ++i) {
        if (!ValueEquals(code, static_cast<int16_t>(kFirstCode + i))) continue;
        for (std::string_view tag : rule.Elements[i]) {
            // Unlike the hide order, a row still contains the empty tag of a missing hysteresis,
            // so it has to be skipped here.
            if (!tag.empty()) run.SetValidity(tag, true);
        }
        // The codes are distinct, so no later row could match.
        return;
    }
}

}  // namespace

// The list is built on the first call and the same one is returned from then on, so the reference
// stays valid for callers that keep it. The first call has to come after this file's globals are
// initialized, because kTerminals holds vectors that are filled at run time.
const RuleBlockList& TerminalRuleBlocks()
{
    // BlocksOf ties the triggers to RunTerminal, which takes the row number as its index into
    // kTerminals; the handler and the table must therefore be changed together.
    static const RuleBlockList blocks = BlocksOf(kTerminals, &RunTerminal);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
