// The output simulation on the uploaded session and the simulated device: which Start buttons the
// user level and the fitted hardware offer, what each Start writes and how long, Stop, failures,
// the release half way, the row layout and pictures of the window idle and running.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

#include <functional>
#include <set>
#include <vector>

#include "OnlineSessionRig.h"
#include "frame/sim/SimOutputs.h"
#include "paramix/ctlParameter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/VbConv.h"
#include "platform/forms/Label.h"
#include "runtime/CommunicationManager.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/StoredDataSet.h"
#include "tolvane/dtm/FunctionManHelpers.h"
#include "tolvane/online/simulation.h"
#include "tolvane/pagehost/PageHelpers.h"

namespace {

using namespace onlinetest;
using platform::Variant;
using tolvane::simulation;

// Indexed by terminal, 0 for A to 3 for D, which is also the index of the terminal's Start and
// Stop button. The flow speed and the volume flow, buttons 4 and 5, have no entry here, so a loop
// over the buttons must not index this array past 3.
constexpr const char* kHardware[] = {
    "p42096_32_hardware_a/p42096_32_hardware_a", "p42097_32_hardware_b/p42097_32_hardware_b",
    "p42098_32_hardware_c/p42098_32_hardware_c", "p42099_32_hardware_d/p42099_32_hardware_d"};
// Ordered A to D like kHardware, not by number: C and D carry the lower numbers 42497 and 42498.
// Sorting the list would pair the functions with the wrong terminals.
constexpr const char* kStatusFunction[] = {
    "p42499_32_funktion_statusausgang_a/p42499_32_funktion_statusausgang_a",
    "p42500_32_funktion_statusausgang_b/p42500_32_funktion_statusausgang_b",
    "p42497_32_funktion_statusausgang_c/p42497_32_funktion_statusausgang_c",
    "p42498_32_funktion_statusausgang_d/p42498_32_funktion_statusausgang_d"};
// Counts for B with the frequency or pulse code (2 or 3): there the value 1 takes Start 1 away and
// 0 gives it back. With the current code it makes no difference.
constexpr const char* kPhaseShiftB =
    "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";
// The element tag is the group name, a slash and the same name again. This is the data set's side
// of the test object; kCurrentTestA is the same object, 5140, as the device is asked for it.
constexpr const char* kCurrentA = "p5140_16_stromausgang_a_test_harware/p5140_16_stromausgang_a_test_harware";
// Object numbers for DeviceTest. Each equals the number in the tag of the test object that Start
// queues, for example 10005 for the pulse output on D.
constexpr uint16_t kCurrentTestA = 5140;
constexpr uint16_t kPulseTestD = 10005;
constexpr uint16_t kFlowSpeedTest = 1036;
// At 15 twips to the pixel, 9000 gives 600 and 5535 gives 369.
constexpr int kWidthPx = 600;  // the form's 9000 x 5535 twips
constexpr int kHeightPx = 369;

using Window = OpenWindow<simulation>;

// Fixture for a simulation window on the one shared Session, whose device clock keeps moving from
// test to test. Tests set values, open a window, press its buttons and let the event loop run.
// They then compare three views of the result: the window, the session's exchange and message
// records, and the value the device itself holds. Because the session outlives the window,
// whatever a test changes must be undone in TearDown.
class Simulation : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // Tests of earlier runs have lapsed on the device.
        Session().Clock().Advance(frame::SimOutputs::kHoldMs + 1);
    }
    void TearDown() override
    {
        // Drained before the reset, so that an exchange still under way completes against this
        // test's values and not in the middle of the next test.
        Session().RunDry();
        Session().Reset();
        // The rules follow the values put back.
        for (const std::string& tag : changed_)
            Session().Context().Parameters().NotifyChanged(Session().Element(tag), "");
        OnlineTest::TearDown();
    }

    // The window is held by a shared pointer so that a test can drop it before it resets the
    // session. The default id is the one looked up in the GUIManager after closing; an id such as
    // "{host}.1$" opens the window as a page inside another one.
    static std::shared_ptr<Window> Open(const std::string& invokeId = "{simulation}")
    {
        return std::make_shared<Window>(invokeId, kWidthPx, kHeightPx);
    }
    // A value changed as a read from the device changes it: the rules run and every window hears of it.
    void Change(const std::string& tag, int32_t value)
    {
        // Setting the value alone announces nothing; the notification after it makes an open
        // window react. Tests therefore use Session().Set for values that are in place before Open
        // and Change for values that move under an open window.
        Session().Set(tag, Variant(value));
        // Remembered for TearDown, which announces the tag once more after the reset. As this is a
        // set, a tag changed twice is announced once.
        changed_.insert(tag);
        Session().Context().Parameters().NotifyChanged(Session().Element(tag), "");
    }

    // Index 0 to 3 stands for terminals A to D, 4 for the flow speed and 5 for the volume flow.
    // The Stop buttons count the same way.
    static platform::Control& StartButton(simulation& w, int i)
    {
        return w.Controls().Get<platform::Control>("CmdStartSimulation", i);
    }
    static platform::Control& StopButton(simulation& w, int i)
    {
        return w.Controls().Get<platform::Control>("CmdStopSimulation", i);
    }
    // Collects the indexes in ascending order, so a result can be compared with a plain list. It
    // looks at visibility alone; whether a shown button can be pressed is the matter of
    // StartsEnabled.
    static std::vector<int> ShownStarts(simulation& w)
    {
        std::vector<int> shown;
        for (int i = 0; i < 6; ++i)
            if (StartButton(w, i).Visible()) shown.push_back(i);
        return shown;
    }
    static std::vector<int> ShownStops(simulation& w)
    {
        std::vector<int> shown;
        for (int i = 0; i < 6; ++i)
            if (StopButton(w, i).Visible()) shown.push_back(i);
        return shown;
    }
    // True when all six are enabled, hidden ones included. A false result therefore says that at
    // least one is disabled, not that all are.
    static bool StartsEnabled(simulation& w)
    {
        for (int i = 0; i < 6; ++i)
            if (!StartButton(w, i).Enabled()) return false;
        return true;
    }
    // Asks the simulated device, not the data set, so it shows what really arrived. The result is
    // empty when no test value holds the object at that moment. With laterMs a test looks ahead
    // without moving the clock.
    static std::optional<float> DeviceTest(uint16_t object, int64_t laterMs = 0)
    {
        return Session().Device().Outputs().TestValue(object, Session().Device().NowMs() + laterMs);
    }
    // Runs until `writes` more exchanges have gone out and the device holds `object`. One exchange takes
    // a few hundred milliseconds of the device's time on the wire.
    static bool RunUntilWritten(uint16_t object, size_t writes = 1)
    {
        // The count starts at the call, so earlier exchanges do not satisfy the wait. The count
        // alone would not do, because a refused write is an exchange too; hence the second
        // condition that the device holds a value.
        const size_t before = Session().Transactions();
        return Session().RunUntil(
            [&] { return Session().Transactions() >= before + writes && DeviceTest(object).has_value(); });
    }
    static void Picture(Window& w, const std::string& name)
    {
        // Checks that the file could be saved. The content of the picture is not compared with
        // anything.
        EXPECT_TRUE(w.host.grab().save(QString::fromStdString((TestFolder() / name).string())));
    }

private:
    std::set<std::string> changed_;
};

// ---- Start buttons: user level, hardware codes, status functions, phase shift -----------------------

struct ButtonCase {
    const char* what;
    int32_t level;
    // Set before the window opens; whatever is not listed keeps the value of the uploaded session.
    std::vector<std::pair<const char*, int32_t>> values;
    // The indexes expected to be visible, ascending as ShownStarts returns them.
    std::vector<int> starts;
};

// Each case opens a window on the uploaded session with just its own values changed. For example,
// hardware code 4 on A with status function 1 drops index 0 from the list, while the same code
// with function 2 keeps all six.
TEST_F(Simulation, StartButtonsFollowTheUserLevelAndTheFittedHardware)
{
    // The device: A current output, B and C status outputs (functions 9 and 11), D pulse output.
    const std::vector<ButtonCase> cases = {
        {"observer", 0, {}, {}},
        {"operator", 1, {}, {}},
        {"maintenance", 2, {}, {0, 1, 2, 3, 4, 5}},
        {"A status output, function 1", 2, {{kHardware[0], 4}, {kStatusFunction[0], 1}}, {1, 2, 3, 4, 5}},
        {"A status output, function 2", 2, {{kHardware[0], 4}, {kStatusFunction[0], 2}}, {0, 1, 2, 3, 4, 5}},
        {"A limit switch", 2, {{kHardware[0], 5}}, {0, 1, 2, 3, 4, 5}},
        {"A control input", 2, {{kHardware[0], 6}}, {0, 1, 2, 3, 4, 5}},
        {"A nothing fitted (7)", 2, {{kHardware[0], 7}}, {1, 2, 3, 4, 5}},
        {"B frequency, phase shift 1", 2, {{kHardware[1], 2}, {kPhaseShiftB, 1}}, {0, 2, 3, 4, 5}},
        {"B pulse, phase shift 1", 2, {{kHardware[1], 3}, {kPhaseShiftB, 1}}, {0, 2, 3, 4, 5}},
        {"B frequency, phase shift 0", 2, {{kHardware[1], 2}, {kPhaseShiftB, 0}}, {0, 1, 2, 3, 4, 5}},
        {"B current, phase shift 1", 2, {{kHardware[1], 1}, {kPhaseShiftB, 1}}, {0, 1, 2, 3, 4, 5}},
        {"B status output, function 1", 2, {{kStatusFunction[1], 1}}, {0, 2, 3, 4, 5}},
        {"C frequency (no test on C)", 2, {{kHardware[2], 2}}, {0, 1, 3, 4, 5}},
        {"C pulse (no test on C)", 2, {{kHardware[2], 3}}, {0, 1, 3, 4, 5}},
        {"C current", 2, {{kHardware[2], 1}}, {0, 1, 2, 3, 4, 5}},
        {"C limit switch", 2, {{kHardware[2], 5}}, {0, 1, 2, 3, 4, 5}},
        {"D current (no test on D)", 2, {{kHardware[3], 1}}, {0, 1, 2, 4, 5}},
        {"D control input (no test on D)", 2, {{kHardware[3], 6}}, {0, 1, 2, 4, 5}},
        {"D status output, function 1", 2, {{kHardware[3], 4}, {kStatusFunction[3], 1}}, {0, 1, 2, 4, 5}},
        {"D frequency", 2, {{kHardware[3], 2}}, {0, 1, 2, 3, 4, 5}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Level and values come before Open, as this test is about the first drawing of the
        // buttons. Redrawing on a change has a test of its own.
        Session().SetUserLevel(c.level);
        for (const auto& [tag, value] : c.values) Session().Set(tag, Variant(value));
        auto w = Open();
        ASSERT_TRUE(w->initialised);
        EXPECT_EQ(ShownStarts(*w->window), c.starts);
        EXPECT_EQ(ShownStops(*w->window), std::vector<int>{});
        // Below level 2 the Start buttons are disabled as well as hidden.
        EXPECT_EQ(StartsEnabled(*w->window), c.level >= 2);
        // The window goes before the reset, so that the next case opens a new one on the restored
        // session.
        w.reset();
        Session().Reset();
    }
}

TEST_F(Simulation, ChangedHardwareStatusFunctionOrPhaseShiftRedrawsTheStartButtons)
{
    // The starting point hides two buttons for different reasons: A is a status output with
    // function 1, and B is a frequency output with phase shift 1. That leaves 2 to 5, and each
    // change below lifts one reason at a time.
    Session().Set(kHardware[0], Variant(int32_t{4}));
    Session().Set(kStatusFunction[0], Variant(int32_t{1}));
    Session().Set(kHardware[1], Variant(int32_t{2}));
    Session().Set(kPhaseShiftB, Variant(int32_t{1}));
    auto w = Open();
    EXPECT_EQ(ShownStarts(*w->window), (std::vector<int>{2, 3, 4, 5}));
    Change(kStatusFunction[0], 2);
    EXPECT_TRUE(StartButton(*w->window, 0).Visible());
    Change(kPhaseShiftB, 0);
    EXPECT_TRUE(StartButton(*w->window, 1).Visible());
    // Showing Start again must not bring out the Stop button in the same place, since nothing is
    // running.
    EXPECT_FALSE(StopButton(*w->window, 1).Visible());
    // A code without a test on the terminal offers no Start after a change either.
    Change(kHardware[2], 2);
    EXPECT_FALSE(StartButton(*w->window, 2).Visible());
    Change(kHardware[2], 1);
    EXPECT_TRUE(StartButton(*w->window, 2).Visible());
    // Nor does a change give an operator a Start.
    Session().SetUserLevel(1);
    // The frequency code on D would offer Start 3 at level 2. The level was lowered without a
    // notification, so it is this change that redraws the row, and it must take all six buttons
    // away.
    Change(kHardware[3], 2);
    EXPECT_EQ(ShownStarts(*w->window), std::vector<int>{});
}

// ---- what Start writes -------------------------------------------------------------------------------

struct WriteCase {
    int index;
    int32_t code;  // the terminal's hardware code (none for the flow speed and the volume flow)
    // The element that holds the value set by the user, which Start copies into the test object.
    const char* valueTag;
    // Ends with a slash, so that the member's tag can be built from it.
    const char* group;  // the test object queued; empty when the code offers none
    // Whether the write is sent again after each completion. Only the two pulse cases, on A and B,
    // are written once.
    bool repeats;
};

// Runs through the hardware codes on a single window. Codes 2 and 3 on A queue the same object,
// 5653, and differ in the value they take and in whether the write repeats, so the object alone
// does not tell the two apart.
TEST_F(Simulation, EachStartQueuesTheTestObjectOfItsTerminalsHardware)
{
    const std::vector<WriteCase> cases = {
        {0, 1, "simulation_current_a", "p5140_16_stromausgang_a_test_harware/", true},
        {0, 2, "simulation_frequency_a", "p5653_16_pulsausgang_a_test_hardware_2/", true},
        {0, 3, "simulation_pulse_a", "p5653_16_pulsausgang_a_test_hardware_2/", false},
        {0, 4, "simulation_status_a", "p6676_16_statusausgang_a_test/", true},
        {0, 5, "simulation_limit_a", "p6676_16_statusausgang_a_test/", true},
        {0, 6, "simulation_control_a", "p7700_16_steuereingang_a_test/", true},
        {1, 1, "simulation_current_b", "p5396_16_stromausgang_b_test_harware/", true},
        {1, 3, "simulation_pulse_b", "p5909_16_pulsausgang_b_test_hardware_2/", false},
        {1, 6, "simulation_control_b", "p7956_16_steuereingang_b_test/", true},
        {2, 1, "simulation_current_c", "p9236_16_stromausgang_c_test_harware/", true},
        {2, 5, "simulation_limit_c", "p10772_16_statusausgang_c_test/", true},
        {2, 2, "simulation_current_c", "", false},
        {3, 2, "simulation_frequency_d", "p10005_16_pulsausgang_d_test_hardware_2/", true},
        {3, 4, "simulation_status_d", "p11028_16_statusausgang_d_test/", true},
        {3, 1, "simulation_frequency_d", "", false},
        {0, 7, "simulation_current_a", "", false},
        {4, 0, "simulation_flow_speed", "p1036_16_filter_testausgang/", true},
        {5, 0, "simulation_volume_flow", "p1037_16_filter_testausg_m3/", true},
    };
    // With phase shift 1 the pulse code on B would offer no Start, and the case {1, 3} would have
    // nothing to queue.
    Session().Set(kPhaseShiftB, Variant(int32_t{0}));
    auto w = Open();
    simulation& sim = *w->window;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " code " + std::to_string(c.code));
        // Set without a notification: the buttons still show the earlier code, and Start has to go
        // by the code it finds when it is pressed.
        if (c.index < 4) Session().Set(kHardware[c.index], Variant(c.code));
        Session().Set(c.valueTag, Variant(7.5f));
        // The handler is called directly, because for some of these codes the button would not be
        // offered.
        sim.CmdStartSimulation_Click(c.index);
        const std::string group = c.group;
        if (group.empty()) {
            // Running() holds the index of the running simulation and is empty when idle, so a run
            // on index 0 still counts as running. Here a code without a test leaves no run, no
            // request and no disabled button.
            EXPECT_FALSE(sim.Running());
            EXPECT_EQ(sim.List()->RequestCount(), 0u);
            EXPECT_TRUE(StartsEnabled(sim));
            continue;
        }
        ASSERT_EQ(sim.Running(), c.index);
        EXPECT_EQ(sim.Repeats(), c.repeats);
        EXPECT_EQ(sim.List()->RequestCount(), 1u);
        // The group without its slash is appended to the group: "p7700_16_steuereingang_a_test/"
        // becomes "p7700_16_steuereingang_a_test/p7700_16_steuereingang_a_test".
        const std::string member = group + group.substr(0, group.size() - 1);
        EXPECT_EQ(platform::CSng(Session().Element(member)->TransientValue), 7.5f);
        EXPECT_EQ(ShownStops(sim), std::vector<int>{c.index});
        EXPECT_FALSE(StartButton(sim, c.index).Visible());
        // Looks at a button other than the running one: 5 when 4 is running, otherwise 4.
        EXPECT_FALSE(StartButton(sim, c.index == 4 ? 5 : 4).Enabled()) << "one run at a time";
        sim.CmdStopSimulation_Click(c.index);
        // The write under way at Stop has to come back before the next case starts its own run on
        // the same window.
        Session().RunDry();
    }
    // Covers the three codes without a test as well: Start passes over them without a message.
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(Simulation, CurrentTestOnAHoldsTheDeviceOutputUntilStop)
{
    // In the user's current unit, mA (Current_Unit 39); the device takes amperes.
    Session().Set("Current_Unit", Variant(uint8_t{39}));
    Session().Set("simulation_current_a", Variant(12.0f));
    auto w = Open();
    simulation& sim = *w->window;
    const size_t before = Session().Transactions();
    sim.CmdStartSimulation_Click(0);
    // The transient value stays in the user's unit, 12 mA. The conversion belongs to the write,
    // which is why the device holds 0.012 further down.
    EXPECT_EQ(platform::CSng(Session().Element(kCurrentA)->TransientValue), 12.0f);
    EXPECT_EQ(Session().Transactions(), before) << "the write runs from the event loop, after Start";
    EXPECT_EQ(ShownStops(sim), std::vector<int>{0});
    ASSERT_TRUE(RunUntilWritten(kCurrentTestA));
    EXPECT_FLOAT_EQ(*DeviceTest(kCurrentTestA), 0.012f);
    // A new value during the run is written at the next Start only.
    Session().Set("simulation_current_a", Variant(16.0f));
    for (int i = 0; i < 3; ++i) {
        // Each pass outlasts the hold of every write so far; only the writes after it keep the output.
        Session().Clock().Advance(frame::SimOutputs::kHoldMs);
        // Two more exchanges are awaited, not one, because the first may already have been under
        // way when the clock was advanced.
        ASSERT_TRUE(RunUntilWritten(kCurrentTestA, 2)) << i;
        // Still the 12 mA copied at Start. Reading the field again for each write would give 0.016
        // here.
        EXPECT_FLOAT_EQ(*DeviceTest(kCurrentTestA), 0.012f) << i;
        EXPECT_TRUE(sim.ExchangeAwaited()) << "the next write is under way";
    }
    EXPECT_TRUE(Session().Messages().calls.empty());
    // Pressed through the button and not through the handler, so the connection between the two is
    // covered too.
    StopButton(sim, 0).Click();
    EXPECT_FALSE(sim.Running());
    EXPECT_EQ(sim.List()->RequestCount(), 0u);
    EXPECT_EQ(ShownStops(sim), std::vector<int>{});
    EXPECT_EQ(ShownStarts(sim), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(StartsEnabled(sim));
    Session().RunDry();  // a write under way at Stop completes and starts nothing
    EXPECT_FALSE(sim.ExchangeAwaited());
    // Counted after the session has run dry, so the write that was under way at Stop is not taken
    // for a new one. From here on the number must not move, even once the hold time has passed.
    const size_t afterStop = Session().Transactions();
    Session().Clock().Advance(frame::SimOutputs::kHoldMs + 1);
    Session().RunDry();
    EXPECT_EQ(Session().Transactions(), afterStop);
    EXPECT_FALSE(DeviceTest(kCurrentTestA)) << "the output is back to the measurement";
}

// The refusal has to come before anything is copied or queued. Each case therefore checks the
// message, the request list, the exchanges sent and the test object itself.
TEST_F(Simulation, AValueItsFieldWarnsAboutIsNotSimulated)
{
    struct Case {
        const char* what;
        const char* typed;
        // With false, Start is pressed while the edit is still open, so the check cannot rely on
        // the field having been left first.
        bool leavesTheField;
        // The middle part of the message, between the name of the output and the advice to correct
        // the value.
        const char* reason;
    };
    const Case cases[] = {
        {"above the range, left with Tab", "30", true, "The value is out of range, from 0 to 22"},
        {"below the range, still in the field", "-1", false, "The value is out of range, from 0 to 22"},
        {"no number", "abc", true, "The value is not a number"},
        {"a number with a text after it", "12mA", true, "The value is not a number"},
        {"beyond every 4-byte float", "3.5e38", true, "The value is out of range, from 0 to 22"},
    };
    Session().Set("Current_Unit", Variant(uint8_t{39}));  // mA
    // The stored value is a good one, 4 mA. A Start that went by it instead of the text in the
    // field would run, and the test would notice.
    Session().Set("simulation_current_a", Variant(4.0f));
    auto w = Open();
    simulation& sim = *w->window;
    // A cast to a reference throws when the control has another type, so the test ends here and
    // does not go on with a null pointer.
    auto& field = dynamic_cast<paramix::ctlParameter&>(
        tolvane::FindControlByParameterTag("simulation_current_a", sim.Controls()));
    // Taken once before the loop, since none of the cases may change it.
    const std::string member = platform::CStr(Session().Element(kCurrentA)->TransientValue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session().Messages().calls.clear();
        // Replays the events of typing in their order: the edit begins, the text is there, the
        // change is reported and, if the user leaves the field, the edit ends.
        field.StartEdit.Raise();
        field.SetValue(Variant(std::string(c.typed)));
        field.Change.Raise();
        if (c.leavesTheField) field.EndEdit.Raise(true);
        const size_t before = Session().Transactions();
        StartButton(sim, 0).Click();
        Session().RunDry();
        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        EXPECT_EQ(Session().Messages().calls[0].prompt,
                  std::string("Current output A: ") + c.reason +
                      ". The simulation was not started and nothing was written to the device. Correct the "
                      "value and start again.");
        EXPECT_EQ(Session().Messages().calls[0].buttons, platform::vbOKOnly | platform::vbExclamation);
        EXPECT_FALSE(sim.Running());
        EXPECT_EQ(sim.List()->RequestCount(), 0u);
        // The count was taken after the typing and the session has run dry since, so an equal
        // count means that Start sent nothing.
        EXPECT_EQ(Session().Transactions(), before);
        EXPECT_EQ(platform::CStr(Session().Element(kCurrentA)->TransientValue), member)
            << "nothing copied for a write";
        EXPECT_EQ(ShownStarts(sim), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_TRUE(StartsEnabled(sim));
        // Closes the edit that the case "-1" left open, so that the next case begins with a fresh
        // one.
        if (!c.leavesTheField) field.EndEdit.Raise(true);
    }
    // A value that passes runs as it stands in the field.
    Session().Messages().calls.clear();
    field.StartEdit.Raise();
    field.SetValue(Variant(std::string("12")));
    field.Change.Raise();
    field.EndEdit.Raise(true);
    StartButton(sim, 0).Click();
    ASSERT_TRUE(RunUntilWritten(kCurrentTestA));
    // 12 mA in the field arrives as 0.012 A, not as the stored 4 mA.
    EXPECT_FLOAT_EQ(*DeviceTest(kCurrentTestA), 0.012f);
    EXPECT_TRUE(Session().Messages().calls.empty());
    sim.CmdStopSimulation_Click(0);
}

TEST_F(Simulation, RepeatedWritesComeOneByOneThroughTheEventLoop)
{
    auto w = Open();
    simulation& sim = *w->window;
    sim.CmdStartSimulation_Click(4);
    // Between two passes of the loop at most one write goes out: a completion only starts the next
    // exchange, it does not run it.
    size_t last = Session().Transactions();
    // Kept apart from last, which moves on with each pass, so that the end of the wait, twenty
    // exchanges, is counted from the start.
    const size_t first = last;
    bool oneAtATime = true;
    ASSERT_TRUE(Session().RunUntil([&] {
        const size_t now = Session().Transactions();
        // Once false it stays false. If the count went from 5 to 7 between two looks, the
        // difference of 2 would be kept until the end, however regular the later writes are.
        oneAtATime = oneAtATime && now - last <= 1;
        last = now;
        return now >= first + 20;
    }));
    // Checked apart from the wait: the twenty exchanges would be reached in bursts as well.
    EXPECT_TRUE(oneAtATime);
    EXPECT_EQ(sim.Running(), 4);
    sim.CmdStopSimulation_Click(4);
}

TEST_F(Simulation, PulseTestIsWrittenOnceAndEndsByItself)
{
    // D is fitted with a pulse output.
    Session().Set("simulation_pulse_d", Variant(20.0f));
    auto w = Open();
    simulation& sim = *w->window;
    const size_t before = Session().Transactions();
    sim.CmdStartSimulation_Click(3);
    EXPECT_FALSE(sim.Repeats());
    EXPECT_EQ(ShownStops(sim), std::vector<int>{3});
    // Nobody presses Stop here; the run has to end through the completion of its single write.
    ASSERT_TRUE(Session().RunUntil([&] { return !sim.Running(); }));
    Session().RunDry();
    EXPECT_EQ(Session().Transactions(), before + 1) << "one write";
    EXPECT_EQ(sim.List()->RequestCount(), 0u);
    EXPECT_EQ(ShownStops(sim), std::vector<int>{});
    EXPECT_TRUE(StartButton(sim, 3).Visible());
    EXPECT_TRUE(StartsEnabled(sim));
    // Twenty pulses of 100 ms from the write, which lies less than a second back.
    EXPECT_TRUE(DeviceTest(kPulseTestD, 1000));
    // Twenty pulses last 20 x 100 = 2000 ms. A look 2000 ms ahead lies at or past their end, while
    // one 1000 ms ahead is less than 2000 ms after the write and so still within them.
    EXPECT_FALSE(DeviceTest(kPulseTestD, 2000));
}

// While the flow speed runs, only Stop 4 is shown. The other five are hidden but must end the run
// in the same way, whichever index they pass on.
TEST_F(Simulation, EveryStopButtonStopsTheRun)
{
    auto w = Open();
    simulation& sim = *w->window;
    for (int stop = 0; stop < 6; ++stop) {
        SCOPED_TRACE(stop);
        sim.CmdStartSimulation_Click(4);
        ASSERT_EQ(sim.Running(), 4);
        StopButton(sim, stop).Click();
        EXPECT_FALSE(sim.Running());
        EXPECT_EQ(sim.List()->RequestCount(), 0u);
        EXPECT_TRUE(StartButton(sim, 4).Visible());
        EXPECT_FALSE(StopButton(sim, 4).Visible());
        // Lets the write under way at Stop come back. It must not start another one, and the next
        // pass needs the window idle.
        Session().RunDry();
        EXPECT_FALSE(sim.ExchangeAwaited()) << "the completion after Stop is not written again";
    }
}

TEST_F(Simulation, StartAsksForTheUserLevelAndTheLockWhenPressed)
{
    auto w = Open();
    simulation& sim = *w->window;
    Session().SetUserLevel(1);  // changed after the buttons were drawn
    // The buttons were drawn for a level that allowed them, so the check has to be made again at
    // the moment of the press.
    sim.CmdStartSimulation_Click(4);
    EXPECT_FALSE(sim.Running());
    EXPECT_EQ(sim.List()->RequestCount(), 0u);
    EXPECT_EQ(ShownStarts(sim), std::vector<int>{}) << "the buttons are drawn again";
    // Puts the user level back, so that the next refusal can come from the lock alone.
    Session().Reset();

    runtime::GUIManager& gui = Session().Context().GUIManager();
    gui.SetLockState(true);
    EXPECT_FALSE(StartsEnabled(sim));
    // The lock reaches the value fields as well, not just the buttons.
    EXPECT_FALSE(sim.Controls().Get<platform::Control>("ctlParameter1", 20).Enabled());
    sim.CmdStartSimulation_Click(4);
    EXPECT_FALSE(sim.Running());
    gui.SetLockState(false);
    EXPECT_TRUE(StartsEnabled(sim));
    // Both refused Starts stay silent; the state of the buttons is the only answer.
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(Simulation, ARunningSimulationKeepsItsStopThroughLockAndHardwareChanges)
{
    auto w = Open();
    simulation& sim = *w->window;
    sim.CmdStartSimulation_Click(0);
    ASSERT_EQ(sim.Running(), 0);
    Session().Context().GUIManager().SetLockState(true);
    EXPECT_EQ(ShownStops(sim), std::vector<int>{0});
    // The device output is being driven, so the way to end the run has to stay open while the rest
    // of the window is locked.
    EXPECT_TRUE(StopButton(sim, 0).Enabled());
    Session().Context().GUIManager().SetLockState(false);
    // Releasing the lock redraws the buttons, and that must not enable a second Start beside the
    // run.
    EXPECT_FALSE(StartsEnabled(sim)) << "still running";
    // Code 7 would hide the row's Start if the window were idle. During the run Stop has to stay,
    // and the writes go on.
    Change(kHardware[0], 7);
    EXPECT_EQ(ShownStops(sim), std::vector<int>{0});
    EXPECT_TRUE(sim.ExchangeAwaited());
    StopButton(sim, 0).Click();
    // The redraw after Stop goes by the present code, not by the one the run was started with.
    EXPECT_FALSE(StartButton(sim, 0).Visible()) << "nothing fitted on A now";
}

// The kinds of failure run one after the other on the same window, so each case also shows that a
// Start works again after the failure before it.
TEST_F(Simulation, AWriteTheDeviceDoesNotTakeEndsTheRunWithTheMessageAndTheButtonsBack)
{
    struct Case {
        const char* what;
        frame::SimFault fault;
    };
    const Case cases[] = {
        {"refused once", {frame::SimFaultKind::CommandError, 128, 1, 6}},
        {"refused for good", {frame::SimFaultKind::CommandError, 128, -1, 16}},
        {"busy for good", {frame::SimFaultKind::Busy, 128, -1}},
        {"object busy", {frame::SimFaultKind::ObxBusy, 128, -1}},
        {"no answer", {frame::SimFaultKind::NoAnswer, 128, -1}},
    };
    auto w = Open();
    simulation& sim = *w->window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session().Messages().calls.clear();
        sim.CmdStartSimulation_Click(4);
        // One write has to succeed first, so that the fault meets a repetition and not the first
        // write.
        ASSERT_TRUE(RunUntilWritten(kFlowSpeedTest));
        Session().Device().AddFault(c.fault);
        ASSERT_TRUE(Session().RunUntil([&] { return !sim.Running(); }));
        // Removed before the next case, whose first write must go through.
        Session().Device().ClearFaults();
        // One message for each failed run: the failing write must not be sent and reported over
        // and over.
        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        EXPECT_EQ(Session().Messages().calls[0].prompt,
                  "An error occurred during the communication with the device.");
        EXPECT_EQ(Session().Messages().calls[0].buttons, 0);
        EXPECT_EQ(ShownStops(sim), std::vector<int>{});
        EXPECT_EQ(ShownStarts(sim), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_TRUE(StartsEnabled(sim));
        EXPECT_EQ(sim.List()->RequestCount(), 0u);
        // Nothing is written after the failed one.
        const size_t after = Session().Transactions();
        Session().Clock().Advance(frame::SimOutputs::kHoldMs + 1);
        Session().RunDry();
        EXPECT_EQ(Session().Transactions(), after);
        // The value of the last good write has lapsed with the hold time, so the device no longer
        // simulates.
        EXPECT_FALSE(DeviceTest(kFlowSpeedTest));
    }
}

TEST_F(Simulation, AWriteRefusedFromTheStartSendsOnceAndNeverRuns)
{
    auto w = Open();
    simulation& sim = *w->window;
    // Set before Start, so that the very first write is refused.
    Session().Device().AddFault({frame::SimFaultKind::CommandError, 128, -1, 16});
    const size_t before = Session().Transactions();
    sim.CmdStartSimulation_Click(4);
    ASSERT_TRUE(Session().RunUntil([&] { return !sim.Running(); }));
    Session().RunDry();
    Session().Device().ClearFaults();
    // A refused write still counts as an exchange. One more than before means it was sent and not
    // tried again.
    EXPECT_EQ(Session().Transactions(), before + 1);
    EXPECT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_EQ(ShownStops(sim), std::vector<int>{});
    EXPECT_TRUE(StartsEnabled(sim));
    Picture(*w, "simulation_after_refused_write.png");
}

TEST_F(Simulation, AFailedRestartEndsTheRunWithTheConnectionMessageAndTheNextStartWritesItsOwnObject)
{
    auto w = Open();
    simulation& sim = *w->window;
    sim.CmdStartSimulation_Click(4);
    ASSERT_TRUE(RunUntilWritten(kFlowSpeedTest));
    // The connection drops: the next write cannot start.
    Session().Context().Communication()->Terminate();
    // The run ends when the next write is due: its start fails, and no answer from the device is
    // involved.
    ASSERT_TRUE(Session().RunUntil([&] { return !sim.Running(); }));
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    // A different text from the one for a write the device refuses, as here the exchange never
    // began.
    EXPECT_EQ(Session().Messages().calls[0].prompt, "The connection to the device could not be established.");
    EXPECT_EQ(Session().Messages().calls[0].buttons, 0);
    EXPECT_EQ(ShownStops(sim), std::vector<int>{});
    EXPECT_TRUE(StartsEnabled(sim));
    EXPECT_EQ(sim.List()->RequestCount(), 0u) << "no old test object is written with the next Start";
    Session().RunDry();

    // The next Start connects again and writes only its own test object.
    Session().Set("Current_Unit", Variant(uint8_t{39}));
    Session().Set("simulation_current_a", Variant(8.0f));
    sim.CmdStartSimulation_Click(0);
    // A flow speed request left from the dropped run would make this 2.
    EXPECT_EQ(sim.List()->RequestCount(), 1u);
    ASSERT_TRUE(RunUntilWritten(kCurrentTestA));
    EXPECT_FLOAT_EQ(*DeviceTest(kCurrentTestA), 0.008f);
    sim.CmdStopSimulation_Click(0);
}

// The window is released between sending a write and receiving its answer. The late answer must
// find nothing to continue, and the repetition must end without a Stop.
TEST_F(Simulation, ReleasedWhileRunningLeavesNoExchangeBehind)
{
    auto w = Open();
    simulation& sim = *w->window;
    sim.CmdStartSimulation_Click(4);
    ASSERT_TRUE(RunUntilWritten(kFlowSpeedTest));
    // Without an exchange under way the test would not cover the case it is meant for.
    ASSERT_TRUE(sim.ExchangeAwaited());
    ASSERT_TRUE(sim.PrepareToRelease());
    EXPECT_FALSE(sim.Running());
    // A released window has given up its id, its request list and its place in the GUIManager.
    EXPECT_TRUE(sim.InvokeId().empty());
    EXPECT_EQ(sim.List(), nullptr);
    EXPECT_EQ(Session().Context().GUIManager().GUI("{simulation}"), nullptr);
    // The answer to the last write arrives now, after the release.
    Session().RunDry();
    const size_t after = Session().Transactions();
    Session().Clock().Advance(frame::SimOutputs::kHoldMs + 1);
    Session().RunDry();
    EXPECT_EQ(Session().Transactions(), after);
    EXPECT_FALSE(DeviceTest(kFlowSpeedTest));
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// ---- what a run leaves in the data set -------------------------------------------------------------

// However a run ends, once its last write is back the data set is as the Start found it: the test
// object with its own type and changed marker, the device's answers and the data state.
TEST_F(Simulation, TheEndOfARunLeavesTheDataSetTheMarkersAndTheDataStateAsTheStartFoundThem)
{
    struct Case {
        const char* what;
        int index;
        // Brings the run to its end in the way the case names. It is called while the run is on,
        // or after the single pulse write has already ended it.
        std::function<void(simulation&)> end;
    };
    const Case cases[] = {
        {"current on A, Stop with a write under way", 0,
         [](simulation& sim) {
             // A failed ASSERT leaves only this lambda. The comparison after c.end still runs.
             ASSERT_TRUE(sim.ExchangeAwaited());
             sim.CmdStopSimulation_Click(0);
         }},
        {"volume flow, Stop", 5, [](simulation& sim) { sim.CmdStopSimulation_Click(5); }},
        {"pulse on D, written once", 3,
         [](simulation& sim) { ASSERT_TRUE(Session().RunUntil([&] { return !sim.Running(); })); }},
        {"flow speed, a write the device refuses", 4,
         [](simulation& sim) {
             Session().Device().AddFault({frame::SimFaultKind::CommandError, 128, -1, 16});
             ASSERT_TRUE(Session().RunUntil([&] { return !sim.Running(); }));
             Session().Device().ClearFaults();
             // The refusal shows its message as intended. It is removed because the common check
             // at the end expects none.
             Session().Messages().calls.clear();
         }},
        {"flow speed, released while running", 4,
         [](simulation& sim) { ASSERT_TRUE(sim.PrepareToRelease()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A flow speed of its own for each run: none finds the test object as an earlier one wrote it.
        Session().Set("simulation_flow_speed", Variant(static_cast<float>(&c - cases) + 0.5f));
        Session().Set("DataStatus", Variant(int16_t{0}));  // as loaded from the project
        // Taken before the window opens, so a change made by opening it would show up in the
        // comparison too.
        const tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Session().Context());
        auto w = Open();
        simulation& sim = *w->window;
        const size_t sent = Session().Transactions();
        sim.CmdStartSimulation_Click(c.index);
        // Makes sure that Start changed the data set; otherwise the comparison at the end would
        // pass without proving anything.
        ASSERT_FALSE(tolvanetest::StoredNow(Session().Context()).bag == before.bag) << "nothing to undo";
        // Waits for the second exchange or the end of the run. The pulse on D writes once and
        // would never reach two.
        ASSERT_TRUE(
            Session().RunUntil([&] { return Session().Transactions() > sent + 1 || !sim.Running(); }));
        c.end(sim);
        Session().RunDry();
        // An empty text means no difference.
        EXPECT_EQ(tolvanetest::Differences(before, tolvanetest::StoredNow(Session().Context())), "");
        EXPECT_TRUE(Session().Messages().calls.empty());
        Session().Reset();
    }
}

// The test value the person set stays for the next run, and so does a change made elsewhere during the
// run, with the data state it set.
TEST_F(Simulation, TheEndOfARunKeepsTheTestValueAndChangesMadeElsewhere)
{
    Session().Set("DataStatus", Variant(int16_t{0}));
    const tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Session().Context());
    auto w = Open();
    simulation& sim = *w->window;
    // The order matters: the test value is set and the run started first, and AUTOSCALE_Y1 changes
    // while that run is on. Undoing the run must not take the second change back with it.
    for (const auto& [tag, value] : {std::pair{"simulation_current_a", Variant(0.012f)},
                                     std::pair{"AUTOSCALE_Y1", Variant(uint8_t{1})}}) {
        Session().Set(tag, value);
        Session().Context().Parameters().NotifyChanged(Session().Element(tag), "");
        // The first letter tells the two tags apart, "s" for the test value and "A" for the other,
        // so Start is pressed once.
        if (tag[0] == 's') sim.CmdStartSimulation_Click(0);  // the other change comes during the run
    }
    ASSERT_TRUE(RunUntilWritten(kCurrentTestA));
    sim.CmdStopSimulation_Click(0);
    Session().RunDry();
    // Names exactly what may remain. The test object 5140 is absent from the list, which shows
    // that it was put back although other values changed meanwhile.
    EXPECT_EQ(tolvanetest::Differences(before, tolvanetest::StoredNow(Session().Context())),
              "DataStatus differs; AUTOSCALE_Y1 differs; simulation_current_a differs; "
              "simulation_current_a marked changed; data state differs; ");
}

// A frame that is about to ask about the project ends the run first: the data set is as the Start
// found it at once, a write under way is abandoned and its answer changes nothing, and the window
// stays open with its Start buttons back.
TEST_F(Simulation, EndingTheRunsForAClosingFramePutsTheDataSetBackAtOnce)
{
    struct Case {
        const char* what;
        bool written;  // one write came back before the end
    };
    for (const Case c : {Case{"the first write under way", false}, Case{"after a write came back", true}}) {
        SCOPED_TRACE(c.what);
        Session().Set("DataStatus", Variant(int16_t{0}));
        const tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Session().Context());
        auto w = Open();
        simulation& sim = *w->window;
        sim.CmdStartSimulation_Click(0);
        if (c.written) {
            ASSERT_TRUE(RunUntilWritten(kCurrentTestA));
        }
        // In both cases a write is still on its way when the runs are ended; after a write has
        // come back, this is already the next one.
        ASSERT_TRUE(sim.ExchangeAwaited());
        ASSERT_FALSE(tolvanetest::StoredNow(Session().Context()).bag == before.bag) << "nothing to undo";

        // Takes the context and no window: it finds the running simulation by itself.
        simulation::EndRuns(Session().Context());
        // Compared before the event loop runs again, since the caller needs the restored data set
        // as soon as EndRuns returns.
        EXPECT_EQ(tolvanetest::Differences(before, tolvanetest::StoredNow(Session().Context())), "");
        EXPECT_FALSE(sim.Running());
        // The window no longer waits, although the answer has not come. This differs from Stop,
        // where the write under way is left to complete.
        EXPECT_FALSE(sim.ExchangeAwaited());
        const size_t sent = Session().Transactions();
        Session().RunDry();
        EXPECT_EQ(tolvanetest::Differences(before, tolvanetest::StoredNow(Session().Context())), "");
        // The abandoned write may still go out and be counted, so one more exchange is allowed but
        // not two.
        EXPECT_LE(Session().Transactions(), sent + 1) << "no write after the one under way";
        EXPECT_FALSE(sim.InvokeId().empty()) << "the window stays open";
        EXPECT_EQ(ShownStops(sim), std::vector<int>{});
        EXPECT_TRUE(StartsEnabled(sim));
        EXPECT_TRUE(Session().Messages().calls.empty());

        simulation::EndRuns(Session().Context());  // an idle window: nothing to end
        EXPECT_EQ(tolvanetest::Differences(before, tolvanetest::StoredNow(Session().Context())), "");
        Session().Clock().Advance(frame::SimOutputs::kHoldMs + 1);
        Session().Reset();
    }
}

// ---- the frame: opening, closing, the navigation's read and write, printing --------------------------

TEST_F(Simulation, OpensLikeADevicePageWithoutTheDataSetLock)
{
    runtime::GUIManager& gui = Session().Context().GUIManager();
    {
        auto w = Open();
        ASSERT_TRUE(w->initialised);
        EXPECT_TRUE(w->window->InitDone());
        EXPECT_TRUE(gui.IsTopLevel("{simulation}"));
        EXPECT_FALSE(Session().Context().Parameters().HoldsLock());
        EXPECT_FALSE(w->window->ReadParameter());
        EXPECT_FALSE(w->window->WriteParameter());
        EXPECT_EQ(w->window->ReadWriteSaveLoadOption(), wayfell::frwRead | wayfell::frwWrite);
        // CloseGUI also takes the window out of the GUIManager, so the look-up by id finds nothing
        // while the test still holds the object.
        EXPECT_TRUE(w->window->CloseGUI()) << "releases itself";
        EXPECT_EQ(gui.GUI("{simulation}"), nullptr);
    }
    {
        // An id below a host's makes the window a page and not a top-level window. It takes no
        // data set lock either.
        auto page = Open("{host}.1$");
        ASSERT_TRUE(page->initialised);
        EXPECT_FALSE(gui.IsTopLevel("{host}.1$"));
        EXPECT_FALSE(Session().Context().Parameters().HoldsLock());
    }
    // This object has never been opened: it must still release itself and list its parameters, as
    // neither may depend on a finished start.
    auto unopened = std::make_shared<simulation>();
    EXPECT_FALSE(unopened->InitDone());
    EXPECT_TRUE(unopened->PrepareToRelease());
    EXPECT_EQ(unopened->GetParameters("").size(), 21u) << "the documentation prints the value rows";
    // The class has to be registered under the very id that the helper returns for this function,
    // or the registry could not create the window.
    EXPECT_NE(platform::ClassRegistry::Global().CreateAs<fdt::IDtmActiveXControl>(
                  tolvane::FunctionManHelpers::GetGUIProgId(60)),
              nullptr);
}

TEST_F(Simulation, RowsShareTheTopsOfTheirStartButtons)
{
    auto w = Open();
    simulation& sim = *w->window;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(StopButton(sim, i).Top(), StartButton(sim, i).Top()) << i;
    // Tops in twips, 360 from row to row, with a wider gap before the four terminals. The fields
    // of one terminal share a top because the hardware code decides which of them applies.
    const std::vector<std::pair<std::vector<const char*>, float>> rows = {
        {{"simulation_flow_speed"}, 360},
        {{"simulation_volume_flow"}, 720},
        {{"simulation_current_a", "simulation_frequency_a", "simulation_pulse_a", "simulation_status_a",
          "simulation_limit_a", "simulation_control_a"},
         1440},
        {{"simulation_current_b", "simulation_frequency_b", "simulation_pulse_b", "simulation_status_b",
          "simulation_limit_b", "simulation_control_b"},
         1800},
        {{"simulation_current_c", "simulation_status_c", "simulation_limit_c"}, 2160},
        {{"simulation_frequency_d", "simulation_pulse_d", "simulation_status_d", "simulation_limit_d"}, 2520},
    };
    for (const auto& [tags, top] : rows)
        for (const char* tag : tags)
            EXPECT_EQ(tolvane::FindControlByParameterTag(tag, sim.Controls()).Top(), top) << tag;
    // A height of 200 pixels is less than the 369 of the form. The panel has to stop at 0 and not
    // turn negative.
    sim.Move(0, 0, 600, 200);
    EXPECT_EQ(sim.Controls().Get<platform::Control>("BackPanel").Height(), 0);
}

// The unit column holds a whole flow unit in the row's font, not its first letters.
TEST_F(Simulation, TheUnitColumnHoldsAFlowUnitWhole)
{
    auto w = Open();
    simulation& sim = *w->window;
    auto& row = dynamic_cast<paramix::ctlParameter&>(
        tolvane::FindControlByParameterTag("simulation_volume_flow", sim.Controls()));
    // Measured with the font the label really uses, as another font would give other widths.
    const QFontMetrics metrics(row.lblUnit().Widget()->font());
    // The width is in twips, so it is divided by 15 to get pixels, and 2 pixels are added to the
    // text as a margin. A unit 40 pixels wide needs 42 pixels, that is 630 twips.
    for (const char* unit : {"m³/min", "l/min", "kg/min"})
        EXPECT_GE(row.lblUnit().Width() / 15, metrics.horizontalAdvance(QString::fromUtf8(unit)) + 2) << unit;
}

TEST_F(Simulation, PicturesIdleAndRunning)
{
    auto w = Open();
    simulation& sim = *w->window;
    Picture(*w, "online_simulation_idle.png");
    // The second picture is taken straight after Start, without a pass of the event loop: the
    // buttons change with the press, not with the first completed write.
    sim.CmdStartSimulation_Click(0);
    Picture(*w, "online_simulation_running.png");
    sim.CmdStopSimulation_Click(0);
}

}  // namespace
