/*
 * Checks how the page registry keeps, calls and forgets pages. Each test takes the GUI manager of
 * a fresh BoundContext and registers fake pages with it. Calls on the pages and the model land in
 * one shared log in call order, which is cleared after setup so that only the calls under test are
 * compared.
 */
#include <gtest/gtest.h>

#include "RuntimeFakes.h"
#include "runtime/GUIManager.h"

using runtime::test::BoundContext;
using runtime::test::FakePage;
using runtime::test::Log;

TEST(GUIManager, RegistersByInvokeIdWithoutOwningThePages)
{
    BoundContext b;
    auto& gm = b.context.GUIManager();
    auto page = std::make_shared<FakePage>("P1", b.log);
    EXPECT_FALSE(gm.IsAnyGUIActive());
    EXPECT_TRUE(gm.RegisterGUI("id1", page, true));
    EXPECT_FALSE(gm.RegisterGUI("", page, true));
    EXPECT_FALSE(gm.RegisterGUI("id2", nullptr, true));
    // One page may stand under two ids, each with its own top-level flag; this id is a separate
    // key although it begins with "id1".
    EXPECT_TRUE(gm.RegisterGUI("id1.x$", page, false));
    EXPECT_EQ(gm.GUI("id1"), page);
    EXPECT_TRUE(gm.IsTopLevel("id1"));
    EXPECT_FALSE(gm.IsTopLevel("id1.x$"));
    EXPECT_EQ(gm.GUIs().size(), 2u);

    // Another page under a taken id is refused; the same page again only updates the flag.
    auto other = std::make_shared<FakePage>("P2", b.log);
    EXPECT_FALSE(gm.RegisterGUI("id1", other, true));
    EXPECT_TRUE(gm.RegisterGUI("id1", page, false));
    EXPECT_FALSE(gm.IsTopLevel("id1"));

    EXPECT_TRUE(gm.UnregisterGUI("id1.x$"));
    EXPECT_FALSE(gm.UnregisterGUI("id1.x$"));
    EXPECT_EQ(gm.GUIs().size(), 1u);

    // This drops the last strong reference. If the manager held one too, the lookup would still
    // find the page and the broadcast below would write to the log.
    page.reset();  // the page ended without unregistering
    EXPECT_FALSE(gm.IsAnyGUIActive());
    EXPECT_EQ(gm.GUI("id1"), nullptr);
    b.log.clear();
    gm.SetLockState(true);
    EXPECT_TRUE(b.log.empty());
}

TEST(GUIManager, BroadcastsReachEveryPageInRegistrationOrder)
{
    BoundContext b;
    auto& gm = b.context.GUIManager();
    auto p1 = b.Page("P1", "id1");
    auto p2 = b.Page("P2", "id2");
    b.log.clear();
    gm.SetLockState(true);
    gm.ValidateParameters();
    gm.NotifyParameterSetChanged("");
    EXPECT_TRUE(gm.IsLocked());
    EXPECT_EQ(b.log, (Log{"P1.LockStateChanged 1", "P2.LockStateChanged 1", "P1.ValidateParameters",
                          "P2.ValidateParameters", "P1.ParameterSetChanged", "P2.ParameterSetChanged"}));
}

TEST(GUIManager, SetLanguageTranslatesTheDataSetThenThePages)
{
    BoundContext b;
    auto& gm = b.context.GUIManager();
    EXPECT_EQ(gm.LanguageId(), 0x0409);
    auto p1 = b.Page("P1", "id1");
    b.log.clear();
    // 0x0407 is 4 * 256 + 7 = 1031, the decimal form the log shows.
    gm.SetLanguage(0x0407);
    EXPECT_EQ(gm.LanguageId(), 0x0407);
    EXPECT_EQ(b.log, (Log{"Model.SetLanguage 1031", "P1.SetLanguage 1031"}));
}

TEST(GUIManager, CloseAllGUIsAsksEveryPageAndTellsWhetherAllAgreed)
{
    BoundContext b;
    auto& gm = b.context.GUIManager();
    auto p1 = b.Page("P1", "id1");
    auto p2 = b.Page("P2", "id2");
    // P1's refusal makes the result false but does not end the round: P2 is still asked.
    p1->closes = false;
    b.log.clear();
    EXPECT_FALSE(gm.CloseAllGUIs());
    EXPECT_EQ(b.log, (Log{"P1.CloseGUI", "P2.CloseGUI"}));
    p1->closes = true;
    EXPECT_TRUE(gm.CloseAllGUIs());
}

TEST(GUIManager, Focus)
{
    BoundContext b;
    auto& gm = b.context.GUIManager();
    auto p1 = b.Page("P1", "id1");
    gm.EnterFocus("id1");
    EXPECT_EQ(gm.FocusedInvokeId(), "id1");
    // An exit for an id that does not hold the focus leaves the focus alone.
    gm.ExitFocus("other");
    EXPECT_EQ(gm.FocusedInvokeId(), "id1");
    gm.ExitFocus("id1");
    EXPECT_EQ(gm.FocusedInvokeId(), "");
    gm.EnterFocus("id1");
    gm.UnregisterGUI("id1");
    EXPECT_EQ(gm.FocusedInvokeId(), "");
}
