// The HART page: the warning when operating mode 1 is picked, and the offline set-up order.
#include <gtest/gtest.h>

#include "paramix/ctlParamSite.h"
#include "platform/core/VbConv.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/pages/setup/SetupPageSupport.h"

namespace pagetest {
namespace {

constexpr const char* kOperatingMode = "P14021_32_hart_op_mode/P14021_32_hart_op_mode";
// Indices into the page's ctlParameter array, as taken by Row().
constexpr int kModeRow = 1;
constexpr int kAddressRow = 0;
constexpr int kTagRow = 15;

struct ClickCase {
    int mode;
    int row;
    bool warns;
};

class HartPage : public SessionTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(HartPage, WarnsOnlyWhenOperatingModeOneIsPicked)
{
    RegisteredPage p("Tolvane.hart");
    ASSERT_TRUE(p.Init());
    const auto mode = Session().Element(kOperatingMode);
    // Kept so that the element can be given back its value once the page has been checked.
    const platform::Variant before = mode->TransientValue;
    // The user picks the mode in its list; the row's link takes the pick in on the same click.
    const platform::Variant picked(static_cast<int16_t>(GetParam().mode));
    // Raising Click directly skips the list handling, so the test sets both the row and its
    // element before the click.
    p.Row(kModeRow).SetValue(picked);
    mode->LetTransientValue(picked);

    p.Row(GetParam().row).Click.Raise();

    const auto& calls = Session().Messages().calls;
    // This has to be an ASSERT: calls[0] below exists only if the count is right.
    ASSERT_EQ(calls.size(), GetParam().warns ? 1u : 0u);
    if (GetParam().warns) {
        EXPECT_EQ(calls[0].prompt, "The HART communication will be cancelled.");
        EXPECT_EQ(calls[0].buttons, 0) << "OK alone";
    }
    EXPECT_EQ(platform::CStr(mode->TransientValue), std::to_string(GetParam().mode))
        << "the page changes no value";
    mode->LetTransientValue(before);
    // The element was set back behind the page, so the page is told to take in the parameter
    // values again.
    p.page->ParameterSetChanged();
}

// The last two cases hold mode 1 but click another row, so the value alone must not bring the
// warning; the clicked row counts as well.
INSTANTIATE_TEST_SUITE_P(Clicks, HartPage,
                         ::testing::Values(ClickCase{1, kModeRow, true}, ClickCase{0, kModeRow, false},
                                           ClickCase{2, kModeRow, false}, ClickCase{1, kAddressRow, false},
                                           ClickCase{1, kTagRow, false}));

class HartPageSetUp : public SessionTest {};

TEST_F(HartPageSetUp, LinksItsRowsOfflineAndSendsNothingOnAPick)
{
    RegisteredPage p("Tolvane.hart");
    ASSERT_TRUE(p.Init());
    auto link =
        std::dynamic_pointer_cast<tolvane::clsParamLink>(p.page->Site().GetParamLink(p.Row(kModeRow)));
    ASSERT_NE(link, nullptr);
    // The sensor pages expect the opposite setting on their links.
    EXPECT_FALSE(link->bOnlineMode);
    // Marked after Init, so traffic from opening the page does not count against the click.
    const testsupport::LogMark start = Session().MarkLog();
    p.Row(kModeRow).Click.Raise();
    EXPECT_EQ(start.Logged(), 0u);
}

}  // namespace
}  // namespace pagetest
