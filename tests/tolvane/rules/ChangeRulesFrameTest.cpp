// The frame of the change rules: dispatch, the rule operations, value comparison, cascades and errors.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/VbError.h"
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleDispatch.h"
#include "tolvane/rules/RuleRun.h"
#include "tolvane/rules/RulesTestSupport.h"

using platform::Variant;
using tolvane::rules_test::RulesFixture;
namespace rules = tolvane::VeltrumDataModel_2;

namespace {

const std::string kHartMode = "P14021_32_hart_op_mode/P14021_32_hart_op_mode";
// This tag and the next form a twin pair: a change to one is mirrored into the other, and each is
// the trigger of its own block. The mirror and cascade tests below rely on both directions.
const std::string kTwinA100NonHart = "s42466_32_0x100x_strom_a_non_hart/p38031_32_stromausgang_a_100x_strom";
const std::string kTwinA100Hart = "s42400_32_0x100x_strom_a/p38031_32_stromausgang_a_100x_strom";
const std::string kSpikeFilter = "p33169_32_stoerimpulsfilter/p33169_32_stoerimpulsfilter";
const std::string kSpikeDuration = "p33165_32_stoerimpulsdauer/p33165_32_stoerimpulsdauer";
const std::string kTerminalA = "p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a";

// The tag comes in by value, so the block's own trigger text stays as it is. Digits, underscores
// and slashes pass unchanged, so a tag that is already all lower case comes back equal to itself.
std::string WithCase(std::string tag, bool upper)
{
    for (char& c : tag) c = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    return tag;
}

}  // namespace

// Two checks work together here: the family sizes must add up to the fixed total, and looking up
// each block's trigger must lead back to that very block. If two blocks shared a trigger, the
// lookup could return only one of them and the comparison for the other would fail.
TEST(ChangeRuleDispatch, EveryTriggerTagBelongsToExactlyOneBlock)
{
    const rules::RuleBlockList* families[] = {&rules::TerminalRuleBlocks(),
                                              &rules::HartModeRuleBlocks(),
                                              &rules::RangeTwinRuleBlocks(),
                                              &rules::CurrentOutputControlRuleBlocks(),
                                              &rules::PulseSignalFormRuleBlocks(),
                                              &rules::PulseMeasuredValueRuleBlocks(),
                                              &rules::StatusFunctionRuleBlocks(),
                                              &rules::HardwareSlotRuleBlocks(),
                                              &rules::HardwareDetectionRuleBlocks(),
                                              &rules::PulsePhaseShiftRuleBlocks(),
                                              &rules::PulseSynchronisationRuleBlocks(),
                                              &rules::CounterControlRuleBlocks(),
                                              &rules::CounterMeasuredValueRuleBlocks(),
                                              &rules::CounterSetValueRuleBlocks(),
                                              &rules::SignalFilterRuleBlocks(),
                                              &rules::SensorOptionRuleBlocks(),
                                              &rules::EmptyPipeRuleBlocks()};
    // The sum runs over the families listed above, not over AllRuleBlocks(), so adding or removing
    // a block in one of them means changing the expected number as well.
    size_t count = 0;
    for (const auto* family : families) count += family->size();
    EXPECT_EQ(count, 61u);  // terminals, outputs, hardware slots, counters, filters, sensor options
    // The loop variable must stay a reference: the next line compares addresses, and a copy of the
    // block would never have the address that the lookup returns.
    for (const auto& block : rules::AllRuleBlocks())
        EXPECT_EQ(rules::FindRuleBlock(block.Trigger), &block) << block.Trigger;
}

TEST(ChangeRuleDispatch, ATagInAnotherLetterCaseSelectsNoBlock)
{
    for (const auto& block : rules::AllRuleBlocks()) {
        for (bool upper : {true, false}) {
            const std::string other = WithCase(std::string(block.Trigger), upper);
            // A trigger written all in lower case equals its own lower-case form and is rightly
            // found, so only spellings that really differ are expected to select nothing.
            if (other != block.Trigger) {
                EXPECT_EQ(rules::FindRuleBlock(other), nullptr) << other;
            }
        }
    }
    // The operating mode's tag begins with a capital P and matches only so.
    EXPECT_NE(rules::FindRuleBlock(kHartMode), nullptr);
    EXPECT_EQ(rules::FindRuleBlock("p14021_32_hart_op_mode/P14021_32_hart_op_mode"), nullptr);
}

TEST(ChangeRuleDispatch, AnElementThatIsNoTriggerChangesNothing)
{
    // The data set holds just these three elements, so a block started by mistake would also be
    // likely to fail on a tag it cannot find.
    RulesFixture fx(
        std::vector<std::string>{"Other", "p14021_32_hart_op_mode/P14021_32_hart_op_mode", kSpikeDuration});
    // Made valid beforehand so that a rule hiding it would show up in the check at the end.
    fx.Element(kSpikeDuration)->Validity(true);
    fx.Change("Other", Variant(int16_t{1}));
    fx.Change("p14021_32_hart_op_mode/P14021_32_hart_op_mode", Variant(int16_t{0}));
    // Announced() covers the latest Change only, which is why "Other" is not in the expected list.
    EXPECT_EQ(fx.Announced(), std::vector<std::string>{"p14021_32_hart_op_mode/P14021_32_hart_op_mode"});
    EXPECT_TRUE(fx.Valid(kSpikeDuration));
    EXPECT_EQ(fx.site->treeUpdates, 0);
}

TEST(ChangeRuleDispatch, NoElementRunsNothing)
{
    // The rules are called directly with a null element, without going through Change, and must
    // return before they look anything up in the empty data set.
    RulesFixture fx(std::vector<std::string>{});
    EXPECT_NO_THROW(rules::ApplyParameterChangeRules(nullptr, fx.context, 1));
}

struct ValueEqualsCase {
    const char* name;
    Variant value;
    int16_t n;
    bool equal;
};

// Empty counts as 0, Null equals no number, and text is converted to a number first, so " 22 "
// equals 22. The fraction is kept in the comparison: 21.5 is not 21. True converts to -1, as in
// VB.
TEST(ChangeRuleValues, ValueEqualsComparesAsVbDoes)
{
    const ValueEqualsCase cases[] = {
        {"Empty = 0", Variant(), 0, true},
        {"Empty = 1", Variant(), 1, false},
        {"Null = 0", Variant::Null(), 0, false},
        {"Null = 1", Variant::Null(), 1, false},
        {"Integer", Variant(int16_t{21}), 21, true},
        {"Long", Variant(int32_t{21}), 22, false},
        {"Byte", Variant(uint8_t{4}), 4, true},
        {"Single", Variant(21.0f), 21, true},
        {"Double fraction", Variant(21.5), 21, false},
        {"numeric text", Variant("21"), 21, true},
        {"numeric text with blanks", Variant(" 22 "), 22, true},
        {"numeric text other number", Variant("21"), 22, false},
        {"True is -1", Variant(true), -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rules::ValueEquals(c.value, c.n), c.equal);
    }
    // A text that is no number cannot be compared.
    EXPECT_THROW(rules::ValueEquals(Variant("abc"), 0), platform::VbError);
    EXPECT_THROW(rules::ValueEquals(Variant(""), 0), platform::VbError);
}

// ValueDiffers is not the negation of ValueEquals: for Null both return false, so a rule with one
// branch for each takes neither. Replacing one by the negated other would change what happens on
// Null.
TEST(ChangeRuleValues, NotEqualFailsForNullAsWell)
{
    EXPECT_FALSE(rules::ValueDiffers(Variant::Null(), 1));
    EXPECT_FALSE(rules::ValueDiffers(Variant(int16_t{1}), 1));
    EXPECT_FALSE(rules::ValueDiffers(Variant(), 0));
    EXPECT_TRUE(rules::ValueDiffers(Variant(), 1));
    EXPECT_TRUE(rules::ValueDiffers(Variant("2"), 1));
}

TEST(ChangeRuleOperations, SetValidityAnnouncesAlsoWhenNothingChanges)
{
    RulesFixture fx;
    // Hidden before the change, so the filter value 0 has nothing left to alter and the single
    // announcement comes from the step itself.
    fx.SetValid({kSpikeDuration}, false);
    fx.Change(kSpikeFilter, Variant(int16_t{0}));
    EXPECT_EQ(fx.Count(kSpikeDuration), 1);
    EXPECT_FALSE(fx.Valid(kSpikeDuration));

    rules::SetValidity(fx.Parameters(), kSpikeDuration, false);
    rules::SetValidity(fx.Parameters(), kSpikeDuration, true);
    // Direct calls to SetValidity do not clear the log, so the two calls add to the one
    // announcement from the change: 1 + 2 = 3.
    EXPECT_EQ(fx.Count(kSpikeDuration), 3);
    EXPECT_TRUE(fx.Valid(kSpikeDuration));
}

TEST(ChangeRuleOperations, SetValidityOfAMissingTagFailsAndAnnouncesNothing)
{
    RulesFixture fx(std::vector<std::string>{"a"});
    // The lookup has to fail before the announcement goes out, otherwise listeners would hear of
    // an element that does not exist.
    EXPECT_THROW(rules::SetValidity(fx.Parameters(), "missing", true), platform::VbError);
    EXPECT_TRUE(fx.Announced().empty());
}

struct MirrorCase {
    const char* name;
    Variant trigger;
    Variant twin;
    bool copies;
};

// The comparison differs from ValueEquals: there the text "21" equals the number 21, while here
// the number 20 and the text "20" count as different and are copied. Null on either side makes the
// comparison fail, so nothing is copied. Empty equals 0 but differs from 5.
TEST(ChangeRuleOperations, MirrorValueIfDifferentCopiesOnlyADifferentValue)
{
    const MirrorCase cases[] = {
        {"equal numbers", Variant(20.0f), Variant(20.0f), false},
        {"equal as numbers", Variant(20.0f), Variant(int16_t{20}), false},
        {"Empty and 0", Variant(int16_t{0}), Variant(), false},
        {"Null trigger", Variant::Null(), Variant(1.0f), false},
        {"Null twin", Variant(1.0f), Variant::Null(), false},
        {"different numbers", Variant(20.0f), Variant(21.0f), true},
        {"number and text", Variant(20.0f), Variant("20"), true},
        {"Empty and a number", Variant(), Variant(5.0f), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture fx(std::vector<std::string>{kTwinA100NonHart, kTwinA100Hart});
        // The twin needs its value before the change, because the rule compares the trigger with
        // whatever the twin holds at that moment.
        fx.Set(kTwinA100Hart, c.twin);
        fx.Change(kTwinA100NonHart, c.trigger);
        if (c.copies) {
            EXPECT_TRUE(fx.Value(kTwinA100Hart).SameAs(c.trigger));
            // The copy back finds equal values: the twin is announced once, the trigger not again.
            EXPECT_EQ(fx.Announced(), (std::vector<std::string>{kTwinA100NonHart, kTwinA100Hart}));
        } else {
            EXPECT_TRUE(fx.Value(kTwinA100Hart).SameAs(c.twin));
            EXPECT_EQ(fx.Announced(), std::vector<std::string>{kTwinA100NonHart});
        }
    }
}

// Unlike the twins above, this copy has no test for a difference: the alias already holds 21 and
// is still written and announced. The count is 1 after both changes because each Change starts a
// new log.
TEST(ChangeRuleOperations, MirrorValueCopiesAndAnnouncesEveryTime)
{
    RulesFixture fx;
    const std::string alias = "p42103_32_messwert_klemme_io_hart_a/";
    fx.Set(alias, Variant(int16_t{21}));
    fx.Change(kTerminalA, Variant(int16_t{21}));
    EXPECT_EQ(fx.Count(alias), 1);
    fx.Change(kTerminalA, Variant(int16_t{21}));
    EXPECT_EQ(fx.Count(alias), 1);
    EXPECT_TRUE(fx.Value(alias).SameAs(Variant(int16_t{21})));
}

struct ValueListCase {
    const char* name;
    Variant detected;
    // A selected value of -1 is a marker for "the list stays as it was", not a list number.
    int32_t selected;
};

// The detected hardware value is converted to a Long and used as the number of the value list to
// select on the hardware element. Null and the text "abc" have no such number, so the change ends
// in an error.
TEST(ChangeRuleOperations, SelectValueListByValueTakesTheValueAsALong)
{
    const std::string detection = "p42070_32_hardware_detekt_a/p42070_32_hardware_detekt_a";
    const std::string hardware = "p42096_32_hardware_a/p42096_32_hardware_a";
    const ValueListCase cases[] = {
        {"Empty gives list 0", Variant(), 0},
        {"Integer", Variant(int16_t{3}), 3},
        {"numeric text", Variant("2"), 2},
        {"list the element lacks", Variant(int16_t{9}), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture fx;
        // The lists are numbered 0 to 3, so a detected 9 matches none. The value 7 set below
        // occurs in list 0 only, which lets the last check show that selecting list 2 or 3 does
        // not replace a value the new list lacks.
        fx.Element(hardware)->ValueLists(nullptr, "0:{7:none}1:{1:current}2:{2:frequency}3:{3:pulse}");
        const int32_t before = fx.Element(hardware)->SelectedList();
        fx.Set(hardware, Variant(int16_t{7}));
        fx.Change(detection, c.detected);
        EXPECT_EQ(fx.Element(hardware)->SelectedList(), c.selected < 0 ? before : c.selected);
        // The announcement is made once in each case, even for 9, where the selection does not
        // change.
        EXPECT_EQ(fx.Count(hardware), 1);
        EXPECT_TRUE(fx.Value(hardware).SameAs(Variant(int16_t{7})));  // the value is left alone
    }
    RulesFixture fx;
    EXPECT_THROW(fx.Change(detection, Variant::Null()), platform::VbError);
    EXPECT_THROW(fx.Change(detection, Variant("abc")), platform::VbError);
}

TEST(ChangeRuleOperations, TheTreeIsRefreshedOnlyOnceTheDataSetIsInitialized)
{
    RulesFixture fx;
    fx.Change(kHartMode, Variant(int16_t{2}));
    EXPECT_EQ(fx.site->treeUpdates, 1);
    // treeUpdates adds up over several changes. The same mode 2 is applied again and still runs
    // the block, so the cleared flag is what keeps the count at 1.
    fx.Parameters().SetInitialized(false);
    fx.Change(kHartMode, Variant(int16_t{2}));
    EXPECT_EQ(fx.site->treeUpdates, 1);
}

TEST(ChangeRuleOperations, WithoutADtmStateTheTreeRefreshDoesNothing)
{
    RulesFixture fx;
    // Clearing the state must turn the refresh into a step without effect, so that the rest of the
    // operating mode's block can still run.
    fx.context.SetState(nullptr);
    EXPECT_NO_THROW(fx.Change(kHartMode, Variant(int16_t{2})));
}

// A value that equals nothing, not even itself, would copy back and forth between two twins for ever;
// a block already running further up the cascade is not started again.
TEST(ChangeRuleCascade, TwinsHoldingANotANumberStopAfterOneRound)
{
    RulesFixture fx(std::vector<std::string>{kTwinA100NonHart, kTwinA100Hart});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    fx.Set(kTwinA100Hart, Variant(1.0f));
    fx.Change(kTwinA100NonHart, Variant(nan));
    // Trace: the first tag is announced with NaN; its block finds NaN unequal to 1 and copies it
    // to the twin; the twin's block finds NaN unequal to NaN and copies it back. That third
    // announcement meets a block still running, and the chain ends.
    EXPECT_EQ(fx.Announced(), (std::vector<std::string>{kTwinA100NonHart, kTwinA100Hart, kTwinA100NonHart}));
    // NaN is unequal even to itself, so an equality check could not confirm the copy.
    EXPECT_TRUE(std::isnan(platform::CDbl(fx.Value(kTwinA100Hart))));
    EXPECT_TRUE(std::isnan(platform::CDbl(fx.Value(kTwinA100NonHart))));
}

TEST(ChangeRuleCascade, AnnouncedTriggersRunTheirOwnBlocksNested)
{
    RulesFixture fx;
    const std::string choice = "p33139_32_auswahl_gk/p33139_32_auswahl_gk";
    const std::string linTestOn = "p33141_32_lintest_ein/p33141_32_lintest_ein";
    const std::string linTestValue = "p1081_12_lintestwert/p1081_12_lintestwert";
    fx.Set(linTestOn, Variant(int16_t{0}));
    fx.Change(choice, Variant(int16_t{2}));
    // The choice announces the linearity test, whose own block runs with its unchanged value 0.
    ASSERT_EQ(fx.model->log.size(), 5u);
    // Entries 3 and 4 are read by index, so the size check before them must be an ASSERT that
    // leaves the test when the log is shorter. The depth grows by one with each nested block: the
    // choice's block announces at 2, the linearity test's block at 3.
    EXPECT_EQ(fx.model->log[3].Name, linTestOn);
    EXPECT_EQ(fx.model->log[3].Depth, 2);
    EXPECT_EQ(fx.model->log[4].Name, linTestValue);
    EXPECT_EQ(fx.model->log[4].Depth, 3);
    EXPECT_FALSE(fx.Valid(linTestValue));
}

// An edit runs the rules itself and then announces the element, which runs them again. The second
// run must leave every validity and value as a single run would, so the steps of this block have
// to be repeatable.
TEST(ChangeRuleCascade, AnEditRunsTheBlockTwiceWithTheStateOfOneRun)
{
    RulesFixture once, edited;
    once.Change(kTerminalA, Variant(int16_t{22}));
    edited.Edit(kTerminalA, Variant(int16_t{22}));
    // The comparison covers all elements of the data set, not only those the block names, so a
    // side effect elsewhere would be noticed too.
    for (const auto& name : once.Parameters().Names()) {
        EXPECT_EQ(once.Valid(name), edited.Valid(name)) << name;
        EXPECT_TRUE(once.Value(name).SameAs(edited.Value(name))) << name;
    }
    // The edit's own run announces the aliases too, before the element itself is announced.
    EXPECT_EQ(edited.Count("p42103_32_messwert_klemme_io_hart_a/"), 2);
}

TEST(ChangeRuleErrors, AMissingElementKeepsTheStepsBeforeItAndFailsToTheCaller)
{
    RulesFixture fx;
    const std::string zero21 =
        "s42409_32_messbereich_a_volumendurchfluss/p42205_32_0xxwert_volumendurchfluss_a";
    const std::string full20 =
        "s42408_32_messbereich_a_durchflussgeschwin/p42200_32_100xxwert_geschwindigkeit_a";
    const std::string threshold20 =
        "s42459_32_grenzwert_a_durchflussgeschwindi/p43024_32_schwelle_geschwindigkeit_a";
    // The removed element lies between the other two in the order of steps: zero21 is handled
    // before it and threshold20 after it. Reordering the block's steps would call for another
    // choice of tags here.
    fx.Parameters().Remove(full20);
    try {
        fx.Change(kTerminalA, Variant(int16_t{21}));
        // FAIL leaves the test function by returning, so the handler below does not mistake it for
        // the expected error.
        FAIL() << "no error";
    } catch (const platform::VbError& e) {
        EXPECT_NE(std::string(e.what()).find(full20), std::string::npos) << e.what();
    }
    // Nothing is rolled back on an error: the alias keeps the 21 that was copied to it before the
    // failing step.
    EXPECT_TRUE(fx.Value("p42103_32_messwert_klemme_io_hart_a_freq/").SameAs(Variant(int16_t{21})));
    EXPECT_FALSE(fx.Valid(zero21));      // the 0 % column was hidden before the missing element
    EXPECT_TRUE(fx.Valid(threshold20));  // the steps after it were not done
}

// Choice 0 announces the linearity test, whose own block needs the removed value element and
// fails. The error passes through the choice's block to the caller instead of being caught at the
// nested level.
TEST(ChangeRuleErrors, AFailingNestedRunEndsTheAnnouncingRun)
{
    RulesFixture fx;
    const std::string choice = "p33139_32_auswahl_gk/p33139_32_auswahl_gk";
    const std::string linTestOn = "p33141_32_lintest_ein/p33141_32_lintest_ein";
    fx.Parameters().Remove("p1081_12_lintestwert/p1081_12_lintestwert");
    fx.Set(linTestOn, Variant(int16_t{1}));
    EXPECT_THROW(fx.Change(choice, Variant(int16_t{0})), platform::VbError);
    // The linearity test being the last announcement shows that the choice's block did not go on
    // with later steps after the nested failure.
    EXPECT_EQ(fx.Announced().back(), linTestOn);
}
