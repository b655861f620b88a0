// The page life-cycle manager on test pages: release passes with agreement and refusal, the restore
// of the pages that agreed, and the deferred release with its bounded watch.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FakeServices.h"
#include "platform/forms/Timer.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "tests/tolvane/pagehost/LifeCyclePage.h"
#include "tests/tolvane/pagehost/PageTestSupport.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/ctlNavGUIControlsMan.h"

namespace {

using pagetest::LifeCyclePage;
using tolvane::ctlNavGUIControlsMan;
using Controls = ctlNavGUIControlsMan::Controls;

// Runs ctlNavGUIControlsMan over three test pages that share a host with it, with a fake clock and
// message box in place of real ones. InitAll puts the pages under the manager's care, and a test
// makes a page refuse through answerInit or busy. Pass then tries the immediate release, while
// CheckForDeferredRelease starts a timed watch that moves only when the test advances the clock.
// Results are read from the manager's list, the prompts and LifeCyclePage::Log, one log shared by
// the pages that shows the order in which they were called.
class NavGUIControlsManTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A prompt is later compared word for word, so the dictionary and its language are fixed
        // here. If loading fails, the test body does not run.
        ASSERT_TRUE(context->Dictionary().LoadFile(std::string(CORVEX_SOURCE_DIR) +
                                                   "/data/Dictionary/DTMDictionary.xml"))
            << context->Dictionary().LastError();
        context->Dictionary().SelectLanguage(0x0409, false);
        // The log is static and would otherwise carry entries over from the previous test.
        LifeCyclePage::Log().clear();
        host.Create(nullptr);
        host.AddControl(manager, "NavGUIControlsMan", -1);
        // The order matters: the expected logs and key lists all follow A, B, C.
        for (const char* name : {"pageA", "pageB", "pageC"}) {
            auto page = std::make_shared<LifeCyclePage>();
            host.AddControl(page, name, -1);
            page->context = context;
            pages.push_back(page);
        }
    }
    void TearDown() override { host.Unload(); }

    // Initialises the pages through the manager under the ids "id-<name>".
    void InitAll()
    {
        // The result is not checked, because some tests want a page to refuse. The log is cleared
        // afterwards so that any Init entry seen later comes from a restore.
        for (const auto& page : pages)
            manager->InitGUIControl(page, "id-" + page->Name(), "call-" + page->Name(), dtm);
        LifeCyclePage::Log().clear();
    }
    // Holds all three pages, including any whose Init refused and which the manager therefore does
    // not list.
    Controls Displayed() const { return {pages.begin(), pages.end()}; }
    bool Pass() { return manager->PrepareToReleaseGUIControls(context, dtm, Displayed()); }
    std::vector<std::string> ListedKeys() const
    {
        std::vector<std::string> keys;
        for (const auto& item : manager->Items()) keys.push_back(item.aKey);
        return keys;
    }
    // Looks up the id of the latest Init, so the page must have been initialised at least once;
    // back() on an empty vector is undefined.
    bool Registered(const LifeCyclePage& page) const
    {
        return context->GUIManager().GUI(page.invokeIds.back()) != nullptr;
    }
    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> prompts;
        for (const auto& call : services.messageBox->calls) prompts.push_back(call.prompt);
        return prompts;
    }

    // The order of these members counts. The services come first so that they outlive the rest,
    // and context is taken from dtm, which must already exist.
    platform::FakeServices services;
    std::shared_ptr<tolvane::DTMMain> dtm = tolvane::DTMMain::Create();
    std::shared_ptr<runtime::DTMContext> context = dtm->DTMContext();
    pagetest::TestPage host{{}};
    std::shared_ptr<ctlNavGUIControlsMan> manager = std::make_shared<ctlNavGUIControlsMan>();
    std::vector<std::shared_ptr<LifeCyclePage>> pages;
};

TEST_F(NavGUIControlsManTest, InitListsThePagesWhoseInitAgreedInOrder)
{
    // Must be set before InitAll. With pageB refusing, pageC moves up to index 1 of the list.
    pages[1]->answerInit = false;
    InitAll();
    EXPECT_EQ(ListedKeys(), (std::vector<std::string>{"id-pageA", "id-pageC"}));
    EXPECT_EQ(manager->Items()[1].functionCall, "call-pageC");
    EXPECT_FALSE(manager->Items()[1].IsPrepared);
}

TEST_F(NavGUIControlsManTest, WithoutDisplayedControlsNoPageIsAskedAndTheListStays)
{
    InitAll();
    // Passing no set at all counts as success, unlike a set of pages, which would each be asked to
    // release.
    EXPECT_TRUE(manager->PrepareToReleaseGUIControls(context, dtm, std::nullopt));
    EXPECT_TRUE(LifeCyclePage::Log().empty());
    EXPECT_EQ(manager->Items().size(), 3u);
}

TEST_F(NavGUIControlsManTest, AllAgreeingEmptiesTheListAndNothingIsDeferred)
{
    InitAll();
    EXPECT_TRUE(Pass());
    EXPECT_TRUE(manager->Items().empty());
    // The pass emptied the list, so there is nothing to wait for and the timer stays off.
    EXPECT_FALSE(manager->CheckForDeferredRelease(context));
    EXPECT_FALSE(manager->tmrTimer().Enabled());
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(NavGUIControlsManTest, ARefusalStopsTheWalkRestoresThePagesThatAgreedAndKeepsEveryPageListed)
{
    InitAll();
    // pageB refuses in the middle of the walk, so pageC is never asked. pageA had already agreed
    // and been released, hence its new Init at the end of the log.
    pages[1]->busy = true;
    EXPECT_FALSE(Pass());
    EXPECT_EQ(LifeCyclePage::Log(),
              (std::vector<std::string>{"pageA PrepareToRelease", "pageB PrepareToRelease", "pageA Init"}));
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0], "GUI cannot be closed or changed because it is busy!");
    // The first page is live again under its old id and call; no page dropped out of the list.
    EXPECT_EQ(pages[0]->invokeIds.back(), "id-pageA");
    EXPECT_EQ(pages[0]->lastCall, "call-pageA");
    EXPECT_TRUE(Registered(*pages[0]));
    EXPECT_EQ(ListedKeys(), (std::vector<std::string>{"id-pageA", "id-pageB", "id-pageC"}));
    for (const auto& item : manager->Items()) EXPECT_FALSE(item.IsPrepared) << item.aKey;

    // Refused again: the restored page is asked and initialised once more, not twice.
    LifeCyclePage::Log().clear();
    EXPECT_FALSE(Pass());
    EXPECT_EQ(LifeCyclePage::Log(),
              (std::vector<std::string>{"pageA PrepareToRelease", "pageB PrepareToRelease", "pageA Init"}));

    // Once free, every page agrees and the list is empty.
    pages[1]->busy = false;
    EXPECT_TRUE(Pass());
    EXPECT_TRUE(manager->Items().empty());
    for (const auto& page : pages) EXPECT_FALSE(Registered(*page)) << page->Name();
}

TEST_F(NavGUIControlsManTest, APageWhoseInitRefusedIsStillAskedButNothingIsMarkedForIt)
{
    pages[0]->answerInit = false;
    InitAll();
    // The refusal comes last, after pageA and pageB have agreed. Only pageB is initialised again,
    // because pageA was never listed and there is no stored id or call to restore it with.
    pages[2]->busy = true;
    EXPECT_FALSE(Pass());
    EXPECT_EQ(LifeCyclePage::Log(),
              (std::vector<std::string>{"pageA PrepareToRelease", "pageB PrepareToRelease",
                                        "pageC PrepareToRelease", "pageB Init"}));
    EXPECT_EQ(ListedKeys(), (std::vector<std::string>{"id-pageB", "id-pageC"}));
}

TEST_F(NavGUIControlsManTest, CheckForDeferredReleaseWithoutAContextStartsNothing)
{
    InitAll();
    // Three pages are listed, so it is the null context alone that keeps the watch from starting.
    EXPECT_FALSE(manager->CheckForDeferredRelease(nullptr));
    EXPECT_FALSE(manager->DeferredPending());
}

TEST_F(NavGUIControlsManTest, TheWatchEndsOnTheFirstTickAfterTheLastPageLeftTheGuiManager)
{
    InitAll();
    int released = 0;
    // Declared after the counter, so it disconnects before the counter it refers to goes out of
    // scope.
    platform::ScopedConnection c = manager->AllControlsReleased.Connect([&] { ++released; });
    ASSERT_TRUE(manager->CheckForDeferredRelease(context));
    EXPECT_EQ(manager->tmrTimer().Interval(), 100);
    EXPECT_TRUE(manager->tmrTimer().Enabled());

    services.clock->Advance(100);
    EXPECT_EQ(released, 0);
    // Released directly, not through the manager, so the manager's list learns of it only at the
    // next tick. That tick drops A and B and keeps C.
    pages[0]->PrepareToRelease();
    pages[1]->PrepareToRelease();
    services.clock->Advance(100);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(ListedKeys(), (std::vector<std::string>{"id-pageC"}));

    // A successful pass while the watch runs leaves the list to the watch.
    EXPECT_TRUE(manager->PrepareToReleaseGUIControls(context, dtm, Controls{pages[2]}));
    EXPECT_EQ(ListedKeys(), (std::vector<std::string>{"id-pageC"}));
    services.clock->Advance(100);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(manager->DeferredPending());
    EXPECT_FALSE(manager->tmrTimer().Enabled());
    // Ten more intervals pass without a second signal, so the watch ended for good.
    services.clock->Advance(1000);
    EXPECT_EQ(released, 1);
}

TEST_F(NavGUIControlsManTest, AWatchOnAPageThatNeverLeavesGivesUpAfterFiveSecondsAndSaysWhich)
{
    InitAll();
    int released = 0;
    platform::ScopedConnection c = manager->AllControlsReleased.Connect([&] { ++released; });
    // Two pages leave before the watch starts, so pageC alone keeps it running.
    pages[0]->PrepareToRelease();
    pages[1]->PrepareToRelease();
    ASSERT_TRUE(manager->CheckForDeferredRelease(context));
    // That is 49 ticks of 100 ms, one short of the limit. The next 100 ms reaches 5000 ms and ends
    // the watch.
    services.clock->Advance(4900);
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(Prompts().empty());
    services.clock->Advance(100);
    // Giving up raises the same signal as a completed release and empties the list, even though
    // pageC is still registered. Only the prompt tells the two outcomes apart.
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(manager->Items().empty());
    EXPECT_FALSE(manager->DeferredPending());
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_NE(Prompts()[0].find("pageC (id-pageC)"), std::string::npos) << Prompts()[0];
    services.clock->Advance(1000);
    EXPECT_EQ(released, 1);
}

}  // namespace
