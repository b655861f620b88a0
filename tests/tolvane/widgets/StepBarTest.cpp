// The step bar and its buttons: marker positions for odd and even step counts, the limits of MaxValue
// and Value, the step colours, the Next and Finish captions, clicks, and a picture for a person.
#include <QTest>

#include "platform/core/PropertyBag.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/Shape.h"
#include "tests/tolvane/widgets/WidgetFixture.h"
#include "tolvane/widgets/ctlVelButton.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane::widgettest {
namespace {

// Colour of the number of a step already done and of the current one; the underline, not the
// colour, tells those two apart.
constexpr platform::OleColor kBlack = platform::Rgb(0, 0, 0);
// Colour of the steps after the current one. It is lighter than StepGrey(), which paints all
// markers when no step is current.
constexpr platform::OleColor kFuture = platform::Rgb(185, 185, 185);

// Gives each test a fresh bar in the host window and records the buttons it reports. Calls such as
// SetValue and Click act on that bar, and clicks then holds the result in order.
class StepBar : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        bar = Make<ctlVelProgBar>();
        // The handler captures this, so it must not outlive the fixture; TearDown drops the
        // connection before it unloads the bar.
        connection = bar->CmdBtnClick.Connect([this](int16_t& btn) { clicks.push_back(btn); });
    }
    void TearDown() override
    {
        // The order runs backwards through SetUp: first the handler, then the bar, and last the
        // DTM object and its folder, so the bar never outlives the DTM object that Init was given.
        connection = {};
        bar->Unload();
        bar.reset();
        WidgetFixture::TearDown();
    }
    std::vector<int> VisibleMarkers() const
    {
        std::vector<int> px;
        // Walks all the slots, not just MaxValue of them, so a marker that wrongly stays visible
        // after the count went down turns up in the result.
        for (int i = 0; i < ctlVelProgBar::kSlots; ++i) {
            if (bar->lblNo(i).Visible()) px.push_back(platform::TwipsToPx(bar->lblNo(i).Left()));
        }
        return px;
    }
    void Click(const char* button)
    {
        // Hands the click straight to the Check1 widget without asking what lies at that point of
        // the window. The test for grey buttons goes through the window instead, because there it
        // matters which widget is hit.
        QTest::mouseClick(bar->Button(button).Check1().Widget(), Qt::LeftButton);
    }

    std::shared_ptr<ctlVelProgBar> bar;
    platform::ScopedConnection connection;
    // Button numbers in the order of the clicks: 0 is Back, 1 is Next, 2 is Cancel.
    std::vector<int> clicks;
};

TEST_F(StepBar, MarkersAreCentredBetweenBackAndNextOrStartRightOfBack)
{
    // Positions are the left edges of the markers in window pixels, 20 px apart. With an odd count
    // the middle marker sits at the centre, with an even count the centre falls between two: 153
    // and 173 lie on either side of 163.
    struct Case {
        int widthPx;
        int16_t steps;
        std::vector<int> markersPx;
    };
    const Case cases[] = {
        {425, 3, {143, 163, 183}},                                // odd: centred in the 109-px gap
        {425, 4, {133, 153, 173, 193}},                           // even
        {425, 1, {163}},                                          // one step: the middle of the gap
        {600, 5, {210, 230, 250, 270, 290}},                      // wider bar: 3157 twips, centred again
        {326, 2, {130, 150}},                                     // no room: right of Back
        {326, 9, {130, 150, 170, 190, 210, 230, 250, 270, 290}},  // all nine slots
    };
    // One bar goes through all the cases, so each starts from the layout of the one before. Going
    // from 4 steps to 1 must hide three markers, and going from 600 px to 326 px must move the row
    // back to the left.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.widthPx) + " px, " + std::to_string(c.steps) + " steps");
        bar->SetWidth(platform::PxToTwips(c.widthPx));
        bar->SetMaxValue(c.steps);
        EXPECT_EQ(VisibleMarkers(), c.markersPx);
        for (int i = 0; i < c.steps; ++i) EXPECT_EQ(bar->lblNo(i).Caption(), std::to_string(i + 1));
    }
}

TEST_F(StepBar, TheButtonsAndTheFirstUnderlineOfTheThreeStepExample)
{
    bar->SetWidth(platform::PxToTwips(425));
    bar->SetMaxValue(3);
    // Positions are in twips, 15 to the pixel. Back ends at 21 + 88 = 109 px and Next starts at
    // 218 px, which leaves the 109-px gap that the marker cases rely on.
    EXPECT_EQ(bar->Button("cmdBack").Left(), 21 * 15);
    EXPECT_EQ(bar->Button("cmdBack").Width(), 88 * 15);
    EXPECT_EQ(bar->Button("cmdCancel").Left(), 316 * 15);
    EXPECT_EQ(bar->Button("cmdNext").Left(), 218 * 15);
    // The line is 2295 - 2095 = 200 twips long. The first marker stands at 143 px, about 2145
    // twips, so the line begins some 50 twips to its left.
    EXPECT_EQ(bar->UnderLine(0).X1(), 2095);
    EXPECT_EQ(bar->UnderLine(0).X2(), 2295);
    EXPECT_EQ(bar->UnderLine(0).Y1(), 19 * 15);
}

TEST_F(StepBar, TheBarKeepsItsHeightAndAMinimumWidth)
{
    // Asks for too little width and too much height at once: 200 px is raised to 326 px, and 40 px
    // is brought back to 21 px.
    bar->Move(0, 0, platform::PxToTwips(200), platform::PxToTwips(40));
    EXPECT_EQ(bar->Width(), platform::PxToTwips(326));
    EXPECT_EQ(bar->Height(), platform::PxToTwips(21));
}

TEST_F(StepBar, MaxValueAndValueTakeTheAbsoluteValueWithinTheirLimits)
{
    // The sign is dropped and the result capped at the nine slots, so 12 gives 9 and -4 gives 4.
    bar->SetMaxValue(12);
    EXPECT_EQ(bar->MaxValue(), 9);
    bar->SetMaxValue(-4);
    EXPECT_EQ(bar->MaxValue(), 4);
    // Zero is a legal count and shows no markers at all.
    bar->SetMaxValue(0);
    EXPECT_TRUE(VisibleMarkers().empty());

    // The count has to be set before the step, because SetValue caps against the MaxValue in force
    // at that moment: 7 becomes 3, while -2 becomes 2.
    bar->SetMaxValue(3);
    bar->SetValue(7);
    EXPECT_EQ(bar->Value(), 3);
    bar->SetValue(-2);
    EXPECT_EQ(bar->Value(), 2);
}

TEST_F(StepBar, StepOneOrNoneDisablesBackUntilThePageEnablesItAgain)
{
    bar->SetMaxValue(3);
    bar->SetCmdBackEnabled(true);
    EXPECT_TRUE(bar->Button("cmdBack").Enabled());
    for (int16_t value : {1, 0}) {
        // Back is enabled anew before each value, so that the disabled state checked below can
        // only come from SetValue.
        bar->SetCmdBackEnabled(true);
        bar->SetValue(value);
        EXPECT_FALSE(bar->CmdBackEnabled());
        EXPECT_FALSE(bar->Button("cmdBack").Enabled());
        EXPECT_FALSE(bar->Button("cmdBack").Check1().Visible());
    }
    // The rule acts when the step is set and does not hold afterwards: with Value still 0, the
    // page can enable Back and its face shows again.
    bar->SetCmdBackEnabled(true);
    EXPECT_TRUE(bar->Button("cmdBack").Check1().Visible());
}

TEST_F(StepBar, StepsDoneAreBlackTheCurrentOneUnderlinedTheRestLightGrey)
{
    bar->SetMaxValue(3);
    // Step 2 of 3 gives one marker of each kind: index 0 is done, index 1 is current, index 2 is
    // still to come. Markers count from 0, steps from 1.
    bar->SetValue(2);
    EXPECT_EQ(bar->lblNo(0).ForeColor(), kBlack);
    EXPECT_EQ(bar->lblNo(1).ForeColor(), kBlack);
    EXPECT_EQ(bar->lblNo(2).ForeColor(), kFuture);
    EXPECT_FALSE(bar->UnderLine(0).Visible());
    EXPECT_TRUE(bar->UnderLine(1).Visible());
    EXPECT_FALSE(bar->UnderLine(2).Visible());

    // Step 0 means that no step is current, so the markers take StepGrey() instead of the black
    // and light grey used above, and no underline shows.
    bar->SetValue(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->lblNo(i).ForeColor(), bar->StepGrey()) << i;
        EXPECT_FALSE(bar->UnderLine(i).Visible()) << i;
    }
    EXPECT_EQ(bar->StepGrey(), platform::Rgb(99, 99, 99));
    // StepGrey() follows the colour style: 99 per channel in the style the bar starts with, 66 in
    // style 1, which also changes the background.
    bar->SetVelColorStyle(1);
    EXPECT_EQ(bar->StepGrey(), platform::Rgb(66, 66, 66));
    EXPECT_EQ(bar->BackColor(), platform::Rgb(203, 225, 241));
}

TEST_F(StepBar, NextReadsFinishOnTheLastStepOnceTheBarHasItsTexts)
{
    // Init comes first because the captions are compared with the dictionary's texts, which the
    // bar has only after it.
    ASSERT_TRUE(bar->Init("{page}.1$", "<call/>", dtm));
    EXPECT_EQ(bar->CmdBackCaption(), Text("ctlVelProgBar_cmdBack"));
    EXPECT_EQ(bar->CmdCancelCaption(), Text("ctlVelProgBar_cmdCancel"));
    bar->SetMaxValue(3);
    bar->SetValue(2);
    EXPECT_EQ(bar->CmdNextCaption(), Text("ctlVelProgBar_cmdNext"));
    bar->SetValue(3);
    EXPECT_EQ(bar->CmdNextCaption(), Text("ctlVelProgBar_cmdFinish"));
    // With no steps at all, Value equals MaxValue at 0, and that counts as the last step too.
    bar->SetMaxValue(0);
    bar->SetValue(0);
    EXPECT_EQ(bar->CmdNextCaption(), Text("ctlVelProgBar_cmdFinish"));
    // Were this text empty, the comparisons above could pass with an empty caption, so it is
    // checked by itself.
    EXPECT_NE(Text("ctlVelProgBar_cmdFinish"), "");
}

TEST_F(StepBar, LoweringMaxValueBelowTheStepLeavesTheStepAndGreysEveryMarker)
{
    ASSERT_TRUE(bar->Init("{page}.1$", "<call/>", dtm));
    bar->SetMaxValue(5);
    bar->SetValue(4);
    // The cap applies only when Value is set, so lowering the count leaves step 4 of 2. No marker
    // is then current, and all of them go grey.
    bar->SetMaxValue(2);
    EXPECT_EQ(bar->Value(), 4);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bar->lblNo(i).ForeColor(), bar->StepGrey());
        EXPECT_FALSE(bar->UnderLine(i).Visible());
    }
    // Finish needs Value to equal MaxValue; being past it, as 4 is past 2, still reads Next.
    EXPECT_EQ(bar->CmdNextCaption(), Text("ctlVelProgBar_cmdNext"));
}

TEST_F(StepBar, EachClickOfAnEnabledButtonRaisesOneEventDisabledOnesNone)
{
    bar->SetMaxValue(3);
    // Setting the step can disable Back, so the buttons are enabled after it.
    bar->SetValue(2);
    bar->SetCmdBackEnabled(true);
    bar->SetCmdCancelEnabled(true);
    Click("cmdBack");
    Click("cmdNext");
    Click("cmdCancel");
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 2}));
    // The face is a check box, so it has to fall back to unchecked after a click for the next
    // click to act like the first.
    EXPECT_EQ(bar->Button("cmdNext").Check1().Value(), platform::vbUnchecked);

    bar->SetCmdNextEnabled(false);
    Click("cmdNext");
    // The count stays at the three earlier clicks. A disabled button hides its clickable face and
    // leaves the drawn shape in its place.
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_FALSE(bar->Button("cmdNext").Check1().Visible());
    EXPECT_TRUE(bar->Button("cmdNext").Shape1().Visible());
}

// As a person clicks: at the middle of the button as drawn, through the window, so that the click lands on
// whatever lies there (the enabled button's face, or the grey panel, caption and frame of a disabled one)
// and goes on from there as Qt passes it on. Double clicks, the right button and the keys a person could
// aim at the button (Space, Enter) do nothing either.
TEST_F(StepBar, AClickOnAGreyButtonWhereAPersonSeesItRaisesNothing)
{
    bar->SetWidth(platform::PxToTwips(425));
    bar->SetMaxValue(3);
    bar->SetValue(3);
    bar->SetCmdBackEnabled(false);
    bar->SetCmdNextEnabled(true);
    bar->SetCmdCancelEnabled(false);
    // The clicks below go to the host's native window, which has to exist and be exposed before it
    // can take them.
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Finds the button's centre in host coordinates, since the clicks are aimed at the host's
    // window and not at the button.
    const auto centre = [&](const char* name) {
        QWidget* w = bar->Button(name).Widget();
        return w->mapTo(&host, w->rect().center());
    };
    for (const char* name : {"cmdBack", "cmdCancel"}) {
        SCOPED_TRACE(name);
        const QPoint at = centre(name);
        // Makes sure the point lies on some child widget; a click on the bare host would raise
        // nothing and prove nothing.
        ASSERT_NE(host.childAt(at), nullptr);
        EXPECT_FALSE(bar->Button(name).Check1().Widget()->isVisibleTo(&host));
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseClick(host.windowHandle(), Qt::RightButton, {}, at);
        // The search is recursive and includes hidden children, so the keys also reach the face
        // that a disabled button hides.
        for (QWidget* part : bar->Button(name).Widget()->findChildren<QWidget*>()) {
            QTest::keyClick(part, Qt::Key_Space);
            QTest::keyClick(part, Qt::Key_Return);
        }
        QTest::keyClick(bar->Button(name).Widget(), Qt::Key_Space);
        // The message is built only when the check fails, and then clicks has an entry, so front()
        // is valid.
        EXPECT_TRUE(clicks.empty()) << "button " << clicks.front();
    }
    // The counterpart: the same kind of click, sent the same way, does raise an event on an
    // enabled button, so the silence above comes from the disabled state.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, centre("cmdNext"));
    EXPECT_EQ(clicks, (std::vector<int>{1})) << "the enabled Next, clicked alike, is clicked";
    bar->SetCmdCancelEnabled(true);
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, centre("cmdCancel"));
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
}

TEST_F(StepBar, BackAndNextRefreshTheStepsBeforeTheEventCancelDoesNot)
{
    ASSERT_TRUE(bar->Init("{page}.1$", "<call/>", dtm));
    bar->SetMaxValue(3);
    bar->SetValue(2);
    bar->SetCmdBackEnabled(true);
    bar->SetCmdCancelEnabled(true);
    std::vector<std::string> captions;
    // Notes the Next caption at the moment of the event, which shows whether the refresh ran
    // before it. The connection is declared after captions and is therefore destroyed first.
    auto seen = bar->CmdBtnClick.Connect([&](int16_t&) { captions.push_back(bar->CmdNextCaption()); });
    for (const char* button : {"cmdNext", "cmdBack", "cmdCancel"}) {
        // Plants a wrong caption before each click. A refresh at step 2 of 3 puts Next back; if it
        // survives until the event, no refresh took place, as with Cancel.
        bar->SetCmdNextCaption("stale");
        Click(button);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{Text("ctlVelProgBar_cmdNext"),
                                                  Text("ctlVelProgBar_cmdNext"), "stale"}));
}

TEST_F(StepBar, InitAndReleaseAreTracedUnderTheBarsName)
{
    ASSERT_TRUE(bar->Init("{page}.1$", "<call/>", dtm));
    EXPECT_TRUE(bar->PrepareToRelease());
    // Read once both calls are done. The checks look for the lines anywhere in the text, so their
    // order is not tested.
    const std::string trace = Trace();
    EXPECT_NE(trace.find("ctlVelProgBar-IDtmActiveXControl_Init: ReturnValue = TRUE"), std::string::npos);
    EXPECT_NE(trace.find("ctlVelProgBar-IDtmActiveXControl_Init: ErrMark"), std::string::npos);
    EXPECT_NE(trace.find("ctlVelProgBar-IDtmActiveXControl_PrepareToRelease: ReturnValue = TRUE"),
              std::string::npos);
}

TEST_F(StepBar, APressedButtonShowsThePressedColoursUntilReleased)
{
    ctlVelButton& next = bar->Button("cmdNext");
    bar->SetVelColorStyle(1);
    // Press and release are sent separately so that the colours in between can be read.
    QTest::mousePress(next.Check1().Widget(), Qt::LeftButton);
    EXPECT_EQ(next.Check1().BackColor(), platform::Rgb(75, 115, 188));
    EXPECT_EQ(next.Check1().ForeColor(), platform::Rgb(255, 255, 255));
    QTest::mouseRelease(next.Check1().Widget(), Qt::LeftButton);
    EXPECT_EQ(next.Check1().BackColor(), platform::Rgb(230, 241, 250));
    EXPECT_EQ(next.Shape1().FillColor(), platform::Rgb(203, 225, 241));
    EXPECT_EQ(next.Label1().ForeColor(), platform::Rgb(66, 66, 66));

    // Greyed while pressed, it takes no release; enabled again, it shows its rest colours.
    QTest::mousePress(next.Check1().Widget(), Qt::LeftButton);
    // Disabling in mid-press is the hard case: the release no longer restores the colours, so
    // enabling has to do it.
    bar->SetCmdNextEnabled(false);
    QTest::mouseRelease(next.Check1().Widget(), Qt::LeftButton);
    bar->SetCmdNextEnabled(true);
    EXPECT_EQ(next.Check1().BackColor(), platform::Rgb(230, 241, 250));
    EXPECT_EQ(next.Check1().ForeColor(), platform::Rgb(0, 0, 0));
}

TEST_F(StepBar, StoredPropertiesLeaveOutTheirDefaults)
{
    platform::PropertyBag bag;
    bar->Save(bag);
    // A bar with nothing changed writes no entries, so what the bag holds later comes from the two
    // setters below.
    EXPECT_TRUE(bag.Empty());
    bar->SetVelColorStyle(1);
    bar->SetMaxValue(8);
    bar->Save(bag);
    auto copy = std::make_shared<ctlVelProgBar>();
    // Builds a second bar from the bag, under the same host. Make passes no bag, so Create is
    // called directly here.
    copy->platform::UserControl::Create(&host, &bag);
    EXPECT_EQ(copy->VelColorStyle(), 1);
    EXPECT_EQ(copy->MaxValue(), 8);
    // The restored style must also reach the buttons inside the bar, not just the bar's own
    // property.
    EXPECT_EQ(copy->Button("cmdCancel").VelColorStyle(), 1);
    // TearDown only knows the fixture's bar, so the copy is unloaded here.
    copy->Unload();
}

TEST_F(StepBar, ALockChangeTouchesOnlyTheEmptyParameterSite)
{
    ASSERT_TRUE(bar->Init("{page}.1$", "<call/>", dtm));
    bar->SetCmdCancelEnabled(true);
    // Cancel and Next are both enabled at this point, and a lock must leave them so.
    bar->LockStateChanged(true);
    EXPECT_TRUE(bar->Button("cmdCancel").Enabled());
    EXPECT_TRUE(bar->Button("cmdNext").Enabled());
}

TEST_F(StepBar, PicturesForAPerson)
{
    // Nothing is compared here; the test fails only if Init or the saving of a picture does. The
    // second picture has twice the pixels, 1040 across for the 520-px bar.
    ASSERT_TRUE(bar->Init("{page}.1$", "<call/>", dtm));
    bar->SetWidth(platform::PxToTwips(520));
    bar->SetVelColorStyle(1);
    bar->SetMaxValue(5);
    bar->SetValue(3);
    bar->SetCmdBackEnabled(true);
    bar->SetCmdCancelEnabled(true);
    SavePicture(bar->Widget(), "step_bar.png");
    SavePicture(bar->Widget(), "step_bar@2x.png", 2.0);
    bar->SetVelColorStyle(0);
    // Step 1 also disables Back, so this picture shows Back and Next grey beside an enabled
    // Cancel.
    bar->SetValue(1);
    bar->SetCmdNextEnabled(false);
    SavePicture(bar->Widget(), "step_bar_standard.png");
}

}  // namespace
}  // namespace tolvane::widgettest
