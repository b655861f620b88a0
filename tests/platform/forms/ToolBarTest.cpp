// The toolbar common control: buttons by index and key, layout of shown buttons, what a click on a
// hidden, disabled or separator button does, and drop-down menus.
#include <gtest/gtest.h>

#include "platform/core/FakeServices.h"
#include "platform/core/VbError.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ToolBar.h"

using namespace platform;

namespace {

// Four buttons, one of each case the tests need, feed three handlers that write to one log, so the
// log also shows the order between different events. The connections are declared last and
// therefore end before the log and the toolbar they refer to are destroyed.
class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        images.SetImageSize(18, 18);
        strip.SetImages(&images);
        strip.AddButton("a");
        strip.AddButton("", tbrSeparator);
        strip.AddButton("b");
        strip.AddButton("menu", tbrDropdown);
        clicked = strip.ButtonClick.Connect([this](ToolBarButton& b) { log.push_back("click " + b.Key()); });
        dropped =
            strip.ButtonDropDown.Connect([this](ToolBarButton& b) { log.push_back("drop " + b.Key()); });
        chosen = strip.ButtonMenuClick.Connect([this](ToolBarButtonMenu& m, ToolBarButton& b) {
            log.push_back("menu " + b.Key() + "." + m.Key);
        });
    }

    FakeServices services;
    ImageList images;
    ToolBar strip;
    std::vector<std::string> log;
    ScopedConnection clicked, dropped, chosen;
};

TEST_F(ToolBarTest, ButtonsByIndexAndKey)
{
    EXPECT_EQ(strip.ButtonCount(), 4);
    // Indices start at 1 and count the separator, so "b" is 3. An unknown key gives 0 here,
    // whereas Button throws for it.
    EXPECT_EQ(strip.IndexOf("b"), 3);
    EXPECT_EQ(strip.IndexOf("none"), 0);
    EXPECT_EQ(&strip.Button("b"), &strip.Button(3));
    EXPECT_THROW(strip.Button(0), VbError);
    EXPECT_THROW(strip.Button(5), VbError);
    EXPECT_THROW(strip.Button("none"), VbError);
    EXPECT_THROW(strip.AddButton("a"), VbError);
    EXPECT_NO_THROW(strip.AddButton(""));  // keys may repeat only when empty
}

TEST_F(ToolBarTest, HiddenButtonsTakeNoRoom)
{
    // The list of rectangles starts at 0 while button indices start at 1: before[3] belongs to
    // button 4.
    const auto before = strip.ButtonRects();
    EXPECT_EQ(before[0].width(), 25);
    EXPECT_EQ(before[1].width(), 8);
    EXPECT_EQ(before[3].width(), 37) << "the drop-down arrow widens the button";
    strip.Button("a").SetVisible(false);
    const auto after = strip.ButtonRects();
    // A hidden button keeps an empty entry, so the later rectangles stay matched to their indices.
    EXPECT_TRUE(after[0].isEmpty());
    EXPECT_EQ(after[1].left(), before[0].left());
    EXPECT_EQ(strip.ButtonAt(after[2].center()), 3);
    EXPECT_EQ(strip.ButtonAt(QPoint(2000, 5)), 0);
}

TEST_F(ToolBarTest, OnlyShownEnabledButtonsClickOrTurnHot)
{
    strip.Button("b").SetEnabled(false);
    strip.Button("menu").SetVisible(false);
    // Of the four presses, 2 hits the separator, 3 the disabled button and 4 the hidden one, which
    // leaves "click a".
    for (int i = 1; i <= 4; ++i) strip.PressButton(i);
    EXPECT_EQ(log, (std::vector<std::string>{"click a"}));
    strip.SetHotButton(3);
    EXPECT_EQ(strip.HotButton(), 0);
    strip.SetHotButton(2);
    EXPECT_EQ(strip.HotButton(), 0) << "a separator is never hot";
    strip.SetHotButton(1);
    EXPECT_EQ(strip.HotButton(), 1);
    strip.SetEnabled(false);
    // Disabling the whole toolbar also stops button 1, although that button is itself enabled, so
    // the log stays at one entry.
    strip.PressButton(1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ToolBarTest, DropDownAnnouncesTheArrowThenTheChoice)
{
    ToolBarButton& menu = strip.Button("menu");
    menu.AddMenu("x", "X");
    menu.AddMenu("y", "Y").Enabled = false;
    EXPECT_THROW(menu.AddMenu("x"), VbError);
    EXPECT_EQ(menu.Menu(Variant(int32_t{2})).Key, "y");
    EXPECT_THROW(menu.Menu(Variant(std::string("z"))), VbError);

    std::string answer = "x";
    // The chooser captures the answer by reference, so assigning to the string changes the next
    // choice without setting a new chooser.
    strip.SetMenuChooser([&](QWidget*, const ToolBarButton&) { return std::optional<std::string>(answer); });
    strip.PressDropDown(4);
    answer = "y";  // disabled: no choice
    // The drop-down is announced before the choice is made, so a disabled entry still leaves a
    // second "drop menu" in the log, but no menu click.
    strip.PressDropDown(4);
    strip.PressDropDown(1);  // no drop-down button
    EXPECT_EQ(log, (std::vector<std::string>{"drop menu", "menu menu.x", "drop menu"}));
}

}  // namespace
