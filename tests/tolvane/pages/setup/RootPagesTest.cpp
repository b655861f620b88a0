// The pages without parameters of their own: the root page with its version, the quick-setup page and
// the page without contents.
#include <gtest/gtest.h>

#include "runtime/GUIManager.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/IPrivatePrint.h"
#include "tolvane/pagehost/ElementCollection.h"
#include "tolvane/pages/setup/SetupPageSupport.h"

namespace pagetest {
namespace {

class RootPage : public SessionTest {};

TEST_F(RootPage, ShowsTheVersionOnceAfterAnyNumberOfLanguageChanges)
{
    RegisteredPage p("Tolvane.corvex");
    ASSERT_TRUE(p.Init());
    const std::string expected = "Version " + tolvane::TolvaneVersionText();
    platform::Control* label = p.page->Controls().Find("lblVersionInfo");
    EXPECT_EQ(label->Caption(), expected);
    // Were the version appended at each language change, the caption would grow with these
    // repeated calls. The two calls through the GUI manager cover the path by which an open page
    // is told of a change, including a switch away and back.
    for (int i = 0; i < 3; ++i) p.page->SetLanguage(0x0409);
    Session().Context().GUIManager().SetLanguage(0x0407);
    Session().Context().GUIManager().SetLanguage(0x0409);
    EXPECT_EQ(label->Caption(), expected);
}

TEST_F(RootPage, ShowsItsStartPictureAndIgnoresResizing)
{
    RegisteredPage p("Tolvane.corvex");
    ASSERT_TRUE(p.Init());
    platform::Control* picture = p.page->Controls().Find("Picture1");
    // Sizes are in twips, 15 to the pixel: 544 * 15 = 8160 wide and 425 * 15 = 6375 high.
    EXPECT_EQ(picture->Width(), 544 * 15) << "the picture box takes the size of the start picture";
    EXPECT_EQ(picture->Height(), 425 * 15);
    const platform::OleColor back = p.page->BackColor();
    // 5000 twips is less than the picture's own 8160 by 6375, so a layout that followed the page
    // would have to move or shrink it.
    p.page->Move(0, 0, 5000, 5000);
    EXPECT_EQ(picture->Left(), 480);
    EXPECT_EQ(p.page->BackColor(), back) << "the root page takes no style-guide colours";
}

class PagesWithoutParameters : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PagesWithoutParameters, PrintAndDisplayNothingAndFollowTheLockQuietly)
{
    RegisteredPage p(GetParam());
    ASSERT_TRUE(p.Init());
    // The cast is to a reference, so a page without the print interface throws and fails the test.
    EXPECT_TRUE(dynamic_cast<tolvane::IPrivatePrint&>(*p.page).GetParameters("").empty());
    tolvane::ElementCollection shown;
    p.page->GetDisplayedParameters(shown);
    EXPECT_EQ(shown.Count(), 0);
    // Locking and then unlocking sends the page both notices and leaves the session unlocked.
    Session().Context().GUIManager().SetLockState(true);
    Session().Context().GUIManager().SetLockState(false);
    EXPECT_TRUE(Session().Messages().calls.empty());
    // The destructor of RegisteredPage calls PrepareToRelease again, so a page has to accept it
    // twice.
    EXPECT_TRUE(p.page->PrepareToRelease()) << "the release never refuses";
}

INSTANTIATE_TEST_SUITE_P(Pages, PagesWithoutParameters,
                         ::testing::Values("Tolvane.corvex", "Tolvane.quick_setup", "Tolvane.no_contents"));

class NoContents : public SessionTest {};

TEST_F(NoContents, AsksToChooseASubNodeAndKeepsItsBarAtTheTop)
{
    RegisteredPage p("Tolvane.no_contents");
    ASSERT_TRUE(p.Init());
    EXPECT_EQ(p.page->Controls().Find("lblChooseSubParam")->Caption(),
              "Please choose one of the entries below this node in the navigation tree.");
    p.page->Move(0, 0, 6000, 7000);
    platform::Control* bar = p.page->Controls().Array("Shape").front();
    EXPECT_EQ(bar->Left(), 0);
    EXPECT_EQ(bar->Top(), 0);
    // The bar is 10 twips wider than the page: 6000 + 10.
    EXPECT_EQ(bar->Width(), 6010);
}

}  // namespace
}  // namespace pagetest
