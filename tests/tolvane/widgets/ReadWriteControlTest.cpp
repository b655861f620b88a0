// The read/write control on the session's data set: when it starts nothing, and the end of an
// exchange it no longer waits for.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/core/Variant.h"
#include "runtime/RequestList.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace pagetest {
namespace {

using platform::Variant;
using tolvane::ctlReadWrite;

class ReadWriteControl : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        control->platform::UserControl::Create(&host);
        collect = control->CollectReadParameters.Connect([this](runtime::RequestList& list, Variant&) {
            ++collected;
            if (withRequest) list.AddRequest(Session().Element("p14004_32_hart_tag/"), false);
        });
        completed =
            control->ReadCompleted.Connect([this](const std::string&, const Variant&) { ++completions; });
    }
    void TearDown() override { control->Unload(); }

    QWidget host;
    std::shared_ptr<ctlReadWrite> control = ctlReadWrite::Make();
    platform::ScopedConnection collect;
    platform::ScopedConnection completed;
    int collected = 0;
    int completions = 0;
    bool withRequest = true;
};

TEST_F(ReadWriteControl, StartsNothingBeforeInitOrWhileDisabled)
{
    EXPECT_FALSE(control->ReadParameter());
    control->Init(Session().Context());
    control->EnableControl(false);
    EXPECT_FALSE(control->ReadParameter());
    EXPECT_FALSE(control->Controls().Find("cmdRead")->Enabled());
    EXPECT_EQ(collected, 0);

    control->EnableControl(true);
    EXPECT_TRUE(control->Controls().Find("cmdRead")->Enabled());
    EXPECT_TRUE(control->ReadParameter());
    EXPECT_FALSE(control->ReadParameter()) << "one exchange at a time";
    EXPECT_FALSE(control->Controls().Find("cmdRead")->Enabled()) << "busy";
    ASSERT_TRUE(Session().RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(control->Controls().Find("cmdRead")->Enabled());
}

TEST_F(ReadWriteControl, NothingToReadIsDoneAtOnce)
{
    control->Init(Session().Context());
    withRequest = false;
    EXPECT_TRUE(control->ReadParameter());
    EXPECT_FALSE(control->IsBusy());
    EXPECT_EQ(collected, 1);
}

TEST_F(ReadWriteControl, AnExitedControlHearsNoCompletion)
{
    control->Init(Session().Context());
    ASSERT_TRUE(control->ReadParameter());
    control->ExitControl();
    Session().RunUntil([] { return false; });
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(control->ReadParameter());
}

TEST_F(ReadWriteControl, ItsButtonsReadAndItsTextsComeFromTheDictionary)
{
    control->Init(Session().Context());
    control->SetLanguage(0x0409);
    EXPECT_EQ(control->Controls().Find("cmdWrite")->Caption(), "Write");
    control->Controls().Find("cmdRead")->Click();
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(control->Controls().Find("lblState")->Caption(), "Reading...");
    ASSERT_TRUE(Session().RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(control->Controls().Find("lblState")->Caption(), "Done");
    EXPECT_TRUE(Session().Messages().calls.empty());
}

}  // namespace
}  // namespace pagetest
