// The toolbar pane in a navigation with stand-in container and status bars.
#include <gtest/gtest.h>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ToolBar.h"
#include "tests/wayfell/panes/PaneFixture.h"
#include "tests/wayfell/panes/ShippedDictionary.h"
#include "wayfell/frame/IPrivateStdToolbarButton.h"
#include "wayfell/frame/IPrivateStdToolbarPrintMenu.h"
#include "wayfell/frame/SubclassHelpers.h"

namespace wayfell::test {
namespace {

using platform::ToolBar;

// Checks the toolbar pane against a loaded navigation: its button numbers, enabling rule, clicks,
// print menu, tool tips, painting, stored properties and pictures. A test acts through the toolbar
// or the browser, then reads the result from the strip that the toolbar wraps, or from the
// fixture's log of host events and page calls in the order they arrived. The paint tests derive
// from this fixture and add a reference picture of the strip's own drawing, which has to be taken
// before a test changes the colour. The last fixture loads other panes, so it builds on the base
// fixture instead.
class ctlToolbarTest : public PaneFixture {
protected:
    // The assertions come after LoadPanes because the helpers below dereference toolbar() without
    // a check. A fatal failure here makes GoogleTest skip the test body.
    void SetUp() override
    {
        PaneFixture::SetUp();
        LoadPanes();
        ASSERT_TRUE(toolbar());
        ASSERT_TRUE(container());
        ASSERT_TRUE(statusBar());
    }
    ToolBar& strip() const { return toolbar()->StdToolbar(); }
    bool ReadEnabled() const { return strip().Button("btRead").Enabled(); }
    bool WriteEnabled() const { return strip().Button("btWrite").Enabled(); }
    // Keys of the visible buttons, "|" for a separator.
    std::string VisibleStrip() const
    {
        std::string s;
        // Positions start at 1 and the last one is ButtonCount(). Hidden separators are left out
        // like hidden buttons, so a result such as "btRead btWrite | btManual" also shows which
        // separators are visible.
        for (int p = 1; p <= strip().ButtonCount(); ++p) {
            const auto& b = strip().Button(p);
            if (b.Visible()) s += (s.empty() ? "" : " ") + (b.IsSeparator() ? std::string("|") : b.Key());
        }
        return s;
    }
};

TEST_F(ctlToolbarTest, ButtonNumbersMapToPositionsAndBack)
{
    // The array index is the button number and the value its place on the strip, with 0 for no
    // place. Numbers are not in strip order: 11 sits at position 2 and 12 at position 6. Number 8
    // leads to position 10, which is a separator.
    const int positions[13] = {0, 1, 0, 4, 5, 0, 8, 9, 10, 11, 12, 2, 6};
    for (int n = 0; n <= 12; ++n) {
        EXPECT_EQ(ctlToolbar::ButtonIndexOf(n), positions[n]) << n;
        // Numbers 0, 2 and 5 share position 0, so the way back is defined only for real positions.
        if (positions[n] != 0) {
            EXPECT_EQ(ctlToolbar::ButtonConstantOf(positions[n]), n) << n;
        }
    }
    EXPECT_EQ(ctlToolbar::ButtonIndexOf(13), 0);
    // Positions 3 and 7 are separators without a number of their own, unlike the separator at 10.
    EXPECT_EQ(ctlToolbar::ButtonConstantOf(3), 0);
    EXPECT_EQ(ctlToolbar::ButtonConstantOf(7), 0);
    // The second argument picks the Up (0) or Down (1) picture of a two-state button. Read has a
    // single picture, so state 1 still gives the plain key, and a number without a button gives an
    // empty key.
    EXPECT_EQ(ctlToolbar::ImageKeyFor(1, 1), "btTreeViewDown");
    EXPECT_EQ(ctlToolbar::ImageKeyFor(12, 0), "btCycleUp");
    EXPECT_EQ(ctlToolbar::ImageKeyFor(3, 1), "btRead");
    EXPECT_EQ(ctlToolbar::ImageKeyFor(5, 0), "");
}

TEST_F(ctlToolbarTest, StripHoldsTwelveButtonsWithPicturesInThreeLists)
{
    ASSERT_EQ(strip().ButtonCount(), 12);
    EXPECT_EQ(strip().Button(12).Style(), platform::tbrDropdown);
    for (int p : {3, 7, 10}) EXPECT_TRUE(strip().Button(p).IsSeparator()) << p;
    // Twelve pictures do not mean one for each position. Three positions are separators and have
    // none, while the tree view, identification area and cycle buttons use an Up and a Down
    // picture. The three lists must keep the same order, since the indexes checked here apply to
    // all of them.
    for (auto* list : {&toolbar()->imglst(), &toolbar()->imglstHot(), &toolbar()->imglstDisabled()}) {
        ASSERT_EQ(list->Count(), 12);
        EXPECT_EQ(list->Item(platform::Variant(int32_t{1})).Key, "btTreeViewUp");
        EXPECT_EQ(list->Item(platform::Variant(int32_t{12})).Key, "btCycleDown");
        for (int i = 1; i <= 12; ++i) {
            const auto& image = list->Item(platform::Variant(int32_t{i}));
            EXPECT_FALSE(image.Picture.isNull()) << list->Name() << " " << image.Key;
            // The size is compared in device independent units, so a picture with a higher pixel
            // ratio still counts as 18 by 18.
            EXPECT_EQ(image.Picture.deviceIndependentSize().toSize(), QSize(18, 18)) << image.Key;
        }
    }
    // Shown with the headline frame: Identification area pressed.
    EXPECT_EQ(strip().Button("btIdentArea").Value(), 1);
    EXPECT_EQ(strip().Button("btIdentArea").Image(), "btIdentAreaDown");
}

// Every combination of connection settings, connect state, page options and lock; the lock stays in
// force when the rule runs again.
TEST_F(ctlToolbarTest, ReadAndWriteFollowTheEnablingRuleAndTheLock)
{
    // The options are bit flags. The value 3 sets both the read and the write bit and has no
    // enumerator used here, hence the cast.
    const ReadWriteSaveLoadFunction allOptions[] = {frwNone, frwRead, frwWrite,
                                                    static_cast<ReadWriteSaveLoadFunction>(3)};
    for (bool autoConnect : {true, false}) {
        for (bool communicationSet : {true, false}) {
            for (ConnectStateConstants state : {cscValidating, cscValidConnected, cscDisconnected}) {
                for (auto options : allOptions) {
                    for (bool locked : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << "auto " << autoConnect << " comm " << communicationSet << " state "
                                     << state << " options " << options << " locked " << locked);
                        // The lock is released first so that it does not carry over from the
                        // previous combination while the settings and pages change.
                        toolbar()->SetReadWriteButtonsLocked(false);
                        browser().SetAutoConnect(autoConnect);
                        browser().SetCommunicationSet(communicationSet);
                        ShowPages({options});
                        // Going through cscNone gives each combination the same starting point, so
                        // the later call is a real change of state even if the previous round
                        // ended in that state.
                        statusBar()->SetConnectState(cscNone);
                        toolbar()->SetReadWriteButtonsLocked(locked);
                        statusBar()->SetConnectState(state);  // runs the rule again
                        toolbar()->UpdateStdToolbarReadWriteButton();
                        // With automatic connection only the connect state counts; without it only
                        // the communication setting does. For example, auto off, communication
                        // set, cscDisconnected, options 3 and no lock leaves both buttons enabled,
                        // while auto on with the same values disables both.
                        const bool allowed =
                            (autoConnect ? state == cscValidConnected : communicationSet) && !locked;
                        EXPECT_EQ(ReadEnabled(), (options & frwRead) != 0 && allowed);
                        EXPECT_EQ(WriteEnabled(), (options & frwWrite) != 0 && allowed);
                        // ReadWriteButtonsLocked reports what the buttons show, not the lock that
                        // was set. With options frwNone and no lock both buttons are disabled, so
                        // it returns true.
                        EXPECT_EQ(toolbar()->ReadWriteButtonsLocked(), !ReadEnabled() && !WriteEnabled());
                    }
                }
            }
        }
    }
}

TEST_F(ctlToolbarTest, ReleasingTheLockRunsTheRule)
{
    ShowPages({static_cast<ReadWriteSaveLoadFunction>(3)});
    statusBar()->SetConnectState(cscValidConnected);
    toolbar()->SetReadWriteButtonsLocked(true);
    EXPECT_TRUE(toolbar()->ReadWriteButtonsLocked());
    // No explicit update follows: releasing the lock has to bring both buttons back by itself.
    toolbar()->SetReadWriteButtonsLocked(false);
    EXPECT_TRUE(ReadEnabled());
    EXPECT_TRUE(WriteEnabled());
}

TEST_F(ctlToolbarTest, WithoutAnyStatusBarReadAndWriteKeepTheirState)
{
    ShowPages({static_cast<ReadWriteSaveLoadFunction>(3)});
    statusBar()->SetConnectState(cscValidConnected);
    ASSERT_TRUE(ReadEnabled());
    browser().RegRemove(statusBar().get());
    // Pages without read or write would disable both buttons if the rule were applied. That they
    // stay enabled shows that the update changes nothing when there is no status bar to ask.
    ShowPages({frwNone});
    toolbar()->UpdateStdToolbarReadWriteButton();
    EXPECT_TRUE(ReadEnabled());
    EXPECT_TRUE(WriteEnabled());
}

TEST_F(ctlToolbarTest, ClickOnReadTellsTheHostFirstAndThenReadsThePages)
{
    // The pages have different options, yet both are called for Read and again for Write: the
    // click goes to all shown pages and does not filter them by their own options.
    ShowPages({frwRead, frwWrite});
    strip().PressButton(strip().IndexOf("btRead"));
    EXPECT_EQ(log,
              (std::vector<std::string>{"ClickToolbar(3)", "page1.ReadParameter", "page2.ReadParameter"}));
    log.clear();
    // ButtonClick enters at the handler with a key, whereas PressButton above goes through the
    // strip and takes a position.
    toolbar()->ButtonClick("btWrite");
    EXPECT_EQ(log,
              (std::vector<std::string>{"ClickToolbar(4)", "page1.WriteParameter", "page2.WriteParameter"}));
    log.clear();
    // A key that belongs to no button must neither reach the host nor touch a page.
    toolbar()->ButtonClick("");
    toolbar()->ButtonClick("btUnknown");
    EXPECT_TRUE(log.empty());
}

TEST_F(ctlToolbarTest, ClicksOnTheOtherButtonsRaiseTheirNumbers)
{
    // Help and Search are hidden at this point, but the handler works from the key alone. The
    // numbers raised are button numbers, not positions: btManual sits at position 8 and raises 6.
    for (const char* key : {"btManual", "btHelp", "btSearch", "btOverview"}) toolbar()->ButtonClick(key);
    EXPECT_EQ(log, (std::vector<std::string>{"ClickToolbar(6)", "ClickToolbar(7)", "ClickToolbar(9)",
                                             "ClickToolbar(1)"}));
}

TEST_F(ctlToolbarTest, IdentificationAreaShowsAndHidesTheHeadlineFrame)
{
    ASSERT_TRUE(headline()->FrameVisible());
    // The test does not set the button's value. One click has to hide the frame, release the
    // button and swap its picture together, and the next click undoes all three.
    toolbar()->ButtonClick("btIdentArea");
    EXPECT_FALSE(headline()->FrameVisible());
    EXPECT_EQ(strip().Button("btIdentArea").Value(), 0);
    EXPECT_EQ(strip().Button("btIdentArea").Image(), "btIdentAreaUp");
    toolbar()->ButtonClick("btIdentArea");
    EXPECT_TRUE(headline()->FrameVisible());
    EXPECT_EQ(strip().Button("btIdentArea").Image(), "btIdentAreaDown");
    EXPECT_EQ(log, (std::vector<std::string>{"ClickToolbar(11)", "ClickToolbar(11)"}));
}

TEST_F(ctlToolbarTest, CycleFlipsBeforeTheHostHearsOfIt)
{
    bool seenActive = false;
    // The state is sampled inside the host's handler, which makes the order visible: if the flip
    // came after the event, the first click would leave seenActive false.
    auto c = browser().ClickToolbar.Connect(
        [&](StdToolbarButtonConstants) { seenActive = toolbar()->CycleActive(); });
    toolbar()->ButtonClick("btCycle");
    EXPECT_TRUE(seenActive);
    EXPECT_EQ(strip().Button("btCycle").Image(), "btCycleDown");
    toolbar()->ButtonClick("btCycle");
    EXPECT_FALSE(toolbar()->CycleActive());
    EXPECT_EQ(strip().Button("btCycle").Value(), 0);
    EXPECT_EQ(strip().Button("btCycle").Image(), "btCycleUp");
    EXPECT_EQ(log, (std::vector<std::string>{"ClickToolbar(12)", "ClickToolbar(12)"}));
}

TEST_F(ctlToolbarTest, HiddenButtonsLeaveNoGapAndNoDanglingSeparator)
{
    // This empties the last group, Search and Print, and leaves at least one button in the other
    // three. The separator at position 10 must therefore go, while those at 3 and 7 stay.
    for (auto n : {stbcNavigationBtn, stbcManualBtn, stbcSearchBtn, stbcPrintbtn})
        toolbar()->Buttons(n)->SetVisible(false);
    for (auto n : {stbcReadBtn, stbcWriteBtn, stbcHelpBtn}) toolbar()->Buttons(n)->SetVisible(true);
    toolbar()->Buttons(static_cast<StdToolbarButtonConstants>(stbcIdentAreaBtn))->SetVisible(true);
    toolbar()->Buttons(static_cast<StdToolbarButtonConstants>(stbcCycleBtn))->SetVisible(true);
    EXPECT_EQ(VisibleStrip(), "btIdentArea | btRead btWrite btCycle | btHelp");

    // The shown buttons follow each other without gaps.
    const auto rects = strip().ButtonRects();
    int right = -1;
    for (const QRect& r : rects) {
        // Hidden buttons still have an entry in the list, with an empty rectangle.
        if (r.isEmpty()) continue;
        if (right >= 0) {
            // QRect::right() is left + width - 1, the last column inside the rectangle, so a
            // neighbour that touches it starts at right + 1.
            EXPECT_EQ(r.left(), right + 1);
        }
        right = r.right();
    }
}

TEST_F(ctlToolbarTest, ASeparatorShowsOnlyAfterAShownGroup)
{
    // Help, Search, Print and Cycle start hidden in a toolbar read from its page's bag.
    EXPECT_EQ(VisibleStrip(), "btOverview btIdentArea | btRead btWrite | btManual");
    for (auto n : {stbcHelpBtn, stbcSearchBtn, stbcPrintbtn}) toolbar()->Buttons(n)->SetVisible(true);
    EXPECT_EQ(VisibleStrip(), "btOverview btIdentArea | btRead btWrite | btManual btHelp | btSearch btPrint");
    for (auto n : {stbcSearchBtn, stbcPrintbtn}) toolbar()->Buttons(n)->SetVisible(false);
    EXPECT_EQ(VisibleStrip(), "btOverview btIdentArea | btRead btWrite | btManual btHelp");
    // With the whole first group hidden, the separator at position 3 would open the strip, so it
    // disappears although buttons follow it.
    toolbar()->Buttons(stbcNavigationBtn)->SetVisible(false);
    toolbar()->Buttons(static_cast<StdToolbarButtonConstants>(stbcIdentAreaBtn))->SetVisible(false);
    EXPECT_EQ(VisibleStrip(), "btRead btWrite | btManual btHelp");
}

TEST_F(ctlToolbarTest, AProxyActsOnTheButtonPositionedLast)
{
    // Both handles share one target, and the later Buttons call moves it from Read to Write.
    // Setting a property through the first handle therefore changes Write. Use a proxy before
    // asking for the next one, as the chained calls in the other tests do.
    auto read = toolbar()->Buttons(stbcReadBtn);
    auto write = toolbar()->Buttons(stbcWriteBtn);
    read->SetEnabled(false);
    EXPECT_FALSE(WriteEnabled());
    EXPECT_TRUE(ReadEnabled());
    (void)write;
}

TEST_F(ctlToolbarTest, TheTreeReachesTheNavigationButtonItself)
{
    // The cast succeeds because ButtonsOfToolbar hands out the strip's own button, not the proxy
    // that Buttons positions.
    auto button =
        std::dynamic_pointer_cast<platform::ToolBarButton>(toolbar()->ButtonsOfToolbar(stbcNavigationBtn));
    ASSERT_TRUE(button);
    button->SetEnabled(false);
    EXPECT_FALSE(strip().Button("btOverview").Enabled());
}

TEST_F(ctlToolbarTest, ANumberThatNamesNoButtonFails)
{
    // The numbers 2 and 5 lie inside the range but have no position; 0 and 13 lie at or beyond its
    // ends. Buttons accepts them all and the error comes when the proxy is used, while
    // ButtonsOfToolbar fails at once.
    for (int n : {2, 5, 0, 13}) {
        auto proxy = toolbar()->Buttons(static_cast<StdToolbarButtonConstants>(n));
        EXPECT_THROW(proxy->Enabled(), platform::VbError) << n;
        EXPECT_THROW(proxy->ToolTipText(), platform::VbError) << n;
        EXPECT_THROW(toolbar()->ButtonsOfToolbar(static_cast<StdToolbarButtonConstants>(n)),
                     platform::VbError);
    }
}

TEST_F(ctlToolbarTest, PrintMenuKeepsItsEntriesAndReusesKeys)
{
    // PrintMenus creates an entry for a new key and returns the existing one for a known key, so
    // three calls leave two entries, the first with its text replaced.
    toolbar()->PrintMenus("All")->SetText("Print all");
    toolbar()->PrintMenus("Current")->SetText("Print current");
    toolbar()->PrintMenus("All")->SetText("Print everything");
    EXPECT_EQ(toolbar()->PrintMenuCount(), 2);
    EXPECT_EQ(toolbar()->PrintMenus("All")->Text(), "Print everything");

    // The button part chooses the first entry; the menu stays filled.
    toolbar()->ButtonClick("btPrint");
    toolbar()->ButtonClick("btPrint");
    EXPECT_EQ(log, (std::vector<std::string>{"ClickPrintMenu(All)", "ClickPrintMenu(All)"}));
    EXPECT_EQ(toolbar()->PrintMenuCount(), 2);

    // The arrow lets the host fill the menu first, then the chosen entry is announced.
    log.clear();
    toolbar()->Buttons(stbcPrintbtn)->SetVisible(true);
    // The chooser stands in for the user's choice in the popup and returns the key of the entry
    // picked.
    strip().SetMenuChooser(
        [](QWidget*, const platform::ToolBarButton&) { return std::optional<std::string>("Current"); });
    strip().PressDropDown(strip().IndexOf("btPrint"));
    EXPECT_EQ(log, (std::vector<std::string>{"ClickToolbar(10)", "ClickPrintMenu(Current)"}));
    EXPECT_EQ(toolbar()->PrintMenuCount(), 2);

    // Holding the entry does not keep it in the menu. After the menu is cleared the handle still
    // exists, but reading through it raises an error.
    auto entry = toolbar()->PrintMenus("All");
    toolbar()->ClearPrintMenus();
    EXPECT_EQ(toolbar()->PrintMenuCount(), 0);
    EXPECT_THROW(entry->Text(), platform::VbError);
}

TEST_F(ctlToolbarTest, PrintOnAnEmptyMenuAsksTheHostToFillIt)
{
    bool fill = false;
    // The host has to add its entries inside this handler, because the toolbar looks at the menu
    // again as soon as the event returns.
    auto c = browser().ClickToolbar.Connect([&](StdToolbarButtonConstants i) {
        if (i == stbcPrintbtn && fill) toolbar()->PrintMenus("All")->SetText("All");
    });
    // The handler adds nothing this time, so the menu is still empty after the event and no entry
    // is announced.
    toolbar()->ButtonClick("btPrint");
    EXPECT_EQ(log, (std::vector<std::string>{"ClickToolbar(10)"}));
    log.clear();
    fill = true;
    // Now the entry is added during the event, and the same click goes on to choose it.
    toolbar()->ButtonClick("btPrint");
    EXPECT_EQ(log, (std::vector<std::string>{"ClickToolbar(10)", "ClickPrintMenu(All)"}));
}

TEST_F(ctlToolbarTest, ToolTipsAreAppliedFromTheTableAndReportedOnce)
{
    std::vector<std::string> changed;
    auto c =
        toolbar()->PropertyChangedNotify.Connect([&](const std::string& key) { changed.push_back(key); });
    toolbar()->Buttons(stbcReadBtn)->SetToolTipText("Read");
    // Setting the same text again is no change, so it adds no second notification.
    toolbar()->Buttons(stbcReadBtn)->SetToolTipText("Read");
    EXPECT_EQ(changed, (std::vector<std::string>{"StdToolBarButton3.ToolTipText"}));
    EXPECT_EQ(strip().Button("btRead").ToolTipText(), "Read");
    EXPECT_EQ(strip().Button("btWrite").ToolTipText(), "") << "never set: no tool tip once applied";
    // Passing false clears the tips on the strip only. The table keeps its texts, so the proxy,
    // which reads the table, still returns "Read".
    toolbar()->UpdateToolTips(false);
    EXPECT_EQ(strip().Button("btRead").ToolTipText(), "");
    EXPECT_EQ(toolbar()->Buttons(stbcReadBtn)->ToolTipText(), "Read");
}

TEST_F(ctlToolbarTest, TheFormsToolTipsComeFromTheDictionaryUntilTheTableIsApplied)
{
    EXPECT_EQ(strip().Button("btRead").ToolTipText(), "") << "no dictionary yet: no raw keys";
    auto dictionary = ShippedDictionary::Component();
    toolbar()->PublishLanguage(dictionary);
    const std::pair<const char*, const char*> tips[] = {
        {"btOverview", "Navigation View"}, {"btRead", "Read from Device"}, {"btWrite", "Write to Device"},
        {"btCycle", "Cycle Refresh"},      {"btPrint", "Print"},           {"btSearch", "Search"}};
    for (const auto& [key, tip] : tips) EXPECT_EQ(strip().Button(key).ToolTipText(), tip) << key;
    EXPECT_EQ(strip().Button(3).ToolTipText(), "") << "separator";

    // The first text from the host switches the whole strip to the host's table. Publishing the
    // dictionary again does not bring its texts back, not even for buttons the host left empty.
    toolbar()->Buttons(stbcReadBtn)->SetToolTipText("Read all");
    toolbar()->PublishLanguage(dictionary);
    EXPECT_EQ(strip().Button("btRead").ToolTipText(), "Read all");
    EXPECT_EQ(strip().Button("btWrite").ToolTipText(), "") << "the host's table holds no text for Write";
}

TEST_F(ctlToolbarTest, BackColorChoosesTheBackground)
{
    // Before the host sets a colour the strip paints in the ambient colour, never in black.
    EXPECT_EQ(toolbar()->BackColor(), toolbar()->Ambient().BackColor);
    EXPECT_EQ(toolbar()->Background(), fvColor);
    toolbar()->SetBackColor(platform::vbWhite);
    EXPECT_EQ(toolbar()->Background(), fvColor);
    // The background mode follows from the colour set: button face gives fvgNone, another colour
    // gives fvColor. The starting state is fvColor too, so an ambient colour and an explicitly set
    // button face are different cases.
    toolbar()->SetBackColor(platform::vbButtonFace);
    EXPECT_EQ(toolbar()->Background(), fvgNone);
    EXPECT_EQ(strip().BackColor(), platform::vbButtonFace) << "the strip keeps drawing the button face";
}

// The strip's window drawn through the toolbar's painting, over `region` of a picture filled red.
QImage Rendered(QWidget* window, const QRegion& region = {})
{
    // Red marks the pixels that painting did not reach. The picture has the window's full size
    // even when a region is given, so the rest of it stays red.
    QImage image(window->size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    window->render(&image, QPoint(), region);
    return image;
}

// Fixes the window at 300 by 30 and keeps its native drawing as the reference for pixel
// comparisons. Empty() depends on this size, and InPicture() needs face and native to be filled
// first.
class ctlToolbarPaintTest : public ctlToolbarTest {
protected:
    void SetUp() override
    {
        ctlToolbarTest::SetUp();
        window = strip().Widget();
        window->resize(300, 30);
        face = platform::ToQColor(platform::vbButtonFace);
        // The strip starts in the ambient button face, drawn as a colour; the host's button face after
        // another colour gives the native painting.
        toolbar()->SetBackColor(platform::vbWhite);
        toolbar()->SetBackColor(platform::vbButtonFace);
        native = Rendered(window);
    }
    // A pixel right of the last button (button face in the strip's own drawing) and one inside the
    // Read picture that is not button face.
    QPoint Empty() const { return {290, 15}; }
    QPoint InPicture() const
    {
        // IndexOf counts from 1 and the vector from 0, hence the subtraction.
        const QRect r = strip().ButtonRects()[static_cast<size_t>(strip().IndexOf("btRead") - 1)];
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (native.pixelColor(x, y) != face) return {x, y};
        // A null point means that the whole button is button face; callers must check for it
        // before using the result.
        return {};
    }
    QWidget* window = nullptr;
    QColor face;
    QImage native;
};

TEST_F(ctlToolbarPaintTest, TheStripWindowIsHookedForPaintEraseAndDestroy)
{
    EXPECT_EQ(toolbar()->HookedWindow(), window);
    // Three registrations are one client for each of the three messages checked below.
    EXPECT_EQ(SubclassHelpers::RegistrationCount(window), 3);
    for (int32_t m : {WM_PAINT, WM_ERASEBKGND, WM_DESTROY})
        EXPECT_EQ(SubclassHelpers::ClientCount(window, m), 1);
}

TEST_F(ctlToolbarPaintTest, AColourShowsOnTheButtonFaceOnlyAndButtonFacePaintsNatively)
{
    EXPECT_EQ(native.pixelColor(Empty()), face);
    // SetUp passes through white without rendering, so no compositing has happened yet and the
    // buffer must not exist.
    EXPECT_TRUE(toolbar()->Composite().Buffer(ToolbarComposite::kDrawing).isNull()) << "native painting";
    const QPoint picture = InPicture();
    ASSERT_FALSE(picture.isNull());

    const QColor teal(0x20, 0x80, 0x90);
    toolbar()->SetBackColor(platform::FromQColor(teal));
    const QImage coloured = Rendered(window);
    EXPECT_EQ(coloured.pixelColor(Empty()), teal);
    EXPECT_EQ(coloured.pixelColor(picture), native.pixelColor(picture)) << "the pictures keep their drawing";
    EXPECT_EQ(coloured.pixelColor(0, 0), teal);

    toolbar()->SetBackColor(platform::vbButtonFace);
    // The whole picture is compared, so nothing of the teal painting may remain once the native
    // path is back.
    EXPECT_EQ(Rendered(window), native);
}

// Every pixel of the strip's own drawing in the button face takes the colour, and every other pixel keeps
// the drawing, over the whole window and over update rectangles at any offset and width.
TEST_F(ctlToolbarPaintTest, TheColourTakesExactlyTheButtonFacePixels)
{
    const QColor teal(0x20, 0x80, 0x90);
    toolbar()->SetBackColor(platform::FromQColor(teal));
    // The rectangles cover the whole window, an odd offset with a width of 101 that is no multiple
    // of 8, a single column, and the bottom row up to the right edge. Widths and offsets matter
    // because the mask holds one bit per pixel.
    for (const QRect& r : {QRect(0, 0, 300, 30), QRect(13, 3, 101, 17), QRect(7, 0, 1, 30), QRect(250, 29, 50, 1)}) {
        SCOPED_TRACE(testing::Message() << r.x() << "," << r.y() << " " << r.width() << "x" << r.height());
        const QImage part = Rendered(window, QRegion(r));
        int faces = 0, wrong = 0;
        QPoint first(-1, -1);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor was = native.pixelColor(x, y);
                const bool isFace = was == face;
                faces += isFace ? 1 : 0;
                // The part is drawn at the picture's origin, so window coordinates are shifted by
                // the rectangle's corner. The counter is raised only for a mismatch, and its old
                // value 0 marks the first one, which is kept for the message.
                if (part.pixelColor(x - r.x(), y - r.y()) != (isFace ? teal : was) && wrong++ == 0) first = {x, y};
            }
        EXPECT_EQ(wrong, 0) << "first at " << first.x() << "," << first.y();
        // Without button face pixels in the rectangle, the comparison would not have tested the
        // colour at all.
        EXPECT_GT(faces, 0);
    }
}

TEST_F(ctlToolbarPaintTest, OnlyTheUpdateRectangleIsComposited)
{
    toolbar()->SetBackColor(platform::vbWhite);
    // The part of the window lands at the picture's origin.
    const QImage part = Rendered(window, QRegion(240, 5, 60, 20));
    // Window point (290, 15) becomes (50, 10) in the picture, inside the 60 by 20 part; x = 100 on
    // the next line lies beyond it.
    EXPECT_EQ(part.pixelColor(Empty() - QPoint(240, 5)), QColor(Qt::white));
    EXPECT_EQ(part.pixelColor(100, 10), QColor(Qt::red)) << "outside the update rectangle";
    const QImage& mask = toolbar()->Composite().Buffer(ToolbarComposite::kMask);
    // The width is only a lower bound, because a buffer may be larger than the rectangle being
    // painted.
    EXPECT_GE(mask.width(), 60);
    EXPECT_EQ(mask.format(), QImage::Format_Mono);
}

TEST_F(ctlToolbarPaintTest, BuffersGrowForAWiderWindowAndStayForANarrowerOne)
{
    toolbar()->SetBackColor(platform::vbWhite);
    Rendered(window);
    EXPECT_EQ(toolbar()->Composite().Buffer(ToolbarComposite::kDrawing).size(), QSize(300, 30));
    window->resize(400, 30);
    Rendered(window);
    EXPECT_EQ(toolbar()->Composite().Buffer(ToolbarComposite::kBackground).size(), QSize(400, 30));
    window->resize(200, 30);
    const QImage narrow = Rendered(window);
    // The window is now 200 wide but the buffers stay at 400, so code that reads them must go by
    // the update rectangle and not by the buffer size.
    EXPECT_EQ(toolbar()->Composite().Buffer(ToolbarComposite::kDrawing).size(), QSize(400, 30));
    // Empty() cannot be used here, since its x of 290 lies outside the narrowed window.
    EXPECT_EQ(narrow.pixelColor(190, 15), QColor(Qt::white));
}

TEST_F(ctlToolbarPaintTest, AStoredTiledPictureBackgroundPaintsNatively)
{
    platform::PropertyBag bag;
    // The mode comes from the bag because setting a colour leads to fvColor or fvgNone, as the
    // earlier test shows.
    bag.WriteProperty("Background", int32_t{fvPicturedTiled});
    auto copy = std::make_shared<ctlToolbar>();
    copy->UserControl::Create(nullptr, &bag);
    ASSERT_EQ(copy->Background(), fvPicturedTiled);
    QWidget* copyWindow = copy->StdToolbar().Widget();
    copyWindow->resize(300, 30);
    EXPECT_EQ(Rendered(copyWindow).pixelColor(Empty()), face);
    EXPECT_TRUE(copy->Composite().Buffer(ToolbarComposite::kDrawing).isNull());
    // This copy was created by the test and not by the fixture, so the test unloads it; unloading
    // must also take the hook off the window.
    copy->Unload();
    EXPECT_EQ(copy->HookedWindow(), nullptr);
}

TEST_F(ctlToolbarTest, PropertyBagRoundTripWithoutBackground)
{
    toolbar()->Buttons(stbcHelpBtn)->SetVisible(true);
    toolbar()->Buttons(stbcManualBtn)->SetToolTipText("The manual");
    toolbar()->SetBackColor(platform::vbButtonFace);
    platform::PropertyBag bag;
    toolbar()->Save(bag);
    // Background is read from a bag but not written to one. The button face set above had chosen
    // fvgNone, and the copy below comes up with fvColor again.
    EXPECT_FALSE(bag.Contains("Background"));
    EXPECT_TRUE(platform::CBool(bag.ReadProperty("StdToolBarButton7.Visible")));
    EXPECT_FALSE(bag.Contains("StdToolBarButton1.Visible")) << "default not written";
    EXPECT_EQ(platform::CStr(bag.ReadProperty("StdToolBarButton6.ToolTipText")), "The manual");
    // Read's tip was not set in this test and is written all the same, unlike Visible, which is
    // left out at its default.
    EXPECT_TRUE(bag.Contains("StdToolBarButton3.ToolTipText")) << "tool tips always written";

    auto copy = std::make_shared<ctlToolbar>();
    copy->UserControl::Create(nullptr, &bag);
    EXPECT_EQ(copy->Background(), fvColor);
    EXPECT_TRUE(copy->StdToolbar().Button("btHelp").Visible());
    EXPECT_FALSE(copy->StdToolbar().Button("btSearch").Visible());
    EXPECT_EQ(copy->Buttons(stbcManualBtn)->ToolTipText(), "The manual");
    copy->Unload();
}

TEST_F(ctlToolbarTest, ReplacingPictures)
{
    const QPixmap current = toolbar()->ButtonImage(stbcReadBtn, 0);
    // The return value says whether the picture was replaced. The picture already in place and an
    // empty one are both refused.
    EXPECT_FALSE(toolbar()->SetButtonImage(stbcReadBtn, 0, current));
    EXPECT_FALSE(toolbar()->SetButtonImage(stbcReadBtn, 0, QPixmap()));

    QPixmap red(18, 18);
    red.fill(Qt::red);
    EXPECT_TRUE(toolbar()->SetButtonHotImage(stbcNavigationBtn, 1, red));
    // A replacement keeps its index in the list, so the order of the other pictures does not
    // shift. State 1 of the navigation button is the Down picture at index 2.
    EXPECT_EQ(toolbar()->imglstHot().IndexOf("btTreeViewDown"), 2);
    EXPECT_EQ(toolbar()->ButtonHotImage(stbcNavigationBtn, 1).toImage().pixelColor(9, 9), QColor(Qt::red));

    EXPECT_TRUE(toolbar()->SetButtonImage(stbcWriteBtn, 0, red));
    // Index 6 is the place in the picture list; on the strip the Write button is at position 5.
    EXPECT_EQ(toolbar()->imglst().IndexOf("btWrite"), 6);
    EXPECT_EQ(strip().Images(), &toolbar()->imglst()) << "the list is back on the strip";
    EXPECT_THROW(toolbar()->ButtonImage(5, 0), platform::VbError);
}

class ctlToolbarSGTest : public PaneFixture {};

TEST_F(ctlToolbarSGTest, TheStyleGuideStatusBarStandsInForTheStatusBar)
{
    LoadPanes("PanesSG.htm");
    auto sg = platform::QueryInterface<StandInSGStatusBar>(browser().NavSGStatusBar());
    ASSERT_TRUE(sg);
    ShowPages({static_cast<ReadWriteSaveLoadFunction>(3)});
    browser().SetAutoConnect(true);
    sg->connectState = cnsValidating;
    toolbar()->UpdateStdToolbarReadWriteButton();
    EXPECT_FALSE(toolbar()->StdToolbar().Button("btRead").Enabled());
    sg->connectState = cnsValidConnected;
    toolbar()->UpdateStdToolbarReadWriteButton();
    EXPECT_TRUE(toolbar()->StdToolbar().Button("btRead").Enabled());
    EXPECT_TRUE(toolbar()->StdToolbar().Button("btWrite").Enabled());
}

}  // namespace
}  // namespace wayfell::test
