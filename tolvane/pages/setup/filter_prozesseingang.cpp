/*
 * Lays out a sensor page whose rows are mostly single parameters, with two lines that hold a pair
 * of values each. The table gives the rows, MakeForm turns them into a form and adds the signs
 * between the pairs and the page's standard controls, and PageForm keeps the result for later
 * pages. The constructor passes that form to SensorPage together with the filter block; the code
 * here adds no behaviour of its own.
 */
#include "tolvane/pages/setup/filter_prozesseingang.h"

#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/setup/SetupRows.h"

namespace tolvane {

namespace {

constexpr unsigned kLimitValue = kUpper | kFormat | kTextColor;

// The limitation and the SMU rows hold two values each, the right one without a label.
constexpr SetupRow kRows[] = {
    {0, 360, "s42403_32_begrenzung/p33161_32_limitmin", kText, 0, false, kLimitValue},
    {1, 360, "s42403_32_begrenzung/p33160_32_limitmax", kText, -15, false, kLimitValue, 5400, 3000, 0},
    {2, 720, "p33137_32_polaritaet/p33137_32_polaritaet", kList},
    {10, 1080, "p33162_32_zeitkonstante/p33162_32_zeitkonstante", kText, -10},
    {3, 1440, "p33169_32_stoerimpulsfilter/p33169_32_stoerimpulsfilter", kList},
    {4, 1800, "p33165_32_stoerimpulsdauer/p33165_32_stoerimpulsdauer", kText, -10},
    {5, 2160, "s42404_32_pulsbegrenzung/p33166_32_stoerimpulsbegrenzung", kText, -10},
    {6, 2520, "p33170_32_rauschunterdrueckung/p33170_32_rauschunterdrueckung", kList},
    {7, 2880, "s42405_32_rauschpegel/p33167_32_rauschpegel", kText, -10},
    {11, 3240, "p33173_32_rauschminfaktor/p33173_32_rauschminfaktor", kText},
    {8, 3600, "s42406_32_smu/p33163_32_smuschwelle", kText, 0, false, kLimitValue},
    {9, 3600, "s42406_32_smu/p33164_32_smuhysterese", kText, -15, false, kLimitValue, 5400, 3000, 0},
};

platform::FormTable MakeForm()
{
    using namespace PageRows;
    platform::FormTable form = {Bar(0, 0, 9615, 6495), Bar(1, 6570, 9615, 2235)};
    // Rows 1 and 9 bring their own left, width and label width and stand beside rows 0 and 8.
    // Their label width 0 is a real value; only -1 falls back to the column's -44.
    AppendSetupRows(form, kRows, {.left = 360, .width = 4500, .labelWidth = -44});
    // The signs between the two values of the limitation and of the SMU row.
    platform::FormRow dots = SetupLabel("Label1", "...", 4980, 360, 225, 330, 14.25);
    // Properties and index have to be set before the row is moved into the form.
    dots.properties.push_back({"AutoSize", platform::Variant(true)});
    form.push_back(std::move(dots));
    // Fits the gap between the pair: the left value ends at 360 + 4500 = 4860, the sign spans 5040
    // to 5265, and the right value starts at 5400.
    platform::FormRow plusMinus = SetupLabel("DblValBinder", " \u00B1", 5040, 3600, 225, 315, 12);
    plusMinus.index = 12;
    form.push_back(std::move(plusMinus));
    form.push_back(ReadWrite("ctlReadWrite1", 5520, 5880, 2535, 495));
    form.push_back(Area("ctlOrientationArea", 150, 6720, 9570, 1935));
    form.push_back(Help("ctlParamHelp1", 7200, 6000, 2415, 495));
    form.push_back(Site("ctlParamSite"));
    return form;
}

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = MakeForm();
    return form;
}

}  // namespace

filter_prozesseingang::filter_prozesseingang()
    : SensorPage("filter_prozesseingang", PageForm(), SensorBlock::Filter)
{
    Move(0, 0, 9870, 8700);
}

}  // namespace tolvane
