/*
 * Builds the form for twelve HART variable rows and aligns the three groups of alternatives among
 * them. The row table gives index, design top, tag and label; LastSetUpStep names the same rows
 * again by tag, grouped by the variable they stand for. Form and groups are created once and
 * shared by all instances. A new alternative has to be entered in both the table and its group.
 */
#include "tolvane/pages/info/io_HART_C.h"

#include "tolvane/pages/common/AlternativeRows.h"
#include "tolvane/pages/info/HartVariableRows.h"

namespace tolvane {

namespace {

constexpr const char* kSvIo2 = "p14118_32_hartvarfreesvin_io2/p14118_32_hartvarfreesvin_io2";
constexpr const char* kSvDisplay =
    "p14117_32_hartvarfreesvin_display_io/p14117_32_hartvarfreesvin_display_io";
constexpr const char* kSvFrequencyD = "p42133_32_messwert_klemme_io_hart_d_freq/";
constexpr const char* kTvIo2 = "p14120_32_hartvarfreetvin_io2/p14120_32_hartvarfreetvin_io2";
constexpr const char* kTvDisplay =
    "p14119_32_hartvarfreetvin_display_io/p14119_32_hartvarfreetvin_display_io";
// This tag and the next differ only in their ending, curr or freq, and so do the pair for terminal
// B. The ending is what tells the two rows apart, so it belongs to the key.
constexpr const char* kTvCurrentA = "p42103_32_messwert_klemme_io_hart_a_curr/";
constexpr const char* kTvFrequencyA = "p42103_32_messwert_klemme_io_hart_a_freq/";
constexpr const char* kQvIo2 = "p14122_32_hartvarfreeqvin_io2/p14122_32_hartvarfreeqvin_io2";
constexpr const char* kQvDisplay =
    "p14121_32_hartvarfreeqvin_display_io/p14121_32_hartvarfreeqvin_display_io";
constexpr const char* kQvCurrentB = "p42113_32_messwert_klemme_io_hart_b_curr/";
constexpr const char* kQvFrequencyB = "p42113_32_messwert_klemme_io_hart_b_freq/";

// Indexes do not follow the order of the tops: index 5 sits at 1200, between 3 and 6. Indexes 10
// and 7 even share the design top 1440, although they belong to different groups, so the design
// positions alone do not separate the lines.
constexpr HartVariableRows::Row kRows[] = {
    {4, 360, "p42123_32_messwert_klemme_io_hart_c_curr/", "PV_CURR_C", true},
    {0, 720, kSvIo2, "SV_HART_DYN_VAR", false},
    {1, 840, kSvDisplay, "SV_HART_DYN_VAR", false},
    {2, 960, kSvFrequencyD, "SV_FREQ_D", true},
    {3, 1080, kTvIo2, "TV_HART_DYN_VAR", false},
    {5, 1200, kTvDisplay, "TV_HART_DYN_VAR", false},
    {6, 1320, kTvCurrentA, "TV_CURR_A", true},
    {10, 1440, kTvFrequencyA, "TV_FREQ_A", true},
    {7, 1440, kQvIo2, "4V_HART_DYN_VAR", false},
    {8, 1560, kQvDisplay, "4V_HART_DYN_VAR", false},
    {9, 1680, kQvCurrentB, "4V_CURR_A", true},
    {11, 1800, kQvFrequencyB, "4V_FREQ_A", true},
};

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = HartVariableRows::Form(kRows, {240, 8160, 2055, 495});
    return form;
}

}  // namespace

io_HART_C::io_HART_C() : WithPrint("io_HART_C", PageForm())
{
    SetFont({"Arial", 9});
    Move(0, 0, 9900, 8700);
}

std::shared_ptr<io_HART_C> io_HART_C::Make()
{
    return std::make_shared<io_HART_C>();
}

void io_HART_C::LastSetUpStep()
{
    // The groups hold 3, 4 and 4 rows. Together with the first row, index 4, which has no
    // alternative, they cover all twelve entries of the table.
    static const std::vector<AlternativeRow> rows = {{kSvIo2, kSvDisplay, kSvFrequencyD},
                                                     {kTvIo2, kTvDisplay, kTvCurrentA, kTvFrequencyA},
                                                     {kQvIo2, kQvDisplay, kQvCurrentB, kQvFrequencyB}};
    AlignAlternativeRows(rows, Controls());
}

}  // namespace tolvane
