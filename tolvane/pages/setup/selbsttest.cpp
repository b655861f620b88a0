/*
 * Lays out the self-test page: list rows that switch the tests, and text rows for the limits of
 * some of them. The row table feeds MakeForm, whose result is built once and passed to SensorPage
 * with the self-test block. Switches and limits live in two control arrays, so a row is identified
 * by its array name and index together.
 */
#include "tolvane/pages/setup/selbsttest.h"

#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/setup/SetupRows.h"

namespace tolvane {

namespace {

constexpr unsigned kSwitch = kUpper | kTextColor;

// The switches are ctlParameter, their limits the second array ctlParameter1.
constexpr SetupRow Limit(int index, platform::Twips top, const char* tag, int unitWidth)
{
    // The fields before the array name are spelled out with their default values, because the name
    // comes last and the list is positional.
    return {index, top, tag, kText, unitWidth, true, kPlain, 0, 0, -1, "ctlParameter1"};
}

// An index may occur in both arrays: switch 1 stands at 1800, limit 1 at 720. Each limit stands
// 360 twips below the switch it belongs to, such as 720 below 360, so the two have to be moved
// together.
constexpr SetupRow kRows[] = {
    {0, 360, "p33175_32_leitfaehigkeit_la_ein/p33175_32_leitfaehigkeit_la_ein", kList, 0, false, kSwitch},
    Limit(1, 720, "s43120_32_grenzwert_leerlauf/p33183_32_la_acdiff_grenzwert", -15),
    {2, 1080, "p33177_32_la_3e_ein/p33177_32_la_3e_ein", kList, 0, false, kSwitch},
    Limit(0, 1440, "s43121_32_grenzwert_vollrohr/p33189_32_la_3e_grenzwert", -15),
    {1, 1800, "p33141_32_lintest_ein/p33141_32_lintest_ein", kList, 0, false, kSwitch},
    {3, 2160, "p33142_32_eichsadw_ein/p33142_32_eichsadw_ein", kList, 0, false, kSwitch},
    {4, 2520, "p33143_32_ieichfsv_ein/p33143_32_ieichfsv_ein", kList, 0, false, kSwitch},
    {5, 2880, "p33178_32_la_fsvumsch_ein/p33178_32_la_fsvumsch_ein", kList, 0, false, kSwitch},
    Limit(6, 3240, "p33192_32_la_fsumsch_grenzwert/p33192_32_la_fsumsch_grenzwert", 0),
    {6, 3600, "p33179_32_rauschmessung_ein/p33179_32_rauschmessung_ein", kList, 0, false, kSwitch},
    Limit(2, 3960, "s43122_32_grenzwert_rauschen/p33195_32_la_rauschm_grenzwert", -15),
    {7, 4320, "p33144_32_einschwingueberwachung_ein/p33144_32_einschwingueberwachung_ein", kList, 0, false,
     kSwitch},
    {8, 4680, "p33028_32_sendebuffer_6_wert/p33028_32_sendebuffer_6_wert", kList, 0, false, kSwitch},
};

platform::FormTable MakeForm()
{
    using namespace PageRows;
    platform::FormTable form = {Bar(0, 0, 9615, 6855), Bar(1, 6930, 9615, 1875)};
    AppendSetupRows(form, kRows, {.left = 360, .width = 4500, .labelWidth = -45});
    form.push_back(ReadWrite("ctlReadWrite1", 5520, 6240, 2535, 495));
    form.push_back(Area("ctlOrientationArea", 150, 7080, 9570, 1935));
    form.push_back(Help("ctlParamHelp1", 7200, 6240, 2415, 495));
    form.push_back(Site("ctlParamSite"));
    return form;
}

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = MakeForm();
    return form;
}

}  // namespace

selbsttest::selbsttest() : SensorPage("selbsttest", PageForm(), SensorBlock::SelfTest)
{
    Move(0, 0, 9885, 8700);
}

}  // namespace tolvane
