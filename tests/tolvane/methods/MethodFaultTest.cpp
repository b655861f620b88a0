// The calibration wizards on the simulated Corvex when the device refuses, puts off (busy) or does
// not answer a read or a write: the user is told, the step stays with a way to try again or leave,
// the repeat loops stop, the device keeps its values (the trim's points come back), the running flag
// is given back when the method ends and the page then releases its lock.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/host/TransactionLog.h"
#include "frame/sim/SimFault.h"
#include "platform/core/FakeClock.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tolvane/methods/Calib_Coil_Temp.h"
#include "tolvane/methods/Calib_Curr_out.h"
#include "tolvane/methods/Calib_EF_electr_factor.h"
#include "tolvane/methods/Calib_Zero.h"
#include "tolvane/methods/Trim_Curr_Out.h"
#include "tolvane/pagehost/MethodRunningFlag.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/widgets/ctlVelProgBar.h"
#include "paramix/ctlParameter.h"
#include "platform/forms/TextBox.h"
#include "tolvane/methods/method_zeropoint_cal.h"
#include "tolvane/pagehost/FailingValues.h"
#include "tolvane/pagehost/PageHelpers.h"

namespace methodtest {
namespace {

using frame::SimFault;
using frame::SimFaultKind;
using pagetest::Session;

struct TrimA : tolvane::Trim_Curr_Out {
    TrimA() : Trim_Curr_Out(kOutputA) {}
};
struct CurrOutA : tolvane::Calib_Curr_out {
    CurrOutA() : Calib_Curr_out(kOutputA) {}
};

// How the device spoils the answers of one command from its `skip`-th answer on, without end.
struct Spoil {
    const char* name;
    SimFaultKind kind;
};
constexpr Spoil kSpoils[] = {{"refused", SimFaultKind::CommandError},
                             {"busy", SimFaultKind::ObxBusy},
                             {"no answer", SimFaultKind::NoAnswer}};

SimFault Fault(SimFaultKind kind, int command, int skip = 0)
{
    SimFault fault{kind, command, -1};
    fault.skip = skip;
    // The function command carries no object control byte: its busy is the response code.
    if (kind == SimFaultKind::ObxBusy && command == 129) fault.kind = SimFaultKind::Busy;
    return fault;
}

// The bytes the simulated device keeps in an object.
std::vector<uint8_t> DeviceData(uint16_t number, uint8_t sub)
{
    const auto* object = Session().Device().Objects().Find(number, sub);
    return object ? object->data : std::vector<uint8_t>{};
}

class MethodFaultTest : public pagetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        Session().Device().AttachClock(platform::Services::Current().clock);
        Session().Device().ClearFaults();
        Settle([] { return false; });
    }
    void TearDown() override
    {
        Session().Device().ClearFaults();
        Session().Messages().calls.clear();
    }

    static platform::FakeClock& Clock()
    {
        return dynamic_cast<platform::FakeClock&>(*platform::Services::Current().clock);
    }
    static runtime::DTMContext& Context() { return Session().Context(); }
    static bool FlagSet()
    {
        return platform::CBool(Context().Parameters().Item("IsMethodRunning")->GetTransientValue());
    }
    static void Set(const std::string& key, const platform::Variant& value)
    {
        Context().Parameters().Item(key)->LetTransientValue(value);
    }
    static std::string Text(const std::string& key)
    {
        return platform::CStr(Context().Dictionary().GetText("common_use", key, "text"));
    }
    static std::vector<std::string> Prompts()
    {
        std::vector<std::string> prompts;
        for (const auto& call : Session().Messages().calls) prompts.push_back(call.prompt);
        Session().Messages().calls.clear();
        return prompts;
    }
    // Lets the device answer (or stay silent) and the clock run until `done`, at most a minute.
    // With the device answering again, Cancel ends the trim with the points as they were and the flag
    // free.
    static void CancelPutsThePointsBack(tolvane::MethodPage& page, const std::vector<uint8_t>& before);
    static bool Settle(const std::function<bool()>& done)
    {
        for (int second = 0; second < 60; ++second) {
            if (Session().RunUntil(done)) return true;
            Clock().Advance(1000);
        }
        return done();
    }
    // The object requests logged since `mark`.
    static size_t Requests(const testsupport::LogMark& mark) { return mark.Count({"TX 128 ", "TX 129 "}); }
    // No request goes out any more: whatever loop ran has stopped.
    static bool Quiet()
    {
        Settle([] { return false; });
        const testsupport::LogMark settled = Session().MarkLog();
        Settle([] { return false; });
        return Requests(settled) == 0;
    }
    static void Press(tolvane::MethodPage& page, int16_t button)
    {
        page.StepBar()->CmdBtnClick.Raise(button);
    }
    template <class Page>
    static void CancelDropsRefusedEntries(const std::string& tag, const std::function<void(Page&)>& reach,
                                          const std::vector<const char*>& entries);
    static std::vector<bool> Buttons(tolvane::MethodPage& page)
    {
        const tolvane::ctlVelProgBar& bar = *page.StepBar();
        return {bar.CmdBackEnabled(), bar.CmdNextEnabled(), bar.CmdCancelEnabled()};
    }
};

// ---- trim ----

// The trim's customer points in the device before and after: every failed or cancelled trim leaves
// them as they were.
struct TrimPoints {
    static std::vector<uint8_t> Now() { return Concat(DeviceData(23557, 33), DeviceData(23558, 33)); }
    static std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

void MethodFaultTest::CancelPutsThePointsBack(tolvane::MethodPage& page, const std::vector<uint8_t>& before)
{
    Session().Device().ClearFaults();
    Press(page, 2);
    ASSERT_TRUE(Settle([&] { return page.MethodState() == 0; }));
    EXPECT_TRUE(Prompts().empty());
    EXPECT_FALSE(FlagSet());
    EXPECT_EQ(TrimPoints::Now(), before);
}

// A failed preparation keeps the method in process (the flag held, the page not closing) with Next
// to try again and Cancel to restore; the first refusal of the points' read ends it with nothing
// written.
TEST_F(MethodFaultTest, TrimPreparationFaults)
{
    struct Step {
        const char* name;
        int command;
        int skip;
        bool written;  // the device may hold the defaults when it fails
    };
    const Step steps[] = {{"read of the points", 128, 0, false},
                          {"write of the defaults", 128, 2, true},
                          {"warm start", 129, 0, true}};
    const auto before = TrimPoints::Now();
    for (const Step& step : steps) {
        for (const Spoil& spoil : kSpoils) {
            SCOPED_TRACE(std::string(step.name) + ", " + spoil.name);
            Session().Device().ClearFaults();
            pagetest::PlacedPage<TrimA> placed;
            ASSERT_TRUE(placed.Init());
            auto& page = *placed.page;
            Session().Device().AddFault(Fault(spoil.kind, step.command, step.skip));
            Press(page, 1);
            ASSERT_TRUE(Settle([&] { return page.MousePointer() == 0; }));
            EXPECT_TRUE(Quiet());
            EXPECT_EQ(Prompts(), std::vector<std::string>{Text("error_during_communication")});
            if (!step.written) {
                EXPECT_EQ(page.MethodState(), 0);
                EXPECT_FALSE(FlagSet());
                EXPECT_EQ(Buttons(page), (std::vector<bool>{false, true, false}));
                EXPECT_EQ(TrimPoints::Now(), before);
                continue;
            }
            EXPECT_NE(page.MethodState(), 0) << "in process: the defaults may stand in the device";
            EXPECT_TRUE(FlagSet());
            EXPECT_EQ(Buttons(page), (std::vector<bool>{false, true, true}));
            EXPECT_FALSE(page.PrepareToRelease());
            EXPECT_EQ(Prompts(), std::vector<std::string>{Text("err_cant_terminate_method_in_process")});

            Press(page, 1);  // tried again while the device still fails
            ASSERT_TRUE(Settle([&] { return page.MousePointer() == 0; }));
            EXPECT_EQ(Prompts(), std::vector<std::string>{Text("error_during_communication")});
            EXPECT_NE(page.MethodState(), 0);

            ASSERT_NO_FATAL_FAILURE(CancelPutsThePointsBack(page, before));
            EXPECT_TRUE(page.PrepareToRelease());
            EXPECT_FALSE(Context().Parameters().HoldsLock());
        }
    }
}

// A refused test current is told once and no longer driven; a refused final write keeps step 2 with
// Back, Next and Cancel. Cancel brings the device's points back in every case.
TEST_F(MethodFaultTest, TrimFaultsInTheSteps)
{
    const auto before = TrimPoints::Now();
    for (const bool finalWrite : {false, true}) {
        for (const Spoil& spoil : kSpoils) {
            SCOPED_TRACE(std::string(finalWrite ? "final write, " : "test current, ") + spoil.name);
            pagetest::PlacedPage<TrimA> placed;
            ASSERT_TRUE(placed.Init());
            auto& page = *placed.page;
            Press(page, 1);
            ASSERT_TRUE(Settle([&] { return page.MethodState() == 1; }));
            if (finalWrite) {
                ASSERT_TRUE(Settle([&] { return page.StepBar()->CmdNextEnabled(); }));
                Press(page, 1);
                ASSERT_EQ(page.MethodState(), 2);
                ASSERT_TRUE(Settle([&] { return page.StepBar()->CmdNextEnabled(); })) << "20 mA held";
            }
            Session().Device().AddFault(Fault(spoil.kind, 128));
            if (finalWrite) Press(page, 1);
            ASSERT_TRUE(
                Settle([&] { return page.MousePointer() == 0 && !Session().Messages().calls.empty(); }));
            EXPECT_TRUE(Quiet()) << "nothing is repeated after the refusal";
            EXPECT_EQ(Prompts(), std::vector<std::string>{Text("error_during_communication")});
            EXPECT_EQ(page.MethodState(), finalWrite ? 2 : 1);
            EXPECT_EQ(Buttons(page), finalWrite ? (std::vector<bool>{true, true, true})
                                                : (std::vector<bool>{false, true, true}));
            EXPECT_TRUE(FlagSet());
            if (finalWrite) {
                Session().Device().ClearFaults();
                Press(page, 0);  // back to point 1: 4 mA is held again before Next
                EXPECT_EQ(page.MethodState(), 1);
                EXPECT_FALSE(page.StepBar()->CmdNextEnabled());
                ASSERT_TRUE(Settle([&] { return page.StepBar()->CmdNextEnabled(); }));
            }

            ASSERT_NO_FATAL_FAILURE(CancelPutsThePointsBack(page, before));
        }
    }
}

// A point is taken only while its test current is held: until the device has taken the hold Next
// waits, and after a refused hold the step offers only to hold it again (Next) or Cancel.
TEST_F(MethodFaultTest, TrimTakesNoPointWithoutItsTestCurrent)
{
    const auto before = TrimPoints::Now();
    for (const int16_t step : {1, 2}) {
        for (const Spoil& spoil : kSpoils) {
            SCOPED_TRACE(std::to_string(step == 1 ? 4 : 20) + " mA, " + spoil.name);
            pagetest::PlacedPage<TrimA> placed;
            ASSERT_TRUE(placed.Init());
            auto& page = *placed.page;
            Press(page, 1);
            ASSERT_TRUE(Settle([&] { return page.MethodState() == 1; }));
            EXPECT_FALSE(page.StepBar()->CmdNextEnabled()) << "the hold is not answered yet";
            ASSERT_TRUE(Settle([&] { return page.StepBar()->CmdNextEnabled(); }));
            if (step == 2) {
                Press(page, 1);
                ASSERT_EQ(page.MethodState(), 2);
                EXPECT_EQ(Buttons(page), (std::vector<bool>{false, false, true}));
                ASSERT_TRUE(Settle([&] { return page.StepBar()->CmdNextEnabled(); }));
            }
            Session().Device().AddFault(Fault(spoil.kind, 128));
            ASSERT_TRUE(Settle([&] { return !Session().Messages().calls.empty(); }));
            EXPECT_TRUE(Quiet());
            EXPECT_EQ(Prompts(), std::vector<std::string>{Text("error_during_communication")});
            EXPECT_EQ(Buttons(page), (std::vector<bool>{false, true, true})) << "hold again or cancel";
            const testsupport::LogMark refused = Session().MarkLog();

            Press(page, 1);  // holds the current again; the device still refuses
            ASSERT_TRUE(Settle([&] { return !Session().Messages().calls.empty(); }));
            EXPECT_EQ(Prompts(), std::vector<std::string>{Text("error_during_communication")});
            EXPECT_EQ(page.MethodState(), step) << "no step on without the held current";
            const std::vector<std::string> after = refused.Lines();
            EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const std::string& line) {
                return line.rfind("TX 128 5C 05 21 C1", 0) == 0 || line.rfind("TX 128 5C 06 21 C1", 0) == 0;
            })) << "no point written";
            EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const std::string& line) {
                return line.rfind("TX 128 14 14 11 C1", 0) == 0;
            })) << "the test current held again";

            Session().Device().ClearFaults();
            Press(page, 1);  // held now
            ASSERT_TRUE(Settle([&] { return page.StepBar()->CmdNextEnabled(); }));
            EXPECT_EQ(page.MethodState(), step);
            EXPECT_TRUE(Prompts().empty());
            ASSERT_NO_FATAL_FAILURE(CancelPutsThePointsBack(page, before));
        }
    }
}

// A restore the device refuses is told by name; the page stays in process with Cancel to try again.
TEST_F(MethodFaultTest, TrimRestoreRefusedStaysInProcess)
{
    const auto before = TrimPoints::Now();
    for (const Spoil& spoil : kSpoils) {
        SCOPED_TRACE(spoil.name);
        pagetest::PlacedPage<TrimA> placed;
        ASSERT_TRUE(placed.Init());
        auto& page = *placed.page;
        Press(page, 1);
        ASSERT_TRUE(Settle([&] { return page.MethodState() == 1; }));
        Session().Device().AddFault(Fault(spoil.kind, 128));
        Press(page, 2);
        ASSERT_TRUE(Settle([&] { return !Session().Messages().calls.empty() && page.MousePointer() == 0; }));
        EXPECT_TRUE(Quiet());
        EXPECT_EQ(Prompts(), std::vector<std::string>{Text("trim_points_not_restored")});
        EXPECT_NE(page.MethodState(), 0);
        EXPECT_TRUE(FlagSet());
        EXPECT_EQ(Buttons(page), (std::vector<bool>{false, false, true}));
        EXPECT_FALSE(page.PrepareToRelease());
        Prompts();

        ASSERT_NO_FATAL_FAILURE(CancelPutsThePointsBack(page, before));
    }
}

// With another method running nothing is read or written: the trim does not start.
TEST_F(MethodFaultTest, TrimWithTheFlagHeldElsewhereSendsNothing)
{
    const auto before = TrimPoints::Now();
    pagetest::PlacedPage<TrimA> placed;
    ASSERT_TRUE(placed.Init());
    tolvane::MethodRunningFlag elsewhere;
    ASSERT_TRUE(elsewhere.Claim(Session().Dtm()->DTMContext()));
    const testsupport::LogMark sent = Session().MarkLog();
    Press(*placed.page, 1);
    EXPECT_TRUE(Quiet());
    EXPECT_EQ(Requests(sent), 0u);
    EXPECT_EQ(Prompts(), std::vector<std::string>{Text("unable_to_start_method")});
    EXPECT_EQ(placed.page->MethodState(), 0);
    EXPECT_EQ(TrimPoints::Now(), before);
    EXPECT_TRUE(placed.page->PrepareToRelease());
}

// Closing during the preparation is refused until the points are back.
TEST_F(MethodFaultTest, TrimDoesNotCloseDuringItsPreparation)
{
    pagetest::PlacedPage<TrimA> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    Press(page, 1);
    EXPECT_TRUE(FlagSet()) << "claimed before anything is sent";
    EXPECT_FALSE(page.PrepareToRelease());
    EXPECT_EQ(Prompts(), std::vector<std::string>{Text("err_cant_terminate_method_in_process")});
    ASSERT_TRUE(Settle([&] { return page.MethodState() == 1; }));
    Press(page, 2);
    ASSERT_TRUE(Settle([&] { return page.MethodState() == 0; }));
    EXPECT_TRUE(page.PrepareToRelease());
}

// ---- current-output calibration ----

TEST_F(MethodFaultTest, CurrentOutputCalibrationFaults)
{
    struct Step {
        const char* name;
        int16_t stateBefore;  // the fault comes in this step
        int skip;             // answers of command 128 let through from there
        int16_t stateAfter;
    };
    // Step 0: the read of point 1. Step 1 (keep-alive running): its next read or write. Steps 1 and
    // 2 with Next: the write of the point.
    const Step steps[] = {{"read of point 1", 0, 0, 0},
                          {"keep-alive", 1, 0, 1},
                          {"write of point 1", 1, -1, 1},
                          {"write of point 2", 2, -1, 2}};
    const auto before = DeviceData(23557, 29);
    const auto before2 = DeviceData(23558, 29);
    for (const Step& step : steps) {
        for (const Spoil& spoil : kSpoils) {
            SCOPED_TRACE(std::string(step.name) + ", " + spoil.name);
            pagetest::PlacedPage<CurrOutA> placed;
            ASSERT_TRUE(placed.Init());
            auto& page = *placed.page;
            for (int16_t state = 0; state < step.stateBefore; ++state) {
                Press(page, 1);
                ASSERT_TRUE(Settle([&] { return page.MethodState() == state + 1; }));
            }
            const bool onNext = step.skip < 0;
            Session().Device().AddFault(Fault(spoil.kind, 128, std::max(step.skip, 0)));
            if (step.stateBefore == 0 || onNext) Press(page, 1);
            ASSERT_TRUE(
                Settle([&] { return !Session().Messages().calls.empty() && page.MousePointer() == 0; }));
            EXPECT_TRUE(Quiet()) << "the loop has stopped";
            const auto prompts = Prompts();
            ASSERT_FALSE(prompts.empty());
            for (const auto& prompt : prompts) EXPECT_EQ(prompt, Text("error_during_communication"));
            EXPECT_EQ(page.MethodState(), step.stateAfter);
            EXPECT_TRUE(page.StepBar()->CmdNextEnabled());
            EXPECT_EQ(FlagSet(), step.stateAfter > 0);
            // Point 1 is taken in step 2 and written with what was read.
            if (step.stateBefore < 2) {
                EXPECT_EQ(DeviceData(23557, 29), before);
            }
            EXPECT_EQ(DeviceData(23558, 29), before2);
            Session().Device().ClearFaults();
            Press(page, 2);
            EXPECT_FALSE(FlagSet());
            EXPECT_TRUE(Quiet());
        }
    }
    EXPECT_FALSE(Context().Parameters().HoldsLock());
}

// Step 2 shows once point 1 is written, but its Next (which writes point 2) waits for point 2's read;
// a refused read is tried again by Next, never written over.
TEST_F(MethodFaultTest, CurrentOutputNextWaitsForPointTwosRead)
{
    const auto point2 = DeviceData(23558, 29);
    for (const Spoil& spoil : kSpoils) {
        SCOPED_TRACE(spoil.name);
        pagetest::PlacedPage<CurrOutA> placed;
        ASSERT_TRUE(placed.Init());
        auto& page = *placed.page;
        Press(page, 1);
        ASSERT_TRUE(Settle([&] { return page.MethodState() == 1; }));
        Press(page, 1);
        ASSERT_TRUE(Session().RunUntil([&] { return page.MethodState() == 2; }));
        EXPECT_EQ(page.MousePointer(), 11);
        EXPECT_EQ(Buttons(page), (std::vector<bool>{false, false, true})) << "point 2 is being read";
        Session().Device().AddFault(Fault(spoil.kind, 128));
        ASSERT_TRUE(Settle([&] { return !Session().Messages().calls.empty() && page.MousePointer() == 0; }));
        EXPECT_TRUE(Quiet());
        for (const auto& prompt : Prompts()) EXPECT_EQ(prompt, Text("error_during_communication"));
        EXPECT_EQ(page.MethodState(), 2);
        EXPECT_TRUE(page.StepBar()->CmdNextEnabled());

        Press(page, 1);  // reads point 2 again; the device still refuses
        EXPECT_FALSE(page.StepBar()->CmdNextEnabled());
        ASSERT_TRUE(Settle([&] { return !Session().Messages().calls.empty() && page.MousePointer() == 0; }));
        Prompts();
        EXPECT_EQ(page.MethodState(), 2);
        EXPECT_EQ(DeviceData(23558, 29), point2) << "nothing written that was not read";

        Session().Device().ClearFaults();
        Press(page, 1);
        ASSERT_TRUE(Settle([&] { return page.StepBar()->CmdNextEnabled(); }));
        EXPECT_EQ(page.MethodState(), 2);
        EXPECT_EQ(Buttons(page), (std::vector<bool>{true, true, true}));
        EXPECT_TRUE(Prompts().empty());
        Press(page, 2);
        EXPECT_TRUE(Quiet());
        EXPECT_FALSE(FlagSet());
    }
}

// ---- coil temperature ----

TEST_F(MethodFaultTest, CoilTemperatureFaults)
{
    using tolvane::Calib_Coil_Temp;
    struct Step {
        const char* name;
        int16_t temperatureMode;
        bool write;
    };
    const Step steps[] = {{"read of the temperature", 0, false},
                          {"read of the default", 1, false},
                          {"write of the values", 1, true}};
    const auto resistance = DeviceData(33159, 33);
    const auto temperature = DeviceData(42484, 33);
    for (const Step& step : steps) {
        for (const Spoil& spoil : kSpoils) {
            SCOPED_TRACE(std::string(step.name) + ", " + spoil.name);
            pagetest::PlacedPage<Calib_Coil_Temp> placed;
            ASSERT_TRUE(placed.Init());
            auto& page = *placed.page;
            Set("Coil_Temp_Calib_Mode_Temp", platform::Variant(step.temperatureMode));
            Set("Coil_Temp_Calib_Mode_Res", platform::Variant(int16_t{1}));
            if (step.write) {
                Press(page, 1);
                ASSERT_TRUE(Settle([&] { return page.MethodState() == 2; }));
                Press(page, 1);
                ASSERT_EQ(page.MethodState(), 4);
            }
            Session().Device().AddFault(Fault(spoil.kind, 128));
            Press(page, 1);
            ASSERT_TRUE(
                Settle([&] { return !Session().Messages().calls.empty() && page.MousePointer() == 0; }));
            EXPECT_TRUE(Quiet());
            EXPECT_EQ(Prompts(), std::vector<std::string>{Text("error_during_communication")});
            EXPECT_EQ(page.MethodState(), step.write ? 4 : 0) << "not on to the written step";
            EXPECT_TRUE(page.StepBar()->CmdNextEnabled());
            EXPECT_EQ(FlagSet(), step.write);
            EXPECT_EQ(DeviceData(33159, 33), resistance);
            EXPECT_EQ(DeviceData(42484, 33), temperature);
            Session().Device().ClearFaults();
            Press(page, 2);
            EXPECT_FALSE(FlagSet());
        }
    }
}

// ---- electrode factor and zero point ----

// A refused save keeps step 2 with Next and Cancel; the device keeps its value.
TEST_F(MethodFaultTest, ElectrodeFactorAndZeroPointWriteFaults)
{
    for (const Spoil& spoil : kSpoils) {
        SCOPED_TRACE(spoil.name);
        {
            const auto factor = DeviceData(33145, 33);
            pagetest::PlacedPage<tolvane::Calib_EF_electr_factor> placed;
            ASSERT_TRUE(placed.Init());
            auto& page = *placed.page;
            Settle([] { return false; });
            Set("EF_Calib_Mode", platform::Variant(int16_t{2}));
            Press(page, 1);
            ASSERT_EQ(page.MethodState(), 2);
            Set(tolvane::Calib_EF_electr_factor::kFactor, platform::Variant(4.5f));
            Session().Device().AddFault(Fault(spoil.kind, 128));
            Press(page, 1);
            EXPECT_EQ(Buttons(page), (std::vector<bool>{false, false, false})) << "waiting for the answer";
            ASSERT_TRUE(
                Settle([&] { return !Session().Messages().calls.empty() && page.MousePointer() == 0; }));
            EXPECT_EQ(Prompts(), std::vector<std::string>{Text("error_during_communication")});
            EXPECT_EQ(page.MethodState(), 2);
            EXPECT_EQ(Buttons(page), (std::vector<bool>{false, true, true}));
            EXPECT_EQ(DeviceData(33145, 33), factor);
            Session().Device().ClearFaults();
            Press(page, 1);  // tried again
            ASSERT_TRUE(Settle([&] { return page.MethodState() == 3; }));
            EXPECT_NE(DeviceData(33145, 33), factor);
            Press(page, 1);
            EXPECT_FALSE(FlagSet());
            // The device's own factor back, for the next case.
            auto* object = Session().Device().Objects().Find(33145, 33);
            object->data = factor;
        }
        {
            const auto zeroPoint = DeviceData(42401, 33);
            pagetest::PlacedPage<tolvane::Calib_Zero> placed;
            ASSERT_TRUE(placed.Init());
            auto& page = *placed.page;
            Settle([] { return false; });
            Set("Zero_Calib_Mode", platform::Variant(int16_t{1}));
            Press(page, 1);
            ASSERT_EQ(page.MethodState(), 2);
            Session().Device().AddFault(Fault(spoil.kind, 128));
            Press(page, 1);
            ASSERT_TRUE(
                Settle([&] { return !Session().Messages().calls.empty() && page.MousePointer() == 0; }));
            EXPECT_EQ(Prompts(), std::vector<std::string>{Text("error_during_communication")});
            EXPECT_EQ(page.MethodState(), 2);
            EXPECT_EQ(Buttons(page), (std::vector<bool>{false, true, true}));
            EXPECT_EQ(DeviceData(42401, 33), zeroPoint);

            // Cancel reads the device's value again; a read that fails says so.
            Press(page, 2);
            ASSERT_TRUE(
                Settle([&] { return !Session().Messages().calls.empty() && page.MousePointer() == 0; }));
            EXPECT_EQ(Prompts(), std::vector<std::string>{Text("method_value_not_read_back")});
            EXPECT_EQ(page.MethodState(), 0);
            EXPECT_FALSE(FlagSet());
            Session().Device().ClearFaults();
        }
    }
}

// Mode 1 (the factory value): the buttons wait while the factory factor is read, so the method is
// started once; a read that fails is told and the page is back at its start with Next.
TEST_F(MethodFaultTest, ElectrodeFactorFactoryValueStartsOnce)
{
    for (const bool fails : {false, true}) {
        for (const Spoil& spoil : kSpoils) {
            if (!fails && &spoil != &kSpoils[0]) continue;
            SCOPED_TRACE(fails ? spoil.name : "answered");
            pagetest::PlacedPage<tolvane::Calib_EF_electr_factor> placed;
            ASSERT_TRUE(placed.Init());
            auto& page = *placed.page;
            Settle([] { return false; });
            Set("EF_Calib_Mode", platform::Variant(int16_t{1}));
            if (fails) Session().Device().AddFault(Fault(spoil.kind, 128));
            Press(page, 1);
            EXPECT_EQ(Buttons(page), (std::vector<bool>{false, false, false})) << "the start is under way";
            EXPECT_TRUE(FlagSet());
            ASSERT_TRUE(Settle([&] { return page.MousePointer() == 0; }));
            Session().Device().ClearFaults();
            if (fails) {
                EXPECT_EQ(Prompts(), std::vector<std::string>{Text("error_during_communication")});
                EXPECT_EQ(page.MethodState(), 0);
                EXPECT_EQ(Buttons(page), (std::vector<bool>{false, true, false}));
                EXPECT_FALSE(FlagSet());
                continue;
            }
            EXPECT_TRUE(Prompts().empty());
            EXPECT_EQ(page.MethodState(), 2);
            EXPECT_EQ(Buttons(page), (std::vector<bool>{false, true, true}));
            Press(page, 2);
            ASSERT_TRUE(Settle([&] { return page.MousePointer() == 0; }));
            EXPECT_FALSE(FlagSet());
        }
    }
}

// The measurement's exchanges (the conductivity read and written, the start read): each failure is
// told, the page is back at its start with the flag free, unlocked and without the measurement's
// elements.
TEST_F(MethodFaultTest, ElectrodeFactorMeasurementFaults)
{
    struct Step {
        const char* name;
        int skip;
        const char* refused;  // message for a refused, busy and unanswered exchange
        const char* busy;
        const char* silent;
    };
    const Step steps[] = {
        {"read of the conductivity", 0, "error_during_communication", "error_during_communication",
         "error_during_communication"},
        {"write of the conductivity", 1, "error_during_communication", "error_during_communication",
         "error_during_communication"},
        {"start", 2, "calibration_failed", "device_busy", "error_during_connection"},
    };
    for (const Step& step : steps) {
        for (const Spoil& spoil : kSpoils) {
            SCOPED_TRACE(std::string(step.name) + ", " + spoil.name);
            pagetest::PlacedPage<tolvane::Calib_EF_electr_factor> placed;
            ASSERT_TRUE(placed.Init());
            auto& page = *placed.page;
            Settle([] { return false; });
            Set("EF_Calib_Mode", platform::Variant(int16_t{0}));
            Session().Device().AddFault(Fault(spoil.kind, 128, step.skip));
            Press(page, 1);
            ASSERT_TRUE(
                Settle([&] { return !Session().Messages().calls.empty() && page.MousePointer() == 0; }));
            EXPECT_TRUE(Quiet());
            const char* key = spoil.kind == SimFaultKind::CommandError ? step.refused
                              : spoil.kind == SimFaultKind::ObxBusy    ? step.busy
                                                                       : step.silent;
            EXPECT_EQ(Prompts(), std::vector<std::string>{Text(key)});
            EXPECT_EQ(page.MethodState(), 0);
            EXPECT_FALSE(FlagSet());
            EXPECT_FALSE(Context().GUIManager().IsLocked());
            EXPECT_FALSE(Context().Parameters().Find("CAL_DELAYED/"));
            EXPECT_TRUE(page.StepBar()->CmdNextEnabled());
            Session().Device().ClearFaults();
        }
    }
}

// A start the device answers busy through every repeat leads to the busy message; Next may be tried again.
TEST_F(MethodFaultTest, ABusyStartSaysTheDeviceIsBusy)
{
    pagetest::PlacedPage<tolvane::Calib_Zero> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    Settle([] { return false; });
    Set("Zero_Calib_Mode", platform::Variant(int16_t{0}));
    Session().Device().AddFault({SimFaultKind::ObxBusy, 128, -1});
    Press(page, 1);
    Settle([] { return false; });
    Session().Device().ClearFaults();
    EXPECT_EQ(Prompts(), std::vector<std::string>{Text("device_busy")});
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
    EXPECT_FALSE(Context().GUIManager().IsLocked());
    EXPECT_TRUE(page.StepBar()->CmdNextEnabled());
}

// ---- user level ----

// A method whose writes need a higher level than the session's does not start: nothing on the wire.
TEST_F(MethodFaultTest, AMethodNeedsTheLevelOfItsWrites)
{
    runtime::UserInfo& user = Context().UserInfo();
    const int32_t level = user.UserLevel();
    user.SetUserLevel(1);
    struct Reset {
        runtime::UserInfo& user;
        int32_t level;
        ~Reset() { user.SetUserLevel(level); }
    } reset{user, level};

    pagetest::PlacedPage<tolvane::Calib_Coil_Temp> coil;
    pagetest::PlacedPage<tolvane::Calib_EF_electr_factor> factor;
    ASSERT_TRUE(coil.Init("{coil}"));
    ASSERT_TRUE(factor.Init("{factor}"));
    Settle([] { return false; });
    Prompts();
    Set("Coil_Temp_Calib_Mode_Temp", platform::Variant(int16_t{0}));
    for (tolvane::MethodPage* page :
         std::initializer_list<tolvane::MethodPage*>{coil.page.get(), factor.page.get()}) {
        SCOPED_TRACE(page->PageName());
        const testsupport::LogMark sent = Session().MarkLog();
        Press(*page, 1);
        EXPECT_TRUE(Quiet());
        EXPECT_EQ(Requests(sent), 0u) << "nothing on the wire";
        EXPECT_EQ(Prompts(), std::vector<std::string>{Text("method_user_level_too_low")});
        EXPECT_EQ(page->MethodState(), 0);
        EXPECT_FALSE(FlagSet());
    }
    user.SetUserLevel(2);
    Press(*coil.page, 1);
    EXPECT_TRUE(Settle([&] { return coil.page->MethodState() == 1; })) << "the level the objects need";
    Press(*coil.page, 2);
}


// ---- typed values ----

// A typed value that fails its check stops Next on every page that takes one: the box gives the
// value's own reason (never a communication error), nothing of it reaches the device, the step stays
// and the field keeps what was typed with its mark.
template <class Page>
void RefusedEntries(const std::string& tag, int16_t step, const std::function<void(Page&)>& reach,
                    uint16_t object, uint8_t sub,
                    std::vector<const char*> kTyped = {"1e-50", "3.5e38", "-3.5e38", "ABC", "1,5x"})
{
    pagetest::PlacedPage<Page> placed;
    ASSERT_TRUE(placed.Init());
    Page& page = *placed.page;
    reach(page);
    ASSERT_EQ(page.MethodState(), step);
    auto& row = dynamic_cast<paramix::ctlParameter&>(tolvane::FindControlByParameterTag(tag, page.Controls()));
    const auto element = Session().Context().Parameters().Item(tag);
    const platform::Variant held = element->GetTransientValue();
    const auto device = DeviceData(object, sub);
    const std::string communication =
        platform::CStr(Session().Context().Dictionary().GetText("common_use", "error_during_communication", "text"));
    Session().Messages().calls.clear();
    for (const char* typed : kTyped) {
        SCOPED_TRACE(page.PageName() + " \"" + typed + "\"");
        row.StartEdit.Raise();
        row.txtValue()->SetText("");
        row.txtValue()->SetText(typed);
        row.EndEdit.Raise(row.IsChanged());
        const std::string reason = row.StatusIconToolTip();
        int16_t next = 1;
        page.StepBar()->CmdBtnClick.Raise(next);
        int turns = 0;
        Session().RunUntil([&] { return ++turns > 2000; });
        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        const std::string prompt = Session().Messages().calls.front().prompt;
        Session().Messages().calls.clear();
        EXPECT_NE(prompt, communication);
        EXPECT_FALSE(reason.empty());
        EXPECT_NE(prompt.find(reason), std::string::npos) << prompt;
        EXPECT_EQ(page.MethodState(), step);
        EXPECT_EQ(row.txtValue()->Text(), typed) << "the field keeps what was typed";
        EXPECT_EQ(row.StatusIconToolTip(), reason) << "with its mark";
        EXPECT_EQ(element->GetStatusFlags() & tolvane::StatusBits::CommErrorMask, 0);
        EXPECT_TRUE(element->GetTransientValue().SameAs(held));
        EXPECT_EQ(DeviceData(object, sub), device) << "nothing written";
        EXPECT_TRUE(page.StepBar()->CmdNextEnabled());
    }
    int16_t cancel = 2;
    page.StepBar()->CmdBtnClick.Raise(cancel);
}

TEST_F(MethodFaultTest, ARefusedTypedValueIsToldByItsOwnReason)
{
    const auto toStep1 = [](tolvane::MethodPage& page) {
        Press(page, 1);
        ASSERT_TRUE(Settle([&] { return page.MethodState() == 1 && page.StepBar()->CmdNextEnabled(); }));
    };
    const auto toStep2 = [&](tolvane::MethodPage& page) {
        toStep1(page);
        Press(page, 1);
        ASSERT_TRUE(Settle([&] { return page.MethodState() == 2 && page.StepBar()->CmdNextEnabled(); }));
    };
    {
        CurrOutA names;
        RefusedEntries<CurrOutA>(names.Member(0), 1, toStep1, 23557, 29);
        RefusedEntries<CurrOutA>(names.Member(1), 2, toStep2, 23558, 29);
    }
    const std::string point1 = "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
    RefusedEntries<TrimA>(point1, 1, toStep1, 23557, 33);
    Set("Coil_Temp_Calib_Mode_Temp", platform::Variant(int16_t{0}));
    // The coil temperature has a range: 1e-50 degrees is a temperature it takes.
    RefusedEntries<tolvane::Calib_Coil_Temp>(tolvane::Calib_Coil_Temp::kTemperature, 1, toStep1, 0, 0,
                                             {"1e39", "-300", "5000", "ABC"});
    EXPECT_FALSE(FlagSet());
}

// A value the person did not type that its request cannot carry: Next sends nothing, and the box names
// the value with its own reason, never a communication error.
TEST_F(MethodFaultTest, ARequestThatCannotBeBuiltIsToldByItsValuesReason)
{
    const std::string communication = Text("error_during_communication");
    struct Case {
        platform::Variant held;
        const char* reason;
    };
    const Case cases[] = {{platform::Variant(std::string("abc")), "it is not a number"},
                          {platform::Variant(1e300), "it is out of range"}};
    const auto device = DeviceData(23557, 29);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        pagetest::PlacedPage<CurrOutA> placed;
        ASSERT_TRUE(placed.Init());
        CurrOutA& page = *placed.page;
        Press(page, 1);
        ASSERT_TRUE(Settle([&] { return page.MethodState() == 1 && page.StepBar()->CmdNextEnabled(); }));
        const auto element = Context().Parameters().Item(page.Member(0));
        element->LetTransientValue(c.held);
        Session().Messages().calls.clear();
        Press(page, 1);
        ASSERT_TRUE(Settle([&] { return !Session().Messages().calls.empty() && page.MousePointer() == 0; }));
        const std::vector<std::string> prompts = Prompts();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_NE(prompts.front(), communication);
        EXPECT_EQ(prompts.front().rfind("Nothing was sent to the device", 0), 0u) << prompts.front();
        EXPECT_NE(prompts.front().find(c.reason), std::string::npos) << prompts.front();
        EXPECT_EQ(page.MethodState(), 1);
        EXPECT_TRUE(page.StepBar()->CmdNextEnabled());
        EXPECT_EQ(DeviceData(23557, 29), device) << "nothing written";
        Press(page, 2);
        EXPECT_FALSE(FlagSet());
    }
}

// A step that sends two values, the second of which its request cannot carry: the first is not sent
// either, so the box that says nothing was sent tells the truth.
TEST_F(MethodFaultTest, AStepSendsNoneOfItsValuesWhenOneCannotBeBuilt)
{
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const auto expectNothingSent = [&](tolvane::MethodPage& page, int16_t step,
                                       const std::vector<std::pair<uint16_t, uint8_t>>& objects) {
        std::vector<std::vector<uint8_t>> device;
        for (const auto& [number, sub] : objects) device.push_back(DeviceData(number, sub));
        const testsupport::LogMark sent = Session().MarkLog();
        Session().Messages().calls.clear();
        Press(page, 1);
        Settle([&] { return !Session().Messages().calls.empty() && page.MousePointer() == 0; });
        const std::vector<std::string> prompts = Prompts();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts.front().rfind("Nothing was sent to the device", 0), 0u) << prompts.front();
        EXPECT_NE(prompts.front().find("it is not a number"), std::string::npos) << prompts.front();
        EXPECT_EQ(Requests(sent), 0u) << "no request went out";
        for (size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(DeviceData(objects[i].first, objects[i].second), device[i]) << objects[i].first;
        EXPECT_EQ(page.MethodState(), step);
        EXPECT_TRUE(page.StepBar()->CmdNextEnabled());
    };
    const Case cases[] = {
        {"coil resistance, then temperature",
         [&] {
             using tolvane::Calib_Coil_Temp;
             pagetest::PlacedPage<Calib_Coil_Temp> placed;
             ASSERT_TRUE(placed.Init());
             auto& page = *placed.page;
             Set(Calib_Coil_Temp::kTemperatureMode, platform::Variant(int16_t{1}));
             Set(Calib_Coil_Temp::kResistanceMode, platform::Variant(int16_t{1}));
             Press(page, 1);
             ASSERT_TRUE(Settle([&] { return page.MethodState() == 2; }));
             Press(page, 1);
             ASSERT_EQ(page.MethodState(), 4);
             Set(Calib_Coil_Temp::kResistance, platform::Variant(61.5f));
             Set(Calib_Coil_Temp::kTemperature, platform::Variant(std::string("abc")));
             expectNothingSent(page, 4, {{33159, 33}, {42484, 33}});
             Press(page, 2);
         }},
        {"trim point 1, then point 2",
         [&] {
             const auto before = TrimPoints::Now();
             pagetest::PlacedPage<TrimA> placed;
             ASSERT_TRUE(placed.Init());
             auto& page = *placed.page;
             for (int16_t step : {1, 2}) {
                 Press(page, 1);
                 ASSERT_TRUE(
                     Settle([&] { return page.MethodState() == step && page.StepBar()->CmdNextEnabled(); }));
             }
             Set(TrimA::kOutputA.point1 + std::string("p23557_32_customer_calibration_point_1"),
                 platform::Variant(4.1f));
             Set(TrimA::kOutputA.point2 + std::string("p23558_32_customer_calibration_point_2"),
                 platform::Variant(std::string("abc")));
             expectNothingSent(page, 2, {{23557, 33}, {23558, 33}});
             ASSERT_NO_FATAL_FAILURE(CancelPutsThePointsBack(page, before));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        EXPECT_FALSE(FlagSet());
    }
}

// ---- entries refused while a method runs ----

// The row of `page` that shows `tag` where the person can type: on the panel shown, not locked.
paramix::ctlParameter* EditableRow(tolvane::MethodPage& page, const std::string& tag)
{
    for (const auto& control : page.Controls()) {
        auto* row = dynamic_cast<paramix::ctlParameter*>(control.get());
        if (!row || row->ParameterTag() != tag || row->Locked()) continue;
        bool shown = true;
        for (const platform::Control* c = row; c; c = c->Container()) shown = shown && c->Visible();
        if (shown) return row;
    }
    return nullptr;
}

// What a person does: into the field, types the entry key by key over what it shows, leaves it.
void TypeKeyByKey(paramix::ctlParameter& row, const std::string& entry)
{
    row.StartEdit.Raise();
    row.txtValue()->SetText("");
    QTest::keyClicks(row.txtValue()->Widget(), QString::fromStdString(entry));
    row.EndEdit.Raise(row.IsChanged());
}

// Every row of `page` that shows `tag`, with the text it shows.
std::vector<std::pair<paramix::ctlParameter*, std::string>> RowsShowing(tolvane::MethodPage& page,
                                                                       const std::string& tag)
{
    std::vector<std::pair<paramix::ctlParameter*, std::string>> rows;
    for (const auto& control : page.Controls())
        if (auto* row = dynamic_cast<paramix::ctlParameter*>(control.get()); row && row->ParameterTag() == tag)
            rows.emplace_back(row, row->txtValue()->Text());
    return rows;
}

// One method: `reach` starts it and takes it to the step where `tag` is typed; `entries` are refused
// there. Each entry, typed key by key, gets one reason, the field's mark, in the box of Next; Cancel
// then leaves the page as it was before the method: every row shows what it showed, no mark and no
// entry stand, and nothing is left that a save would name.
template <class Page>
void MethodFaultTest::CancelDropsRefusedEntries(const std::string& tag, const std::function<void(Page&)>& reach,
                                                const std::vector<const char*>& entries)
{
    pagetest::PlacedPage<Page> placed;
    ASSERT_TRUE(placed.Init());
    Page& page = *placed.page;
    Settle([] { return false; });
    const auto element = Session().Element(tag);
    const auto before = RowsShowing(page, tag);
    ASSERT_FALSE(before.empty());
    for (const char* entry : entries) {
        SCOPED_TRACE(page.PageName() + " \"" + entry + "\"");
        reach(page);
        ASSERT_NE(page.MethodState(), 0);
        paramix::ctlParameter* row = EditableRow(page, tag);
        ASSERT_NE(row, nullptr);
        TypeKeyByKey(*row, entry);
        const std::string reason = row->StatusIconToolTip();
        ASSERT_TRUE(element->RefusedEntry()) << "refused, with the reason " << reason;
        EXPECT_EQ(row->txtValue()->Text(), entry);
        Session().Messages().calls.clear();
        Press(page, 1);
        // The box comes at once; a method that keeps the device's function alive never runs dry.
        Settle([] { return !Session().Messages().calls.empty(); });
        const std::vector<std::string> prompts = Prompts();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_NE(prompts[0].find(reason), std::string::npos) << prompts[0];

        Press(page, 2);
        Settle([] { return false; });
        EXPECT_EQ(page.MethodState(), 0);
        EXPECT_FALSE(element->RefusedEntry()) << element->RefusedEntry()->text;
        EXPECT_EQ(element->StatusFlags() & tolvane::StatusBits::InputErrorMask, 0);
        for (const auto& [shown, text] : before) {
            EXPECT_EQ(shown->txtValue()->Text(), text);
            EXPECT_NE(shown->StatusIconToolTip(), reason);
        }
        EXPECT_TRUE(tolvane::FailingValues::Named(Context(), {placed.page}, false).empty());
        EXPECT_TRUE(Prompts().empty());
    }
}

TEST_F(MethodFaultTest, ACancelLeavesNoEntryTheMethodRefused)
{
    const std::vector<const char*> entries = {"1e-50", "40", "2[s]"};
    const auto mode = [](const char* key, int value) {
        Set(key, platform::Variant(static_cast<int16_t>(value)));
    };
    const auto toStep = [](int16_t step) {
        return [step](tolvane::MethodPage& page) {
            Press(page, 1);
            ASSERT_TRUE(
                Settle([&] { return page.MethodState() == step && page.StepBar()->CmdNextEnabled(); }));
        };
    };
    mode("EF_Calib_Mode", 2);
    CancelDropsRefusedEntries<tolvane::Calib_EF_electr_factor>(tolvane::Calib_EF_electr_factor::kFactor,
                                                               toStep(2), entries);
    mode("Zero_Calib_Mode", 2);
    CancelDropsRefusedEntries<tolvane::Calib_Zero>(tolvane::Calib_Zero::kZeroPoint, toStep(2), entries);
    CancelDropsRefusedEntries<tolvane::method_zeropoint_cal>(tolvane::Calib_Zero::kZeroPoint, toStep(1),
                                                             entries);
    mode("Coil_Temp_Calib_Mode_Temp", 0);
    // 40 degrees and 1e-50 degrees are temperatures the coil takes.
    CancelDropsRefusedEntries<tolvane::Calib_Coil_Temp>(tolvane::Calib_Coil_Temp::kTemperature, toStep(1),
                                                        {"1e39", "-300", "2[s]"});
    // The current measured has no range of its own: 40 mA is a current it takes.
    CancelDropsRefusedEntries<CurrOutA>(CurrOutA().Member(0), toStep(1), {"1e-50", "3.5e38", "2[s]"});
    CancelDropsRefusedEntries<TrimA>(TrimA::kOutputA.point1 + std::string("p23557_32_customer_calibration_point_1"),
                                     toStep(1), entries);
    EXPECT_FALSE(FlagSet());
}

// A number nearer to 0 than a 4-byte float holds is refused for one reason, the same in the field and
// in Next's box: the range where it does not take the number (the electrode factor, 0.1 to 30 mm),
// else that a float cannot hold it (the zero point, -1 to 1 m/s). A value typed that passes is shown
// in the element's format.
TEST_F(MethodFaultTest, ANumberNearerToZeroThanAFloatHoldsIsRefusedForOneReason)
{
    const std::string nearZero =
        platform::CStr(Context().Dictionary().GetText("keys", "paramicon_NearerZeroThanSingle", "text"));
    const std::string outOfRange =
        platform::CStr(Context().Dictionary().GetText("keys", "paramicon_RangeErr", "text"));
    ASSERT_FALSE(nearZero.empty());
    ASSERT_FALSE(outOfRange.empty());
    const auto check = [&]<class Page>(const char* modeKey, const std::string& tag, bool rangeRefuses) {
        SCOPED_TRACE(tag);
        Set(modeKey, platform::Variant(int16_t{2}));
        pagetest::PlacedPage<Page> placed;
        ASSERT_TRUE(placed.Init());
        Page& page = *placed.page;
        Settle([] { return false; });
        Press(page, 1);
        ASSERT_EQ(page.MethodState(), 2);
        paramix::ctlParameter* row = EditableRow(page, tag);
        ASSERT_NE(row, nullptr);
        const std::string shown = row->txtValue()->Text();
        // Key by key: "1e-5" on the way may be refused for another reason than "1e-50".
        TypeKeyByKey(*row, "1e-50");
        const std::string reason = row->StatusIconToolTip();
        EXPECT_EQ(reason == nearZero, !rangeRefuses) << reason;
        EXPECT_EQ(reason.rfind(outOfRange, 0) == 0, rangeRefuses) << reason;
        Press(page, 1);
        Settle([] { return false; });
        const std::vector<std::string> prompts = Prompts();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_NE(prompts[0].find(reason), std::string::npos) << prompts[0];
        EXPECT_EQ(prompts[0].find(rangeRefuses ? nearZero : outOfRange), std::string::npos) << prompts[0];
        EXPECT_EQ(page.MethodState(), 2);
        // A value typed again that passes is shown in the element's format (3 as 3.00000).
        TypeKeyByKey(*row, shown);
        EXPECT_EQ(row->txtValue()->Text(), shown);
        EXPECT_EQ(row->StatusIconToolTip().find(reason), std::string::npos);
        Press(page, 2);
        Settle([] { return false; });
        EXPECT_EQ(page.MethodState(), 0);
    };
    check.operator()<tolvane::Calib_EF_electr_factor>("EF_Calib_Mode", tolvane::Calib_EF_electr_factor::kFactor,
                                                      true);
    check.operator()<tolvane::Calib_Zero>("Zero_Calib_Mode", tolvane::Calib_Zero::kZeroPoint, false);
}

}  // namespace
}  // namespace methodtest
