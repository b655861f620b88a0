// The help panel: placement beside the attached window, styles, texts, keys and the close veto.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "paramix/ctlParamHelp.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/TextBox.h"

namespace {

using paramix::ctlParamHelp;

// Places a panel and the window it is attached to in one 400 x 300 px container, so both share the
// same coordinates. A test calls Prepare for the panel's size, then Attach, which triggers the
// placement, and reads the result with PanelRect.
struct HelpFixture : ::testing::Test {
    HelpFixture()
    {
        container.resize(400, 300);
        panel->platform::UserControl::Create(&container);
        attached.setParent(&container);
    }
    // Runs before the members are destroyed, so the panel is unloaded while its container still
    // exists.
    ~HelpFixture() override { panel->Unload(); }

    // Panel size in pixels before the first placement; AutoPosition flags.
    void Prepare(int width, int height, int autoPosition = 15)
    {
        // The forms layer measures in twips, 15 to the pixel; PanelRect converts back.
        panel->Move(0, 0, width * 15.0f, height * 15.0f);
        panel->SetAutoPosition(autoPosition);
    }
    void Attach(int left, int top, int width, int height)
    {
        attached.setGeometry(left, top, width, height);
        // Shown before attaching, because a panel attached to a hidden window stays hidden.
        attached.show();
        panel->AttachCtl(&attached);
    }
    QRect PanelRect() const
    {
        return QRect(qRound(panel->Left() / 15), qRound(panel->Top() / 15), qRound(panel->Width() / 15),
                     qRound(panel->Height() / 15));
    }

    platform::FakeServices services;  // 13 px a text line: minimum help height 30, width 90
    QWidget container;
    // Must stay declared after the container. Members are destroyed in reverse order, so this
    // child leaves its parent first; the other way round the container would delete an object it
    // does not own.
    QWidget attached;
    std::shared_ptr<ctlParamHelp> panel = std::make_shared<ctlParamHelp>();
};

TEST_F(HelpFixture, NewPanelIsHelpStyleWithAutoPosition15)
{
    EXPECT_EQ(panel->Style(), paramix::ctsmHelp);
    EXPECT_EQ(panel->AutoPosition(), 15);
    EXPECT_EQ(panel->AttachedWindow(), nullptr);
}

TEST_F(HelpFixture, PlacesItselfAboveWhenThereIsMoreRoomAbove)
{
    Prepare(200, 100);
    Attach(10, 250, 150, 20);
    // There are 250 px above and 300 - 270 = 30 below. The panel's bottom meets the window's top
    // at 250 - 100 = 150, and its width changes from 200 to the window's 150.
    EXPECT_EQ(PanelRect(), QRect(10, 150, 150, 100));
    EXPECT_TRUE(panel->Visible());
}

TEST_F(HelpFixture, PlacesItselfBelowAndShrinksWhenThereIsLessRoomAbove)
{
    Prepare(200, 200);
    Attach(10, 120, 150, 20);
    // Below there are 300 - 140 = 160 px against 120 above, so the panel goes below and its height
    // is cut from 200 to 160.
    EXPECT_EQ(PanelRect(), QRect(10, 140, 150, 160));
}

TEST_F(HelpFixture, WithoutHeightFlagTheBottomRestsOnTheContainerEdge)
{
    Prepare(200, 200, paramix::ctapPositionLeft + paramix::ctapPositionTop + paramix::ctapPositionWidth);
    // Same geometry as in the test before, but the height of 200 must be kept. The top moves up to
    // 300 - 200 = 100, and the panel covers the attached window.
    Attach(10, 120, 150, 20);
    EXPECT_EQ(PanelRect(), QRect(10, 100, 150, 200));
}

TEST_F(HelpFixture, WithoutHeightFlagAboveStartsAtTheTopEdge)
{
    Prepare(200, 280, paramix::ctapPositionLeft + paramix::ctapPositionTop + paramix::ctapPositionWidth);
    Attach(10, 200, 150, 20);
    // The panel would start at 200 - 280 = -80, so its top is held at 0 and it overlaps the
    // attached window instead.
    EXPECT_EQ(PanelRect().top(), 0);
    EXPECT_EQ(PanelRect().height(), 280);
}

TEST_F(HelpFixture, NeverNarrowerThanThreeTimesItsMinimumHeight)
{
    Prepare(200, 100);
    Attach(350, 20, 20, 20);
    // The attached window's 20 px are raised to 3 x 30 = 90. Starting at 350 the panel would end
    // at 440, so it moves left to 310.
    EXPECT_EQ(PanelRect().width(), 90);
    // Pushed back inside the container on the right.
    EXPECT_EQ(PanelRect().left() + PanelRect().width(), 400);
}

TEST_F(HelpFixture, AttachedToAnInvisibleWindowStaysHidden)
{
    Prepare(200, 100);
    panel->SetVisible(false);
    attached.setGeometry(10, 10, 100, 20);
    attached.hide();
    panel->AttachCtl(&attached);
    EXPECT_FALSE(panel->Visible());
    // The place is worked out even though the panel stays hidden: 10 + 20 = 30, directly below the
    // window.
    EXPECT_EQ(PanelRect().top(), 30);
}

TEST_F(HelpFixture, OwnWindowHandleChangesNothing)
{
    Prepare(200, 100);
    Attach(10, 10, 100, 20);
    const QRect before = PanelRect();
    // Attaching the panel to itself would make it follow its own position, so the call is ignored
    // and the earlier window stays attached.
    panel->AttachCtl(panel->hWnd());
    EXPECT_EQ(panel->AttachedWindow(), &attached);
    EXPECT_EQ(PanelRect(), before);
}

TEST_F(HelpFixture, EscHidesUnlessQueryCloseVetoes)
{
    Prepare(200, 100);
    Attach(10, 10, 100, 20);
    bool veto = true;
    int asked = 0;
    auto c = panel->QueryClose.Connect([&](bool& cancel) {
        ++asked;
        cancel = veto;
    });
    int key = 27;
    panel->PreviewKeyDown(key, 0, true);
    // A key code set to 0 means the panel has used the key. Esc counts as used even when the veto
    // keeps the panel open.
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(panel->Visible());
    veto = false;
    key = 27;
    panel->PreviewKeyDown(key, 0, false);
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(asked, 2);
    // Esc with Shift is not the panel's.
    key = 27;
    panel->PreviewKeyDown(key, 1, false);
    EXPECT_EQ(key, 27);
}

TEST_F(HelpFixture, NavigationKeysMoveIntoTheHelpText)
{
    for (int code : {13, 40, 38, 34, 33}) {
        int key = code;
        panel->PreviewKeyDown(key, 0, false);
        // The last argument tells whether the key was pressed inside the help text. Outside it
        // these keys are consumed to move there; inside they pass through unchanged.
        EXPECT_EQ(key, 0) << code;
        key = code;
        panel->PreviewKeyDown(key, 0, true);
        EXPECT_EQ(key, code) << "inside the help text the key scrolls: " << code;
    }
}

TEST_F(HelpFixture, HelpTextShowsLineFeedsAsLineBreaks)
{
    panel->SetHelpText("a\nb\r\nc");
    EXPECT_EQ(panel->HelpText(), "a\nb\r\nc");
    // The text box needs CR LF, so a lone line feed gains a CR while an existing pair is not
    // doubled. HelpText still returns the text as it was given.
    EXPECT_EQ(panel->txtHelp().Text(), "a\r\nb\r\nc");
}

TEST_F(HelpFixture, TextSettersSwitchTheStyle)
{
    panel->SetDirectModeTooltipText("tip");
    EXPECT_EQ(panel->Style(), paramix::ctsmFixedTooltip);
    EXPECT_TRUE(panel->txtTooltip().Visible());
    EXPECT_FALSE(panel->txtHelp().Visible());
    // A tooltip is for reading alone, so its style disables the whole panel; going back to help
    // must enable it again.
    EXPECT_FALSE(panel->Enabled());
    panel->SetHelpText("help");
    EXPECT_EQ(panel->Style(), paramix::ctsmHelp);
    EXPECT_TRUE(panel->txtHelp().Visible());
    EXPECT_TRUE(panel->Enabled());
}

TEST_F(HelpFixture, TooltipStyleTakesOneLineAndTheTextWidth)
{
    Prepare(200, 100);
    panel->SetDirectModeTooltipText("0123456789");
    Attach(10, 10, 150, 20);
    // The text sets the size, not Prepare or the window: 10 characters x 6 px + 4 = 64 wide, one
    // line of 13 + 4 = 17 high. With 10 px above and 270 below, it goes below.
    EXPECT_EQ(PanelRect(), QRect(10, 30, 64, 17));
}

TEST_F(HelpFixture, LosingTheFocusHidesUnlessVetoed)
{
    Prepare(200, 100);
    Attach(10, 10, 100, 20);
    panel->RaiseEnterFocus();
    EXPECT_TRUE(panel->HasFocusFlag());
    bool veto = true;
    auto c = panel->QueryClose.Connect([&](bool& cancel) { cancel = veto; });
    panel->RaiseExitFocus();
    // The veto keeps the panel open but not its focus flag. The second exit below still asks
    // again, without a new enter in between.
    EXPECT_FALSE(panel->HasFocusFlag());
    EXPECT_TRUE(panel->Visible());
    veto = false;
    panel->RaiseExitFocus();
    EXPECT_FALSE(panel->Visible());
}

TEST_F(HelpFixture, DetachHidesThePanel)
{
    Prepare(200, 100);
    Attach(10, 10, 100, 20);
    panel->DetachCtl();
    EXPECT_EQ(panel->AttachedWindow(), nullptr);
    EXPECT_FALSE(panel->Visible());
}

TEST(HelpPanelFont, TakesTheContainersFontAndKeepsItsOwnInTheBag)
{
    platform::FakeServices services;
    platform::AmbientProperties ambient;
    ambient.Font = {"Arial", 9.75, true};
    const platform::FontSpec own{"Tahoma", 12};
    QWidget container;
    platform::PropertyBag bag;
    {
        auto panel = std::make_shared<ctlParamHelp>();
        // The ambient has to be set before Create, which is where the panel takes over the
        // container's font.
        panel->SetHostAmbient(ambient);
        panel->platform::UserControl::Create(&container);
        EXPECT_EQ(panel->Font(), ambient.Font);
        EXPECT_EQ(panel->txtHelp().Font(), ambient.Font);
        // The font in use again is no change; another one is, and reaches the help box.
        panel->SetFont(ambient.Font);
        EXPECT_FALSE(panel->PropertiesChanged());
        panel->SetFont(own);
        EXPECT_TRUE(panel->PropertiesChanged());
        EXPECT_EQ(panel->txtHelp().Font(), own);
        panel->Save(bag);
        panel->Unload();
    }
    auto loaded = std::make_shared<ctlParamHelp>();
    loaded->SetHostAmbient(ambient);
    // With a bag, the stored font wins over the ambient one.
    loaded->platform::UserControl::Create(&container, &bag);
    EXPECT_EQ(loaded->Font(), own);
    EXPECT_EQ(loaded->txtHelp().Font(), own);
    loaded->Unload();

    // A panel with the container's font stores none.
    platform::PropertyBag plain;
    auto fresh = std::make_shared<ctlParamHelp>();
    fresh->SetHostAmbient(ambient);
    fresh->platform::UserControl::Create(&container);
    fresh->Save(plain);
    // ReadProperty returns the default when nothing is stored. A saved copy of the container's
    // font would come back as the panel's own, as in the loaded panel above, and no longer follow
    // the container.
    EXPECT_TRUE(plain.ReadProperty("Font", "none").SameAs(platform::Variant("none")));
    fresh->Unload();
}

}  // namespace
