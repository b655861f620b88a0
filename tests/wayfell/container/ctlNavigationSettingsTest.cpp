/*
 * Checks that a navigation container carries the settings of its page's status bar through a
 * property bag. A test sets values on the bar, saves the first container, and creates a second
 * container on the same page, from that bag or from none. Both containers work on the same bar
 * object, so the expectations read the bar again after the second container's Create. The derived
 * fixture repeats this with the style-guide bar, which stores different entries.
 */
#include <gtest/gtest.h>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "tests/wayfell/container/NavContainerFixture.h"
#include "tests/wayfell/container/StandInBars.h"

using namespace wayfell;
using namespace wayfell::test;

namespace {

const char* const kNodes = R"(
<node key="Root" caption="Corvex" enabledFlag="enabledAll" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage">
  <node key="Cyclic" caption="Cyclic" showFlag="showMe" ctl="WayfellTest.ContainerReadWritePage"/>
</node>)";

// A second container on the same frame page, created from a bag as a stored project creates it.
std::shared_ptr<ctlNavigation> Restored(const std::shared_ptr<platform::HtmlDocument>& page,
                                        const platform::PropertyBag& bag)
{
    auto restored = std::make_shared<ctlNavigation>();
    // The document is set before Create because Create already writes the restored values to the
    // bar on that page.
    restored->SetContainerDocument(page);
    static_cast<platform::UserControl&>(*restored).Create(nullptr, &bag);
    return restored;
}

class ContainerSettings : public NavContainerFixture {
protected:
    void SetUp() override
    {
        RegisterStandInBars();
        NavContainerFixture::SetUp();
        Start(kNodes);
    }
    std::string Scrolling() const override { return "panes"; }
    std::shared_ptr<ContainerStatusBar> statusBar() const
    {
        return std::dynamic_pointer_cast<ContainerStatusBar>(browser().NavStatusBar());
    }
};

TEST_F(ContainerSettings, TheStatusBarSettingsComeBackFromTheBag)
{
    auto bar = statusBar();
    ASSERT_TRUE(bar);
    bar->SetDataState(dscChanged);
    bar->SetConnectState(cscDisturbed);
    bar->SetBackColor(0x00FFEEDD);
    bar->SetCyclicRefreshEnable(false);
    bar->SetCyclicRefresh(1);
    bar->SetCyclicRefreshLabel("Cyclic");
    bar->SetInterval(2500);
    bar->SetIntervalLabel("Interval");
    container()->SetToolTipsEnabled(false);
    platform::PropertyBag bag;
    container()->Save(bag);

    // Every saved bar setting is overwritten with a different value, for example 2500 with 5000,
    // so the expectations below can only be met from the bag.
    bar->SetDataState(dscInitial);
    bar->SetConnectState(cscNone);
    bar->SetBackColor(0);
    bar->SetCyclicRefreshEnable(true);
    bar->SetCyclicRefresh(0);
    bar->SetCyclicRefreshLabel("");
    bar->SetInterval(5000);
    bar->SetIntervalLabel("");
    auto restored = Restored(ContainerPage(), bag);
    EXPECT_EQ(bar->DataState(), dscChanged);
    EXPECT_EQ(bar->ConnectState(), cscDisturbed);
    EXPECT_EQ(bar->BackColor(), 0x00FFEEDDu);
    EXPECT_FALSE(bar->CyclicRefreshEnable());
    EXPECT_EQ(bar->CyclicRefresh(), 1);
    EXPECT_EQ(bar->CyclicRefreshLabel(), "Cyclic");
    EXPECT_EQ(bar->Interval(), 2500);
    EXPECT_EQ(bar->IntervalLabel(), "Interval");
    EXPECT_FALSE(restored->ToolTipsEnabled());
    // Read from the bag, the tool-tip switch is announced as a changed property.
    EXPECT_TRUE(restored->PropertiesChanged());
    restored->Unload();
}

// Without a bag, Create still writes to the shared bar: an interval of 100 goes back to 5000,
// although the first container is still on the page. Nothing was read, so no property counts as
// changed.
TEST_F(ContainerSettings, ANewContainerResetsTheStatusBarsStates)
{
    auto bar = statusBar();
    bar->SetDataState(dscSaved);
    bar->SetConnectState(cscValidConnected);
    bar->SetCyclicRefresh(1);
    bar->SetInterval(100);
    auto fresh = std::make_shared<ctlNavigation>();
    fresh->SetContainerDocument(ContainerPage());
    static_cast<platform::UserControl&>(*fresh).Create(nullptr);
    EXPECT_EQ(bar->DataState(), dscInitial);
    EXPECT_EQ(bar->ConnectState(), cscNone);
    EXPECT_EQ(bar->CyclicRefresh(), 0);
    EXPECT_EQ(bar->Interval(), 5000);
    EXPECT_FALSE(fresh->PropertiesChanged());
    fresh->Unload();
}

class ContainerWithStyleGuideBar : public ContainerSettings {
protected:
    std::string Scrolling() const override { return "sg"; }
    std::shared_ptr<ContainerSGStatusBar> sgStatusBar() const
    {
        return std::dynamic_pointer_cast<ContainerSGStatusBar>(browser().NavSGStatusBar());
    }
};

TEST_F(ContainerWithStyleGuideBar, TheStyleGuideBarStandsInForTheStatusBar)
{
    auto bar = sgStatusBar();
    ASSERT_TRUE(bar);
    bar->SetInstanceDataSet(idsValidModified);
    bar->SetConnectState(cnsValidConnected);
    platform::PropertyBag bag;
    container()->Save(bag);
    // The comparison covers order as well as names: the bar's two entries come first under their
    // prefix, then the container's own. Interval and cyclic refresh are not stored for this bar.
    EXPECT_EQ(bag.Names(),
              (std::vector<std::string>{"ctlDTMInfo1.InstanceDataSet", "ctlDTMInfo1.ConnectState",
                                        "ToolTipsEnabled", "FunctionIdsAreUnique"}));

    bar->SetInstanceDataSet(idsNone);
    bar->SetConnectState(cnsNone);
    auto restored = Restored(ContainerPage(), bag);
    EXPECT_EQ(bar->InstanceDataSet(), idsValidModified);
    EXPECT_EQ(bar->ConnectState(), cnsValidConnected);
    restored->Unload();

    // The switch set on the container reaches the bar at once, without a save or a new container.
    container()->SetToolTipsEnabled(false);
    EXPECT_FALSE(bar->ToolTipsEnabled());
}

TEST_F(ContainerWithStyleGuideBar, CyclePagesSwitchTheStyleGuideBarsCyclicRefreshOnAndNothingSwitchesItOff)
{
    auto bar = sgStatusBar();
    bar->SetCyclicRefreshEnable(false);
    bar->SetInterval(4000);
    // The log is shared by all pages, so it is cleared to keep earlier entries from satisfying the
    // search below.
    PageStage::Log().clear();
    Select("Cyclic");
    EXPECT_TRUE(bar->CyclicRefreshEnable());
    // The page is given the bar's interval as its cycle time, hence the 4000 set above.
    EXPECT_NE(std::find(PageStage::Log().begin(), PageStage::Log().end(), "CycleTime:Cyclic=4000"),
              PageStage::Log().end());
    Select("Root");
    EXPECT_TRUE(bar->CyclicRefreshEnable());
}

}  // namespace
