// Two things a page keeps straight while it is open: a row the site could not bind stays marked red
// after the colours of the online set-up order, and a setting the page changes for its open time
// (the communication retries, a special function) gets back the value it had, on release and when
// Init fails.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/VbConv.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/common/PageSettings.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace pagetest {
namespace {

using platform::Variant;

constexpr const char* kSpecial = "p38017_32_stromausgang_a_ctrl_bu/p38017_32_stromausgang_a_ctrl_bu";

// Row 1 carries a tag that names no element, so the site cannot bind it; row 0 has a real one and
// serves as the comparison.
const platform::FormTable& HoldingForm()
{
    using namespace tolvane::PageRows;
    static const platform::FormTable form = {Bar(0, 0, 7575, 1500),
                                             Param(0, 240, 240, 5775, kTagElement),
                                             Param(1, 240, 600, 5775, "no_such_group/no_such_element"),
                                             ReadWrite("ctlReadWrite1", 480, 1000, 2055, 495),
                                             Help("ctlParamHelp1", 3240, 1000, 1095, 495),
                                             Site("ctlParamSite1")};
    return form;
}

// An online-order page that turns the retries off and sets a special function while it is open.
class HoldingPage final : public tolvane::WithReadWrite<tolvane::DevicePage> {
public:
    HoldingPage() : WithReadWrite("HoldingPage", HoldingForm(), {.onlineOrder = true}) {}
    bool failAfterHolding = false;
    bool refuseExit = false;

protected:
    // While refuseExit is set, the base exit is not called at all, so a refused release leaves the
    // controls as they were.
    bool ExitControls() override { return !refuseExit && WithReadWrite::ExitControls(); }
    void LastSetUpStep() override
    {
        // Both holds come before the possible throw, so a failing Init has two changed settings to
        // put back. HoldWhileOpen puts the given value in force, here 0 retries and 1 for the
        // special function.
        HoldWhileOpen(retries_, int32_t{0});
        HoldWhileOpen(special_, Variant(int16_t(1)));
        if (failAfterHolding) throw std::runtime_error("set-up broken");
    }

private:
    // Any held setting will do; the retries stand for one outside the data set.
    tolvane::HeldSetting<int32_t> retries_{[this]() -> std::optional<int32_t> {
                                               if (!Context()) return std::nullopt;
                                               return Context()->Communication()->RetryCount();
                                           },
                                           [this](const int32_t& count) {
                                               if (Context())
                                                   Context()->Communication()->SetRetryCount(count);
                                           }};
    tolvane::HeldSetting<Variant> special_ = tolvane::HeldElement(*this, kSpecial);
};

class PageSettings : public SessionTest {
protected:
    runtime::CommunicationManager& Communication() { return *Session().Context().Communication(); }
    // Converted to a number, so the tests compare values without regard to the type the Variant
    // holds.
    int32_t Special() { return platform::CLng(Session().Element(kSpecial)->TransientValue); }
};

TEST_F(PageSettings, AnUnboundRowStaysRedAfterTheColoursWhateverTheStyleGuide)
{
    for (int16_t style : {int16_t(1), int16_t(0)}) {
        SCOPED_TRACE(style);
        Session().Context().Parameters().Item("UsedStyleGuide")->LetTransientValue(Variant(style));
        PlacedPage<HoldingPage> p;
        ASSERT_TRUE(p.Init());
        // An OLE colour keeps red in its lowest byte, so 255 is pure red.
        EXPECT_EQ(p.Row(1).BackColor(), platform::OleColor(255));
        EXPECT_NE(p.Row(0).BackColor(), platform::OleColor(255));
        // Recolours the open page a second time, as the first colouring already happened during
        // Init.
        p.page->ChangeStyleGuideColors();
        EXPECT_EQ(p.Row(1).BackColor(), platform::OleColor(255)) << "a later recolouring keeps it";
        Session().Messages().calls.clear();
    }
}

TEST_F(PageSettings, WhatThePageChangedWhileOpenGetsItsValueBack)
{
    struct Case {
        const char* what;
        bool failInit;
    };
    for (const Case& c : {Case{"released", false}, Case{"failed", true}}) {
        SCOPED_TRACE(c.what);
        // 5 and 3 differ from the 0 and 1 the page sets, so a value left behind by the page cannot
        // pass for the restored one.
        Communication().SetRetryCount(5);
        Session().Element(kSpecial)->TransientValue = Variant(int16_t(3));
        {
            PlacedPage<HoldingPage> p;
            p.page->failAfterHolding = c.failInit;
            EXPECT_EQ(p.Init(), !c.failInit);
            if (!c.failInit) {
                EXPECT_EQ(Communication().RetryCount(), 0);
                EXPECT_EQ(Special(), 1);
                EXPECT_TRUE(p.page->PrepareToRelease());
            }
            // Checked on both paths while the page still exists. Its destructor releases too, so a
            // check after the block could not tell which of them had put the values back.
            EXPECT_EQ(Communication().RetryCount(), 5);
            EXPECT_EQ(Special(), 3);
        }
        Session().Messages().calls.clear();
    }
    // The session is shared by the whole executable, so the test leaves 3 retries and a special
    // value of 0 for those that follow.
    Communication().SetRetryCount(3);
    Session().Element(kSpecial)->TransientValue = Variant(int16_t(0));
}

TEST_F(PageSettings, ARefusedReleaseKeepsTheSettingUntilARelease)
{
    Communication().SetRetryCount(5);
    {
        PlacedPage<HoldingPage> p;
        ASSERT_TRUE(p.Init());
        // The first release is refused, so the page is still open and the retries must stay at 0.
        // Only the second release, which is accepted, may bring back the 5.
        p.page->refuseExit = true;
        EXPECT_FALSE(p.page->PrepareToRelease());
        EXPECT_EQ(Communication().RetryCount(), 0);
        p.page->refuseExit = false;
        EXPECT_TRUE(p.page->PrepareToRelease());
        EXPECT_EQ(Communication().RetryCount(), 5);
    }
    Communication().SetRetryCount(3);
    Session().Element(kSpecial)->TransientValue = Variant(int16_t(0));
}

}  // namespace
}  // namespace pagetest
