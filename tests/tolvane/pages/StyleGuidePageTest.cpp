// Function 100, the style guide window, on the uploaded session: its colours per style guide, a new
// choice that waits for the next set-up, the data-set lock of a top-level window, and its layout.
#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdlib>
#include <filesystem>

#include "paramix/ctlParameter.h"
#include "platform/core/VbConv.h"
#include "platform/forms/OleColor.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/pagehost/ctlStyleGuide.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tests/support/TestTmp.h"

namespace pagetest {
namespace {

using platform::Variant;
using tolvane::ctlStyleGuide;
using Window = PlacedPage<ctlStyleGuide>;

// The page's back colour and the area's back colour while UsedStyleGuide is 1. The other values
// tested here give vbButtonFace for both.
constexpr platform::OleColor kDark = platform::Rgb(57, 115, 188);
constexpr platform::OleColor kLight = platform::Rgb(203, 225, 241);

class StyleGuidePageTest : public SessionTest {
protected:
    // Sets the element itself. A page built afterwards picks the value up in Init, while the test
    // with a page already open passes the change on through ParameterChanged.
    void SetStyleGuide(int16_t value)
    {
        Session().Context().Parameters().Item("UsedStyleGuide")->LetTransientValue(Variant(value));
    }
    platform::OleColor Color(Window& w, const char* name)
    {
        return w.page->Controls().Get<platform::Control>(name).BackColor();
    }
};

TEST_F(StyleGuidePageTest, TheMakersStyleShowsADarkPageALightAreaAndWhitePanels)
{
    // Nothing is set beforehand, so the test relies on the session holding style guide 1, which
    // the check of row 1 confirms.
    Window w(576, 263);
    ASSERT_TRUE(w.Init());
    EXPECT_EQ(w.page->BackColor(), kDark);
    EXPECT_EQ(Color(w, "ShapeBackground"), kLight);
    for (platform::Control* shape : w.page->Controls().Array("Shape"))
        EXPECT_EQ(shape->BackColor(), platform::vbWhite);
    EXPECT_EQ(Color(w, "lblHeader"), platform::vbWhite);
    EXPECT_EQ(w.page->Controls().Get<platform::Control>("lblHeader").Caption(), "Style guide");
    EXPECT_EQ(platform::CStr(w.Row(1).Value()), "1");

    EXPECT_TRUE(w.host.grab().save(QString::fromStdString(testsupport::TestTmpFile("style_guide_page.png"))));
}

TEST_F(StyleGuidePageTest, EveryOtherValueShowsTheButtonFaceEverywhere)
{
    // 1 is left out because it is the one value with colours of its own. Each pass builds a new
    // window, since the colours are settled during set-up.
    for (int16_t value : {0, 2, 3}) {
        SCOPED_TRACE(value);
        SetStyleGuide(value);
        Window w(576, 263);
        ASSERT_TRUE(w.Init());
        EXPECT_EQ(w.page->BackColor(), platform::vbButtonFace);
        EXPECT_EQ(Color(w, "ShapeBackground"), platform::vbButtonFace);
        EXPECT_EQ(Color(w, "lblDesc"), platform::vbButtonFace);
    }
}

TEST_F(StyleGuidePageTest, ANewChoiceShowsOnlyWhenTheWindowIsOpenedAgain)
{
    {
        // The inner block destroys this window before the second one is built, so the new colour
        // can only come from a fresh Init.
        Window w(576, 263);
        ASSERT_TRUE(w.Init());
        SetStyleGuide(0);
        w.page->ParameterChanged(Session().Context().Parameters().Item("UsedStyleGuide"));
        EXPECT_EQ(w.page->BackColor(), kDark);
        EXPECT_EQ(platform::CStr(w.Row(1).Value()), "0") << "the row follows the element";
    }
    Window again(576, 263);
    ASSERT_TRUE(again.Init());
    EXPECT_EQ(again.page->BackColor(), platform::vbButtonFace);
}

TEST_F(StyleGuidePageTest, TheWindowTakesTheDataSetLockAndTheLastUserInterfaceGivesItBack)
{
    runtime::ParameterCollection& parameters = Session().Context().Parameters();
    ASSERT_FALSE(parameters.IsLocked());
    // Both windows exist together, so that releasing the first one shows the lock outliving it.
    // Only the second release may free the parameters.
    auto first = std::make_unique<Window>(576, 263);
    auto second = std::make_unique<Window>(576, 263);
    ASSERT_TRUE(first->Init("{first}"));
    ASSERT_TRUE(second->Init("{second}"));
    EXPECT_TRUE(parameters.IsLocked());
    EXPECT_TRUE(first->page->PrepareToRelease());
    EXPECT_TRUE(parameters.IsLocked()) << "another window is still open";
    EXPECT_TRUE(second->page->PrepareToRelease());
    EXPECT_FALSE(parameters.IsLocked());
    EXPECT_FALSE(Session().Context().GUIManager().IsLocked());
}

TEST_F(StyleGuidePageTest, TheWorkingAreaKeepsItsLeastWidthAndNeverANegativeHeight)
{
    // Sizes go in as pixels and come out as twips, 15 to the pixel. Width: 576 * 15 = 8640, less
    // 120 on each side, gives 8400; 300 * 15 - 240 = 4260 is raised to the least width 6400.
    // Height: 263 * 15 = 3945, less the top of 435 and 120 below, gives 3390; 20 * 15 - 555 = -255
    // becomes 0.
    struct Case {
        int widthPx, heightPx;
        platform::Twips areaWidth, areaHeight;
    };
    for (const Case c : {Case{576, 263, 8400, 3390}, Case{300, 263, 6400, 3390}, Case{576, 20, 8400, 0}}) {
        SCOPED_TRACE(std::to_string(c.widthPx) + "x" + std::to_string(c.heightPx));
        Window w(c.widthPx, c.heightPx);
        ASSERT_TRUE(w.Init());
        const platform::Control& area = w.page->Controls().Get<platform::Control>("ShapeBackground");
        EXPECT_EQ(area.Left(), 120);
        EXPECT_EQ(area.Top(), 435);
        EXPECT_EQ(area.Width(), c.areaWidth);
        EXPECT_EQ(area.Height(), c.areaHeight);
        EXPECT_EQ(w.page->Controls().Get<platform::Control>("Shape", 1).Width(), c.areaWidth);
        // The headline has no least width: at 300 pixels it is 4500 twips wide while the area
        // under it stays at 6400.
        EXPECT_EQ(w.page->Controls().Get<platform::Control>("ctlHeadline1").Width(), c.widthPx * 15);
    }
}

}  // namespace
}  // namespace pagetest
