// The skeleton's own rules on a page with nested user interfaces: their invoke ids, a failed Init
// that gives back everything it took, a refused release, and the printable controls.
#include <gtest/gtest.h>

#include <optional>

#include "paramix/ctlParamSite.h"
#include "platform/core/VbString.h"
#include "runtime/GUIManager.h"
#include "runtime/RequestList.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/pages/NestedTestPage.h"

namespace pagetest {
namespace {

using Page = PlacedPage<NestedPage>;

class PageSkeleton : public SessionTest {
protected:
    runtime::GUIManager& Gui() { return Session().Context().GUIManager(); }
};

TEST_F(PageSkeleton, NestedUserInterfacesGetNumberedIdsAgainAfterARelease)
{
    Page p;
    ASSERT_TRUE(p.Init("{p}"));
    ASSERT_TRUE(p.page->PrepareToRelease());
    ASSERT_TRUE(p.Init("{p}"));
    // The number follows the order of the nested controls in the form, A being 1 and B being 2. It
    // starts afresh with each Init: the second round gives .1$ and .2$ again, not .3$ and .4$.
    EXPECT_EQ(p.page->A().ids, (std::vector<std::string>{"{p}.1$", "{p}.1$"}));
    EXPECT_EQ(p.page->B().ids, (std::vector<std::string>{"{p}.2$", "{p}.2$"}));
    // One release has happened so far; the one made by the destructor of PlacedPage comes after
    // this check.
    EXPECT_EQ(p.page->A().releases, 1);
}

TEST_F(PageSkeleton, AReleaseAskedWhileTheFirstInitRunsIsRefused)
{
    Page p;
    // Optional, so that a hook that never ran can be told from a release that was refused.
    std::optional<bool> answer;
    // Asks for the release from inside the Init of the first nested control, when the page's own
    // Init is still under way.
    p.page->A().duringInit = [&] { answer = p.page->PrepareToRelease(); };
    ASSERT_TRUE(p.Init("{p}"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_NE(Gui().GUI("{p}"), nullptr);
    // The hook refers to answer, which is destroyed before p, so it is dropped before either goes.
    p.page->A().duringInit = nullptr;
}

TEST_F(PageSkeleton, OnlineOrderMarksEveryLinkOnline)
{
    Page p;
    ASSERT_TRUE(p.Init("{p}"));
    // The cast gives null if the site has no link for the row or one of another class, which the
    // ASSERT catches before the flag is read.
    auto link = std::dynamic_pointer_cast<tolvane::clsParamLink>(
        p.page->Site().GetParamLink(p.page->Controls().Get<paramix::ctlParameter>("ctlParameter", 1)));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->bOnlineMode);
}

// Where Init breaks off, everything it took before is given back and the user is told.
TEST_F(PageSkeleton, AFailedInitGivesEverythingBackAndReportsIt)
{
    struct Case {
        const char* where;
        bool nestedFails;
        bool lastStepFails;
    };
    // In the first case B throws after A was set up; in the second the page's last step throws
    // after it has set holdsLock. Each pass destroys its page, which frees the id {p} for the
    // next.
    for (const Case& c : {Case{"nested widget", true, false}, Case{"last set-up step", false, true}}) {
        Session().Messages().calls.clear();
        Page p;
        p.page->B().failInit = c.nestedFails;
        p.page->failLastStep = c.lastStepFails;

        EXPECT_FALSE(p.Init("{p}")) << c.where;

        EXPECT_EQ(Gui().GUI("{p}"), nullptr) << c.where;
        EXPECT_TRUE(p.page->InvokeId().empty()) << c.where;
        EXPECT_EQ(p.page->Dtm(), nullptr) << c.where;
        EXPECT_FALSE(p.page->Site().HasLinkList()) << c.where;
        EXPECT_FALSE(p.page->ReadWrite()->IsInitialized()) << c.where;
        EXPECT_EQ(p.page->A().releases, 1) << c.where << ": the nested widget set up is released";
        EXPECT_FALSE(p.page->holdsLock) << c.where << ": what the page took is given back";
        // An ASSERT, because the next check reads calls[0].
        ASSERT_EQ(Session().Messages().calls.size(), 1u) << c.where;
        EXPECT_NE(Session().Messages().calls[0].prompt.find("The page NestedPage could not be opened"),
                  std::string::npos)
            << Session().Messages().calls[0].prompt;
        // A page with nothing set up must agree to a release, or its host could not let it go
        // after a failed Init.
        EXPECT_TRUE(p.page->PrepareToRelease()) << c.where;

        // The same page object is used again, so anything the failed Init left behind would show
        // up here.
        p.page->B().failInit = false;
        p.page->failLastStep = false;
        EXPECT_TRUE(p.Init("{p}")) << c.where << ": a later Init sets the page up";
        EXPECT_NE(Gui().GUI("{p}"), nullptr);
    }
}

TEST_F(PageSkeleton, AnInvokeIdOfAnotherPageIsRefusedAndLeavesThatPageRegistered)
{
    Page first;
    ASSERT_TRUE(first.Init("{p}"));
    Page second;
    EXPECT_FALSE(second.Init("{p}"));
    // GUI answers with the registered interface, so the page is cast to that interface before the
    // pointers are compared.
    EXPECT_EQ(Gui().GUI("{p}"), std::dynamic_pointer_cast<runtime::IPrivateGUI>(first.page));
    EXPECT_TRUE(second.page->InvokeId().empty());
    // The refusal comes before the nested controls are set up, so A has recorded no id.
    EXPECT_EQ(second.page->A().ids.size(), 0u);
    EXPECT_EQ(Session().Messages().calls.size(), 1u);
}

TEST_F(PageSkeleton, ARefusingNestedWidgetKeepsThePageSetUp)
{
    Page p;
    ASSERT_TRUE(p.Init("{p}"));
    p.page->A().refuseRelease = true;
    EXPECT_FALSE(p.page->PrepareToRelease());
    EXPECT_FALSE(p.page->CloseGUI()) << "CloseGUI answers what the release answers";
    EXPECT_NE(Gui().GUI("{p}"), nullptr);
    EXPECT_TRUE(p.page->Site().HasLinkList());
    EXPECT_TRUE(p.page->ReadWrite()->IsInitialized());
    // A stands before B in the form and refuses, so B is never asked and stays set up along with
    // the page.
    EXPECT_EQ(p.page->B().releases, 0) << "the walk stops at the first refusal";
    // Lets the release in the destructor succeed; otherwise this page would stay registered in the
    // shared session.
    p.page->A().refuseRelease = false;
}

TEST_F(PageSkeleton, ACommandRowIsNeverRead)
{
    Page p;
    ASSERT_TRUE(p.Init("{p}"));
    std::vector<std::string> queued;
    // Records the request count each time the event is raised. The connection is scoped and
    // declared after queued, so it ends before the vector it writes to.
    platform::ScopedConnection c = p.page->ReadWrite()->CollectReadParameters.Connect(
        [&](runtime::RequestList& list, platform::Variant&) {
            queued.push_back(std::to_string(list.RequestCount()));
        });
    ASSERT_TRUE(p.page->ReadParameter());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0], "2") << "the tag and the message row, not the warm-start button";
    // Lets the read finish while the page still exists, so no work of it is left for the next
    // test.
    Session().RunUntil([&] { return !p.page->ReadWrite()->IsBusy(); });
}

TEST_F(PageSkeleton, PrintableControlsComeNestedFirstThenTheRowsAlsoBeforeInit)
{
    // No host window and no Init here: the form table alone has to supply the controls.
    auto page = std::make_shared<NestedPage>();
    const auto items = page->GetParameters("");
    std::vector<std::string> tags;
    for (const auto& item : items) tags.push_back(item.parameterTag);
    EXPECT_EQ(tags, (std::vector<std::string>{"from ctlNestedA", "from ctlNestedB", kTagElement, "UC012",
                                              "WARMSTART/"}));
    // Index 2 is the first parameter row, behind the two nested items.
    EXPECT_TRUE(items[2].isParameterControl);
    EXPECT_EQ(page->GetParameters("anything").size(), items.size()) << "the name is not used";
    // No PlacedPage wraps this page, so the test unloads it itself.
    page->Unload();
}

}  // namespace
}  // namespace pagetest
