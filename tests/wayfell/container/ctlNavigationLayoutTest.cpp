#include <QImage>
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

}  // namespace
