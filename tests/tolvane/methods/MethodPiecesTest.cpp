// The smaller pieces the method pages are built from: the file-time deadline, the completion queue
// with its runs, the settings held while a method runs, and the state rules of the wizard pages.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "platform/core/FakeServices.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/methods/CalibrationDeadline.h"
#include "tolvane/pages/common/HeldSetting.h"
#include "tolvane/methods/MethodCompletions.h"
#include "tolvane/methods/MethodDataSetLock.h"
#include "tolvane/methods/MethodSteps.h"

namespace methodtest {
namespace {

namespace Deadline = tolvane::CalibrationDeadline;

// Tests four building blocks of the method pages on their own, without a session or a device. The
// deadline tests do 64-bit time arithmetic on two 32-bit halves. The completion tests drive a
// queue in three moves: expect an id, report it finished, then let the dispatcher deliver it. The
// held-setting test watches one variable through a getter and a setter. The step tests run fake
// pages against a shared flag that the first one claims and state 0 gives back. The lock tests
// take and return the data-set lock on a fresh context.
TEST(CalibrationDeadline, ACarryOutOfTheLowHalfGoesIntoTheHighHalf)
{
    // The low half is 16 below its overflow. Twelve seconds are 120,000,000 units of 100 ns, so
    // the sum 4,414,967,280 carries 1 into the high half (7 becomes 8) and leaves 119,999,984 in
    // the low half.
    const Deadline::FileTime now{0xFFFFFFF0u, 7};
    const Deadline::FileTime deadline = Deadline::ComputeDeadline(now, 12);
    EXPECT_EQ(deadline.high, 8u + (120'000'000ull + 0xFFFFFFF0ull) / 0x100000000ull - 1);
    // Joining the halves again proves that no unit is lost at the carry; checking the high half
    // alone would miss a wrong low half.
    EXPECT_EQ((uint64_t(deadline.high) << 32 | deadline.low) - (uint64_t(now.high) << 32 | now.low),
              120'000'000u);
    EXPECT_FLOAT_EQ(Deadline::SecondsLeft(deadline, now), 12);
    // With the arguments swapped the result must be -12, not a huge positive number from an
    // unsigned subtraction.
    EXPECT_FLOAT_EQ(Deadline::SecondsLeft(now, deadline), -12);
}

TEST(CalibrationDeadline, SecondsLeftFollowTheClock)
{
    platform::FakeServices fakes;
    // No time is passed in here, so both calls depend on the clock of the fakes, which must exist
    // before the deadline is computed.
    const Deadline::FileTime deadline = Deadline::ComputeDeadline(12);
    EXPECT_FLOAT_EQ(Deadline::SecondsLeft(deadline), 12);
    // The clock counts milliseconds: 12 s less 12.5 s leaves -0.5 s. A passed deadline goes on
    // below zero and does not stop at it.
    fakes.clock->Advance(12'500);
    EXPECT_FLOAT_EQ(Deadline::SecondsLeft(deadline), -0.5f);
}

TEST(CalibrationDeadline, DelaySecondsDropTheRemainderAndAreCapped)
{
    // Input is in tenths of a second. 125 gives 12 because the half second is dropped, 9 gives 0,
    // and 65535 would give 6553 but is capped at 600. A negative number, text that is no number
    // and an empty variant give 0 without an error.
    const std::vector<std::pair<platform::Variant, int32_t>> cases{{platform::Variant(int32_t{125}), 12},
                                                                   {platform::Variant(int32_t{9}), 0},
                                                                   {platform::Variant(int32_t{65535}), 600},
                                                                   {platform::Variant(int32_t{-40}), 0},
                                                                   {platform::Variant("abc"), 0},
                                                                   {platform::Variant(), 0}};
    for (const auto& [tenths, seconds] : cases) EXPECT_EQ(Deadline::DelaySeconds(tenths), seconds);
}

class Completions : public ::testing::Test {
protected:
    platform::FakeServices fakes;
    // Holds the ids in the order of delivery. It is declared before the completions, whose
    // callback writes to it, so it also outlives the fixture's pointer to them.
    std::vector<std::string> delivered;
    std::shared_ptr<tolvane::MethodCompletions> completions = std::make_shared<tolvane::MethodCompletions>(
        [this](const std::string& id, const platform::Variant&) { delivered.push_back(id); });
};

TEST_F(Completions, AreQueuedNeverDeliveredInsideTheCall)
{
    // An id must be expected before it is reported finished; otherwise the report is dropped, as
    // the next test shows with C.
    completions->Expect("A");
    completions->OnProcessFinished("A", platform::Variant(int32_t{0}));
    // The caller may still be in the middle of its own step here, so the callback must wait until
    // the dispatcher runs.
    EXPECT_TRUE(delivered.empty());
    fakes.dispatcher->RunAll();
    EXPECT_EQ(delivered, std::vector<std::string>{"A"});
}

TEST_F(Completions, OfAnEarlierRunOrNotExpectedAreDropped)
{
    // Three ways to be dropped: A is already in the queue when the new run starts, B was expected
    // by the old run but finishes in the new one, and C was not expected at all.
    completions->Expect("A");
    completions->OnProcessFinished("A", platform::Variant(int32_t{0}));  // queued before the new run
    completions->Expect("B");
    completions->NewRun();
    completions->OnProcessFinished("B", platform::Variant(int32_t{0}));  // arrives after it
    completions->OnProcessFinished("C", platform::Variant(int32_t{0}));  // never expected
    fakes.dispatcher->RunAll();
    EXPECT_TRUE(delivered.empty());
    // The new run has expected nothing yet, so B's old expectation must not count as outstanding.
    EXPECT_FALSE(completions->Outstanding());
}

// A keep-alive: each completion starts the next exchange, whose completion comes at once.
TEST_F(Completions, AKeepAliveDoesNotRecurse)
{
    // Counts the callbacks that are active at the same time. Delivery inside OnProcessFinished
    // would nest them and take the deepest value to 50; through the queue it stays at 1.
    int depth = 0;
    int deepest = 0;
    int rounds = 0;
    // Declared ahead of the assignment because the callback uses the pointer by reference to start
    // the next exchange on the same object.
    std::shared_ptr<tolvane::MethodCompletions> keepAlive;
    keepAlive =
        std::make_shared<tolvane::MethodCompletions>([&](const std::string&, const platform::Variant&) {
            deepest = std::max(deepest, ++depth);
            // Ends the chain: the first delivery and the 49 started from the callback make 50
            // rounds.
            if (++rounds < 50) {
                keepAlive->Expect("K");
                keepAlive->OnProcessFinished("K", platform::Variant(int32_t{0}));
            }
            --depth;
        });
    keepAlive->Expect("K");
    keepAlive->OnProcessFinished("K", platform::Variant(int32_t{0}));
    // Must also run what is queued while it is running, as 49 of the 50 deliveries are added that
    // way.
    fakes.dispatcher->RunAll();
    EXPECT_EQ(rounds, 50);
    EXPECT_EQ(deepest, 1);
}

TEST(HeldSetting, RestoresTheValueBeforeTheFirstSet)
{
    // An optional, so that the getter can report a target that no longer exists.
    std::optional<int> target = 5;
    {
        tolvane::HeldSetting<int> retries([&] { return target; }, [&](const int& v) { target = v; });
        // The first Set remembers 5. The second must not remember the 0 it finds, or Restore would
        // bring back 0.
        retries.Set(0);
        retries.Set(3);
        EXPECT_EQ(target, 3);
        retries.Restore();
        EXPECT_EQ(target, 5);
        // After Restore the holder starts afresh: this Set remembers 5 again, and the destructor
        // at the end of the block puts it back.
        retries.Set(0);
    }
    EXPECT_EQ(target, 5) << "restored when the holder goes";

    std::optional<int> gone;
    tolvane::HeldSetting<int> none([&] { return gone; }, [&](const int& v) { gone = v; });
    // The getter yields nothing, so there is no value to remember and the setter must not be
    // called; a call would fill the optional.
    none.Set(0);
    EXPECT_FALSE(gone) << "a target that has gone is left alone";
}

// Two pages share one flag; the page records what ChangeState showed.
struct SharedFlag {
    bool set = false;
    // Counts claims made while the flag was already set, which shows a needless second claim even
    // when the state ends up right.
    int refusals = 0;
};

// A page without controls: it stores what MethodSteps tells it to show, and hands itself to
// ChangeState as the page to drive. The flag is held by reference and must outlive the page.
class StepPage : public tolvane::IMethodStepPage {
public:
    explicit StepPage(SharedFlag& flag) : flag_(flag) {}
    int16_t MethodState() const override { return state; }
    // A negative state is stored as 0, the idle state.
    void SetMethodState(int16_t value) override { state = value < 0 ? 0 : value; }
    bool SetRunningFlag() override
    {
        // The comma counts the refusal first and then returns false, leaving the other page's
        // claim alone.
        if (flag_.set) return ++flag_.refusals, false;
        return flag_.set = true;
    }
    void ResetRunningFlag() override { flag_.set = false; }
    void SetStepButtons(bool back, bool next, bool cancel) override { buttons = {back, next, cancel}; }
    void ShowStepPicture(int16_t index) override { picture = index; }
    void SetStepValue(int16_t value) override { stepValue = value; }
    bool ChangeState(int16_t newState) { return steps.ChangeState(newState, *this); }

    int16_t state = 0;
    tolvane::StepButtons buttons;
    // -1 marks a display that has not been touched, so a refused start can be told from a display
    // set to step 0.
    int16_t picture = -1;
    int16_t stepValue = -1;
    // Keyed by state, with the buttons in the order Back, Next, Cancel. A state that is missing
    // here, such as 7, has no display.
    tolvane::MethodSteps steps{{{0, {false, true, false}},
                                {1, {false, true, true}},
                                {2, {true, true, true}},
                                {3, {true, true, false}}}};

private:
    SharedFlag& flag_;
};

TEST(MethodSteps, ASecondMethodCannotStartUntilTheFirstEnds)
{
    SharedFlag flag;
    StepPage first(flag), second(flag);

    // Going from 0 to 1 claims the flag. The rest of the test depends on this claim, hence the
    // ASSERT.
    ASSERT_TRUE(first.ChangeState(1));
    EXPECT_EQ(first.stepValue, 1);
    EXPECT_FALSE(second.ChangeState(1));
    EXPECT_EQ(second.state, 0);
    EXPECT_EQ(second.stepValue, -1) << "the display stays as it was";
    EXPECT_EQ(flag.refusals, 1);

    // The flag is set by this very page now. A claim on each entry into step 1 would be refused by
    // SharedFlag and raise the count to 2 or more.
    first.ChangeState(1);
    first.ChangeState(2);
    first.ChangeState(1);
    EXPECT_EQ(flag.refusals, 1) << "entering step 1 again, or stepping back to it, keeps the claim";
    EXPECT_EQ(first.state, 1);
    // State 0 gives the flag back, which is what lets the second page start.
    first.ChangeState(0);
    EXPECT_FALSE(flag.set);
    EXPECT_TRUE(second.ChangeState(1));
}

TEST(MethodSteps, StatesShowTheirButtonsPanelAndValue)
{
    SharedFlag flag;
    StepPage page(flag);
    page.ChangeState(1);
    page.ChangeState(2);
    EXPECT_TRUE(page.buttons.back && page.buttons.next && page.buttons.cancel);
    EXPECT_EQ(page.picture, 2);
    // Buttons, picture and value are left from state 2, so the value stays 2 while the state is 7.
    page.ChangeState(7);
    EXPECT_EQ(page.state, 7) << "a state without a display is only stored";
    EXPECT_EQ(page.stepValue, 2);
    // Leaving a state without a display must still give the flag back and reset the value.
    page.ChangeState(0);
    EXPECT_FALSE(flag.set);
    EXPECT_EQ(page.stepValue, 0);
}

class DataSetLock : public ::testing::Test {
protected:
    // Does nothing by itself; it is there to be registered as one more open user interface.
    struct Page : runtime::IPrivateGUI {
        bool CloseGUI() override { return true; }
        void LockStateChanged(bool) override {}
        void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>&) override {}
        void ParameterSetChanged() override {}
        void ValidateParameters() override {}
        void SetLanguage(int32_t) override {}
    };

    runtime::ParameterCollection& Parameters() { return context->Parameters(); }
    runtime::GUIManager& Guis() { return context->GUIManager(); }

    // Members are built in this order and destroyed in reverse: the folder and the services are in
    // place before the context is created, and the lock goes before the context it was taken on.
    tolvane::test::ScopedDtmFolder folder{"[TimeCritical]\nTrace=Off\n"};
    platform::FakeServices fakes;
    std::shared_ptr<runtime::DTMContext> context = std::make_shared<runtime::DTMContext>();
    tolvane::MethodDataSetLock lock{"Calib_Zero-IDtmActiveXControl_PrepareToRelease"};
};

TEST_F(DataSetLock, TheLastUserInterfaceUnlocksTheDataSet)
{
    lock.Take(context);
    EXPECT_TRUE(Parameters().HoldsLock());
    // No user interface is registered, so nothing else needs the lock and it is released.
    lock.GiveBack();
    EXPECT_FALSE(Parameters().HoldsLock());
    EXPECT_FALSE(Guis().IsLocked());
}

TEST_F(DataSetLock, WhileAnotherUserInterfaceIsOpenTheLockStays)
{
    const auto host = std::make_shared<Page>();
    // The host stays registered when the page gives its lock back, which is what keeps the data
    // set locked.
    Guis().RegisterGUI("{host}", host, true);
    lock.Take(context);
    lock.GiveBack();
    EXPECT_TRUE(Parameters().HoldsLock());
}

// Another user holds the data set: the page locks its user interfaces, and its release leaves them
// locked as long as the other user's lock lasts.
TEST_F(DataSetLock, AForeignLockOutlastsThePage)
{
    Parameters().OnLockDataSet("tag", "someone");
    // The data set cannot be locked for this page, so Take locks the user interfaces instead.
    lock.Take(context);
    EXPECT_FALSE(Parameters().HoldsLock());
    EXPECT_TRUE(Guis().IsLocked());
    lock.GiveBack();
    EXPECT_TRUE(Guis().IsLocked());
    EXPECT_TRUE(Parameters().IsForeignLocked());
}

// The page's own lock of the user interfaces goes with it, also while the page host stays open.
TEST_F(DataSetLock, TheLockStateThePageSetIsPutBack)
{
    Parameters().OnLockDataSet("tag", "someone");
    // This is the difference from the test above: the interfaces are unlocked when Take finds
    // them. GiveBack returns to that state, although the other user's lock has not been lifted.
    Guis().SetLockState(false);  // the frame let the user interfaces go on meanwhile
    const auto host = std::make_shared<Page>();
    Guis().RegisterGUI("{host}", host, true);
    lock.Take(context);
    EXPECT_TRUE(Guis().IsLocked());
    lock.GiveBack();
    EXPECT_FALSE(Guis().IsLocked());
}

}  // namespace
}  // namespace methodtest
