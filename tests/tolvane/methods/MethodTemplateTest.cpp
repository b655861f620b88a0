// The method page template on the uploaded session: its five steps, the running flag, the refused
// release, the style-guide colours, the scale harness and a picture of a step.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include "platform/core/VbConv.h"
#include "platform/forms/Image.h"
#include "platform/forms/TextBox.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/methods/ctlExample3.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/widgets/ctlVelProgBar.h"
#include "tolvane/widgets/ctlVelScale.h"
#include "tests/support/TestTmp.h"

namespace methodtest {
namespace {

using pagetest::Session;

using Placed = pagetest::PlacedPage<tolvane::ctlExample3>;

// Walks the method page template through its steps on a live session by raising the step bar's
// click event with 0 for Back, 1 for Next and 2 for Cancel. Next leads from state 0 through 1 to 5
// and back to 0. The first step claims the IsMethodRunning element of the data set, which the
// pages share, and the return to 0 clears it, so a second page can be refused and a release can be
// held off. Further tests click the harness that feeds two scales and check the page's display and
// size.
class MethodTemplateTest : public pagetest::SessionTest {
protected:
    static bool FlagSet()
    {
        return platform::CBool(Session().Context().Parameters().Item("IsMethodRunning")->GetTransientValue());
    }
    // Raises the event directly, so a click reaches the page even if that button is disabled in
    // the current state.
    static void Press(tolvane::ctlExample3& page, int16_t button)
    {
        page.StepBar().CmdBtnClick.Raise(button);
    }
    // Reads the five step labels. In state 2 the first two are enabled: the steps reached so far,
    // with the current one.
    static std::vector<bool> Enabled(tolvane::ctlExample3& page)
    {
        std::vector<bool> enabled;
        for (int i = 0; i < 5; ++i) enabled.push_back(page.Controls().Find("lblExplanation", i)->Enabled());
        return enabled;
    }
};

TEST_F(MethodTemplateTest, WalksItsStepsWithTheFlag)
{
    Placed placed;
    ASSERT_TRUE(placed.Init());
    tolvane::ctlExample3& page = *placed.page;
    EXPECT_EQ(Enabled(page), (std::vector<bool>{false, false, false, false, false}));

    Press(page, 0);
    EXPECT_EQ(page.MethodState(), 0) << "Back in state 0 does nothing";
    // Two clicks lead from 0 through 1, where the flag is claimed, to 2.
    Press(page, 1);
    Press(page, 1);
    EXPECT_EQ(page.MethodState(), 2);
    EXPECT_EQ(Enabled(page), (std::vector<bool>{true, true, false, false, false}));
    Press(page, 0);
    EXPECT_EQ(page.MethodState(), 1);
    EXPECT_TRUE(FlagSet()) << "stepping back keeps the flag";
    // Going back to step 1 must not try to claim the flag again, as a refused claim would bring up
    // a message.
    EXPECT_TRUE(Session().Messages().calls.empty());
    // Four clicks lead from 1 to 5, the last step, where Cancel is disabled and Back is still
    // enabled.
    for (int i = 0; i < 4; ++i) Press(page, 1);
    EXPECT_EQ(page.MethodState(), 5);
    EXPECT_TRUE(page.StepBar().CmdBackEnabled());
    EXPECT_FALSE(page.StepBar().CmdCancelEnabled());
    // Next in the last step ends the method: state and bar return to 0 and the flag is cleared.
    Press(page, 1);
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_EQ(page.StepBar().Value(), 0);
    EXPECT_FALSE(FlagSet());
}

TEST_F(MethodTemplateTest, AnotherMethodKeepsThisOneIdle)
{
    Placed first, second;
    ASSERT_TRUE(first.Init("{first}"));
    ASSERT_TRUE(second.Init("{second}"));
    Press(*first.page, 1);
    Press(*second.page, 1);
    // The one message comes from the second page, whose claim is refused; its state and bar stay
    // at 0.
    EXPECT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_EQ(second.page->MethodState(), 0);
    EXPECT_EQ(second.page->StepBar().Value(), 0);
    // The first page owns the flag, so its Cancel is what clears it.
    Press(*first.page, 2);
    EXPECT_FALSE(FlagSet());
}

TEST_F(MethodTemplateTest, ReleaseIsRefusedWhileAMethodRuns)
{
    Placed placed;
    ASSERT_TRUE(placed.Init());
    tolvane::ctlExample3& page = *placed.page;
    // Three clicks bring the page to state 3, in the middle of the method.
    Press(page, 1);
    Press(page, 1);
    Press(page, 1);
    EXPECT_FALSE(page.PrepareToRelease());
    EXPECT_TRUE(Session().Messages().calls.empty()) << "the page host tells the user";
    // State 7 is beyond the five steps, yet it counts as running: what matters for the release is
    // that the method has not returned to 0.
    page.ChangeState(7);
    EXPECT_TRUE(page.IsMethodRunning());
    EXPECT_FALSE(page.PrepareToRelease());
    Press(page, 2);
    EXPECT_FALSE(FlagSet());
    EXPECT_TRUE(page.PrepareToRelease());
}

TEST_F(MethodTemplateTest, AnInitRefusedStillShowsTheIdleDisplay)
{
    Placed placed;
    // Calls the page's own Init instead of the helper's, since the call is meant to fail. The idle
    // display must be there all the same: state 0, Cancel disabled and a picture loaded.
    EXPECT_FALSE(placed.page->Init("", "", Session().Dtm()));
    EXPECT_EQ(placed.page->MethodState(), 0);
    EXPECT_FALSE(placed.page->StepBar().CmdCancelEnabled());
    EXPECT_FALSE(placed.page->Controls().Get<platform::Image>("StateImage", 0).Picture().isNull());
}

TEST_F(MethodTemplateTest, TheHarnessSetsBothScales)
{
    Placed placed;
    ASSERT_TRUE(placed.Init());
    tolvane::ctlExample3& page = *placed.page;
    page.Controls().Get<platform::TextBox>("txtlow").SetText("-10");
    page.Controls().Get<platform::TextBox>("txthigh").SetText("90");
    page.Controls().Get<platform::TextBox>("txtvalue").SetText("45");
    // Not a number on purpose: the tick count cannot be converted, but range and value must still
    // reach both scales.
    page.Controls().Get<platform::TextBox>("txtticks").SetText("x");
    page.Controls().Find("Command1")->Click.Raise();
    for (const char* name : {"ctlScale", "ctlScale2"}) {
        const auto& scale = page.Controls().Get<tolvane::ctlVelScale>(name);
        EXPECT_EQ(scale.LowRange(), -10);
        EXPECT_EQ(scale.HighRange(), 90);
        EXPECT_EQ(scale.ActualValue(), 45);
    }
}

// Values the scale or the conversion refuses stay out of the scales; the rest of the click goes on.
TEST_F(MethodTemplateTest, TheHarnessLeavesRefusedValuesWithoutLettingTheirErrorsOut)
{
    struct Case {
        const char* low;
        const char* high;
        const char* ticks;
        float expectedLow;
        int16_t expectedTicks;
    };
    // The order matters. The first case sets 3 ticks, and the later two expect that same 3 because
    // their own tick values are refused.
    const Case cases[] = {
        {"5", "5", "3", 5, 3},        // low equal to high: no division by zero, ticks still set
        {"0", "100", "-5", 0, 3},     // negative ticks refused
        {"0", "100", "40000", 0, 3},  // ticks beyond an Integer refused
    };
    Placed placed;
    ASSERT_TRUE(placed.Init());
    tolvane::ctlExample3& page = *placed.page;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.low) + " " + c.high + " " + c.ticks);
        page.Controls().Get<platform::TextBox>("txtlow").SetText(c.low);
        page.Controls().Get<platform::TextBox>("txthigh").SetText(c.high);
        page.Controls().Get<platform::TextBox>("txtvalue").SetText("5");
        page.Controls().Get<platform::TextBox>("txtticks").SetText(c.ticks);
        // The handler has to deal with the errors of the scale and of the conversion itself; one
        // that escaped would reach whoever raised the click.
        EXPECT_NO_THROW(page.Controls().Find("Command1")->Click.Raise());
        for (const char* name : {"ctlScale", "ctlScale2"}) {
            auto& scale = page.Controls().Get<tolvane::ctlVelScale>(name);
            EXPECT_EQ(scale.LowRange(), c.expectedLow);
            EXPECT_EQ(scale.TickNumber(), c.expectedTicks);
        }
    }
    // Refused values are passed over silently, without a message to the user.
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(MethodTemplateTest, TheWhitePanelFollowsThePageWidth)
{
    Placed placed;
    // Resizing alone must move the panel, as the page has not been initialised: 9000 twips of page
    // width give 9010.
    placed.page->Move(0, 0, 9000, 9000);
    EXPECT_EQ(placed.page->Controls().Find("Shape", 0)->Width(), 9010);
}

TEST_F(MethodTemplateTest, PictureOfTheThirdStep)
{
    Placed placed(540, 480);
    ASSERT_TRUE(placed.Init());
    // Three clicks from idle lead to state 3, the step in the picture.
    for (int i = 0; i < 3; ++i) Press(*placed.page, 1);
    QImage image(placed.host.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    placed.host.render(&image);
    EXPECT_TRUE(image.save(QString::fromStdString(testsupport::TestTmpFile("method_template_step3.png"))));
    // Ends the method so that the running flag is cleared before the page goes.
    Press(*placed.page, 2);
}

}  // namespace
}  // namespace methodtest
