/*
 * Builds from one table the forms of both measuring pages and the groups of tags that share a
 * place on them. Each kRows entry carries the tags for both pages; TagOn picks one, Param turns
 * the entry into a form row, and MakeForm adds the bar, the labels and the closing controls.
 * MakeRows names its groups by index and looks the tags up in the same table, so a tag changed
 * there changes in form and groups together. Both results are built on first use and kept.
 */
#include "tolvane/pages/info/MeasuringPageForm.h"

#include <string>

#include "tolvane/pages/info/SetupRows.h"

namespace tolvane {

namespace {

using SetupRows::kList;
using SetupRows::kText;

// Decides the place and widths in Param: a Left row starts at 360 and is 4305 wide, a Right row
// starts at 5160 and is 3660 wide.
enum class Column { Left, Right };

// One parameter row; `second` is empty where page 2 has no such control, `first` where page 1 has none.
struct MeasuringRow {
    // Index of the ctlParameter control and the key by which Members finds the entry. It must stay
    // unique, as Members adds a tag for every match. The table uses 0 to 30, but not in that
    // order.
    int index;
    // Entries 9, 2, 4, 6, 8 and 28 run from 1440 to 2040 in steps of 120. Rows are 315 high, so
    // alternatives overlap at their design tops.
    platform::Twips top;
    Column column;
    // Empty, but never null, where the control is missing, because MakeForm reads the first
    // character. Only entry 30 leaves it empty.
    const char* first;
    // The same rule holds for page 2, where every entry has a tag.
    const char* second;
    // Param replaces it for entry 9 on page 2.
    const char* label;
    // Either kList or kText; SetupRows::Param adds a number format for kText only.
    int controlType;
};

// Design tops; alternative members are staggered by 120 twips below their row.
constexpr MeasuringRow kRows[] = {
    {0, 360, Column::Left, "p42325_32_display_1_darstellung/p42325_32_display_1_darstellung",
     "p42375_32_display_2_darstellung/p42375_32_display_2_darstellung", "FUNCTION", kList},
    {1, 1080, Column::Left, "p42300_32_display_1_v_objektnummer/p42300_32_display_1_v_objektnummer",
     "p42350_32_display_2_v_objektnummer/p42350_32_display_2_v_objektnummer", "MEAS 1. LINE", kList},
    {30, 1200, Column::Left, "", "p23023_32_ui16_displayailine1/p23023_32_ui16_displayailine1",
     "MEAS 1. LINE", kList},
    {9, 1440, Column::Left,
     "s43110_32_messbereich_disp1_durchflussgesc/p43101_32_0xxwert_geschwindigkeit_disp1",
     "s43150_32_messbereich_disp2_durchflussgesc/p43141_32_0xxwert_geschwindigkeit_disp2", "RANGE VELOCITY",
     kText},
    {2, 1560, Column::Left,
     "s43111_32_messbereich_disp1_volumendurchfl/p43103_32_0xxwert_volumendurchfluss_disp1",
     "s43151_32_messbereich_disp2_volumendurchfl/p43143_32_0xxwert_volumendurchfluss_disp2", "RANGE VOL FLOW",
     kText},
    {4, 1680, Column::Left,
     "s43112_32_messbereich_disp1_massedurchflus/p43105_32_0xxwert_massendurchfluss_disp1",
     "s43152_32_messbereich_disp2_massedurchflus/p43145_32_0xxwert_massendurchfluss_disp2", "RANGE MASS FLOW",
     kText},
    {6, 1800, Column::Left,
     "s43113_32_messbereich_disp1_spulentemperat/p43107_32_0xxwert_spulentemperatur_disp1",
     "s43153_32_messbereich_disp2_spulentemperat/p43147_32_0xxwert_spulentemperatur_disp2", "RANGE TEMP",
     kText},
    {8, 1920, Column::Left,
     "s43114_32_messbereich_disp1_leitfaehigkeit/p43109_32_0xxwert_leitfaehigkeit_disp1",
     "s43154_32_messbereich_disp2_leitfaehigkeit/p43149_32_0xxwert_leitfaehigkeit_disp2", "RANGE VEL", kText},
    {28, 2040, Column::Left, "s42973_32_messbereich_diagnose_disp1/p42971_32_0xxwert_diagnose_disp1",
     "s42976_32_messbereich_diagnose_disp2/p42974_32_0xxwert_diagnose_disp2", "RANGE DIAGNOSIS", kText},
    {10, 1440, Column::Right,
     "s43110_32_messbereich_disp1_durchflussgesc/p43100_32_100xxwert_geschwindigkeit_disp1",
     "s43150_32_messbereich_disp2_durchflussgesc/p43140_32_100xxwert_geschwindigkeit_disp2", " 100%", kText},
    {3, 1560, Column::Right,
     "s43111_32_messbereich_disp1_volumendurchfl/p43102_32_100xxwert_volumendurchfl__disp1",
     "s43151_32_messbereich_disp2_volumendurchfl/p43142_32_100xxwert_volumendurchfl__disp2", " 100%", kText},
    {5, 1680, Column::Right,
     "s43112_32_messbereich_disp1_massedurchflus/p43104_32_100xxwert_massendurchfluss_disp1",
     "s43152_32_messbereich_disp2_massedurchflus/p43144_32_100xxwert_massendurchfluss_disp2", " 100%", kText},
    {7, 1800, Column::Right,
     "s43113_32_messbereich_disp1_spulentemperat/p43106_32_100xxwert_spulentemperatur_disp1",
     "s43153_32_messbereich_disp2_spulentemperat/p43146_32_100xxwert_spulentemperatur_disp2", " 100%", kText},
    {11, 1920, Column::Right,
     "s43114_32_messbereich_disp1_leitfaehigkeit/p43108_32_100xxwert_leitfaehigkeit_disp1",
     "s43154_32_messbereich_disp2_leitfaehigkeit/p43148_32_100xxwert_leitfaehigkeit_disp2", " 100%", kText},
    {29, 2040, Column::Right, "s42973_32_messbereich_diagnose_disp1/p42972_32_100xxwert_diagnose_disp1",
     "s42976_32_messbereich_diagnose_disp2/p42975_32_100xxwert_diagnose_disp2", " 100%", kText},
    {12, 1800, Column::Left, "s43115_32_display_1_begrenzung/p42303_32_display_1_untere_grenze",
     "s43155_32_display_2_begrenzung/p42353_32_display_2_untere_grenze", "LIMITATION", kText},
    {13, 1800, Column::Right, "s43115_32_display_1_begrenzung/p42302_32_display_1_obere_grenze",
     "s43155_32_display_2_begrenzung/p42352_32_display_2_obere_grenze", " 100%", kText},
    {14, 2160, Column::Left, "s43116_32_display_1_smu/p42305_32_display_1_smu_schwelle",
     "s43156_32_display_2_smu/p42355_32_display_2_smu_schwelle", "LOW FLOW CUTTOFF", kText},
    {15, 2160, Column::Right, "s43116_32_display_1_smu/p42306_32_display_1_smu_hysterese",
     "s43156_32_display_2_smu/p42356_32_display_2_smu_hysterese", " 100%", kText},
    {16, 2520, Column::Left, "p42304_32_display_1_zeitkonstante/p42304_32_display_1_zeitkonstante",
     "p42354_32_display_2_zeitkonstante/p42354_32_display_2_zeitkonstante", "TIME CONSTANT", kText},
    {17, 2880, Column::Left,
     "p43117_32_display_1_format_l1_einzeilig/p43117_32_display_1_format_l1_einzeilig",
     "p43157_32_display_2_format_l1_einzeilig/p43157_32_display_2_format_l1_einzeilig", "FORMAT 1. LINE",
     kList},
    {18, 3000, Column::Left,
     "p43118_32_display_1_format_l1_zweizeilig/p43118_32_display_1_format_l1_zweizeilig",
     "p43158_32_display_2_format_l1_zweizeilig/p43158_32_display_2_format_l1_zweizeilig", "FORMAT 1. LINE",
     kList},
    {19, 3120, Column::Left,
     "p43119_32_display_1_format_l1_dreizeilig/p43119_32_display_1_format_l1_dreizeilig",
     "p43159_32_display_2_format_l1_dreizeilig/p43159_32_display_2_format_l1_dreizeilig", "FORMAT 1. LINE",
     kList},
    {20, 3600, Column::Left, "p42745_32_display_1b_objekt_l2/p42745_32_display_1b_objekt_l2",
     "p42747_32_display_2b_objekt_l2/p42747_32_display_2b_objekt_l2", "MEAS 2. LINE", kList},
    {21, 3720, Column::Left, "p42329_32_display_1_objekt_l2/p42329_32_display_1_objekt_l2",
     "p42379_32_display_2_objekt_l2/p42379_32_display_2_objekt_l2", "MEAS 2. LINE", kList},
    {26, 3840, Column::Left, "p42850_32_display_1f_objekt_l2/p42850_32_display_1f_objekt_l2",
     "p23024_32_ui16_displayailine2/p23024_32_ui16_displayailine2", "MEAS 2. LINE", kList},
    {22, 3960, Column::Left, "p42331_32_display_1_format_l2/p42331_32_display_1_format_l2",
     "p42381_32_display_2_format_l2/p42381_32_display_2_format_l2", "FORMAT 2. LINE", kList},
    {23, 4680, Column::Left, "p42746_32_display_1b_objekt_l3/p42746_32_display_1b_objekt_l3",
     "p42748_32_display_2b_objekt_l3/p42748_32_display_2b_objekt_l3", "MEAS 3. LINE", kList},
    {24, 4800, Column::Left, "p42332_32_display_1_objekt_l3/p42332_32_display_1_objekt_l3",
     "p42382_32_display_2_objekt_l3/p42382_32_display_2_objekt_l3", "MEAS 3. LINE", kList},
    {27, 4920, Column::Left, "p42851_32_display_1f_objekt_l3/p42851_32_display_1f_objekt_l3",
     "p23025_32_ui16_displayailine3/p23025_32_ui16_displayailine3", "MEAS 3. LINE", kList},
    {25, 5040, Column::Left, "p42334_32_display_1_format_l3/p42334_32_display_1_format_l3",
     "p42384_32_display_2_format_l3/p42384_32_display_2_format_l3", "FORMAT 3. LINE", kList},
};

const char* TagOn(const MeasuringRow& row, MeasuringPage page)
{
    // Entry 30 gives an empty string on page 1, which MakeForm takes as the sign to leave the row
    // out.
    return page == MeasuringPage::First ? row.first : row.second;
}

// Takes the place and widths from the column and makes two exceptions by index: the label of entry
// 9 on page 2 and the unit width of entry 16.
platform::FormRow Param(const MeasuringRow& row, MeasuringPage page)
{
    const bool second = page == MeasuringPage::Second;
    const char* label = row.index == 9 && second ? "RANGE FLOWSPEED" : row.label;
    // Entry 16, the time constant, is the only left row with a unit width other than 0, and it has
    // it on both pages.
    const int unitWidth = row.index == 16 ? -10 : 0;
    // A right row ends at 5160 + 3660 = 8820, inside the bar, which ends at 120 + 9615 = 9735.
    if (row.column == Column::Right)
        return SetupRows::Param(
            {row.index, 5160, row.top, 3660, TagOn(row, page), label, row.controlType, 3, -35});
    // A left row ends at 360 + 4305 = 4665, which leaves the gap up to 5160 for the small labels
    // that MakeForm puts at 4800.
    return SetupRows::Param(
        {row.index, 360, row.top, 4305, TagOn(row, page), label, row.controlType, -45, unitWidth});
}

// The bar comes first, then 30 parameter rows on page 1 or 31 on page 2, in table order rather
// than index order, then three labels and the three controls that End adds.
platform::FormTable MakeForm(MeasuringPage page)
{
    const bool second = page == MeasuringPage::Second;
    platform::FormTable f = SetupRows::Begin({120, 120, 9615, 6495});
    for (const MeasuringRow& row : kRows)
        if (*TagOn(row, page)) f.push_back(Param(row, page));
    // The range row's "..." is Label1(6) on page 1 and Label1(5) on page 2, the limitation's the other one.
    f.push_back(SetupRows::Label("Label1", second ? 5 : 6, 4800, 1440, 225, 330, "..."));
    // Stands between entries 12 and 13, whose top is also 1800. The two Label1 indexes must change
    // together, or both labels would get the same one.
    f.push_back(SetupRows::Label("Label1", second ? 6 : 5, 4800, 1800, 225, 330, "..."));
    // Stands between entries 14 and 15 at 2160, with the same index on both pages.
    f.push_back(SetupRows::Label("DblValBinder", 0, 4800, 2160, 225, 315, " \xC2\xB1"));
    // Only the read/write control's place differs between the pages; the help panel's is the same.
    if (second)
        SetupRows::End(f, {3600, 5880, 2415, 615}, {7200, 6000, 2415, 495});
    else
        SetupRows::End(f, {3840, 6000, 2535, 495}, {7200, 6000, 2415, 495});
    return f;
}

// Tags of the given indexes, in that order.
AlternativeRow Members(MeasuringPage page, std::initializer_list<int> indexes)
{
    AlternativeRow row;
    // The outer loop runs over the indexes, so the result keeps the caller's order and not the
    // table's. An index that the table does not hold adds nothing and raises no error.
    for (int index : indexes)
        for (const MeasuringRow& r : kRows)
            if (r.index == index) row.emplace_back(TagOn(r, page));
    return row;
}

// Each group lists its members by rising design top, for example 17, 18 and 19 at 2880, 3000 and
// 3120.
std::vector<AlternativeRow> MakeRows(MeasuringPage page)
{
    std::vector<AlternativeRow> rows;
    // Entry 30 has no tag on page 1 and Members does not leave out empty tags, so this group is
    // for page 2 only. Page 2 therefore has six groups and page 1 five, and the shared groups
    // stand one position later on page 2.
    if (page == MeasuringPage::Second) rows.push_back(Members(page, {1, 30}));
    rows.push_back(Members(page, {9, 2, 4, 6, 8, 28}));
    // Runs in step with the group before it: 9 and 10, 2 and 3, up to 28 and 29 are the two ends
    // of one range. A member added to one list needs its partner at the same position in the
    // other.
    rows.push_back(Members(page, {10, 3, 5, 7, 11, 29}));
    rows.push_back(Members(page, {17, 18, 19}));
    rows.push_back(Members(page, {20, 21, 26}));
    rows.push_back(Members(page, {23, 24, 27}));
    return rows;
}

}  // namespace

const platform::FormTable& MeasuringPageForm(MeasuringPage page)
{
    // The first call builds both forms, whichever page is asked for; the references handed out
    // stay valid until the program ends.
    static const platform::FormTable first = MakeForm(MeasuringPage::First);
    static const platform::FormTable second = MakeForm(MeasuringPage::Second);
    return page == MeasuringPage::First ? first : second;
}

const std::vector<AlternativeRow>& MeasuringPageRows(MeasuringPage page)
{
    static const std::vector<AlternativeRow> first = MakeRows(MeasuringPage::First);
    static const std::vector<AlternativeRow> second = MakeRows(MeasuringPage::Second);
    return page == MeasuringPage::First ? first : second;
}

}  // namespace tolvane
