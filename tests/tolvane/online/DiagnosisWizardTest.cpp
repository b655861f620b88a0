// The diagnosis wizard on the uploaded session and the simulated device: the read of the status
// bytes and the module identities over HART and over OBX, the steps, the running flag, the two
// reset commands, the faults of a read and pictures of the steps.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPixmap>
#include <algorithm>
#include <functional>

#include "OnlineSessionRig.h"
#include "frame/host/HartChannel.h"
#include "frame/host/TransactionLog.h"
#include "frame/sim/SimFault.h"
#include "paramix/ctlParameter.h"
#include "platform/core/IMessageBox.h"
#include "platform/core/VbConv.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ContextServices.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "runtime/UserInfo.h"
#include "tolvane/StoredDataSet.h"
#include "tolvane/online/DIAGNOSIS.h"
#include "tolvane/online/DiagnosisModules.h"
#include "tolvane/pagehost/MethodRunningFlag.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace {

using namespace onlinetest;
using platform::Variant;
using tolvane::DIAGNOSIS;
using Protocol = tolvane::DiagnosisModules::Protocol;

// Button numbers as the step bar hands them to CmdBtnClick. Press raises the event with one of
// these.
constexpr int16_t kBack = 0;
constexpr int16_t kNext = 1;
constexpr int16_t kCancel = 2;
// The identity text starts with this heading, blank line included, and consists of nothing else
// when no module answers.
constexpr const char* kHeading = "Identification of the fitted modules:\r\n\r\n";

// The identities the simulated device holds, as the wizard shows them.
const std::pair<const char*, const char*> kIdentities[] = {
    {"Sensor Electronic:", "12345A, 1, 2.1.0A, 2025-3-15, 2025-4-1"},
    {"Field Current Controller:", "12346A, 1, 1.4.0B, 2025-3-15, 2025-4-1"},
    {"Sensor Prom:", "12347A, 1, 1.0.2A, 2025-3-16, 2025-4-2"},
    {"Sensor Electronic Option:", "12348A, 2, 1.0.0A, 2025-3-16, 2025-4-2"},
    {"Display/IO1:", "12349B, 1, 3.0.1A, 2025-5-20, 2025-6-1"},
    {"Key Controller:", "12350B, 1, 1.1.0A, 2025-5-20, 2025-6-1"},
    {"User Interface (Description Data Set):", "12351B, 1, 2.2.0A, 2025-5-20, 2025-6-1"},
    {"Power Supply:", "12352C, 1, 1.0.0A, 2025-2-3, 2025-2-16"},
    {"Current Output A:", "12353C, 1, 1.2.0A, 2025-2-3, 2025-2-16"},
    {"Current Output B:", "12354C, 1, 1.2.0A, 2025-2-3, 2025-2-16"},
    {"Current Output Terminals C:", "12355C, 1, 1.2.0A, 2025-2-3, 2025-2-16"},
    {"Modular Carrier/IO2:", "12356D, 1, 1.0.0A, 2025-1-28, 2025-2-11"},
};

// Builds the expected label text in the order of the table: caption, line break, identity, line
// break. The last entry ends with a line break too, so the comparison covers the end of the text
// as well.
std::string AllIdentities()
{
    std::string text = kHeading;
    for (const auto& [caption, line] : kIdentities) text += std::string(caption) + "\r\n" + line + "\r\n";
    return text;
}

// The tests write straight into the session's device state and user level. SetUp therefore keeps
// the three values they alter and TearDown puts them back, so that a test starts from the same
// device whatever ran before it.
class Diagnosis : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        status_ = Session().Device().State().additionalStatus;
        configChanged_ = Session().Device().State().configChanged;
        level_ = Session().Context().UserInfo().UserLevel();
    }
    void TearDown() override
    {
        // Faults with a count of -1 do not run out by themselves; without this call they would go
        // on into the next test.
        Session().Device().ClearFaults();
        Session().Device().State().additionalStatus = status_;
        Session().Device().State().configChanged = configChanged_;
        Session().Context().UserInfo().SetUserLevel(level_);
        // A test that stops in the middle of a step can leave the flag set, and a set flag makes
        // the wizard refuse to start a method. Clearing it here keeps one failure from spreading
        // to the tests that follow.
        Session().Element("IsMethodRunning")->TransientValue = Variant(false);
        OnlineTest::TearDown();
    }

    static tolvane::ctlVelProgBar& Bar(DIAGNOSIS& w) { return *w.StepBar(); }

    // A step-bar button as the user presses it: only an enabled one.
    static void Press(DIAGNOSIS& w, int16_t button)
    {
        // The event is raised directly and not through a mouse click, so a disabled button would
        // react as well. The check of the enabled state stands in for the user, who could not
        // press it.
        tolvane::ctlVelProgBar& bar = Bar(w);
        const bool enabled = button == kBack   ? bar.CmdBackEnabled()
                             : button == kNext ? bar.CmdNextEnabled()
                                               : bar.CmdCancelEnabled();
        // A failed assertion leaves only this function; the calling test runs on, without the
        // press having happened.
        ASSERT_TRUE(enabled) << "button " << button << " in state " << w.MethodState();
        int16_t b = button;
        bar.CmdBtnClick.Raise(b);
    }

    // Chooses the protocol, presses Next and waits for the end of the read.
    static void Read(DIAGNOSIS& w, Protocol protocol)
    {
        // The element holds 1 for OBX and 0 for HART. It is written before Next because the read
        // takes its protocol at that press.
        Session().Set("ReadOverOBXOrHART", Variant(int16_t(protocol == Protocol::Obx ? 1 : 0)));
        Press(w, kNext);
        // The exchange must already be pending when the press returns. The event loop has not run
        // in between, so the busy state of the next two checks can be seen before an answer
        // arrives.
        ASSERT_TRUE(w.ExchangeAwaited());
        EXPECT_FALSE(Bar(w).CmdNextEnabled()) << "Next waits for the read";
        EXPECT_EQ(w.MousePointer(), 11);
        ASSERT_TRUE(Session().RunUntil([&] { return !w.ExchangeAwaited(); }));
        EXPECT_EQ(w.MousePointer(), 0);
    }

    static std::string IdentText(DIAGNOSIS& w)
    {
        return w.Controls().Get<platform::Control>("lblIdentStructures").Caption();
    }

    // Returns the number of the one visible step panel, 0 if none is visible and -1 if there are
    // several. With panels 2 and 5 shown, the value goes 0, 2, -1, and a third visible panel
    // leaves it at -1. Panels count from 1 and states from 0, so state n shows panel n + 1.
    static int VisiblePanel(DIAGNOSIS& w)
    {
        int shown = 0;
        for (int n = 1; n <= 9; ++n)
            if (w.Controls().Get<platform::Control>("picStep" + std::to_string(n)).Visible())
                shown = shown == 0 ? n : -1;
        return shown;
    }

    static bool FlagSet() { return platform::CBool(Session().Element("IsMethodRunning")->TransientValue); }

    // Status bytes that differ from what the data set holds, and the data state as loaded.
    static void StatusToRead()
    {
        // A reference into the device, not a copy: what is written here is what the next read
        // finds.
        std::vector<uint8_t>& status = Session().Device().State().additionalStatus;
        std::fill(status.begin(), status.end(), 0);
        // The read stores the bits in reverse order: 0x05 (0000 0101) arrives as 0xA0 (1010 0000),
        // and 0x80 in byte 14 arrives as 0x01. Both differ from the 0 written to the data set
        // below, so a read has something to change.
        status[0] = 0x05;
        status[14] = 0x80;
        for (const char* e : {"Cmd48_Byte00", "Cmd48_Byte14"}) Session().Set(e, Variant(int16_t{0}));
        Session().Set("DataStatus", Variant(int16_t{0}));
    }

    // Presses both reset buttons and answers Yes to each question. The wizard must stand on the
    // step that shows them.
    static void ConfirmBothResets(DIAGNOSIS& w)
    {
        for (const int index : {0, 1}) {
            auto& button = w.Controls().Get<paramix::ctlParameter>("ctlParameter1", index);
            // The answer has to be scripted before the click, since the click itself brings up the
            // question.
            Session().Messages().Script(platform::vbYes);
            button.Click.Raise();
            // The button is locked while its command runs, so its unlocking marks the end of the
            // command.
            EXPECT_TRUE(Session().RunUntil([&] { return !button.Locked(); }));
        }
        // The two questions are expected here. They are dropped so that a caller can still check
        // that no other message appeared.
        Session().Messages().calls.clear();
    }

    static void Picture(DIAGNOSIS& w, QWidget& host, const char* name)
    {
        // Lets outstanding work finish first, so that the picture shows the settled window.
        Session().RunDry();
        EXPECT_TRUE(host.grab().save(QString::fromStdString((TestFolder() / name).string())));
        (void)w;
    }

    std::vector<uint8_t> status_;
    bool configChanged_ = false;
    int32_t level_ = 0;
};

TEST_F(Diagnosis, ReadsStatusAndModuleIdentitiesOverEitherProtocol)
{
    // Both passes expect the same status bytes and the same identity text; they differ in the
    // commands sent and in the step the wizard lands on.
    for (const Protocol protocol : {Protocol::Hart, Protocol::Obx}) {
        SCOPED_TRACE(protocol == Protocol::Hart ? "HART" : "OBX");
        std::vector<uint8_t>& status = Session().Device().State().additionalStatus;
        std::fill(status.begin(), status.end(), 0);
        status[0] = 0x05;
        status[14] = 0x80;
        // The preset 0x33 equals neither of the expected values 0xA0 and 0x01, so a read that left
        // the elements alone, or a value left over from the first pass, would be noticed.
        for (const char* e : {"Cmd48_Byte00", "Cmd48_Byte14"}) Session().Set(e, Variant(int16_t{0x33}));
        OpenWindow<DIAGNOSIS> w("{diagnosis}", 800, 640);
        ASSERT_TRUE(w.initialised);
        // Taken after the window has opened, so the request counts below cover the read alone.
        const testsupport::LogMark before = Session().MarkLog();

        Read(*w.window, protocol);
        EXPECT_TRUE(Session().Messages().calls.empty());
        // Over HART the bit-reversed status bytes come from command 48, over OBX from its object.
        EXPECT_EQ(platform::CLng(Session().Element("Cmd48_Byte00")->TransientValue), 0xA0);
        EXPECT_EQ(platform::CLng(Session().Element("Cmd48_Byte14")->TransientValue), 0x01);
        EXPECT_EQ(IdentText(*w.window), AllIdentities());
        if (protocol == Protocol::Hart) {
            EXPECT_EQ(w.window->MethodState(), 1);
            EXPECT_EQ(VisiblePanel(*w.window), 2);
            // One command 171 for each of the twelve entries of kIdentities, then one command 48
            // for the status and one command 0 for the identity: fourteen requests in all.
            EXPECT_EQ(before.Requests(171), 12u);
            EXPECT_EQ(before.Requests(48), 1u);
            EXPECT_EQ(before.Requests(0), 1u);
        } else {
            EXPECT_EQ(w.window->MethodState(), 2) << "over OBX the first status step is skipped";
            EXPECT_EQ(VisiblePanel(*w.window), 3);
            // Over OBX the modules and the status travel in the same command: twelve module reads
            // and one status read give 13, and command 171 is not used.
            EXPECT_EQ(before.Requests(128), 13u);
            EXPECT_EQ(before.Requests(171), 0u);
        }
        EXPECT_TRUE(FlagSet());
        EXPECT_TRUE(Bar(*w.window).CmdNextEnabled());
        EXPECT_FALSE(tolvane::DiagnosisModules::AnyDefined(Session().Context().Parameters()))
            << "no temporary element is left";
        // Cancel takes the wizard back to state 0 and releases the running flag, which the second
        // pass has to claim for itself.
        Press(*w.window, kCancel);
        Session().Reset();
    }
}

// An error answer for a module is not an error of the read: the module drops out of the text, the
// others stay, and the wizard still moves on to its first step.
TEST_F(Diagnosis, ModulesThatDoNotAnswerAreLeftOut)
{
    // The device answers command 171 for the first module only with an error.
    Session().Device().AddFault(
        {.kind = frame::SimFaultKind::CommandError, .command = 171, .count = 1, .responseCode = 2});
    OpenWindow<DIAGNOSIS> w;
    // The fault counts one request, so it hits the first module asked, which is the first entry of
    // the list. The second request is answered normally again.
    Read(*w.window, Protocol::Hart);
    const std::string text = IdentText(*w.window);
    // The search includes the colon, because \"Sensor Electronic\" alone would also be found in
    // \"Sensor Electronic Option:\".
    EXPECT_EQ(text.find("Sensor Electronic:\r\n"), std::string::npos);
    EXPECT_NE(text.find("Field Current Controller:\r\n12346A"), std::string::npos);
    // rfind with position 0 can match only at the very start, so this checks that the text begins
    // with the heading.
    EXPECT_EQ(text.rfind(kHeading, 0), 0u);
    // Next starts a read only from the start page. Without this Cancel the second Read would
    // merely move on one step.
    Press(*w.window, kCancel);

    // With no module answering only the heading stands.
    Session().Device().AddFault(
        {.kind = frame::SimFaultKind::CommandError, .command = 171, .count = -1, .responseCode = 2});
    Read(*w.window, Protocol::Hart);
    EXPECT_EQ(IdentText(*w.window), kHeading);
    EXPECT_EQ(w.window->MethodState(), 1);
    Press(*w.window, kCancel);
}

TEST_F(Diagnosis, AsATreePageItTakesNoDataSetLock)
{
    // This id makes the window a page inside another window and not a top-level one. The step bar
    // gets its own id derived from it, and the wizard must work in full without the lock on the
    // data set.
    OpenWindow<DIAGNOSIS> w("{page}$");
    ASSERT_TRUE(w.initialised);
    EXPECT_FALSE(Session().Context().GUIManager().IsTopLevel("{page}$"));
    EXPECT_FALSE(Session().Context().Parameters().HoldsLock());
    EXPECT_EQ(w.window->StepBar()->InvokeId(), "{page}$.1$");
    Read(*w.window, Protocol::Obx);
    EXPECT_EQ(w.window->MethodState(), 2);
    Press(*w.window, kCancel);
    EXPECT_TRUE(w.window->PrepareToRelease());
}

TEST_F(Diagnosis, InitWithoutInvokeIdBindsNothing)
{
    // Initialisation reports failure, yet InitDone holds and the release is granted, so the host
    // can still get rid of such a window.
    OpenWindow<DIAGNOSIS> w("");
    EXPECT_FALSE(w.initialised);
    EXPECT_TRUE(w.window->InitDone());
    EXPECT_TRUE(Session().Context().GUIManager().GUIs().empty());
    EXPECT_TRUE(w.window->StepBar()->InvokeId().empty()) << "the step bar is not bound either";
    EXPECT_TRUE(w.window->PrepareToRelease());
}

// The buttons expected to be enabled in one state of the wizard.
struct StepCase {
    int16_t state;
    bool back, next, cancel;
};

TEST_F(Diagnosis, StepsButtonsPanelsAndTheRunningFlag)
{
    OpenWindow<DIAGNOSIS> w;
    DIAGNOSIS& d = *w.window;
    tolvane::ctlVelProgBar& bar = Bar(d);
    EXPECT_EQ(bar.MaxValue(), 8);
    EXPECT_EQ(d.MethodState(), 0);
    EXPECT_EQ(VisiblePanel(d), 1);
    EXPECT_FALSE(bar.CmdBackEnabled());
    EXPECT_FALSE(bar.CmdCancelEnabled());
    // The walk below starts from state 1, which only a HART read leads to; over OBX it would begin
    // at state 2.
    Read(d, Protocol::Hart);

    // Back is off in state 1, the first step after the read, and in states 7 and 8. In state 8
    // Cancel is off as well, so Next, which finishes the method there, is the one way on.
    const StepCase table[] = {{1, false, true, true}, {2, true, true, true},  {3, true, true, true},
                              {4, true, true, true},  {5, true, true, true},  {6, true, true, true},
                              {7, false, true, true}, {8, false, true, false}};
    // Each pass ends with one Next, so the rows must follow the order of the states without a gap.
    // The Next of the last row, pressed in state 8, is the Finish checked after the loop.
    for (const StepCase& c : table) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(d.MethodState(), c.state);
        EXPECT_EQ(bar.Value(), c.state);
        EXPECT_EQ(VisiblePanel(d), c.state + 1);
        EXPECT_EQ(bar.CmdBackEnabled(), c.back);
        EXPECT_EQ(bar.CmdNextEnabled(), c.next);
        EXPECT_EQ(bar.CmdCancelEnabled(), c.cancel);
        EXPECT_TRUE(FlagSet());
        // In state 2, for example, Back gives 1 and Next gives 2 again, so the detour does not
        // disturb the walk.
        if (c.back) {  // Back and Next again lead to the same step
            Press(d, kBack);
            EXPECT_EQ(d.MethodState(), c.state - 1);
            Press(d, kNext);
        }
        Press(d, kNext);
    }
    EXPECT_EQ(d.MethodState(), 0) << "Finish returns to the start";
    EXPECT_EQ(VisiblePanel(d), 1);
    EXPECT_FALSE(FlagSet());

    // Over OBX Back from the first step shown returns to the start; Cancel does from any step.
    Read(d, Protocol::Obx);
    ASSERT_EQ(d.MethodState(), 2);
    // State 1 does not belong to an OBX read, so Back from 2 skips it and lands on 0, which also
    // ends the method and releases the flag.
    Press(d, kBack);
    EXPECT_EQ(d.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
    Read(d, Protocol::Obx);
    // Two presses lead from state 2 to state 4, so Cancel is tried here away from the first step.
    Press(d, kNext);
    Press(d, kNext);
    Press(d, kCancel);
    EXPECT_EQ(d.MethodState(), 0);
    EXPECT_FALSE(FlagSet());

    // A negative state reads back as 0; a state beyond the steps changes nothing but the state.
    d.SetMethodState(-3);
    EXPECT_EQ(d.MethodState(), 0);
    d.ChangeState(12);
    EXPECT_EQ(d.MethodState(), 12);
    EXPECT_EQ(VisiblePanel(d), 1);
    // Back to 0 before the window goes, because a window in a running step refuses its release.
    d.SetMethodState(0);
}

TEST_F(Diagnosis, ARunningMethodIsNotClosedAndAFlagHeldByAnotherRefusesTheStart)
{
    {
        // The inner block ends this window before the second one opens, as both use the same
        // invoke id.
        OpenWindow<DIAGNOSIS> w;
        Read(*w.window, Protocol::Hart);
        // Now in state 2 with the flag held. PrepareToRelease has to refuse, tell the user why and
        // leave the registration as it is.
        Press(*w.window, kNext);
        EXPECT_FALSE(w.window->PrepareToRelease());
        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        EXPECT_EQ(Session().Messages().calls[0].prompt,
                  "The method is still running and cannot be closed now. Please finish or cancel it first.");
        EXPECT_NE(Session().Context().GUIManager().GUI("{online}"), nullptr) << "it stays registered";
        Press(*w.window, kCancel);
        EXPECT_TRUE(w.window->PrepareToRelease());
    }
    Session().Messages().calls.clear();
    tolvane::MethodRunningFlag other;  // another method runs
    // The claim is made on the DTM context the wizard uses as well. The object is declared before
    // the window and so outlives it, which keeps the claim in place during the whole second part.
    ASSERT_TRUE(other.Claim(Session().Dtm()->DTMContext()));
    OpenWindow<DIAGNOSIS> w;
    // The read itself runs through; the flag is claimed only once the data is there. That is why
    // the refusal comes after the exchange and the identities are shown although the wizard stays
    // at state 0.
    Read(*w.window, Protocol::Hart);
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_EQ(Session().Messages().calls[0].prompt, "The method cannot be started.");
    EXPECT_EQ(w.window->MethodState(), 0);
    EXPECT_EQ(VisiblePanel(*w.window), 1);
    EXPECT_TRUE(Bar(*w.window).CmdNextEnabled());
    EXPECT_EQ(IdentText(*w.window), AllIdentities()) << "the identities are shown all the same";
    EXPECT_TRUE(FlagSet()) << "the other method's claim stays";
    EXPECT_FALSE(tolvane::DiagnosisModules::AnyDefined(Session().Context().Parameters()));
}

TEST_F(Diagnosis, ResetCommandsReachTheDeviceOnlyAfterConfirmationAndAtTheirUserLevel)
{
    OpenWindow<DIAGNOSIS> w;
    Read(*w.window, Protocol::Hart);
    // Six presses lead from state 1 to state 7, whose panel is number 8, the one with the reset
    // buttons.
    for (int i = 1; i < 7; ++i) Press(*w.window, kNext);
    ASSERT_EQ(VisiblePanel(*w.window), 8);
    auto& errorReset = w.window->Controls().Get<paramix::ctlParameter>("ctlParameter1", 0);
    auto& changedReset = w.window->Controls().Get<paramix::ctlParameter>("ctlParameter1", 1);
    EXPECT_EQ(errorReset.LabelText(), "Error reset");
    EXPECT_EQ(changedReset.LabelText(), "Reset changed flag");

    frame::SimDeviceState& device = Session().Device().State();
    // Clearing the calls first means that the messages found afterwards belong to this one click.
    // The wait also covers the answer No, after which the button must not stay locked.
    const auto pressed = [&](paramix::ctlParameter& button, int answer) {
        Session().Messages().calls.clear();
        Session().Messages().Script(answer);
        button.Click.Raise();
        EXPECT_TRUE(Session().RunUntil([&] { return !button.Locked(); }));
    };
    // Set after the read, directly in the device, so that each reset command has something to
    // clear and its effect can be seen there and not just in the log.
    device.additionalStatus[1] = 0x10;
    device.configChanged = true;
    const testsupport::LogMark before = Session().MarkLog();
    pressed(errorReset, platform::vbNo);
    pressed(changedReset, platform::vbNo);
    // The counts are unsigned, so a sum of 0 means that neither command was sent.
    EXPECT_EQ(before.Requests(129) + before.Requests(38), 0u) << "No sends nothing";
    EXPECT_EQ(device.additionalStatus[1], 0x10);
    EXPECT_TRUE(device.configChanged);

    pressed(errorReset, platform::vbYes);
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_EQ(Session().Messages().calls[0].prompt, "Do you want to execute \"Error reset\" now?");
    // The mark is the one taken before the two refusals, so a count of 1 shows both that No sent
    // nothing and that Yes sent the command once.
    EXPECT_EQ(before.Requests(129), 1u);
    EXPECT_EQ(device.additionalStatus[1], 0);
    pressed(changedReset, platform::vbYes);
    EXPECT_EQ(before.Requests(38), 1u);
    EXPECT_FALSE(device.configChanged);

    // Below the maintenance level the buttons are locked: they cannot be pressed, and a click that
    // came all the same and was confirmed sends nothing.
    Session().Context().UserInfo().SetUserLevel(1);
    // Passes the changed level on to the controls that are already open.
    w.window->ParameterSetChanged();
    device.configChanged = true;
    device.additionalStatus[1] = 0x10;
    // A new mark, since the first one already counts one request of each command.
    const testsupport::LogMark locked = Session().MarkLog();
    for (paramix::ctlParameter* button : {&errorReset, &changedReset}) {
        EXPECT_TRUE(button->Locked()) << button->ParameterTag();
        ASSERT_NE(button->cmdValue(), nullptr);
        EXPECT_FALSE(button->cmdValue()->Enabled()) << button->ParameterTag();
        // Yes is scripted on purpose: if nothing is sent, it is because of the user level and not
        // because the question was declined.
        Session().Messages().Script(platform::vbYes);
        button->Click.Raise();
        // Waiting for the button to unlock, as above, would not end here, because it stays locked
        // at this level. The session is run until nothing is left to do instead.
        Session().RunDry();
    }
    EXPECT_EQ(locked.Requests(129) + locked.Requests(38), 0u);
    EXPECT_TRUE(device.configChanged);
    EXPECT_EQ(device.additionalStatus[1], 0x10);
    Press(*w.window, kCancel);
}

TEST_F(Diagnosis, LockStateChangesDisableTheParameterControlsButNotTheStepBar)
{
    runtime::GUIManager& gui = Session().Context().GUIManager();
    // Locked before the window opens, so the first checks show that the window takes over a lock
    // already in force and does not only follow later changes.
    gui.SetLockState(true);
    OpenWindow<DIAGNOSIS> w;
    auto& protocol = w.window->Controls().Get<paramix::ctlParameter>("ctlParameter1", 2);
    auto& errorReset = w.window->Controls().Get<paramix::ctlParameter>("ctlParameter1", 0);
    EXPECT_FALSE(protocol.Enabled());
    EXPECT_FALSE(errorReset.Enabled());
    // The step bar has to stay usable under a lock, or the user could neither go on nor cancel.
    EXPECT_TRUE(Bar(*w.window).CmdNextEnabled());
    gui.SetLockState(false);
    EXPECT_TRUE(protocol.Enabled());
    EXPECT_TRUE(errorReset.Enabled());
    gui.SetLockState(true);
    EXPECT_FALSE(errorReset.Enabled());
    // The manager belongs to the session and not to the window, so the lock is taken off again for
    // what follows.
    gui.SetLockState(false);
}

TEST_F(Diagnosis, TheProtocolOfTheReadHoldsUntilItsEnd)
{
    OpenWindow<DIAGNOSIS> w;
    Session().Set("ReadOverOBXOrHART", Variant(int16_t{0}));
    Press(*w.window, kNext);
    Session().Set("ReadOverOBXOrHART", Variant(int16_t{1}));  // changed while the read runs
    ASSERT_TRUE(Session().RunUntil([&] { return !w.window->ExchangeAwaited(); }));
    EXPECT_EQ(w.window->MethodState(), 1) << "the HART read leads to the HART step";
    EXPECT_EQ(IdentText(*w.window), AllIdentities());
    // Next and Back go from 1 to 2 and back to 1, although the element says OBX by now. If Back
    // followed the element and not the protocol of the read, it would return to 0.
    Press(*w.window, kNext);
    Press(*w.window, kBack);
    EXPECT_EQ(w.window->MethodState(), 1) << "Back from step 2 after a HART read";
    Press(*w.window, kCancel);

    // The next read clears the identity text first and takes the choice the list shows, also one
    // the user has not yet left the list with.
    Session().Set("ReadOverOBXOrHART", Variant(int16_t{0}));
    auto& choice = w.window->Controls().Get<paramix::ctlParameter>("ctlParameter1", 2);
    // Opens an edit in the list and does not end it: the control shows 1 while the element still
    // holds 0. Pressing Next has to take the shown value over before it picks the protocol.
    choice.StartEdit.Raise();
    choice.SetValue(Variant(int16_t{1}));
    Press(*w.window, kNext);
    EXPECT_EQ(w.window->ReadProtocol(), Protocol::Obx);
    // The text of the previous read must be gone while the new one runs, so that old identities
    // are not taken for new ones.
    EXPECT_EQ(IdentText(*w.window), "");
    ASSERT_TRUE(Session().RunUntil([&] { return !w.window->ExchangeAwaited(); }));
    EXPECT_EQ(w.window->MethodState(), 2);
    Press(*w.window, kCancel);
}

TEST_F(Diagnosis, ReadFaultsEndWithAMessageAndTheWizardCanStartAgain)
{
    OpenWindow<DIAGNOSIS> w;
    DIAGNOSIS& d = *w.window;
    // The state common to all failed reads: one message, the start page with Next enabled, an
    // empty identity text, no flag and no temporary elements. It clears the messages at the end,
    // so the next fault is again expected to bring exactly one.
    const auto expectAtStart = [&](const char* message) {
        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        EXPECT_EQ(Session().Messages().calls[0].prompt, message);
        EXPECT_EQ(d.MethodState(), 0);
        EXPECT_FALSE(d.ExchangeAwaited());
        EXPECT_TRUE(Bar(d).CmdNextEnabled());
        EXPECT_EQ(d.MousePointer(), 0);
        EXPECT_EQ(IdentText(d), "");
        EXPECT_FALSE(FlagSet());
        EXPECT_FALSE(tolvane::DiagnosisModules::AnyDefined(Session().Context().Parameters()));
        Session().Messages().calls.clear();
    };

    // No connection: nothing is asked of the device.
    auto comm = runtime::ContextServices::Communication(Session().Context());
    comm->Disconnect();
    Session().RunDry();
    // With the channel taken away a new connection cannot come about. Disconnecting alone would
    // let the wizard connect again.
    comm->SetCommunication(nullptr);
    Press(d, kNext);
    // Put back before the checks, so the later parts have a channel again. The event loop has not
    // run since the press, so the failure must have been reported during the press itself.
    comm->SetCommunication(Session().Frame().Channel());
    expectAtStart("The connection to the device could not be established.");
    comm->Connect();  // the session's standing connection again, as the upload left it
    ASSERT_TRUE(Session().RunUntil([&] { return comm->IsConnected(); }));

    // The device stops answering: the runtime ends the read with a communication error.
    Session().Device().AddFault({.kind = frame::SimFaultKind::NoAnswer, .command = -1, .count = -1});
    Press(d, kNext);
    ASSERT_TRUE(Session().RunUntil([&] { return !d.ExchangeAwaited(); }));
    Session().Device().ClearFaults();
    expectAtStart("An error occurred during the communication with the device.");

    // No completion at all: the wizard gives up after its time and stops the exchange.
    Press(d, kNext);
    ASSERT_TRUE(d.ExchangeAwaited());
    // The clock jumps over the whole timeout while the answers have had no chance to be handled,
    // so the time limit is what ends this read.
    Session().Clock().Advance(DIAGNOSIS::kReadTimeoutMs);
    // Taken after the timeout and before the session runs on: any frame the exchange still sent
    // would be counted from here.
    const testsupport::LogMark stopped = Session().MarkLog();
    Session().RunDry();
    EXPECT_EQ(stopped.Logged(), 0u) << "the stopped exchange sends nothing more";
    expectAtStart("An error occurred during the communication with the device.");

    Read(d, Protocol::Hart);
    EXPECT_EQ(d.MethodState(), 1) << "a new read goes through";
    Press(d, kCancel);
}

TEST_F(Diagnosis, AWindowReleasedDuringTheReadLeavesNothingRunning)
{
    // Kept as the base for the wait below, as the channel has already carried the traffic of the
    // session so far.
    const size_t transactions = Session().Frame().Channel()->Transactions();
    {
        OpenWindow<DIAGNOSIS> w;
        Session().Set("ReadOverOBXOrHART", Variant(int16_t{1}));
        Press(*w.window, kNext);
        // Waits for at least three transactions of this read. The release then falls in the middle
        // of the exchange, with temporary elements defined and requests still to come.
        ASSERT_TRUE(Session().RunUntil(
            [&] { return Session().Frame().Channel()->Transactions() > transactions + 2; }));
        ASSERT_TRUE(w.window->ExchangeAwaited());
        EXPECT_TRUE(w.window->PrepareToRelease()) << "state 0: the release is allowed during the read";
        EXPECT_FALSE(tolvane::DiagnosisModules::AnyDefined(Session().Context().Parameters()));
        const size_t afterRelease = Session().Frame().Channel()->Transactions();
        Session().RunDry();
        // At most the frame already handed to the channel goes out; the exchange sends no more.
        EXPECT_LE(Session().Frame().Channel()->Transactions(), afterRelease + 1);
        EXPECT_EQ(Session().Context().GUIManager().GUI("{online}"), nullptr);
    }
    EXPECT_FALSE(FlagSet());
    EXPECT_TRUE(Session().Messages().calls.empty());

    // Unloaded without a release, during a read or in a running step: nothing is left either.
    for (const bool running : {false, true}) {
        {
            OpenWindow<DIAGNOSIS> w;
            if (running) {
                Read(*w.window, Protocol::Hart);
                Press(*w.window, kNext);
            } else {
                Press(*w.window, kNext);
            }
            w.window->Unload();
        }
        EXPECT_FALSE(FlagSet()) << running;
        EXPECT_FALSE(tolvane::DiagnosisModules::AnyDefined(Session().Context().Parameters())) << running;
        EXPECT_EQ(Session().Context().GUIManager().GUI("{online}"), nullptr) << running;
        Session().RunDry();
    }
}

// Cancel leaves the data set as the read found it: the values read with their own types, the changed
// markers and the data state, also after the reset commands; a read that fails or that a release stops
// keeps nothing either.
TEST_F(Diagnosis, CancelLeavesTheDataSetTheMarkersAndTheDataStateAsTheReadFoundThem)
{
    // One way through the wizard up to the point where the data set must be as before. toTheCancel
    // may end in a step, which the loop then cancels, or at state 0 if the read failed or was
    // stopped.
    struct Case {
        const char* what;
        Protocol protocol;
        std::function<void(DIAGNOSIS&)> toTheCancel;
    };
    // Unlike Read, this does not write the protocol element. The loop sets it before the stored
    // state is recorded, so no write of the test itself falls into the comparison.
    const auto read = [](DIAGNOSIS& w) {
        Press(w, kNext);
        ASSERT_TRUE(Session().RunUntil([&] { return !w.ExchangeAwaited(); }));
    };
    const Case cases[] = {
        {"HART, first step", Protocol::Hart, [&](DIAGNOSIS& w) { read(w); }},
        {"OBX, first step", Protocol::Obx, [&](DIAGNOSIS& w) { read(w); }},
        {"HART, after both reset commands", Protocol::Hart,
         [&](DIAGNOSIS& w) {
             read(w);
             // From state 1 to state 7, the step with the reset buttons.
             for (int i = 1; i < 7; ++i) Press(w, kNext);
             ConfirmBothResets(w);
         }},
        {"the read fails", Protocol::Hart,
         [&](DIAGNOSIS& w) {
             // Every module and the status answer; the device falls silent at the identity.
             Session().Device().AddFault({.kind = frame::SimFaultKind::NoAnswer, .command = 0, .count = -1});
             Session().Device().AddFault({.kind = frame::SimFaultKind::NoAnswer, .command = 48, .count = -1});
             read(w);
             Session().Device().ClearFaults();
             // The failed read reports its error as expected. The message is dropped here because
             // the loop checks that no other one is left.
             Session().Messages().calls.clear();
         }},
        {"released once the status has come", Protocol::Hart,
         [](DIAGNOSIS& w) {
             // Transactions are counted from here: 12 modules and 1 status give 13, and the read
             // needs 14, so the release comes after the status values have arrived and before the
             // read is complete.
             const size_t sent = Session().Transactions();
             Press(w, kNext);
             // The twelve modules and the status; the identity is still to come.
             ASSERT_TRUE(Session().RunUntil([&] { return Session().Transactions() >= sent + 13; }));
             ASSERT_TRUE(w.ExchangeAwaited());
             ASSERT_TRUE(w.PrepareToRelease());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the stored state is recorded: it gives the data set values that differ
        // from the device and a data state that a read would alter.
        StatusToRead();
        Session().Set("ReadOverOBXOrHART", Variant(int16_t(c.protocol == Protocol::Obx ? 1 : 0)));
        OpenWindow<DIAGNOSIS> w;
        const tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Session().Context());
        c.toTheCancel(*w.window);
        // A failed or released read is already back at state 0 with Cancel disabled, so the press
        // applies to the running steps only.
        if (w.window->MethodState() > 0) {
            // Makes sure that the read did change the stored data. Otherwise the comparison after
            // Cancel would pass even if Cancel restored nothing.
            ASSERT_FALSE(tolvanetest::StoredNow(Session().Context()).bag == before.bag) << "nothing to undo";
            Press(*w.window, kCancel);
        }
        EXPECT_EQ(w.window->MethodState(), 0);
        // Differences names whatever differs, so an empty text means that values, markers and data
        // state all agree.
        EXPECT_EQ(tolvanetest::Differences(before, tolvanetest::StoredNow(Session().Context())), "");
        EXPECT_TRUE(Session().Messages().calls.empty());
        Session().Reset();
    }
}

// Cancel puts back what the read changed, not what changed elsewhere meanwhile, which keeps the data
// state it set; Finish keeps what was read.
TEST_F(Diagnosis, CancelPutsBackOnlyWhatTheReadChangedAndFinishKeepsIt)
{
    StatusToRead();
    OpenWindow<DIAGNOSIS> w;
    const tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Session().Context());
    Read(*w.window, Protocol::Hart);
    // The person changes a setting of the trend window.
    Session().Set("AUTOSCALE_Y1", Variant(uint8_t{1}));
    // Reports the new value as a change made outside the wizard while its method is running.
    Session().Context().Parameters().NotifyChanged(Session().Element("AUTOSCALE_Y1"), "");
    Press(*w.window, kCancel);
    // The status bytes are missing from the list, so Cancel has put them back. The three entries
    // left all stem from the setting changed meanwhile, and the data state keeps the value 2 that
    // this change gave it.
    EXPECT_EQ(tolvanetest::Differences(before, tolvanetest::StoredNow(Session().Context())),
              "DataStatus differs; AUTOSCALE_Y1 differs; data state differs; ");
    EXPECT_EQ(platform::CLng(Session().Element("DataStatus")->TransientValue), 2);

    // Takes the foreign change back, so that the data state found after Finish can come from the
    // read alone.
    Session().Set("AUTOSCALE_Y1", Variant(uint8_t{0}));
    Session().Set("DataStatus", Variant(int16_t{0}));
    Read(*w.window, Protocol::Hart);
    // The read ends in state 1, so kLastStep - 1 presses reach the last step and one more finishes
    // the method.
    for (int i = 1; i <= DIAGNOSIS::kLastStep; ++i) Press(*w.window, kNext);
    ASSERT_EQ(w.window->MethodState(), 0) << "finished";
    EXPECT_EQ(platform::CLng(Session().Element("Cmd48_Byte00")->TransientValue), 0xA0);
    EXPECT_EQ(platform::CLng(Session().Element("DataStatus")->TransientValue), 2);
}

QRectF Rect(const platform::Control& c)
{
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

// The texts of the labels and of the bit lists' labels, each whole: not cut, not wrapped beyond the
// label's height, and no label of the window under a step panel.
std::vector<std::string> CutTexts(DIAGNOSIS& w)
{
    std::vector<std::string> cut;
    for (const auto& item : w.Controls()) {
        const platform::Control& c = *item;
        // A parameter control has its own label or button. LabelText is the full text and Caption
        // the one displayed, so a difference between them means that the text was shortened to
        // fit.
        if (const auto* param = dynamic_cast<const paramix::ctlParameter*>(&c)) {
            if (param->lblLabel().Visible() && param->lblLabel().Caption() != param->LabelText())
                cut.push_back(param->LabelText() + " (shown " + param->lblLabel().Caption() + ")");
            if (param->cmdValue() && param->cmdValue()->Caption() != param->LabelText())
                cut.push_back(param->LabelText() + " (button " + param->cmdValue()->Caption() + ")");
            continue;
        }
        // Plain labels do not shorten their text, so they are measured below. Other kinds, empty
        // labels and those without a widget have nothing to measure.
        if (c.Kind() != platform::ControlKind::Label || c.Caption().empty() || !c.Widget()) continue;
        const QWidget& label = *c.Widget();
        // Wraps the text at the label's own width in a box of practically unlimited height, which
        // gives the height the text really needs. Three lines of 15 pixels need 45, so a label 30
        // high would be reported.
        const QRect needed = QFontMetrics(label.font())
                                 .boundingRect(QRect(0, 0, label.width(), 100000), Qt::TextWordWrap,
                                               QString::fromStdString(c.Caption()));
        if (needed.height() > label.height()) cut.push_back(c.Name() + " is too short");
        // Only labels placed directly on the window are compared with the panels. The position of
        // a label inside a container counts from that container and cannot be set against the
        // panel's position on the window.
        for (int n = 1; n <= 9 && !c.Container(); ++n) {
            const auto& panel = w.Controls().Get<platform::Control>("picStep" + std::to_string(n));
            // Edges that merely touch do not count as an intersection, so a label may end exactly
            // where a panel begins.
            if (Rect(c).intersects(Rect(panel))) cut.push_back(c.Name() + " lies under " + panel.Name());
        }
    }
    return cut;
}

TEST_F(Diagnosis, EveryTextIsWholeAtItsDesignSize)
{
    // Text measurement depends on the window size, so the window opens at 800 by 640, the size
    // also used for the pictures.
    OpenWindow<DIAGNOSIS> w("{online}", 800, 640);
    Read(*w.window, Protocol::Hart);
    while (w.window->MethodState() < 8) Press(*w.window, kNext);
    // Checked after the read and on the last step, when the identity text is filled in and all the
    // steps have been shown.
    EXPECT_EQ(CutTexts(*w.window), std::vector<std::string>{});
    Press(*w.window, kNext);
}

// Saves one picture of each of the nine panels to the test folder. The pictures are not compared
// with anything; the test fails only if one cannot be saved or a step goes wrong.
TEST_F(Diagnosis, Pictures)
{
    std::vector<uint8_t>& status = Session().Device().State().additionalStatus;
    // Some bits are set so that the status steps do not appear empty in the pictures. The fixture
    // restores the bytes afterwards.
    status[0] = 0x05;
    status[3] = 0x10;
    status[14] = 0x81;
    OpenWindow<DIAGNOSIS> w("{online}", 800, 640);
    Picture(*w.window, w.host, "diagnosis_step1.png");
    Read(*w.window, Protocol::Hart);
    // Picture n shows state n - 1: the HART read ends in state 1, which is panel 2. The press
    // after picture 9 is the Finish, so the window closes from state 0.
    for (int step = 2; step <= 9; ++step) {
        Picture(*w.window, w.host, ("diagnosis_step" + std::to_string(step) + ".png").c_str());
        Press(*w.window, kNext);
    }
}

}  // namespace
