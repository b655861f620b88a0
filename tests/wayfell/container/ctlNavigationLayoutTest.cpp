#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/forms/OleColor.h"
#include "platform/forms/Twips.h"

#include "platform/html/HtmlDocument.h"
#include "platform/html/HtmlElement.h"
#include "platform/html/HtmlWindow.h"
#include "tests/wayfell/container/NavContainerFixture.h"
#include "wayfell/frame/IPrivateNorvaneFrame.h"

using namespace wayfell;
using namespace wayfell::test;

namespace {

const char* const kNodes = R"(
<node key="Root" caption="Corvex" enabledFlag="enabledAll" showFlag="showMe">
  <node key="One" caption="One" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage"/>
  <node key="Two" caption="Two" showFlag="showAllChilds" ctl="WayfellTest.ContainerPlainPage">
    <node key="Second" caption="Second" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage"/>
  </node>
</node>)";

// The container's frame is 600 x 600 pixels (9000 twips each way), without margins.
struct LayoutCase {
    const char* name;
    const char* node;
    platform::Twips pageWidth;
    platform::Twips pageHeight;
    platform::Twips containerWidth;  // 0: left as the frame made it
    platform::Twips containerHeight;
    platform::Twips firstWidth;  // of the first page after the layout
    platform::Twips firstHeight;
    const char* bodyScroll;
};

class ContainerLayout : public NavContainerFixture {
protected:
    void SetUp() override
    {
        NavContainerFixture::SetUp();
        Start(kNodes);
    }
    std::string BodyScroll() const
    {
        auto frame = browser().GetFrame(ctlNavigation::kCategory);
        return frame->FrameElement()->ContentWindow()->Document()->Body()->GetAttribute("scroll");
    }
    void Check(const LayoutCase& c)
    {
        for (const char* key : {"One", "Two", "Second"}) {
            PageStage::Scripts()[key].width = c.pageWidth;
            PageStage::Scripts()[key].height = c.pageHeight;
        }
        Select(nullptr);
        const platform::Twips frameWidth = container()->Width();
        Select(c.node);
        const auto first = container()->DisplayedControls().front();
        EXPECT_EQ(container()->Width(), c.containerWidth ? c.containerWidth : frameWidth) << c.name;
        EXPECT_EQ(container()->Height(), c.containerHeight) << c.name;
        EXPECT_EQ(first->Width(), c.firstWidth) << c.name;
        EXPECT_EQ(first->Height(), c.firstHeight) << c.name;
        EXPECT_EQ(BodyScroll(), c.bodyScroll) << c.name;
    }
};

TEST_F(ContainerLayout, AScrollingFrameFitsThePagesOrScrolls)
{
    const LayoutCase cases[] = {
        // A single page that fits is stretched down to the bottom margin and across the frame.
        {"one page fits", "One", 6000, 3000, 0, 9000, 8520, 8520, "no"},
        {"two pages fit", "Two", 6000, 3000, 0, 240 + 3240 + 3240, 8520, 3000, "no"},
        {"two pages too tall", "Two", 6000, 5000, 0, 240 + 5240 + 5240, 8520, 5000, "yes"},
        {"one page too wide", "One", 10000, 3000, 10480, 9000, 10000, 8520, "yes"},
    };
    for (const auto& c : cases) Check(c);
}

class ContainerLayoutFixedFrame : public ContainerLayout {
protected:
    std::string Scrolling() const override { return "no"; }
};

TEST_F(ContainerLayoutFixedFrame, AFrameThatDoesNotScrollTakesTheRequiredSize)
{
    const LayoutCase cases[] = {
        {"one page", "One", 6000, 3000, 6480, 3480, 6000, 3000, ""},
        {"too tall", "Two", 6000, 5000, 6480, 240 + 5240 + 5240, 6000, 5000, ""},
    };
    for (const auto& c : cases) Check(c);
}

TEST_F(ContainerLayoutFixedFrame, TheRoomBesideAndBelowAPageTakesThePagesColour)
{
    constexpr platform::OleColor kLightBlue = 0xF1E1CB;
    PageStage::Scripts()["One"].backColor = kLightBlue;
    Select("One");
    ASSERT_LT(container()->Width(), platform::PxToTwips(600)) << "the page is narrower than its frame";
    QWidget* room = container()->Widget()->parentWidget()->parentWidget();  // the frame's viewport
    const QImage image = room->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() - 2, 10), platform::ToQColor(kLightBlue)) << "right of the page";
    EXPECT_EQ(image.pixelColor(10, image.height() - 2), platform::ToQColor(kLightBlue)) << "below the page";
}

// The frame's margins (10 pixels across, 20 down) leave a body of 580 x 560 pixels (8700 x 8400 twips).
class ContainerLayoutFrameMargins : public ContainerLayout {
protected:
    std::string Scrolling() const override { return "margins"; }
};

TEST_F(ContainerLayoutFrameMargins, TheFrameMarginsAreTakenOffOnce)
{
    const LayoutCase cases[] = {
        {"one page fits", "One", 6000, 3000, 0, 8400, 8220, 7920, "no"},
        {"one page fits only with the margins taken off once", "One", 7800, 7800, 0, 8400, 8220, 7920, "no"},
        {"two pages fit", "Two", 6000, 3000, 0, 240 + 3240 + 3240, 8220, 3000, "no"},
        {"one page too wide", "One", 8300, 3000, 8780, 8400, 8300, 7920, "yes"},
    };
    for (const auto& c : cases) Check(c);
}

// The DTM's frame: scroll bars when the pages need them.
class ContainerLayoutAutoFrame : public ContainerLayout {
protected:
    void SetUp() override
    {
        NavContainerFixture::SetUp();
        Start(R"(
<node key="Root" caption="Corvex" enabledFlag="enabledAll" showFlag="showMe">
  <node key="Whole" caption="Whole" showFlag="showMe" ctl="WayfellTest.ContainerWholeFramePage"/>
  <node key="Plain" caption="Plain" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage"/>
  <node key="Tall" caption="Tall" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage"/>
  <node key="Room" caption="Room" showFlag="showMe" ctl="WayfellTest.ContainerRoomPage"/>
  <node key="Rooms" caption="Rooms" showFlag="showAllChilds" ctl="WayfellTest.ContainerRoomPage">
    <node key="Other" caption="Other" showFlag="showMe" ctl="WayfellTest.ContainerRoomPage"/>
  </node>
  <node key="Pair" caption="Pair" showFlag="showAllChilds" ctl="WayfellTest.ContainerWholeFramePage">
    <node key="Second" caption="Second" showFlag="showMe" ctl="WayfellTest.ContainerWholeFramePage"/>
  </node>
</node>)");
        PageStage::Scripts()["Tall"].height = 12000;
    }
    std::string Scrolling() const override { return "auto"; }
    QWidget* Viewport() const { return container()->Widget()->parentWidget()->parentWidget(); }
    platform::Twips Bar() const
    {
        return platform::PxToTwips(Viewport()->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
};

// A page laid out as a window of its own fills the frame as it fills its window (the tree gives way where
// it is too wide for the frame and fits without it; where it would still scroll, the tree stays); the
// scroll bars of the page before it leave no band. Other pages, and several pages, keep their own size
// (with the tree back).
TEST_F(ContainerLayoutAutoFrame, APageLaidOutAsAWindowFillsItsFrame)
{
    const platform::Twips bar = Bar();
    struct Case {
        const char* name;
        const char* before;  // shown first, or nullptr
        const char* node;
        platform::Twips pageWidth, pageHeight;
        platform::Twips containerWidth, containerHeight;
        platform::Twips firstWidth, firstHeight;
        bool tree;
    };
    const Case cases[] = {
        {"fits", nullptr, "Whole", 6000, 3000, 9000, 9000, 8520, 8520, true},
        {"fits after a page that scrolled", "Tall", "Whole", 6000, 3000, 9000, 9000, 8520, 8520, true},
        {"too tall: as wide as beside the bar", nullptr, "Whole", 6000, 12000, 9000 - bar, 12480, 8520 - bar,
         12000, true},
        {"too wide: the tree gives way and it fills the frame", nullptr, "Whole", 10000, 3000, 12000, 9000,
         11520, 8520, false},
        {"too wide even so: the tree stays, as tall as above the bar", nullptr, "Whole", 13000, 3000, 13480,
         9000 - bar, 13000, 8520 - bar, true},
        {"too wide and too tall even so: the tree stays", nullptr, "Whole", 10000, 12000, 10480, 12480, 10000,
         12000, true},
        {"two pages keep their size", nullptr, "Pair", 6000, 3000, 6480, 240 + 3240 + 3240, 6000, 3000, true},
        {"another page keeps its size", nullptr, "Plain", 6000, 3000, 6480, 3480, 6000, 3000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {"Whole", "Plain", "Pair", "Second"}) {
            PageStage::Scripts()[key].width = c.pageWidth;
            PageStage::Scripts()[key].height = c.pageHeight;
        }
        Select(nullptr);
        if (c.before) Select(c.before);
        Select(c.node);
        const auto first = container()->DisplayedControls().front();
        EXPECT_EQ(browser().GetFrame("NavTree")->Visible(), c.tree);
        EXPECT_EQ(container()->Width(), c.containerWidth);
        EXPECT_EQ(container()->Height(), c.containerHeight);
        EXPECT_EQ(first->Width(), c.firstWidth);
        EXPECT_EQ(first->Height(), c.firstHeight);
    }
}

// A page taller than its frame that can give up room down to a least height that fits is laid out to the
// frame's height instead of scrolling; too tall even at its least, or shown with another page, it keeps
// its height and scrolls; one that fits keeps its height.
TEST_F(ContainerLayoutAutoFrame, APageThatCanGiveUpRoomFitsAShortFrame)
{
    struct Case {
        const char* name;
        const char* node;
        platform::Twips pageHeight, least;
        platform::Twips containerHeight, firstHeight;  // taller than the frame's 9000: it scrolls
    };
    const Case cases[] = {
        {"fits at its least", "Room", 10000, 8000, 9000, 8520},
        {"fits exactly at its least", "Room", 10000, 8520, 9000, 8520},
        {"too tall at its least", "Room", 12000, 8535, 12480, 12000},
        {"fits as it is", "Room", 3000, 2000, 3480, 3000},
        {"with another page", "Rooms", 5000, 2000, 240 + 5240 + 5240, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {"Room", "Rooms", "Other"}) {
            PageStage::Scripts()[key].height = c.pageHeight;
            PageStage::Scripts()[key].least = c.least;
        }
        Select(nullptr);
        Select(c.node);
        const auto first = container()->DisplayedControls().front();
        EXPECT_EQ(container()->Height(), c.containerHeight);
        EXPECT_EQ(first->Height(), c.firstHeight);
    }
}

TEST_F(ContainerLayoutAutoFrame, NoBandOfThePagesColourIsLeftBesideIt)
{
    const QColor band = platform::ToQColor(ContainerWholeFramePage::kDark);
    // The margins the DTM's host gives the container.
    container()->SetMarginX(0);
    container()->SetMarginY(10);
    for (const char* before : {"Plain", "Tall"}) {
        SCOPED_TRACE(before);
        Select(before);
        Select("Whole");
        const QImage image = Viewport()->grab().toImage();
        EXPECT_NE(image.pixelColor(image.width() - 1, image.height() / 2), band) << "right";
        EXPECT_NE(image.pixelColor(image.width() / 2, image.height() - 1), band) << "bottom";
    }
}

}  // namespace
