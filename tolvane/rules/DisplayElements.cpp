/*
 * Holds the element tags of display 1 and display 2 as two constant records and hands them to the
 * display rules. DisplayOf picks a record by display number, and the rules then address its arrays
 * by position, with the layout, the counter 1 selection or the measured-value object turned into
 * an index. LineElements flattens the line part of a record into one list, which RunLayout uses to
 * hide the line elements before it shows the fitting ones again. The records are constants, so
 * references to them stay valid while the program runs.
 */
#include "tolvane/rules/DisplayLines.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

// The values are matched to the struct's fields by position, and almost all fields are strings, so
// a swapped pair still compiles and shows the wrong element. LowerRanges and UpperRanges run in
// parallel: entry i of both belongs to measured-value object 20 + i. Object 21, for example, is
// entry 1, the s43111 pair p43103 (lower) and p43102 (upper).
const DisplayElements kDisplay1{
    1,
    "p42300_32_display_1_v_objektnummer/p42300_32_display_1_v_objektnummer",
    "p42325_32_display_1_darstellung/p42325_32_display_1_darstellung",
    {"p43117_32_display_1_format_l1_einzeilig/p43117_32_display_1_format_l1_einzeilig",
     "p43118_32_display_1_format_l1_zweizeilig/p43118_32_display_1_format_l1_zweizeilig",
     "p43119_32_display_1_format_l1_dreizeilig/p43119_32_display_1_format_l1_dreizeilig"},
    "",
    {"p42745_32_display_1b_objekt_l2/p42745_32_display_1b_objekt_l2",
     "p42329_32_display_1_objekt_l2/p42329_32_display_1_objekt_l2",
     "p42850_32_display_1f_objekt_l2/p42850_32_display_1f_objekt_l2"},
    "p42331_32_display_1_format_l2/p42331_32_display_1_format_l2",
    {"p42746_32_display_1b_objekt_l3/p42746_32_display_1b_objekt_l3",
     "p42332_32_display_1_objekt_l3/p42332_32_display_1_objekt_l3",
     "p42851_32_display_1f_objekt_l3/p42851_32_display_1f_objekt_l3"},
    "p42334_32_display_1_format_l3/p42334_32_display_1_format_l3",
    {"s43110_32_messbereich_disp1_durchflussgesc/p43101_32_0xxwert_geschwindigkeit_disp1",
     "s43111_32_messbereich_disp1_volumendurchfl/p43103_32_0xxwert_volumendurchfluss_disp1",
     "s43112_32_messbereich_disp1_massedurchflus/p43105_32_0xxwert_massendurchfluss_disp1",
     "s43113_32_messbereich_disp1_spulentemperat/p43107_32_0xxwert_spulentemperatur_disp1",
     "s43114_32_messbereich_disp1_leitfaehigkeit/p43109_32_0xxwert_leitfaehigkeit_disp1",
     "s42973_32_messbereich_diagnose_disp1/p42971_32_0xxwert_diagnose_disp1"},
    {"s43110_32_messbereich_disp1_durchflussgesc/p43100_32_100xxwert_geschwindigkeit_disp1",
     "s43111_32_messbereich_disp1_volumendurchfl/p43102_32_100xxwert_volumendurchfl__disp1",
     "s43112_32_messbereich_disp1_massedurchflus/p43104_32_100xxwert_massendurchfluss_disp1",
     "s43113_32_messbereich_disp1_spulentemperat/p43106_32_100xxwert_spulentemperatur_disp1",
     "s43114_32_messbereich_disp1_leitfaehigkeit/p43108_32_100xxwert_leitfaehigkeit_disp1",
     "s42973_32_messbereich_diagnose_disp1/p42972_32_100xxwert_diagnose_disp1"},
};

// The last entries of Line2Objects and Line3Objects go with Line1ObjectSelection3: p23023, p23024
// and p23025 are the three objects that FixedThreeLines shows together.
const DisplayElements kDisplay2{
    2,
    "p42350_32_display_2_v_objektnummer/p42350_32_display_2_v_objektnummer",
    "p42375_32_display_2_darstellung/p42375_32_display_2_darstellung",
    {"p43157_32_display_2_format_l1_einzeilig/p43157_32_display_2_format_l1_einzeilig",
     "p43158_32_display_2_format_l1_zweizeilig/p43158_32_display_2_format_l1_zweizeilig",
     "p43159_32_display_2_format_l1_dreizeilig/p43159_32_display_2_format_l1_dreizeilig"},
    "p23023_32_ui16_displayailine1/p23023_32_ui16_displayailine1",
    {"p42747_32_display_2b_objekt_l2/p42747_32_display_2b_objekt_l2",
     "p42379_32_display_2_objekt_l2/p42379_32_display_2_objekt_l2",
     "p23024_32_ui16_displayailine2/p23024_32_ui16_displayailine2"},
    "p42381_32_display_2_format_l2/p42381_32_display_2_format_l2",
    {"p42748_32_display_2b_objekt_l3/p42748_32_display_2b_objekt_l3",
     "p42382_32_display_2_objekt_l3/p42382_32_display_2_objekt_l3",
     "p23025_32_ui16_displayailine3/p23025_32_ui16_displayailine3"},
    "p42384_32_display_2_format_l3/p42384_32_display_2_format_l3",
    {"s43150_32_messbereich_disp2_durchflussgesc/p43141_32_0xxwert_geschwindigkeit_disp2",
     "s43151_32_messbereich_disp2_volumendurchfl/p43143_32_0xxwert_volumendurchfluss_disp2",
     "s43152_32_messbereich_disp2_massedurchflus/p43145_32_0xxwert_massendurchfluss_disp2",
     "s43153_32_messbereich_disp2_spulentemperat/p43147_32_0xxwert_spulentemperatur_disp2",
     "s43154_32_messbereich_disp2_leitfaehigkeit/p43149_32_0xxwert_leitfaehigkeit_disp2",
     "s42976_32_messbereich_diagnose_disp2/p42974_32_0xxwert_diagnose_disp2"},
    {"s43150_32_messbereich_disp2_durchflussgesc/p43140_32_100xxwert_geschwindigkeit_disp2",
     "s43151_32_messbereich_disp2_volumendurchfl/p43142_32_100xxwert_volumendurchfl__disp2",
     "s43152_32_messbereich_disp2_massedurchflus/p43144_32_100xxwert_massendurchfluss_disp2",
     "s43153_32_messbereich_disp2_spulentemperat/p43146_32_100xxwert_spulentemperatur_disp2",
     "s43154_32_messbereich_disp2_leitfaehigkeit/p43148_32_100xxwert_leitfaehigkeit_disp2",
     "s42976_32_messbereich_diagnose_disp2/p42975_32_100xxwert_diagnose_disp2"},
};

}  // namespace

// Expects 1 or 2 without checking: a number other than 1 yields display 2.
const DisplayElements& DisplayOf(int display)
{
    return display == 1 ? kDisplay1 : kDisplay2;
}

// Builds a new list on each call; the views in it point to string literals and outlive it. Display
// 1 gives 11 tags (3 + 3 + 1 + 3 + 1), display 2 gives 12 because of its line-1 object.
std::vector<std::string_view> LineElements(const DisplayElements& d)
{
    std::vector<std::string_view> tags;
    // Without this test display 1 would pass an empty tag on to SetValidity.
    if (!d.Line1ObjectSelection3.empty()) tags.push_back(d.Line1ObjectSelection3);
    tags.insert(tags.end(), d.Line1Formats.begin(), d.Line1Formats.end());
    tags.insert(tags.end(), d.Line2Objects.begin(), d.Line2Objects.end());
    tags.push_back(d.Line2Format);
    tags.insert(tags.end(), d.Line3Objects.begin(), d.Line3Objects.end());
    tags.push_back(d.Line3Format);
    return tags;
}

}  // namespace tolvane::VeltrumDataModel_2
