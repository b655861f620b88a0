// The order-code detection wizard on the uploaded session: the code read from the device, typed or
// built from answers, applied to the hardware elements through the order-code mappings, compared
// with the previous one; Cancel, a silent device, the lock and a release half way leave the data set
// as it was. Pictures of each step.
#include <gtest/gtest.h>

#include <QPixmap>
#include <functional>
#include <string>
#include <vector>

#include "OnlineSessionRig.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/TextBox.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/StoredDataSet.h"
#include "tolvane/online/device_detect.h"
#include "tolvane/pagehost/MethodRunningFlag.h"
#include "tolvane/rules/IOConfigTableBuilders.h"
#include "tolvane/rules/clsIOConfigTables.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace {

using namespace onlinetest;
using platform::Variant;
using tolvane::device_detect;

constexpr const char* kCode = "TC_C_Number_Detected/C_NUMBER_DETECTED";
constexpr const char* kRunning = "IsMethodRunning";

// Each mapping's table with the element it sets from result 1 and, for the slots, from result 2.
struct Mapping {
    void (*fill)(tolvane::clsIOConfigTables&);
    const char* target1;
    // Null for a table that sets a single element; the loops below then skip result 2.
    const char* target2;
};

namespace tables = tolvane::VeltrumIOConfigTableHelpers;

// The order counts: DataSet, Mapped and Tags all walk this table, and the read test cuts the list
// after the hardware entries, so the two counter selections have to stay last.
const Mapping kMappings[] = {
    {tables::FillHardwarePlatformTable, "p39100_32_hardware_platform/p39100_32_hardware_platform", nullptr},
    {tables::FillHardwareATable, "p42070_32_hardware_detekt_a/p42070_32_hardware_detekt_a",
     "p42096_32_hardware_a/p42096_32_hardware_a"},
    {tables::FillHardwareBTable, "p42060_32_hardware_detekt_b/p42060_32_hardware_detekt_b",
     "p42097_32_hardware_b/p42097_32_hardware_b"},
    {tables::FillHardwareCTable, "p42080_32_hardware_detekt_c/p42080_32_hardware_detekt_c",
     "p42098_32_hardware_c/p42098_32_hardware_c"},
    {tables::FillHardwareDTable, "p42050_32_hardware_detekt_d/p42050_32_hardware_detekt_d",
     "p42099_32_hardware_d/p42099_32_hardware_d"},
    {tables::FillCounter1SelectionTable, "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl", nullptr},
    {tables::FillCounter2SelectionTable, "p43331_32_zaehler_2_auswahl/p43331_32_zaehler_2_auswahl", nullptr},
};

// Null and Empty both become an empty string, so elements without a value can be compared like the
// others and CStr is not handed a Null.
std::string Text(const std::string& tag)
{
    const Variant value = Session().Element(tag)->TransientValue;
    return value.IsNull() || value.IsEmpty() ? std::string() : platform::CStr(value);
}

// The code and every element a mapping sets, as text.
std::vector<std::string> DataSet()
{
    std::vector<std::string> values{Text(kCode)};
    for (const Mapping& m : kMappings) {
        values.push_back(Text(m.target1));
        if (m.target2) values.push_back(Text(m.target2));
    }
    return values;
}

// What the mappings make of `code`: the code and each target's value in the order of DataSet.
std::vector<std::string> Mapped(const std::string& code)
{
    std::vector<std::string> values{code};
    for (const Mapping& m : kMappings) {
        tolvane::clsIOConfigTables table;
        m.fill(table);
        // Positions count from 1, as in the mapping tables. For TX52011D10, positions 8, 9 and 10
        // give "D", "1" and "0". The code must have at least ten characters.
        const auto at = [&](int n) { return std::string(1, code[n - 1]); };
        values.push_back(table.GetResultParamForCNumber(1, at(8), at(9), at(10)));
        if (m.target2) values.push_back(table.GetResultParamForCNumber(2, at(8), at(9), at(10)));
    }
    return values;
}

// The session and its simulated device are shared by the tests, so the fixture keeps each test's
// changes to the data set, the order code and the faults from reaching the next one.
class DeviceDetect : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // Every value a test may change comes back after it.
        for (const std::string& tag : Tags()) Session().Set(tag, Session().Element(tag)->TransientValue);
        // Each test starts with unanswered questions at 0 and no method running; a claim left over
        // would keep the wizard at its start.
        for (int q = 1; q <= 6; ++q) Session().Set(Question(q), Variant(int16_t{0}));
        Session().Set(kRunning, Variant(false));
        uploadedCode_ = Text(kCode);
    }
    void TearDown() override
    {
        // The device is not part of the data set, so its order code and faults are put back here
        // by hand, before the base class finishes.
        Session().Device().SetOrderCode(uploadedCode_);
        Session().Device().ClearFaults();
        OnlineTest::TearDown();
    }

    // The tags behind DataSet, in the same order: the code first, then each mapping's one or two
    // targets.
    static std::vector<std::string> Tags()
    {
        std::vector<std::string> tags{kCode};
        for (const Mapping& m : kMappings) {
            tags.push_back(m.target1);
            if (m.target2) tags.push_back(m.target2);
        }
        return tags;
    }
    static std::string Question(int q) { return "device_detect_cb_Question" + std::to_string(q); }
    std::string uploadedCode_;
};

// Drives the window as a person would: step bar clicks are raised as events, options and boxes are
// found by control name. The invoke id decides whether the window opens on its own or as a page in
// the tree, as the "{page}$" test shows.
struct Wizard : OpenWindow<device_detect> {
    explicit Wizard(const char* invokeId = "{detect}") : OpenWindow<device_detect>(invokeId) {}

    void Press(int16_t button) { window->StepBar()->CmdBtnClick.Raise(button); }
    void Next() { Press(1); }
    void Cancel() { Press(2); }
    int16_t State() const { return window->MethodState(); }
    void Choose(const char* option) { window->Controls().Get<platform::OptionButton>(option).SetValue(true); }
    platform::TextBox& Box(const char* name) { return window->Controls().Get<platform::TextBox>(name); }
    bool Shown(const char* name) const { return window->Controls().Get<platform::Control>(name).Visible(); }
    // Back, Next, Cancel of the step bar.
    std::vector<bool> Buttons() const
    {
        const tolvane::ctlVelProgBar& bar = *window->StepBar();
        return {bar.CmdBackEnabled(), bar.CmdNextEnabled(), bar.CmdCancelEnabled()};
    }
    // `settle`: the posted work runs first (a read in progress would complete).
    void Picture(const std::string& name, bool settle = true)
    {
        if (settle) Session().RunDry();
        const auto file = TestFolder() / ("device_detect_" + name + ".png");
        EXPECT_TRUE(host.grab().save(QString::fromStdString(file.string())));
    }
    // Start and the choice of the way.
    void ToChoice(const char* option)
    {
        // The first Next leaves the start and claims the method, so ToChoice works only from state
        // 0; after a Cancel it can be used again on the same window.
        Next();
        ASSERT_EQ(State(), 1);
        Choose(option);
    }
};

// The expected button sets, in the order Buttons returns them: Back, Next, Cancel.
const std::vector<bool> kNone{false, false, false};
const std::vector<bool> kNextOnly{false, true, false};
const std::vector<bool> kNextCancel{false, true, true};

bool Running()
{
    // A Null flag counts as not running and is tested before CBool, which cannot convert Null.
    const Variant flag = Session().Element(kRunning)->TransientValue;
    return !flag.IsNull() && platform::CBool(flag);
}

// ---- the read ----

TEST_F(DeviceDetect, ReadTakesTheCodeAndHardwareFromTheDeviceAsTheMappingsSayAndComparesWithTheFormer)
{
    const std::vector<std::string> before = DataSet();
    const std::string former = Text(kCode);
    // Picks a code other than the one held, so that a read which changed nothing could not pass.
    const std::string fitted = former == "TX52011D10" ? "TX52011210" : "TX52011D10";
    ASSERT_TRUE(Session().Device().SetOrderCode(fitted));

    Wizard w;
    ASSERT_TRUE(w.initialised);
    w.Picture("0_start");
    EXPECT_EQ(w.Buttons(), (std::vector<bool>{false, true, false}));
    w.ToChoice("lblOption1");
    EXPECT_TRUE(Running()) << "the running flag is claimed on the way out of the start";
    w.Picture("1_choice_read");
    w.Next();
    // Next only starts the read. The exchange is posted work that runs in RunUntil further down,
    // which is why the state in between can be checked here.
    ASSERT_TRUE(w.window->Reading());
    EXPECT_EQ(w.State(), 8);
    EXPECT_EQ(w.Buttons(), kNone) << "no button while the read runs";
    EXPECT_TRUE(w.Shown("ProgBar"));
    EXPECT_EQ(DataSet(), before) << "nothing changes before the device answers";
    w.Picture("8_reading", false);
    ASSERT_TRUE(Session().RunUntil([&] { return !w.window->Reading(); }));

    // The device builds its platform and slots from its code as the mappings do; the counter
    // selections are its settings, read as they are.
    const auto hardware = [](std::vector<std::string> values) {
        // Keeps the code, the platform and two values for each of the slots A to D: 1 + 1 + 8 =
        // 10. The two counter selections at the end are cut off.
        values.resize(10);
        return values;
    };
    EXPECT_EQ(Text(kCode), fitted);
    EXPECT_EQ(hardware(DataSet()), hardware(Mapped(fitted)));
    EXPECT_NE(DataSet(), before);
    EXPECT_FALSE(w.Shown("ProgBar"));
    EXPECT_LE(w.window->Controls().Get<platform::ProgressBar>("ProgBar").Max(), 110.0f);
    EXPECT_EQ(w.Buttons(), kNextCancel);
    w.Picture("8_code");

    w.Next();
    EXPECT_EQ(w.State(), 9);
    // The comparison shows the code held before the read, although the data set already contains
    // the new one.
    EXPECT_EQ(w.Box("txtOldCNumber").Text(), former);
    EXPECT_EQ(w.Box("txtNewCNumber").Text(), fitted);
    EXPECT_TRUE(w.Shown("lblWarningCheckHardware"));
    w.Picture("9_compare");

    w.Next();
    EXPECT_EQ(w.State(), 0) << "Finish";
    EXPECT_FALSE(Running());
    EXPECT_EQ(Text(kCode), fitted) << "the new code stays";
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// Tells two ways of undoing apart. Working the values out again from the former code would lose
// the slot value set by hand; only putting back the remembered values brings it back.
TEST_F(DeviceDetect, CancelAfterAReadPutsBackWhatTheDataSetHeldNotTheTablesOfTheFormerCode)
{
    // A data set whose slot B was set by hand: no table of the code gives it.
    Session().Element("p42097_32_hardware_b/p42097_32_hardware_b")->TransientValue = Variant("6");
    // Taken after the hand-set value, so the comparison at the end includes it.
    const std::vector<std::string> before = DataSet();
    ASSERT_TRUE(Session().Device().SetOrderCode(Text(kCode) == "TX52011D10" ? "TX52011210" : "TX52011D10"));
    Wizard w;
    w.ToChoice("lblOption1");
    w.Next();
    ASSERT_TRUE(Session().RunUntil([&] { return !w.window->Reading(); }));
    // Without this check, a read that changed nothing would make the comparison after Cancel pass
    // for no reason.
    ASSERT_NE(DataSet(), before);
    w.Cancel();
    EXPECT_EQ(w.State(), 0);
    EXPECT_EQ(DataSet(), before);
    EXPECT_FALSE(Running());
}

// Compares the whole stored data set instead of the mapped texts, so a marker or a data state left
// changed by the wizard is noticed too.
TEST_F(DeviceDetect, CancelLeavesTheDataSetTheMarkersAndTheDataStateAsTheWizardFoundThem)
{
    struct Case {
        const char* what;
        const char* option;
        // Leads from the choice to the state in cancelIn. It returns void because the fatal gtest
        // assertions used inside need a void function.
        std::function<void(Wizard&)> toTheCode;
        int16_t cancelIn;
    };
    const std::string code = Text(kCode) == "TX52031100" ? "TX52011D10" : "TX52031100";
    const Case cases[] = {
        {"entered", "lblOption2",
         [&](Wizard& w) {
             w.Box("txtEnteredCNumber").SetText(code);
             w.Next();
         },
         8},
        {"entered, at the comparison", "lblOption2",
         [&](Wizard& w) {
             w.Box("txtEnteredCNumber").SetText(code);
             w.Next();
             // The first Next applied the code and reached state 8; this one goes on to the
             // comparison in state 9.
             w.Next();
         },
         9},
        {"read", "lblOption1",
         [&](Wizard& w) {
             ASSERT_TRUE(Session().Device().SetOrderCode(code));
             w.Next();
             ASSERT_TRUE(Session().RunUntil([&] { return !w.window->Reading(); }));
         },
         8},
        {"answered", "lblOption3",
         [&](Wizard& w) {
             w.Next();
             // Answer 0 to the first question completes the code without a further question, so
             // the next step is already state 8.
             Session().Element(DeviceDetect::Question(1))->TransientValue = Variant(int16_t{0});
             w.Next();
         },
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew in each round and before the snapshot, so that a status changed by the wizard
        // shows up as a difference.
        Session().Set("DataStatus", Variant(int16_t{0}));  // as loaded from the project
        const tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Session().Context());
        {
            // The window is closed before the data sets are compared, so whatever closing it
            // changes counts as well.
            Wizard w;
            w.ToChoice(c.option);
            c.toTheCode(w);
            ASSERT_EQ(w.State(), c.cancelIn);
            // Proves that the steps changed stored data before Cancel is asked to undo it.
            ASSERT_FALSE(tolvanetest::StoredNow(Session().Context()).bag == before.bag) << "nothing to undo";
            w.Cancel();
            EXPECT_EQ(w.State(), 0);
        }
        EXPECT_EQ(tolvanetest::Differences(before, tolvanetest::StoredNow(Session().Context())), "");
        EXPECT_TRUE(Session().Messages().calls.empty());
    }
}

// Cancel puts back what the wizard changed; a change the person made elsewhere meanwhile stays.
TEST_F(DeviceDetect, CancelPutsBackOnlyWhatTheWizardChanged)
{
    const std::string code = Text(kCode) == "TX52031100" ? "TX52011D10" : "TX52031100";
    Session().Set("DataStatus", Variant(int16_t{0}));
    // Taken before the wizard opens, so both the wizard's changes and the foreign one would appear
    // as differences.
    const tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Session().Context());
    {
        Wizard w;
        w.ToChoice("lblOption2");
        w.Box("txtEnteredCNumber").SetText(code);
        w.Next();
        // The person changes a setting of the trend window.
        Session().Set("AUTOSCALE_Y1", Variant(uint8_t{1}));
        // Reports the new value as a change to the data set while the wizard is at state 8,
        // between applying its code and Cancel.
        Session().Context().Parameters().NotifyChanged(Session().Element("AUTOSCALE_Y1"), "");
        w.Next();
        w.Cancel();
        EXPECT_EQ(w.State(), 0);
    }
    // The person's setting stays changed, and with it the status and the data state, since the
    // data set really was modified. The order code and its mapped elements are missing from the
    // list because Cancel put them back.
    EXPECT_EQ(tolvanetest::Differences(before, tolvanetest::StoredNow(Session().Context())),
              "DataStatus differs; AUTOSCALE_Y1 differs; data state differs; ");
    Session().Set("AUTOSCALE_Y1", Variant(uint8_t{0}));
}

TEST_F(DeviceDetect, ADeviceThatNeverAnswersEndsTheReadWithAMessageAndASecondReadWorks)
{
    const std::vector<std::string> before = DataSet();
    Wizard w;
    w.ToChoice("lblOption1");
    w.Next();
    ASSERT_TRUE(w.window->Reading());
    // The exchange never runs: only time passes.
    Session().Clock().Advance(device_detect::kReadTimeoutMs - 1);
    // One millisecond before the limit the read is still waiting; the next one ends it, which pins
    // the limit to exactly kReadTimeoutMs.
    EXPECT_TRUE(w.window->Reading());
    Session().Clock().Advance(1);
    EXPECT_FALSE(w.window->Reading());
    EXPECT_EQ(w.State(), 1) << "back to the choice";
    EXPECT_EQ(w.Buttons(), kNextCancel);
    // The timeout is reported once. The count is checked again after the second read, which must
    // add no message.
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_NE(Session().Messages().calls[0].prompt.find("did not answer"), std::string::npos);
    Session().RunDry();
    EXPECT_EQ(DataSet(), before) << "the exchange given up brings nothing in later";
    EXPECT_FALSE(w.Shown("ProgBar"));

    // The next read starts afresh and completes.
    ASSERT_TRUE(Session().Device().SetOrderCode(Text(kCode) == "TX52011D10" ? "TX52011210" : "TX52011D10"));
    // The wizard went back to the choice with the read option still selected, so Next alone starts
    // another read.
    w.Next();
    ASSERT_TRUE(w.window->Reading());
    ASSERT_TRUE(Session().RunUntil([&] { return !w.window->Reading(); }));
    EXPECT_EQ(w.State(), 8);
    EXPECT_NE(DataSet(), before);
    EXPECT_EQ(Session().Messages().calls.size(), 1u);
    w.Cancel();
    EXPECT_EQ(DataSet(), before);
}

TEST_F(DeviceDetect, AReadTheDeviceDoesNotAnswerFullyShowsTheErrorAndGoesBackToTheChoice)
{
    struct Case {
        const char* what;
        frame::SimFault fault;
    };
    // The order code is the first object read; the hardware objects follow it.
    const Case cases[] = {
        {"every read refused", {frame::SimFaultKind::CommandError, 128, -1, 16}},
        {"the device busy", {frame::SimFaultKind::ObxBusy, 128, -1}},
        {"a hardware object refused", {frame::SimFaultKind::CommandError, 128, 1, 16, 0, 3}},
        {"no answer", {frame::SimFaultKind::NoAnswer, 128, -1}},
    };
    const std::vector<std::string> before = DataSet();
    // The device holds a different code, so any value taken over from a read that fails later
    // would show in the data set.
    ASSERT_TRUE(Session().Device().SetOrderCode(Text(kCode) == "TX52011D10" ? "TX52011210" : "TX52011D10"));
    Wizard w;
    w.ToChoice("lblOption1");
    // One window goes through all the cases: each failed read ends at the choice, from where the
    // next round's Next reads again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, because the check below expects exactly one message per failed
        // read.
        Session().Messages().calls.clear();
        Session().Device().AddFault(c.fault);
        w.Next();
        ASSERT_TRUE(Session().RunUntil([&] { return !w.window->Reading(); }));
        // Cleared as soon as the read has ended, so the faults of different cases do not add up
        // and the last read meets none.
        Session().Device().ClearFaults();
        EXPECT_EQ(w.State(), 1) << "back to the choice, never to the code or the comparison";
        EXPECT_EQ(w.Buttons(), kNextCancel);
        EXPECT_FALSE(w.Shown("ProgBar"));
        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        EXPECT_EQ(Session().Messages().calls[0].prompt,
                  "An error occurred during the communication with the device.");
        EXPECT_EQ(DataSet(), before) << "nothing of the failed read stays";
        EXPECT_TRUE(Running()) << "the wizard still holds the method";
    }
    w.Picture("after_refused_read");
    // The device answers again: the read goes through to the code.
    w.Next();
    ASSERT_TRUE(Session().RunUntil([&] { return !w.window->Reading(); }));
    EXPECT_EQ(w.State(), 8);
    EXPECT_NE(DataSet(), before);
    w.Cancel();
    EXPECT_EQ(DataSet(), before);
    EXPECT_FALSE(Running());
}

TEST_F(DeviceDetect, AWindowReleasedDuringAReadLeavesNoExchangeAndTheDataSetAsItWas)
{
    const std::vector<std::string> before = DataSet();
    ASSERT_TRUE(Session().Device().SetOrderCode(Text(kCode) == "TX52011D10" ? "TX52011210" : "TX52011D10"));
    {
        Wizard w;
        w.ToChoice("lblOption1");
        w.Next();
        ASSERT_TRUE(w.window->Reading());
        // The refusal also tells the person, which accounts for the one message expected next. It
        // does not end the read.
        EXPECT_FALSE(w.window->PrepareToRelease()) << "a detection in process refuses";
        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        w.window->Unload();  // the frame goes: the window is torn down half way
    }
    // Runs whatever the read had posted after the window is gone; a leftover answer would change
    // the data set here.
    Session().RunDry();
    EXPECT_EQ(DataSet(), before);
    EXPECT_FALSE(Running()) << "the claim goes with the window";
    // No invoke id remains registered, neither the window's nor that of the step bar nested in it.
    EXPECT_TRUE(Session().Context().GUIManager().InvokeIds().empty());
}

// ---- the entry ----

struct EntryCase {
    std::string typed;
    std::string applied;  // empty: refused
    std::string message;  // part of the message
};

TEST_F(DeviceDetect, AnEnteredCodeIsAppliedOnlyWhenItParsesAndARefusalNamesTheProblem)
{
    // The refused entries fail at different checks. TX5201110 has nine characters; "TX52011 10"
    // has ten but contains a space; TX52011Z99 passes both of these and is turned down as unknown.
    const EntryCase cases[] = {
        {"tx52011d10", "TX52011D10", ""},
        {"TX52011AGA", "", ""},
        {"TX5201110", "", "exactly 10 characters"},
        {"", "", "exactly 10 characters"},
        {"TX52011 10", "", "TX52011 10 contains characters other than letters and digits"},
        {"TX52011Z99", "", "TX52011Z99 is not known"},
        {"TX52011210", "", ""},
    };
    const std::vector<std::string> before = DataSet();
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Session().Messages().calls.clear();
        // A new window for each entry, so the text and state of one case cannot affect the next.
        Wizard w;
        w.ToChoice("lblOption2");
        EXPECT_TRUE(w.Shown("txtEnteredCNumber"));
        EXPECT_TRUE(w.Shown("lblWarning"));
        w.Box("txtEnteredCNumber").SetText(c.typed);
        if (c.typed == "tx52011d10") w.Picture("1_choice_enter");
        w.Next();
        // The message field decides which outcome is expected: empty means the entry is accepted.
        if (c.message.empty()) {
            // An accepted entry names its code in applied only when that differs from the typed
            // text, as tx52011d10 does from TX52011D10. Otherwise the typed text itself is
            // expected, as with TX52011AGA.
            const std::string code = c.applied.empty() ? c.typed : c.applied;
            EXPECT_EQ(w.State(), 8);
            EXPECT_EQ(DataSet(), Mapped(code));
            EXPECT_TRUE(Session().Messages().calls.empty());
        } else {
            EXPECT_EQ(w.State(), 1) << "the wizard stays at the choice";
            EXPECT_EQ(w.Box("txtEnteredCNumber").Text(), c.typed) << "the entry is kept";
            EXPECT_EQ(DataSet(), before) << "nothing is applied";
            ASSERT_EQ(Session().Messages().calls.size(), 1u);
            EXPECT_NE(Session().Messages().calls[0].prompt.find(c.message), std::string::npos)
                << Session().Messages().calls[0].prompt;
        }
        // Works from either branch: from state 8 it undoes the applied code, from the choice it
        // only gives the method back.
        w.Cancel();
        EXPECT_EQ(DataSet(), before) << "Cancel puts everything back";
        EXPECT_FALSE(Running());
    }
}

TEST_F(DeviceDetect, TheEntryIsUpperCasedWhenItLosesTheFocus)
{
    Wizard w;
    w.ToChoice("lblOption2");
    w.Box("txtEnteredCNumber").SetText("tx52011a10");
    // Raised by hand in place of a real focus change, so the test does not depend on which control
    // has the focus.
    w.Box("txtEnteredCNumber").LostFocus.Raise();
    EXPECT_EQ(w.Box("txtEnteredCNumber").Text(), "TX52011A10");
    w.Cancel();
}

// ---- the questions ----

struct QuestionCase {
    // answers[i] is given in states[i], so both lists have the same length.
    std::vector<int16_t> answers;
    std::string code;             // empty: back to the start
    std::vector<int16_t> states;  // the question states passed, in order
};

TEST_F(DeviceDetect, TheAnswersGiveTheCodesOfTheQuestionTableAndApplyThemThroughTheMappings)
{
    // The questions do not come in number order. Answers 1, 1, 3 pass states 2, 6 and 4, that is
    // questions 1, 5 and 3, and build TX52011D88. The first answer picks the branch: 4 leads to
    // state 3, 1 or 2 to state 6, and 3 to state 7.
    const QuestionCase cases[] = {
        {{0}, "TX52011100", {2}},
        {{4, 2, 0, 3}, "TX520114A8", {2, 3, 4, 5}},
        {{1, 1, 3}, "TX52011D88", {2, 6, 4}},
        {{4, 0}, "TX52011200", {2, 3}},
        {{4, 1}, "TX52011210", {2, 3}},
        {{4, 2, 3}, "TX52011488", {2, 3, 4}},
        {{4, 2, 2, 1}, "TX520114KC", {2, 3, 4, 5}},
        {{1, 0}, "TX52011D10", {2, 6}},
        {{2, 2}, "TX52011E00", {2, 6}},
        {{2, 1, 1, 2}, "TX52011ECK", {2, 6, 4, 5}},
        {{3, 1}, "TX52011FC0", {2, 7}},
        {{3, 2}, "TX52011FK0", {2, 7}},
        {{5}, "", {2}},
        {{4, 3}, "", {2, 3}},
    };
    const std::vector<std::string> before = DataSet();
    // Limits the pictures to the first case; it is set once that case has reached its code.
    bool pictured = false;
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.code.empty() ? "outside the table" : c.code);
        Wizard w;
        w.ToChoice("lblOption3");
        w.Next();
        for (size_t i = 0; i < c.answers.size(); ++i) {
            ASSERT_EQ(w.State(), c.states[i]);
            // Question states begin at 2, so state 2 shows question 1 and state 7 shows question
            // 6.
            const int question = c.states[i] - 1;
            EXPECT_TRUE(Session().Element(DeviceDetect::Question(question))->Validity())
                << "its question shows";
            // Just one question may be valid at a time; an element left valid from the step before
            // would show two questions together.
            for (int other = 1; other <= 6; ++other) {
                if (other != question) {
                    EXPECT_FALSE(Session().Element(DeviceDetect::Question(other))->Validity());
                }
            }
            // The answer is written straight to the element; Next then reads it to choose the
            // following state.
            Session().Element(DeviceDetect::Question(question))->TransientValue = Variant(c.answers[i]);
            if (!pictured && question == 1) w.Picture("2_question");
            w.Next();
        }
        if (c.code.empty()) {
            // Here Next itself leads back to the start and gives the method back, so the case
            // needs no Cancel.
            EXPECT_EQ(w.State(), 0) << "an answer outside the table ends the detection";
            EXPECT_FALSE(Running());
            EXPECT_EQ(DataSet(), before);
            continue;
        }
        ASSERT_EQ(w.State(), 8);
        EXPECT_EQ(w.window->BuiltCNumber(), c.code);
        EXPECT_EQ(DataSet(), Mapped(c.code));
        if (!pictured) w.Picture("8_code_from_answers");
        pictured = true;
        w.Next();
        EXPECT_EQ(w.Box("txtNewCNumber").Text(), c.code);
        // before[0] is the code held before the wizard opened, as DataSet puts the code first. The
        // warning is due only when the built code differs from it.
        EXPECT_EQ(w.Shown("lblWarningCheckHardware"), c.code != before[0]);
        w.Cancel();
        EXPECT_EQ(DataSet(), before);
        EXPECT_FALSE(Running());
    }
}

TEST_F(DeviceDetect, EqualCodesHideTheWarningAndCodesThatDifferOnlyInLetterCaseShowIt)
{
    Wizard w;
    w.ToChoice("lblOption2");
    // Enters the very code the data set holds, so the former and the new code are equal at the
    // comparison.
    w.Box("txtEnteredCNumber").SetText(Text(kCode));
    w.Next();
    ASSERT_EQ(w.State(), 8);
    w.Next();
    EXPECT_FALSE(w.Shown("lblWarningCheckHardware"));
    w.Cancel();
    // The former code in lower case: the codes differ.
    Session().Element(kCode)->TransientValue = Variant(platform::LCase(Text(kCode)));
    // The same window starts a second detection, which has to take the former code afresh from the
    // changed element.
    w.ToChoice("lblOption2");
    w.Box("txtEnteredCNumber").SetText(platform::UCase(Text(kCode)));
    w.Next();
    w.Next();
    EXPECT_TRUE(w.Shown("lblWarningCheckHardware"));
    w.Cancel();
}

// ---- the frame around the steps ----

TEST_F(DeviceDetect, LockChangesUpdateTheButtonsWithoutEnablingThemDuringARead)
{
    Wizard w;
    w.ToChoice("lblOption1");
    EXPECT_EQ(w.Buttons(), kNextCancel);
    // The lock changes are passed to the window directly, so each step checks only how it combines
    // the lock with its own state.
    w.window->LockStateChanged(true);
    EXPECT_EQ(w.Buttons(), kNone);
    w.window->LockStateChanged(false);
    EXPECT_EQ(w.Buttons(), kNextCancel);
    w.Next();
    ASSERT_TRUE(w.window->Reading());
    // Unlocking normally enables the buttons of the current state; during a read it must not, or
    // Next could be pressed in the middle of the exchange.
    w.window->LockStateChanged(false);
    EXPECT_EQ(w.Buttons(), kNone) << "the read still runs";
    ASSERT_TRUE(Session().RunUntil([&] { return !w.window->Reading(); }));
    // The end of the read enables the buttons by itself, without another lock change.
    EXPECT_EQ(w.Buttons(), kNextCancel);
    w.window->LockStateChanged(true);
    EXPECT_EQ(w.Buttons(), kNone);
    w.window->LockStateChanged(false);
    w.Cancel();
}

TEST_F(DeviceDetect, ARefusedDataSetLockLeavesEveryButtonDisabled)
{
    // Another client takes the lock before the window opens, so the wizard's own request is
    // refused. The window still initialises, but none of its buttons can be used.
    Session().Context().Parameters().OnLockDataSet(Session().Context().SystemTag(), "another client");
    {
        // The inner scope closes the window while the other client still holds the lock; the
        // unlock follows afterwards.
        Wizard w;
        ASSERT_TRUE(w.initialised);
        EXPECT_EQ(w.Buttons(), kNone);
    }
    Session().Context().Parameters().OnUnlockDataSet(Session().Context().SystemTag(), "another client");
}

TEST_F(DeviceDetect, AsATreePageItTakesNoDataSetLockAndItsStepBarIsNestedInIt)
{
    Wizard w("{page}$");
    ASSERT_TRUE(w.initialised);
    EXPECT_FALSE(Session().Context().GUIManager().IsTopLevel("{page}$"));
    EXPECT_FALSE(Session().Context().Parameters().HoldsLock());
    // A nested control's id is its parent's id with a suffix, here ".1$" after "{page}$".
    EXPECT_EQ(w.window->StepBar()->InvokeId(), "{page}$.1$");
    EXPECT_EQ(w.Buttons(), kNextOnly) << "not read-only for want of a lock of its own";
    EXPECT_TRUE(w.window->PrepareToRelease());
}

TEST_F(DeviceDetect, AnotherRunningMethodKeepsTheWizardAtTheStartAndFinishLetsTheWindowClose)
{
    tolvane::MethodRunningFlag other;  // another method runs
    // The claim is made before the wizard's Next, which is then refused: the state stays 0 and one
    // message explains it.
    ASSERT_TRUE(other.Claim(Session().Dtm()->DTMContext()));
    Wizard w;
    w.Next();
    EXPECT_EQ(w.State(), 0);
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    other.Release();
    // With the other claim released, the same window can leave the start without being opened
    // again.
    w.ToChoice("lblOption3");
    // Holding the method is enough to refuse the release, even at the choice with no read running.
    // After Cancel the claim is gone and the window may close.
    EXPECT_FALSE(w.window->PrepareToRelease());
    w.Cancel();
    EXPECT_FALSE(Running());
    EXPECT_TRUE(w.window->PrepareToRelease());
}

}  // namespace
