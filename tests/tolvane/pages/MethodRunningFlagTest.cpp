// The running flag of the method pages on the session's data set: one method at a time, and only
// the page that claimed the flag gives it back.
#include <gtest/gtest.h>

#include "platform/core/VbConv.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/pagehost/MethodRunningFlag.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/common/WithMethod.h"

namespace pagetest {
namespace {

using tolvane::MethodRunningFlag;

class RunningFlag : public SessionTest {
protected:
    bool FlagSet()
    {
        return platform::CBool(Session().Context().Parameters().Item("IsMethodRunning")->GetTransientValue());
    }
    std::shared_ptr<runtime::DTMContext> Context() { return Session().Dtm()->DTMContext(); }
};

TEST_F(RunningFlag, ANegativeStateIsIdle)
{
    MethodRunningFlag page;
    page.SetState(-3);
    EXPECT_EQ(page.State(), 0);
    EXPECT_FALSE(page.IsRunning());
    page.SetState(2);
    EXPECT_TRUE(page.IsRunning());
}

TEST_F(RunningFlag, ASecondMethodIsRefusedAndTheFirstKeepsTheFlag)
{
    MethodRunningFlag first;
    MethodRunningFlag second;
    ASSERT_TRUE(first.Claim(Context()));
    first.SetState(1);
    EXPECT_TRUE(Session().Messages().calls.empty());

    EXPECT_FALSE(second.Claim(Context()));
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_EQ(Session().Messages().calls[0].prompt, "The method cannot be started.");
    EXPECT_EQ(Session().Messages().calls[0].buttons, platform::vbOKOnly);
    EXPECT_TRUE(first.Holds());
    EXPECT_FALSE(second.Holds());
    EXPECT_TRUE(FlagSet());
}

// Only the holder clears the flag: an idle page, and a page whose state was set without a claim.
TEST_F(RunningFlag, OnlyTheHolderGivesTheFlagBack)
{
    MethodRunningFlag holder;
    ASSERT_TRUE(holder.Claim(Context()));
    holder.SetState(1);

    MethodRunningFlag idle;
    idle.Release();
    EXPECT_TRUE(FlagSet());

    MethodRunningFlag unclaimed;
    unclaimed.SetState(3);
    unclaimed.Release();
    EXPECT_TRUE(FlagSet()) << "a page in a step it entered without the claim must not clear it";

    MethodRunningFlag refused;
    EXPECT_FALSE(refused.Claim(Context()));
    refused.Release();
    EXPECT_TRUE(FlagSet());

    holder.Release();
    EXPECT_FALSE(FlagSet());
    EXPECT_TRUE(refused.Claim(Context())) << "the flag is free again";
    refused.Release();
}

TEST_F(RunningFlag, AHolderThatGoesAwayGivesTheFlagBack)
{
    {
        MethodRunningFlag holder;
        ASSERT_TRUE(holder.Claim(Context()));
    }
    EXPECT_FALSE(FlagSet());
}

// A flag that no live method holds (set from outside, as an old project or a parameter document may
// leave it) does not block: the next method claims it and gives it back.
TEST_F(RunningFlag, AFlagWithoutALiveHolderIsFree)
{
    Session().Element("IsMethodRunning")->TransientValue = platform::Variant(true);
    MethodRunningFlag method;
    EXPECT_TRUE(method.Claim(Context()));
    EXPECT_TRUE(Session().Messages().calls.empty());
    EXPECT_TRUE(method.Holds());
    MethodRunningFlag second;
    EXPECT_FALSE(second.Claim(Context())) << "a live holder still excludes others";
    method.Release();
    EXPECT_FALSE(FlagSet());
    Session().Messages().calls.clear();
}

}  // namespace
}  // namespace pagetest

namespace pagetest {
namespace {

const platform::FormTable& MethodForm()
{
    static const platform::FormTable form = {tolvane::PageRows::Site("ctlParamSite1")};
    return form;
}

// A method page on the skeleton: its steps claim and give back the flag as the method pages do.
class MethodPage : public tolvane::WithMethod<tolvane::DevicePage> {
public:
    MethodPage() : WithMethod("MethodPage", MethodForm()) {}
    void ChangeState(int16_t NewState) override
    {
        if (NewState == 1 && MethodState() == 0 && !SetRunningFlag()) return;
        if (NewState == 0) ResetRunningFlag();
        SetMethodState(NewState);
    }
};

TEST_F(RunningFlag, TwoMethodPagesRunOneAtATime)
{
    PlacedPage<MethodPage> first;
    PlacedPage<MethodPage> second;
    ASSERT_TRUE(first.Init("{first}"));
    ASSERT_TRUE(second.Init("{second}"));

    first.page->ChangeState(1);
    second.page->ChangeState(1);
    EXPECT_EQ(first.page->MethodState(), 1);
    EXPECT_EQ(second.page->MethodState(), 0) << "the second page stays idle";
    EXPECT_EQ(Session().Messages().calls.size(), 1u);

    second.page->ChangeState(0);
    second.page->SetMethodState(2);
    second.page->ResetRunningFlag();
    EXPECT_TRUE(FlagSet()) << "neither an idle page nor one that never claimed clears the flag";

    first.page->ChangeState(0);
    EXPECT_FALSE(FlagSet());
    EXPECT_FALSE(first.page->IsMethodRunning());
}

}  // namespace
}  // namespace pagetest
