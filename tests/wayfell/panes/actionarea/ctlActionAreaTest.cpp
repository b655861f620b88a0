// The action area: its buttons by button state, their places, their captions from the component
// dictionary and their clicks to the host.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "platform/forms/CommandButton.h"
#include "tests/wayfell/panes/PanesFixture.h"
#include "tests/wayfell/panes/ShippedDictionary.h"

namespace wayfell::test {
namespace {

// Shown and enabled of OK, Cancel, Apply and Close, as "SE" (shown, enabled), "S-", "--".
std::string Arrangement(const ctlActionArea& area)
{
    std::string result;
    for (auto* b : {&area.cmdOK(), &area.cmdCancel(), &area.cmdApply(), &area.cmdClose()}) {
        if (!result.empty()) result += " ";
        // A button hidden but still enabled would come out as "-E", so "--" in an expectation also
        // demands that the hidden button is disabled.
        result += std::string(b->Visible() ? "S" : "-") + (b->Enabled() ? "E" : "-");
    }
    return result;
}

class ctlActionAreaAloneTest : public ::testing::Test {
protected:
    void SetUp() override { area->Create(nullptr); }
    void TearDown() override { area->Unload(); }
    // Declared before the control, so the fake services are in place when it is made and are
    // destroyed after it.
    platform::FakeServices services;
    std::shared_ptr<ctlActionArea> area = std::make_shared<ctlActionArea>();
};

TEST_F(ctlActionAreaAloneTest, ButtonsByState)
{
    EXPECT_EQ(area->ButtonState(), acbsOKCancelApply) << "a new control";
    EXPECT_EQ(Arrangement(*area), "SE SE SE --");
    struct Case {
        int32_t state;
        const char* arrangement;
    };
    // Close appears only in the two close states, and then alone. 17 and -1 get the same
    // arrangement as acbsDisOKDisCancelDisApply: the dialog buttons are shown, but none can be
    // pressed.
    const Case cases[] = {
        {acbsClose, "-- -- -- SE"},
        {acbsDisClose, "-- -- -- S-"},
        {acbsOKCancelApply, "SE SE SE --"},
        {acbsOKCancelDisApply, "SE SE S- --"},
        {acbsDisOKCancelDisApply, "S- SE S- --"},
        {acbsDisOKDisCancelDisApply, "S- S- S- --"},
        {17, "S- S- S- --"},
        {-1, "S- S- S- --"},
    };
    for (const auto& c : cases) {
        area->SetButtonState(c.state);
        EXPECT_EQ(Arrangement(*area), c.arrangement) << c.state;
    }
}

TEST_F(ctlActionAreaAloneTest, TheSameStateAgainAnnouncesNothing)
{
    platform::PropertyBag bag;
    // Saving leaves no change pending, so the checks below see the effect of the setters alone. A
    // new control already has acbsOKCancelApply, which makes the first call a repetition and the
    // second a change.
    area->Save(bag);
    area->SetButtonState(acbsOKCancelApply);
    EXPECT_FALSE(area->PropertiesChanged());
    area->SetButtonState(acbsClose);
    EXPECT_TRUE(area->PropertiesChanged());
}

TEST(ctlActionAreaStoredTest, AStoredCloseStateIsShownAsClose)
{
    platform::FakeServices services;
    for (int32_t stored : {int32_t(acbsClose), int32_t(acbsDisOKCancelDisApply)}) {
        platform::PropertyBag bag;
        bag.WriteProperty("ButtonState", platform::Variant(stored));
        auto area = std::make_shared<ctlActionArea>();
        // A state read from the bag has to arrange the buttons just as SetButtonState does, but it
        // does not count as a change of the properties.
        area->Create(nullptr, &bag);
        EXPECT_EQ(area->ButtonState(), stored);
        EXPECT_EQ(Arrangement(*area), stored == acbsClose ? "-- -- -- SE" : "S- SE S- --");
        EXPECT_FALSE(area->PropertiesChanged());
        area->Unload();
    }
    // A bag without the entry falls back to acbsOKCancelApply, again without counting as a change.
    platform::PropertyBag none;
    auto placed = std::make_shared<ctlActionArea>();
    placed->Create(nullptr, &none);
    EXPECT_EQ(placed->ButtonState(), acbsOKCancelApply) << "placed without a stored state";
    EXPECT_EQ(Arrangement(*placed), "SE SE SE --");
    EXPECT_FALSE(placed->PropertiesChanged());
    placed->Unload();
}

TEST_F(ctlActionAreaAloneTest, ButtonsKeepTheirGapsFromTheRight)
{
    area->Move(0, 0, 9000, 600);
    // Margin and gaps are 240 and a button is 1095 wide. Close and Apply share the place at 7665,
    // which works because no state tested above shows both. Cancel follows at 6330 and OK at 4995.
    EXPECT_EQ(area->cmdClose().Left(), 9000 - 240 - 1095);
    EXPECT_EQ(area->cmdApply().Left(), 9000 - 240 - 1095);
    EXPECT_EQ(area->cmdCancel().Left(), area->cmdApply().Left() - 240 - 1095);
    EXPECT_EQ(area->cmdOK().Left(), area->cmdCancel().Left() - 240 - 1095);
    EXPECT_EQ(area->cmdOK().Top(), (600 - 330) / 2);
}

TEST_F(ctlActionAreaAloneTest, CaptionsComeFromTheComponentDictionary)
{
    auto dictionary = ShippedDictionary::Component();
    area->PublishLanguage(dictionary);
    EXPECT_EQ(area->cmdOK().Caption(), "OK");
    EXPECT_EQ(area->cmdCancel().Caption(), "Cancel");
    EXPECT_EQ(area->cmdApply().Caption(), "Apply");
    EXPECT_EQ(area->cmdClose().Caption(), "Close");
    // A null dictionary empties the caption; the text of the earlier language does not stay
    // behind.
    std::shared_ptr<clsCompDictionary> none;
    area->PublishLanguage(none);
    EXPECT_EQ(area->cmdOK().Caption(), "");
}

class ctlActionAreaTest : public PanesFixture {};

TEST_F(ctlActionAreaTest, AClickReachesTheControlsEventAndTheHost)
{
    LoadPanes();
    auto area = actionArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(browser().NavActionArea(), area);
    // Declared before the connections, which are therefore destroyed first, so no handler is left
    // with a reference to a vector that is gone.
    std::vector<int> own;
    std::vector<int> host;
    platform::ScopedConnection a =
        area->ClickButton.Connect([&](ActionAreaButtonConstants i) { own.push_back(i); });
    platform::ScopedConnection b =
        browser().ClickActionArea.Connect([&](ActionAreaButtonConstants i) { host.push_back(i); });
    // Close can only be clicked in a close state and Apply only in a dialog state, so the state
    // changes between the two clicks.
    area->SetButtonState(acbsClose);
    QTest::mouseClick(area->cmdClose().Widget(), Qt::LeftButton);
    area->SetButtonState(acbsOKCancelApply);
    QTest::mouseClick(area->cmdApply().Widget(), Qt::LeftButton);
    EXPECT_EQ(own, (std::vector<int>{acbcCloseBtn, acbcApplyBtn}));
    EXPECT_EQ(host, own);
}

// The dialog's buttons drawn disabled by their state take no click, double click, key or shortcut, at
// the place they are drawn; the one enabled button of the same state still does.
TEST_F(ctlActionAreaAloneTest, ADisabledDialogButtonTakesNothing)
{
    std::vector<int> own;
    platform::ScopedConnection a =
        area->ClickButton.Connect([&](ActionAreaButtonConstants i) { own.push_back(i); });
    area->Move(0, 0, 6855, 480);
    QWidget* top = area->Widget()->window();
    top->show();
    // The clicks below go to the native window, which has to be on screen before it can pass them
    // on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    area->SetButtonState(acbsDisOKCancelDisApply);
    for (platform::CommandButton* b : {&area->cmdOK(), &area->cmdApply()}) {
        ASSERT_FALSE(b->Enabled());
        const QPoint at = b->Widget()->mapTo(top, b->Widget()->rect().center());
        // Sent to the window at the button's place, so that Qt looks for the receiver as it does
        // for a real mouse. The keys go to the button itself, as they would otherwise depend on
        // the focus.
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, at);
        QTest::keyClick(b->Widget(), Qt::Key_Space);
        QTest::keyClick(b->Widget(), Qt::Key_Return);
    }
    // The message is evaluated only when the check fails, that is when own has an element, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(own.empty()) << own.front();
    QWidget* cancel = area->cmdCancel().Widget();
    // Cancel gets its click in the same way, which shows that clicks on this window do arrive and
    // that the silence of OK and Apply comes from their state.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, cancel->mapTo(top, cancel->rect().center()));
    EXPECT_EQ(own, (std::vector<int>{acbcCancelBtn}));
}

}  // namespace
}  // namespace wayfell::test
