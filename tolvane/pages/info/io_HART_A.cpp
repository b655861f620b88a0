/*
 * Builds the form for five HART variable rows and aligns the one pair of them that are
 * alternatives. The form and the pair are both created once and shared by all instances. They are
 * linked by the tag constants, so a tag changed in one place only would no longer name the same
 * row.
 */
#include "tolvane/pages/info/io_HART_A.h"

#include "tolvane/pages/common/AlternativeRows.h"
#include "tolvane/pages/info/HartVariableRows.h"

namespace tolvane {

namespace {

constexpr const char* kSvFree = "p14117_32_hartvarfreesvin_display_io/p14117_32_hartvarfreesvin_display_io";
constexpr const char* kSvFrequencyD = "p42133_32_messwert_klemme_io_hart_d_freq/";

// The alternatives at 720 and 840 are only 120 twips apart in the design, against 360 between the
// other lines; they are aligned at set-up.
constexpr HartVariableRows::Row kRows[] = {
    {4, 360, "p42103_32_messwert_klemme_io_hart_a/", "PV_CURR_A", true},
    {0, 720, kSvFree, "SV_HART_DYN_VAR", false},
    {1, 840, kSvFrequencyD, "SV_FREQ_D", true},
    {2, 1080, "p14119_32_hartvarfreetvin_display_io/p14119_32_hartvarfreetvin_display_io", "TV_HART_DYN_VAR",
     false},
    {3, 1440, "p14121_32_hartvarfreeqvin_display_io/p14121_32_hartvarfreeqvin_display_io", "4V_HART_DYN_VAR",
     false},
};

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = HartVariableRows::Form(kRows, {240, 8040, 2175, 495});
    return form;
}

}  // namespace

io_HART_A::io_HART_A() : WithPrint("io_HART_A", PageForm())
{
    SetFont({"Arial", 9});
    Move(0, 0, 9900, 8700);
}

std::shared_ptr<io_HART_A> io_HART_A::Make()
{
    return std::make_shared<io_HART_A>();
}

void io_HART_A::LastSetUpStep()
{
    // The group lists tags, not control indexes, so the rows can be renumbered without changing
    // it.
    static const std::vector<AlternativeRow> rows = {{kSvFree, kSvFrequencyD}};
    AlignAlternativeRows(rows, Controls());
}

}  // namespace tolvane
