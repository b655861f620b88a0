/*
 * Checks how the container changes from the pages of one node to those of another: which nodes it
 * accepts, what the host hears, where pages and separators lie, and what is left after a failure.
 * A selection asks the host first (OnSelectNewNode, PrepareToRelease), then removes the old pages,
 * then creates, initialises and places the new ones and ends with AfterShow. The outcome depends
 * on that order: a stop before the removal keeps the old pages, a failure after it leaves none.
 * Tests compare the event list, the placements and the tree's displayed node.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "platform/core/ScriptedMessageBox.h"
#include "tests/wayfell/container/NavContainerFixture.h"

using namespace wayfell;
using namespace wayfell::test;

namespace {

// Several branches are cases of their own: the first child of Outputs has no page, Missing names a
// ProgID that is not registered, Service is locked with a child below it, and NoCaption has a page
// but no caption.
const char* const kNodes = R"(
<node key="Root" caption="Corvex" enabledFlag="enabledAll" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage">
  <node key="Setup" caption="Setup" showFlag="showAllChilds" ctl="WayfellTest.ContainerReadWritePage">
    <node key="Basic" caption="Basic" showFlag="showMe" ctl="WayfellTest.ContainerReadWritePage"/>
    <node key="Extra" caption="Extra" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage"/>
  </node>
  <node key="Outputs" caption="Outputs" showFlag="showFirstChild">
    <node key="Empty" caption="Empty" showFlag="showMe"/>
    <node key="OutA" caption="Output A" showFlag="showMe" ctl="WayfellTest.ContainerReadWritePage"/>
    <node key="OutB" caption="Output B" showFlag="showMe" ctl="WayfellTest.ContainerReadWritePage"/>
  </node>
  <node key="Missing" caption="Missing" showFlag="showAllChilds" ctl="WayfellTest.ContainerNotRegistered">
    <node key="Kept" caption="Kept" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage"/>
  </node>
  <node key="Service" caption="Service" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage" lockedStatus="True">
    <node key="BelowLocked" caption="Below locked" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage"/>
  </node>
  <node key="NoCaption" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage"/>
</node>)";

class ContainerSelect : public NavContainerFixture {
protected:
    void SetUp() override
    {
        NavContainerFixture::SetUp();
        // Three different heights make a swapped order or a wrong gap show in the placement. They
        // are set before any of these pages is created, because a page reads its size when it
        // starts.
        PageStage::Scripts()["Setup"].height = 3000;
        PageStage::Scripts()["Basic"].height = 2000;
        PageStage::Scripts()["Extra"].height = 1000;
        Start(kNodes);
        services.messageBox->calls.clear();
    }
    // The tree's own record of the displayed node, which is separate from the pages: after
    // NoCaption is selected it names that node though no page is there.
    std::string Displayed() const
    {
        const auto* node = tree()->DisplayedNode();
        return node ? node->Key() : std::string("none");
    }
    // The container is usable again: shown, normal pointer.
    void ExpectRestored() const
    {
        EXPECT_TRUE(container()->WindowShown());
        EXPECT_EQ(container()->MousePointer(), ctlNavigation::vbDefault);
    }
};

TEST_F(ContainerSelect, TheStartNodeShowsItsPageAtTheMargins)
{
    EXPECT_EQ(Displayed(), "Root");
    EXPECT_EQ(Placement(), "Root@240");
    EXPECT_EQ(container()->DisplayedControls().front()->Left(), 240);
    ExpectRestored();
}

TEST_F(ContainerSelect, EventsComeInOrderWithSeparatorsAbovePagesBelowTheFirst)
{
    separatorProgId = ContainerSeparator::kProgId;
    EXPECT_EQ(Select("Setup"), &Node("Setup"));
    // The old page goes before BeforeShow, and each separator is initialised before its page, with
    // the page's key.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "OnSelectNewNode:Setup", "PrepareToRelease", "BeforeRemove:Root",
                          "BeforeShow:Setup", "Init:Setup:Setup", "Init:SepBasic:Basic", "Init:Basic:Basic",
                          "Init:SepExtra:Extra", "Init:Extra:Extra", "AfterShow:Setup"}));
    // Setup 3000 high, each separator 300 above its page, MarginY 240 below every page.
    EXPECT_EQ(Placement(), "Setup@240 Basic@3780 SepBasic@3480 Extra@6320 SepExtra@6020");
    // 240 is the top margin. Setup adds 3000 + 240, Basic 300 + 2000 + 240 and Extra 300 + 1000 +
    // 240, which makes 7560. SepBasic therefore starts at 240 + 3000 + 240 = 3480, and Basic 300
    // below it at 3780.
    EXPECT_EQ(container()->GetRequiredHeight(), 240 + 3240 + 2540 + 1540);
    // The list holds a page before its separator, though the separator was initialised first, so
    // index 2 is SepBasic.
    auto separator = container()->DisplayedControls()[2];
    EXPECT_EQ(separator->Caption(), "Basic");
    EXPECT_EQ(Displayed(), "Setup");
    EXPECT_EQ(tree()->SelectedItem(), &Node("Setup"));
    ExpectRestored();
}

TEST_F(ContainerSelect, WithoutSeparatorsPagesFollowAtTheMargin)
{
    Select("Setup");
    // Basic starts at 240 + 3000 + 240 = 3480 and Extra at 3480 + 2000 + 240 = 5720; with Extra's
    // 1000 and the last margin the required height is 6960.
    EXPECT_EQ(Placement(), "Setup@240 Basic@3480 Extra@5720");
    EXPECT_EQ(container()->GetRequiredHeight(), 240 + 3240 + 2240 + 1240);
    // The frame (600 x 600 pixels) holds them all: the container takes the required height.
    EXPECT_EQ(container()->Height(), container()->GetRequiredHeight());
}

TEST_F(ContainerSelect, TheHostsMarginsApplyAtTheNextSelection)
{
    container()->SetMarginX(0);
    container()->SetMarginY(10);
    Select("Setup");
    // Basic comes at 10 + 3000 + 10 = 3020 and Extra at 3020 + 2000 + 10 = 5030.
    EXPECT_EQ(Placement(), "Setup@10 Basic@3020 Extra@5030");
    EXPECT_EQ(container()->DisplayedControls().front()->Left(), 0);
}

TEST_F(ContainerSelect, LeavingTheOldPagesRemovesThemAndTheirSeparators)
{
    separatorProgId = ContainerSeparator::kProgId;
    Select("Setup");
    events.clear();
    Select("Root");
    // Removal runs backwards from the last page, each page before its separator. Setup, as the
    // first page, has none.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "OnSelectNewNode:Root", "PrepareToRelease", "BeforeRemove:Extra",
                          "BeforeRemove:SepExtra", "BeforeRemove:Basic", "BeforeRemove:SepBasic",
                          "BeforeRemove:Setup", "BeforeShow:Root", "Init:Root:Root", "AfterShow:Root"}));
    EXPECT_EQ(Placement(), "Root@240");
    for (const char* gone : {"Setup", "Basic", "SepBasic", "Extra", "SepExtra"})
        EXPECT_EQ(container()->Controls().Find(gone), nullptr) << gone;
}

TEST_F(ContainerSelect, RefusedOrNeedlessSelectionsChangeNothing)
{
    struct Case {
        const char* name;
        const char* key;
        bool refuseRelease;
        bool cancel;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"displayed already", "Root", false, false, {}},
        {"locked", "Service", false, false, {}},
        {"below a locked node", "BelowLocked", false, false, {}},
        {"host cancels", "Setup", false, true, {"OnSelectNewNode:Setup"}},
        {"release refused", "Setup", true, false, {"OnSelectNewNode:Setup", "PrepareToRelease"}},
    };
    // Root stays displayed through every case, so each starts from the same state and gets Root
    // back from Select. The event lists show how far a selection got: a locked node, or one below
    // it, is turned away before the host is asked.
    for (const auto& c : cases) {
        events.clear();
        host->answerPrepared = !c.refuseRelease;
        cancelSelection = c.cancel;
        EXPECT_EQ(Select(c.key), &Node("Root")) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(Placement(), "Root@240") << c.name;
        EXPECT_EQ(Displayed(), "Root") << c.name;
    }
    EXPECT_TRUE(services.messageBox->calls.empty());
}

TEST_F(ContainerSelect, FirstChildShowsTheFirstChildThatHasAPageWithoutSeparator)
{
    separatorProgId = ContainerSeparator::kProgId;
    // Empty, the first child, becomes the displayed node, but it has no page, so the search goes
    // on to OutA. The node returned and the page shown therefore differ, and the events carry
    // Empty's key.
    EXPECT_EQ(Select("Outputs"), &Node("Empty"));
    EXPECT_EQ(Placement(), "OutA@240");
    EXPECT_EQ(Displayed(), "Empty");
    EXPECT_EQ(events.back(), "AfterShow:Empty");
}

TEST_F(ContainerSelect, ANodeWithoutCaptionShowsNoPageButIsDisplayed)
{
    EXPECT_EQ(Select("NoCaption"), &Node("NoCaption"));
    EXPECT_EQ(Placement(), "");
    EXPECT_EQ(Displayed(), "NoCaption");
}

TEST_F(ContainerSelect, SelectingNoneOnlyRemovesThePages)
{
    EXPECT_EQ(Select(nullptr), nullptr);
    // The host gets an empty key for no node, and there is no AfterShow since nothing was shown.
    EXPECT_EQ(events, (std::vector<std::string>{"OnSelectNewNode:", "PrepareToRelease", "BeforeRemove:Root",
                                                "BeforeShow:"}));
    EXPECT_EQ(Placement(), "");
    EXPECT_EQ(Displayed(), "none");
    ExpectRestored();
    // Without pages the release needs no host.
    events.clear();
    EXPECT_TRUE(container()->PrepareToReleaseGUIControls());
    EXPECT_TRUE(events.empty());
}

TEST_F(ContainerSelect, AnUnregisteredPageIsReportedAndTheOthersStillShow)
{
    EXPECT_EQ(Select("Missing"), &Node("Missing"));
    // Kept lies at the top margin as the first page would: the page that could not be created
    // takes up no room.
    EXPECT_EQ(Placement(), "Kept@240");
    EXPECT_EQ(container()->Controls().Find("Missing"), nullptr);
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_NE(services.messageBox->calls[0].prompt.find("WayfellTest.ContainerNotRegistered"),
              std::string::npos);
    EXPECT_EQ(events.back(), "AfterShow:Missing");
    ExpectRestored();
}

// A failure after the old pages went ends with no page, the container shown and the pointer back.
TEST_F(ContainerSelect, AFailureWhileShowingLeavesNoPageAndRestoresTheContainer)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The connections made by a case live here. Clearing the list disconnects them, so a failing
    // handler is gone before the next selection.
    std::vector<platform::ScopedConnection> hooks;
    const Case cases[] = {
        {"page breaks while starting", [] { PageStage::Scripts()["Basic"].failCreate = true; }},
        {"host fails to initialise a page",
         [&] {
             hooks.emplace_back(
                 browser().InitGUIControl.Connect([](platform::ComObjectPtr&, const std::string& key) {
                     // Extra is the last of the three pages, so Setup and Basic exist already and
                     // have to be removed again.
                     if (key == "Extra") throw platform::VbError(5, "Host", "Init failed");
                 }));
         }},
        {"host fails before the pages are shown",
         [&] {
             hooks.emplace_back(browser().BeforeShowGUIControls.Connect(
                 [](const std::string&) { throw std::runtime_error("structure update failed"); }));
         }},
        {"host replaces a page with nothing",
         [&] {
             hooks.emplace_back(
                 browser().InitGUIControl.Connect([](platform::ComObjectPtr& object, const std::string& key) {
                     // The object comes by reference, so the host can exchange it; leaving it null
                     // counts as a failure of the whole selection.
                     if (key == "Basic") object.reset();
                 }));
         }},
    };
    for (const auto& c : cases) {
        c.arrange();
        services.messageBox->calls.clear();
        // Root's page is gone by the time of the failure, so there is nothing to fall back on and
        // the result is null rather than Root.
        EXPECT_EQ(Select("Setup"), nullptr) << c.name;
        ExpectRestored();
        EXPECT_EQ(Placement(), "") << c.name;
        EXPECT_EQ(Displayed(), "none") << c.name;
        for (const char* gone : {"Setup", "Basic", "Extra"})
            EXPECT_EQ(container()->Controls().Find(gone), nullptr) << c.name << " " << gone;
        EXPECT_EQ(services.messageBox->calls.size(), 1u) << c.name;
        EXPECT_EQ(std::find(events.begin(), events.end(), "AfterShow:Setup"), events.end()) << c.name;

        // The next selection works.
        hooks.clear();
        PageStage::Scripts()["Basic"].failCreate = false;
        EXPECT_EQ(Select("Root"), &Node("Root")) << c.name;
        EXPECT_EQ(Placement(), "Root@240") << c.name;
        events.clear();
    }
}

TEST_F(ContainerSelect, AHostFailingInTheReleaseKeepsThePreviousPages)
{
    // The release is asked for before any page is removed, so an exception here keeps Root, unlike
    // the failures above.
    platform::ScopedConnection hook =
        browser().PrepareToReleaseGUIControls.Connect([](bool&) { throw std::runtime_error("busy"); });
    EXPECT_EQ(Select("Setup"), &Node("Root"));
    EXPECT_EQ(Placement(), "Root@240");
    EXPECT_EQ(services.messageBox->calls.size(), 1u);
    ExpectRestored();
}

TEST_F(ContainerSelect, WithoutTheTreeNothingIsSelected)
{
    std::shared_ptr<IPrivateTreeView> none;
    EXPECT_EQ(container()->SelectTreeNode(&Node("Setup"), none), nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Placement(), "Root@240");
}

TEST_F(ContainerSelect, EnabledTypeDecidesWhichNodesMayBeSelected)
{
    struct Case {
        const char* enabledFlag;
        const char* key;
        bool accepted;
    };
    // The flag sits on Setup, the active node. enabledMe accepts Setup but not Basic below it;
    // enabledMeChilds accepts Basic too, but not Root above. An empty flag refuses Basic, and
    // enabledAll accepts even Root.
    const Case cases[] = {
        {"enabledMe", "Basic", false},      {"enabledMe", "Setup", true}, {"enabledMeChilds", "Basic", true},
        {"enabledMeChilds", "Root", false}, {"", "Basic", false},         {"enabledAll", "Root", true},
    };
    for (const auto& c : cases) {
        // The tree takes its enabled type from the node it selects by attribute, its active node.
        tree()->SetStructure(platform::TreeXml::WrapTreeviewXml(
            std::string(
                R"(<node key="Root" caption="Corvex" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage">
              <node key="Setup" caption="Setup" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage" enabledFlag=")") +
            c.enabledFlag + R"(">
                <node key="Basic" caption="Basic" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage"/>
              </node></node>)"));
        Select(nullptr);
        tree()->Tree().SetSelectedItem(nullptr);
        tree()->SetSelectedItemByAttribute("key", "Setup");
        ASSERT_EQ(tree()->ActiveNode(), &Node("Setup")) << c.enabledFlag;
        // Selecting the displayed node again raises no event, so nothing may be displayed before
        // the try. It also makes null the result of a refusal, as there is no earlier node to
        // return.
        Select(nullptr);
        events.clear();
        platform::Node* result = Select(c.key);
        EXPECT_EQ(result, c.accepted ? &Node(c.key) : nullptr) << c.enabledFlag << " " << c.key;
        EXPECT_EQ(events.empty(), !c.accepted) << c.enabledFlag << " " << c.key;
    }
}

TEST_F(ContainerSelect, AClickInTheTreeShowsTheNodesPages)
{
    tree()->Tree().NodeClick.Raise(Node("Setup"));
    EXPECT_EQ(Placement(), "Setup@240 Basic@3480 Extra@5720");
    EXPECT_EQ(Displayed(), "Setup");
    // The pages are in place without the dispatcher; work still queued there is run before the
    // tree's selected item is compared.
    services.dispatcher->RunAll();
    EXPECT_EQ(tree()->SelectedItem(), &Node("Setup"));
}

// The host may rebuild the tree while the old pages go (the tree then selects again); a node that went
// with it is never read.
TEST_F(ContainerSelect, ANodeRemovedByTheHostDuringTheSelectionGivesWayToTheActiveNode)
{
    const std::string shorter = platform::TreeXml::WrapTreeviewXml(
        R"(<node key="Root" caption="Corvex" enabledFlag="enabledAll" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage">
             <node key="Outputs" caption="Outputs" showFlag="showFirstChild"/>
           </node>)");
    // BeforeShow comes after Root's page has gone and before Setup's is made, so the rebuild
    // removes the very node being selected. The key check keeps the rebuild from running again
    // when Root is shown.
    platform::ScopedConnection rebuild = browser().BeforeShowGUIControls.Connect([&](const std::string& key) {
        if (key == "Setup") tree()->SetStructure(shorter);
    });
    tree()->Tree().NodeClick.Raise(Node("Setup"));
    EXPECT_EQ(tree()->Tree().Find(platform::Variant(std::string("Setup"))), nullptr);
    EXPECT_EQ(Placement(), "Root@240");
    EXPECT_EQ(Displayed(), "Root");
    ExpectRestored();
}

// For a person to look at: the stacked pages with their separators beside the tree.
TEST_F(ContainerSelect, PictureOfStackedPages)
{
    separatorProgId = ContainerSeparator::kProgId;
    Select("Setup");
    const char* tmp = std::getenv("CORVEX_TEST_TMP");
    // Without CORVEX_TEST_TMP the picture goes into the system's temporary folder.
    const auto folder = std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string());
    std::filesystem::create_directories(folder);
    // Taken from the host's widget, so that the tree is in the picture beside the container. The
    // test checks only that the file can be saved, not what it shows.
    const QImage image = host->Widget()->grab().toImage();
    EXPECT_TRUE(image.save(QString::fromStdString((folder / "wayfell_container_pages.png").string())));
}

}  // namespace
