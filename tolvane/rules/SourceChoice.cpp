/*
 * Makes valid the one element of status output X that fits the module in the slot Y it follows.
 * SelectSourceChoice first hides all source elements of X through ClearSourceChoices, then finds
 * the pair of X and Y in kPairs and compares the hardware code of Y with four groups of codes. The
 * first matching group that has a tag decides which element is shown. kPairs takes its tags from
 * kSourceChoices, so whatever can be shown is also covered by the hiding.
 */
#include "tolvane/rules/SourceChoice.h"

#include <string_view>
#include <vector>

#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

// Source-choice elements of status outputs A to D, in the order they are hidden.
const TagList kSourceChoices[] = {
    {"p42900_32_stat_a_ausgang_b_keine_funktion/p42900_32_stat_a_ausgang_b_keine_funktion",
     "p42901_32_stat_a_ausgang_c_keine_funktion/p42901_32_stat_a_ausgang_c_keine_funktion",
     "p42902_32_stat_a_ausgang_d_keine_funktion/p42902_32_stat_a_ausgang_d_keine_funktion",
     "p42903_32_status_a_status_b_ctrl_/p42903_32_status_a_status_b_ctrl_",
     "p42904_32_status_a_status_c_ctrl_/p42904_32_status_a_status_c_ctrl_",
     "p42905_32_status_a_status_d_ctrl_/p42905_32_status_a_status_d_ctrl_",
     "p42564_32_status_a_strom_b_ctrl_/p42564_32_status_a_strom_b_ctrl_",
     "p42565_32_status_a_pulsxfreq_b_ctrl_/p42565_32_status_a_pulsxfreq_b_ctrl_",
     "p42566_32_status_a_strom_c_ctrl_/p42566_32_status_a_strom_c_ctrl_",
     "p42567_32_status_a_pulsxfreq_d_ctrl_/p42567_32_status_a_pulsxfreq_d_ctrl_"},
    {"p42578_32_stat_b_ausgang_a_keine_funktion/p42578_32_stat_b_ausgang_a_keine_funktion",
     "p42568_32_status_b_strom_a_ctrl_/p42568_32_status_b_strom_a_ctrl_",
     "p42569_32_status_b_pulsxfreq_a_ctrl_/p42569_32_status_b_pulsxfreq_a_ctrl_",
     "p42577_32_status_b_status_a_ctrl_/p42577_32_status_b_status_a_ctrl_",
     "p42570_32_status_b_strom_c_ctrl_/p42570_32_status_b_strom_c_ctrl_",
     "p42571_32_status_b_pulsxfreq_d_ctrl_/p42571_32_status_b_pulsxfreq_d_ctrl_",
     "p42910_32_stat_b_ausgang_c_keine_funktion/p42910_32_stat_b_ausgang_c_keine_funktion",
     "p42918_32_status_b_status_c_ctrl_/p42918_32_status_b_status_c_ctrl_",
     "p42912_32_stat_b_ausgang_d_keine_funktion/p42912_32_stat_b_ausgang_d_keine_funktion",
     "p42920_32_status_b_status_d_ctrl_/p42920_32_status_b_status_d_ctrl_"},
    {"p42906_32_stat_c_ausgang_a_keine_funktion/p42906_32_stat_c_ausgang_a_keine_funktion",
     "p42572_32_status_c_strom_a_ctrl_/p42572_32_status_c_strom_a_ctrl_",
     "p42573_32_status_c_pulsxfreq_a_ctrl_/p42573_32_status_c_pulsxfreq_a_ctrl_",
     "p42914_32_status_c_status_a_ctrl_/p42914_32_status_c_status_a_ctrl_",
     "p42908_32_stat_c_ausgang_b_keine_funktion/p42908_32_stat_c_ausgang_b_keine_funktion",
     "p42574_32_status_c_strom_b_ctrl_/p42574_32_status_c_strom_b_ctrl_",
     "p42575_32_status_c_pulsxfreq_b_ctrl_/p42575_32_status_c_pulsxfreq_b_ctrl_",
     "p42916_32_status_c_status_b_ctrl_/p42916_32_status_c_status_b_ctrl_",
     "p42913_32_stat_c_ausgang_d_keine_funktion/p42913_32_stat_c_ausgang_d_keine_funktion",
     "p42576_32_status_c_pulsxfreq_d_ctrl_/p42576_32_status_c_pulsxfreq_d_ctrl_",
     "p42921_32_status_c_status_d_ctrl_/p42921_32_status_c_status_d_ctrl_"},
    {"p42907_32_stat_d_ausgang_a_keine_funktion/p42907_32_stat_d_ausgang_a_keine_funktion",
     "p42700_32_status_d_strom_a_ctrl_/p42700_32_status_d_strom_a_ctrl_",
     "p42701_32_status_d_pulsxfreq_a_ctrl_/p42701_32_status_d_pulsxfreq_a_ctrl_",
     "p42915_32_status_d_status_a_ctrl_/p42915_32_status_d_status_a_ctrl_",
     "p42909_32_stat_d_ausgang_b_keine_funktion/p42909_32_stat_d_ausgang_b_keine_funktion",
     "p42702_32_status_d_strom_b_ctrl_/p42702_32_status_d_strom_b_ctrl_",
     "p42703_32_status_d_pulsxfreq_b_ctrl_/p42703_32_status_d_pulsxfreq_b_ctrl_",
     "p42917_32_status_d_status_b_ctrl_/p42917_32_status_d_status_b_ctrl_",
     "p42911_32_stat_d_ausgang_c_keine_funktion/p42911_32_stat_d_ausgang_c_keine_funktion",
     "p42704_32_status_d_strom_c_ctrl_/p42704_32_status_d_strom_c_ctrl_",
     "p42919_32_status_d_status_c_ctrl_/p42919_32_status_d_status_c_ctrl_"},
};

// What status output X shows when it follows slot Y ("" where Y cannot carry that module).
struct SourcePair {
    IoSlot X;
    IoSlot Y;
    // Shown when the module in Y offers no signal to follow; NoFunctionCodes lists the hardware
    // codes for that.
    std::string_view NoFunction;
    std::string_view Current;
    // One element serves both the frequency and the pulse hardware code.
    std::string_view PulseFrequency;
    std::string_view Status;
};

// The numbers are positions within the rows of kSourceChoices, so inserting or reordering a tag
// there means renumbering here. The rows are not laid out alike: the current element for slot B is
// at index 6 for output A but at 5 for output C. Each position of a row is used exactly once. This
// table copies from kSourceChoices during start-up and must stay below it in the file. Slot C has
// no pulse or frequency tag, and slot D has no current tag.
const SourcePair kPairs[] = {
    {IoSlot::A, IoSlot::B, kSourceChoices[0][0], kSourceChoices[0][6], kSourceChoices[0][7],
     kSourceChoices[0][3]},
    {IoSlot::A, IoSlot::C, kSourceChoices[0][1], kSourceChoices[0][8], "", kSourceChoices[0][4]},
    {IoSlot::A, IoSlot::D, kSourceChoices[0][2], "", kSourceChoices[0][9], kSourceChoices[0][5]},
    {IoSlot::B, IoSlot::A, kSourceChoices[1][0], kSourceChoices[1][1], kSourceChoices[1][2],
     kSourceChoices[1][3]},
    {IoSlot::B, IoSlot::C, kSourceChoices[1][6], kSourceChoices[1][4], "", kSourceChoices[1][7]},
    {IoSlot::B, IoSlot::D, kSourceChoices[1][8], "", kSourceChoices[1][5], kSourceChoices[1][9]},
    {IoSlot::C, IoSlot::A, kSourceChoices[2][0], kSourceChoices[2][1], kSourceChoices[2][2],
     kSourceChoices[2][3]},
    {IoSlot::C, IoSlot::B, kSourceChoices[2][4], kSourceChoices[2][5], kSourceChoices[2][6],
     kSourceChoices[2][7]},
    {IoSlot::C, IoSlot::D, kSourceChoices[2][8], "", kSourceChoices[2][9], kSourceChoices[2][10]},
    {IoSlot::D, IoSlot::A, kSourceChoices[3][0], kSourceChoices[3][1], kSourceChoices[3][2],
     kSourceChoices[3][3]},
    {IoSlot::D, IoSlot::B, kSourceChoices[3][4], kSourceChoices[3][5], kSourceChoices[3][6],
     kSourceChoices[3][7]},
    {IoSlot::D, IoSlot::C, kSourceChoices[3][8], kSourceChoices[3][9], "", kSourceChoices[3][10]},
};

// No row has the same slot on both sides, so an output set to follow itself gives nullptr. The
// result points into the constant table and stays valid.
const SourcePair* FindPair(IoSlot X, IoSlot Y)
{
    for (const SourcePair& pair : kPairs) {
        if (pair.X == X && pair.Y == Y) return &pair;
    }
    return nullptr;
}

// Slots A and B can carry a control input, which leaves nothing to follow.
std::vector<int16_t> NoFunctionCodes(IoSlot Y)
{
    if (Y == IoSlot::A || Y == IoSlot::B) return {hwLimitSwitch, hwControlInput, hwNoModule};
    // For C and D a control-input code therefore matches no group, and nothing is shown.
    return {hwLimitSwitch, hwNoModule};
}

}  // namespace

// Uses the slot's value as the index, which relies on A to D counting from 0 in the order of the
// rows. Each tag is announced even if it was already invalid, so the rules behind it run on every
// call.
void ClearSourceChoices(runtime::ParameterCollection& parameters, IoSlot X)
{
    for (std::string_view tag : kSourceChoices[static_cast<int>(X)]) SetValidity(parameters, tag, false);
}

// The caller must pass the hardware element that belongs to slot Y; the two are not checked
// against each other.
void SelectSourceChoice(runtime::ParameterCollection& parameters, IoSlot X, IoSlot Y,
                        const clsDataElement& hardwareY)
{
    // Hiding comes before the pair is looked up, so the element of an earlier source does not stay
    // visible: when A changes from following B to following C, the tag for B is gone before the
    // one for C appears. It also means that a missing pair leaves all elements of X hidden.
    ClearSourceChoices(parameters, X);
    const SourcePair* pair = FindPair(X, Y);
    if (!pair) return;
    // Read after the hiding steps have cascaded and kept as a copy, so all groups are tested
    // against the same code.
    const platform::Variant h = hardwareY.TransientValue;
    struct Group {
        std::vector<int16_t> Codes;
        std::string_view Tag;
    };
    // For X = A and Y = B, the pulse hardware code skips the first two groups and matches the
    // third, which shows kSourceChoices[0][7].
    const Group groups[] = {
        {NoFunctionCodes(Y), pair->NoFunction},
        {{hwCurrentOutput}, pair->Current},
        {{hwFrequencyOutput, hwPulseOutput}, pair->PulseFrequency},
        {{hwStatusOutput}, pair->Status},
    };
    for (const Group& group : groups) {
        // An empty tag names no element and must not reach SetValidity, whose lookup would fail.
        // With X = A and Y = C, pulse hardware thus shows nothing.
        if (group.Tag.empty()) continue;
        if (ValueIn(h, group.Codes)) {
            SetValidity(parameters, group.Tag, true);
            // Stopping at the first match keeps the choice to one element. A Null code, or one
            // that no group lists, runs through the loop and leaves everything hidden.
            return;
        }
    }
}

}  // namespace tolvane::VeltrumDataModel_2
