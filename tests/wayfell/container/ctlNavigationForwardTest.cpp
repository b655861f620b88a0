/*
 * Checks that the navigation container hands reading, writing and cyclic refresh on to the pages
 * it shows, and gathers their answers and failures. Tests select a node, call the container and
 * compare the static page log, the host events and the message boxes. Scripts in PageStage make a
 * page fail or offer other options, even while it is shown, as both are looked up at each call. A
 * second fixture adds a toolbar and a status bar, to check what a selection tells them and which
 * status bar settings are saved.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/ScriptedMessageBox.h"
#include "tests/wayfell/container/NavContainerFixture.h"
#include "tests/wayfell/container/StandInBars.h"
#include "wayfell/dictionary/IDTMDictionary.h"
#include "wayfell/dictionary/clsCompDictionary.h"

using namespace wayfell;
using namespace wayfell::test;

namespace {

// Setup mixes the page kinds: its child Plain offers neither reading nor cyclic refresh and so
// must be missing from the logs, while Setup and Basic appear. Three names no page of its own, so
// selecting it shows just P1, P2 and P3.
const char* const kNodes = R"(
<node key="Root" caption="Corvex" enabledFlag="enabledAll" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage">
  <node key="Setup" caption="Setup" showFlag="showAllChilds" ctl="WayfellTest.ContainerReadWritePage">
    <node key="Plain" caption="Plain" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage"/>
    <node key="Basic" caption="Basic" showFlag="showMe" ctl="WayfellTest.ContainerReadWritePage"/>
  </node>
  <node key="Three" caption="Three" showFlag="showAllChilds">
    <node key="P1" caption="P1" showFlag="showMe" ctl="WayfellTest.ContainerReadWritePage"/>
    <node key="P2" caption="P2" showFlag="showMe" ctl="WayfellTest.ContainerReadWritePage"/>
    <node key="P3" caption="P3" showFlag="showMe" ctl="WayfellTest.ContainerReadWritePage"/>
  </node>
</node>)";

class ContainerForward : public NavContainerFixture {
protected:
    void SetUp() override
    {
        NavContainerFixture::SetUp();
        Start(kNodes);
        services.messageBox->calls.clear();
        PageStage::Log().clear();
        // Both handlers append to the fixture's event list. The connections are kept as members
        // because they have to last through the test body.
        connections_.emplace_back(browser().CyclicClick.Connect(
            [this](int16_t v) { events.push_back("CyclicClick:" + std::to_string(v)); }));
        connections_.emplace_back(browser().CycleTimeChanged.Connect(
            [this](int32_t v) { events.push_back("CycleTimeChanged:" + std::to_string(v)); }));
    }
    std::vector<std::string>& Log() { return PageStage::Log(); }

    std::vector<platform::ScopedConnection> connections_;
};

// Plain is shown between Setup and Basic but has no read/write interface, so it is passed over
// without a box.
TEST_F(ContainerForward, ReadAndWriteReachEveryPageThatOffersThemInListOrder)
{
    Select("Setup");
    Log().clear();
    container()->ReadParameter();
    container()->WriteParameter();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Read:Setup", "Read:Basic", "Write:Setup", "Write:Basic"}));
    EXPECT_TRUE(services.messageBox->calls.empty());
}

// The read fails with a VbError and the writes with a std::runtime_error, so the container has to
// catch both kinds, page by page. P3 being read after P2 failed shows that the loop goes on.
TEST_F(ContainerForward, AFailingPageDoesNotStopTheOthersAndIsReported)
{
    PageStage::Scripts()["P2"].failRead = true;
    PageStage::Scripts()["P1"].failWrite = true;
    PageStage::Scripts()["P3"].failWrite = true;
    Select("Three");
    Log().clear();
    EXPECT_NO_THROW(container()->ReadParameter());
    EXPECT_EQ(Log(), (std::vector<std::string>{"Read:P1", "Read:P2", "Read:P3"}));
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_NE(services.messageBox->calls[0].prompt.find("P2"), std::string::npos);
    EXPECT_NE(services.messageBox->calls[0].prompt.find("Device did not answer"), std::string::npos);

    Log().clear();
    EXPECT_NO_THROW(container()->WriteParameter());
    EXPECT_EQ(Log(), (std::vector<std::string>{"Write:P1", "Write:P2", "Write:P3"}));
    // One box names both failures.
    ASSERT_EQ(services.messageBox->calls.size(), 2u);
    const std::string& prompt = services.messageBox->calls[1].prompt;
    EXPECT_NE(prompt.find("\"P1\""), std::string::npos);
    EXPECT_NE(prompt.find("\"P3\""), std::string::npos);
    EXPECT_EQ(prompt.find("\"P2\""), std::string::npos);
}

// A host dictionary whose every text names its key.
class KeyDictionary : public platform::ComObject, public IDTMDictionary {
public:
    // The returned text leaves %1 and %2 for the container to fill in. With the key in front, a
    // prompt shows which entry was asked for.
    platform::Variant GetTextEntry(std::string, std::string& key, std::string&) override
    {
        return platform::Variant(key + "|%1|%2");
    }
};

TEST_F(ContainerForward, TheReportTextsComeFromTheDictionary)
{
    auto dictionary = std::make_shared<clsCompDictionary>();
    dictionary->SetDTMDictionary(std::make_shared<KeyDictionary>());
    container()->PublishLanguage(dictionary);
    PageStage::Scripts()["P2"].failRead = true;
    PageStage::Scripts()["P2"].failWrite = true;
    Select("Three");
    container()->ReadParameter();
    container()->WriteParameter();
    ASSERT_EQ(services.messageBox->calls.size(), 2u);
    // rfind with position 0 can match at the start only, so a result of 0 means that the prompt
    // begins with this text. What follows the second bar, the place of %2, is left unchecked.
    EXPECT_EQ(services.messageBox->calls[0].prompt.rfind("Wayfell_ctlNavigation_ReadFailed|P2|", 0), 0u);
    EXPECT_EQ(services.messageBox->calls[1].prompt.rfind("Wayfell_ctlNavigation_WriteFailed|P2|", 0), 0u);
}

TEST_F(ContainerForward, ReadWriteOptionsCombineTheTwoBitsOfThePages)
{
    struct Case {
        int32_t options[3];
        int32_t combined;
        size_t asked;  // pages asked before both bits were found
    };
    // The bits 1 and 2 are gathered over the pages, and asking ends once both are there. In {5, 6,
    // 0} the first page gives 1 and the second 2, so the result is 3 after two pages; in {1, 0, 2}
    // the third is needed. Bit 4 is ignored, so {4, 4, 4} gives 0 after asking all three.
    const Case cases[] = {
        {{1, 0, 2}, 3, 3}, {{3, 1, 1}, 3, 1}, {{4, 4, 4}, 0, 3},
        {{1, 1, 1}, 1, 3}, {{0, 2, 0}, 2, 3}, {{5, 6, 0}, 3, 2},
    };
    Select("Three");
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) PageStage::Scripts()["P" + std::to_string(i + 1)].options = c.options[i];
        // Each page asked logs one Option entry, so the log size counts the pages asked. It is
        // compared before the toolbar call below, which may ask again.
        Log().clear();
        EXPECT_EQ(container()->GetReadWriteOptions(), c.combined)
            << c.options[0] << c.options[1] << c.options[2];
        EXPECT_EQ(Log().size(), c.asked) << c.options[0] << c.options[1] << c.options[2];
        // Both start as true, so a false afterwards must have been set by the call.
        bool read = true;
        bool write = true;
        container()->UpdateStdToolbarReadWriteButton(read, write);
        EXPECT_EQ(read, (c.combined & frwRead) != 0);
        EXPECT_EQ(write, (c.combined & frwWrite) != 0);
    }
}

TEST_F(ContainerForward, PagesWithoutTheInterfacesAreLeftOut)
{
    // Root shows a page that offers neither reading nor cyclic refresh.
    EXPECT_EQ(container()->GetReadWriteOptions(), frwNone);
    bool read = true;
    bool write = true;
    container()->UpdateStdToolbarReadWriteButton(read, write);
    EXPECT_FALSE(read);
    EXPECT_FALSE(write);
    container()->ReadParameter();
    container()->CyclicClick(1);
    container()->CycleTimeChanged(2000);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"CyclicClick:1", "CycleTimeChanged:2000"}));
}

TEST_F(ContainerForward, CyclicRefreshAndCycleTimeReachPagesThenTheHost)
{
    Select("Setup");
    Log().clear();
    events.clear();
    container()->CyclicClick(1);
    container()->CycleTimeChanged(7000);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Cyclic:Setup=1", "Cyclic:Basic=1", "CycleTime:Setup=7000",
                                               "CycleTime:Basic=7000"}));
    EXPECT_EQ(events, (std::vector<std::string>{"CyclicClick:1", "CycleTimeChanged:7000"}));
}

TEST_F(ContainerForward, WithNoPageNothingIsCalledButTheHostHearsTheCycle)
{
    // The log is not cleared after this selection: taking the pages away must not call any of them
    // either.
    Select(nullptr);
    events.clear();
    container()->ReadParameter();
    container()->WriteParameter();
    container()->CyclicClick(0);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(container()->GetReadWriteOptions(), frwNone);
    EXPECT_EQ(events, (std::vector<std::string>{"CyclicClick:0"}));
}

// With a toolbar and a status bar registered beside the container.
class ContainerWithBars : public ContainerForward {
protected:
    void SetUp() override
    {
        // Registered first, because the base SetUp starts the container and shows its first page.
        RegisterStandInBars();
        ContainerForward::SetUp();
    }
    std::string Scrolling() const override { return "panes"; }
    std::shared_ptr<ContainerToolbar> toolbar() const
    {
        return std::dynamic_pointer_cast<ContainerToolbar>(browser().NavToolbar());
    }
    std::shared_ptr<ContainerStatusBar> statusBar() const
    {
        return std::dynamic_pointer_cast<ContainerStatusBar>(browser().NavStatusBar());
    }
};

TEST_F(ContainerWithBars, ShowingPagesUpdatesTheToolbarAndOffersCyclicRefreshOnlyForCyclePages)
{
    ASSERT_TRUE(toolbar());
    ASSERT_TRUE(statusBar());
    toolbar()->optionsSeen.clear();
    // Set while only Root is shown, which takes no cycle time, so nothing is logged yet. The 3000
    // reaches the pages when Setup is selected.
    statusBar()->SetInterval(3000);

    Select("Setup");
    EXPECT_EQ(toolbar()->optionsSeen, std::vector<int32_t>{frwRead | frwWrite});
    EXPECT_TRUE(statusBar()->CyclicRefreshEnable());
    // The toolbar's question first (Setup's answer settles it), then the interval to the cycle pages.
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"Option:Setup", "CycleTime:Setup=3000", "CycleTime:Basic=3000"}));

    Select("Root");
    // The toolbar is told about Root too, with frwNone, so that Setup's options do not stay in
    // force.
    EXPECT_EQ(toolbar()->optionsSeen, (std::vector<int32_t>{frwRead | frwWrite, frwNone}));
    EXPECT_FALSE(statusBar()->CyclicRefreshEnable());
}

TEST_F(ContainerWithBars, ToolTipsGoToTheStatusBarAndTheToolbar)
{
    container()->SetToolTipsEnabled(false);
    EXPECT_FALSE(container()->ToolTipsEnabled());
    EXPECT_FALSE(statusBar()->ToolTipsEnabled());
    EXPECT_EQ(toolbar()->toolTipsSeen, std::vector<bool>{false});
    // The same value again is not passed on: the toolbar has still seen a single call.
    container()->SetToolTipsEnabled(false);
    EXPECT_EQ(toolbar()->toolTipsSeen.size(), 1u);
}

TEST_F(ContainerWithBars, TheStatusBarSettingsArePersistedByTheContainer)
{
    statusBar()->SetDataState(dscSaved);
    statusBar()->SetConnectState(cscValidConnected);
    statusBar()->SetInterval(1500);
    statusBar()->SetCyclicRefreshLabel("Cyclic");
    platform::PropertyBag bag;
    container()->Save(bag);
    // The status bar's settings go into the container's own bag, under the prefixes ctlDTMInfo1.
    // and Cycle.
    EXPECT_EQ(platform::CLng(bag.ReadProperty("ctlDTMInfo1.DataState")), dscSaved);
    EXPECT_EQ(platform::CLng(bag.ReadProperty("ctlDTMInfo1.ConnectState")), cscValidConnected);
    EXPECT_EQ(platform::CLng(bag.ReadProperty("Cycle.Interval")), 1500);
    EXPECT_EQ(platform::CStr(bag.ReadProperty("Cycle.CyclicRefreshLabel")), "Cyclic");
    EXPECT_TRUE(platform::CBool(bag.ReadProperty("ToolTipsEnabled")));
    EXPECT_TRUE(bag.Contains("FunctionIdsAreUnique"));
}

TEST_F(ContainerForward, WithoutAStatusBarOnlyTheContainersOwnSettingsArePersisted)
{
    platform::PropertyBag bag;
    container()->Save(bag);
    // The whole list is compared, so an entry for the absent status bar would fail the test, and
    // so would another order of the two names.
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"ToolTipsEnabled", "FunctionIdsAreUnique"}));
}

}  // namespace
