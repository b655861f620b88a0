// The page host's pane procedures on the real panes of both navigation framesets and the DTM's data
// set: which panes the browser waits for, the frameset, and the configure, text and update steps.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/core/Services.h"
#include "platform/core/TreeXml.h"
#include "platform/core/VbConv.h"
#include "platform/forms/QtTextMeasure.h"
#include "platform/forms/Timer.h"
#include "platform/forms/TreeView.h"
#include "runtime/DeviceTypeInfo.h"
#include "runtime/Dictionary.h"
#include "runtime/XMLHelper.h"
#include "tests/runtime/TempFolder.h"
#include "tests/tolvane/pagehost/NavPaneTestSupport.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/pagehost/NavStyleGuideHelpers.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pagehost/PaneTextDictionary.h"
#include "tolvane/pagehost/ctlNavInfo.h"
#include "tolvane/pagehost/ctlNavStatusWindow.h"
#include "wayfell/dictionary/clsCompDictionary.h"
#include "wayfell/frame/IPrivateCycle.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/IPrivateStdHeadline.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/IPrivateStdToolbarButton.h"
#include "wayfell/frame/IPrivateTreeView.h"

namespace tolvane::navtest {
namespace {

using platform::QueryInterface;
using namespace wayfell;

constexpr platform::OleColor kWhite = 0xFFFFFF;
// In an OLE colour the high bit marks an index into the system colours, so the tests compare the
// index itself and not an RGB value resolved from it.
constexpr platform::OleColor kButtonFace = 0x8000000F;

// Shared access to the panes of the loaded frameset. Each accessor asks the browser again instead
// of keeping a pointer, so a test that loads a second frameset gets the panes of that one. The
// results are used without a null check, so a frameset must be loaded first.
class NavCtrlHelpersTest : public NavPaneFixture {
protected:
    std::shared_ptr<IPrivateStdHeadline> Headline()
    {
        return QueryInterface<IPrivateStdHeadline>(browser().NavHeadline());
    }
    std::shared_ptr<IPrivateStdToolbar> Toolbar()
    {
        return QueryInterface<IPrivateStdToolbar>(browser().NavToolbar());
    }
    std::shared_ptr<IPrivateTreeView> Tree() { return QueryInterface<IPrivateTreeView>(browser().NavTree()); }
    std::shared_ptr<IPrivateStatusBar> StatusBar()
    {
        return QueryInterface<IPrivateStatusBar>(browser().NavStatusBar());
    }
    std::shared_ptr<IPrivateNavContainer> Container()
    {
        return QueryInterface<IPrivateNavContainer>(browser().NavContainer());
    }
    bool ButtonVisible(StdToolbarButtonConstants button) { return Toolbar()->Buttons(button)->Visible(); }
    // Expected texts come from the same dictionary lookup for the test's context, so most checks
    // do not depend on the exact wording.
    std::string Text(const std::string& key) { return LanguageHelpers::GetLangText(Context(), key); }
};

// --- style guide and set-up ---

struct StyleCase {
    // The value is written to the style guide setting; isPrivate says which of the two framesets
    // it must lead to.
    int32_t value;
    bool isPrivate;
};

class StyleGuideTest : public NavCtrlHelpersTest, public ::testing::WithParamInterface<StyleCase> {};

// The stored value comes back unchanged, while the page choice knows just two outcomes: 1 gives
// NavPrivate.htm, and 0, 2 and 3 give NavFDT.htm. A value of 2 is therefore still reported as 2
// although it opens the same page as 0.
TEST_P(StyleGuideTest, OnlyOneSelectsThePrivateFramesetAndItsOwnPanes)
{
    LoadNavigation(GetParam().value);
    EXPECT_EQ(NavStyleGuideHelpers::GetUsedStyleGuide(Ctx()), GetParam().value);
    const std::string path = NavCtrlHelpers::GetNavigationPagePath(Ctx());
    EXPECT_EQ(path, Context().XMLHelpers().Path() +
                        (GetParam().isPrivate ? "Navigation/NavPrivate.htm" : "Navigation/NavFDT.htm"));
    // Comparing strings would also pass for a page that is not there, so the file itself is looked
    // up as well.
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    ASSERT_TRUE(browser().Loaded());
    EXPECT_EQ(browser().tmrLoading().Interval(), 7000);
    // These six panes register in both framesets. StatusWindow and Info below must be found for
    // the private style and must be missing for the others, so a pane too many fails as well as
    // one too few.
    for (const char* category :
         {"NavigationContainer", "HeadLine", "ToolBar", "NavTree", "Statusbar", "StatusbarExtension"})
        EXPECT_TRUE(browser().RegLookup(category)) << category;
    EXPECT_EQ(browser().RegLookup("StatusWindow") != nullptr, GetParam().isPrivate);
    EXPECT_EQ(browser().RegLookup("Info") != nullptr, GetParam().isPrivate);
}

// 2 and 3 stand for values beyond the two named styles and make sure that they fall to the FDT
// side.
INSTANTIATE_TEST_SUITE_P(Values, StyleGuideTest,
                         ::testing::Values(StyleCase{0, false}, StyleCase{1, true}, StyleCase{2, false},
                                           StyleCase{3, false}));

TEST_F(NavCtrlHelpersTest, ThePrivateStyleWaitsForTheOwnPanesTheFdtStyleDoesNot)
{
    // The FDT frameset has no status window and no info pane.
    Set("UsedStyleGuide", 1);
    // The set of required panes is fixed with the setting at 1. The setting then changes to 0
    // before the path is asked for, so the browser loads the FDT page while it still waits for the
    // panes of the private one. The order matters, since both helpers go by the setting in force
    // when they are called.
    NavCtrlHelpers::ConfigureRequiredNavControls(&browser(), Ctx());
    Set("UsedStyleGuide", 0);
    browser().LoadMainHTMLFilePath(NavCtrlHelpers::GetNavigationPagePath(Ctx()));
    // The queued work is run to its end first, so that Loaded is false because panes are missing
    // and not because loading had no chance to go on.
    Services().dispatcher->RunAll();
    EXPECT_FALSE(browser().Loaded());
}

TEST_F(NavCtrlHelpersTest, WithoutContextEveryStepDoesNothingAndTheStyleIsFdt)
{
    LoadNavigation(1);
    EXPECT_EQ(NavStyleGuideHelpers::GetUsedStyleGuide(nullptr), 0);
    EXPECT_EQ(NavCtrlHelpers::GetNavigationPagePath(nullptr), "");
    // The colour is taken before the calls and compared twice: after the calls without a context,
    // and again after the toolbar pane was handed to the headline step and a null pane to the
    // toolbar step.
    const auto before = Headline()->BackColor();
    NavCtrlHelpers::ConfigureHeadline(browser().NavHeadline(), nullptr);
    NavCtrlHelpers::ConfigureToolbar(browser().NavToolbar(), nullptr);
    NavCtrlHelpers::UpdateStatusBar(&browser(), nullptr, nullptr);
    EXPECT_EQ(Headline()->BackColor(), before);
    // A pane of another kind is passed over.
    NavCtrlHelpers::ConfigureHeadline(browser().NavToolbar(), Ctx());
    NavCtrlHelpers::ConfigureToolbar(nullptr, Ctx());
    EXPECT_EQ(Headline()->BackColor(), before);
}

// --- configure pass ---

TEST_F(NavCtrlHelpersTest, PrivateStyleConfiguresEveryPane)
{
    // The literals below are the private look. The FDT test further down checks the other branch
    // of many of the same properties, so a change to one style has to leave the other test
    // passing.
    OpenNavigation(1);
    EXPECT_EQ(Container()->BackColor(), kWhite);
    EXPECT_EQ(Container()->MarginX(), 0);
    EXPECT_EQ(Container()->MarginY(), 10);
    EXPECT_TRUE(Container()->ToolTipsEnabled());

    const auto headline = Headline();
    EXPECT_TRUE(headline->DeviceIconVisible());
    // The device icon comes from the Resources folder below the Tolvane folder, while the FDT
    // headline takes its company logo from the path of the XML helpers.
    EXPECT_EQ(headline->DeviceIcon(), (TolvaneFolder() / "Resources" / "DTM_device.svg").string());
    EXPECT_FALSE(headline->CompanyIconVisible());
    EXPECT_EQ(headline->CompanyIcon(), "");
    EXPECT_FALSE(headline->DeviceTypeLabelsVisible());
    EXPECT_EQ(headline->BackColor(), StyleGuideLightColor());
    EXPECT_EQ(headline->Font().name, "Arial");
    EXPECT_EQ(headline->Font().size, 9);
    EXPECT_EQ(headline->TextColumnWidth(), 3000);

    EXPECT_EQ(Toolbar()->BackColor(), kWhite);
    EXPECT_EQ(Tree()->BackColor(), StyleGuideLightColor());
    EXPECT_EQ(Tree()->Font().name, "Arial");
    EXPECT_EQ(Tree()->Font().size, 9);
    EXPECT_EQ(Tree()->Style(), 5);
    EXPECT_EQ(Tree()->LineStyle(), 0);
    EXPECT_TRUE(StatusBar()->ToolTipsEnabled());
    EXPECT_EQ(StatusBar()->ConnectState(), cscDisconnected);
}

TEST_F(NavCtrlHelpersTest, FdtStyleConfiguresEveryPane)
{
    LoadNavigation(0);
    // Tree colour, tree style and headline font are read before the configure pass because the FDT
    // style has to leave them alone. Comparing with the panes' own values keeps the test
    // independent of what those defaults are.
    const auto treeBack = Tree()->BackColor();
    const auto treeStyle = Tree()->Style();
    const auto headlineFont = Headline()->Font();
    // The passes are called one by one here, so that the values above can be read between loading
    // and configuring.
    ConfigurePass();
    TextPass();
    UpdatePass();
    EXPECT_EQ(Container()->BackColor(), kButtonFace);
    const auto headline = Headline();
    EXPECT_TRUE(headline->CompanyIconVisible());
    EXPECT_EQ(headline->CompanyIcon(), Context().XMLHelpers().Path() + "manufacturer_logo.svg");
    EXPECT_TRUE(headline->DeviceTypeLabelsVisible());
    EXPECT_EQ(headline->BackColor(), kWhite);
    EXPECT_EQ(headline->Font(), headlineFont);
    EXPECT_EQ(Toolbar()->BackColor(), kButtonFace);
    EXPECT_EQ(Tree()->BackColor(), treeBack);
    EXPECT_EQ(Tree()->Style(), treeStyle);
}

// Reading needs at least level 1 and writing at least level 2: level 0 shows neither button, level
// 1 shows read alone, levels 2 and 5 show both. The same table is checked for the configure step
// and for the update step, which must agree.
TEST_F(NavCtrlHelpersTest, ToolbarShowsReadWriteAndHelpOnlyAndFollowsTheUserLevel)
{
    LoadNavigation(1);
    struct Case {
        int32_t level;
        bool read;
        bool write;
    };
    for (const Case c :
         {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}, Case{5, true, true}}) {
        Context().UserInfo().SetUserLevel(c.level);
        NavCtrlHelpers::ConfigureToolbar(browser().NavToolbar(), Ctx());
        EXPECT_EQ(ButtonVisible(stbcReadBtn), c.read) << "configure, level " << c.level;
        EXPECT_EQ(ButtonVisible(stbcWriteBtn), c.write) << "configure, level " << c.level;
        for (const auto hidden : {stbcManualBtn, stbcNavigationBtn, stbcPrintbtn, stbcSearchBtn})
            EXPECT_FALSE(ButtonVisible(hidden)) << hidden;
        EXPECT_TRUE(ButtonVisible(stbcHelpBtn));

        // Both buttons are switched on by hand so that the update has to hide them itself. At
        // level 1, for example, the write button is visible at this point and must be gone after
        // the update; without this step the result of the configure call would hide an update that
        // does nothing.
        Toolbar()->Buttons(stbcReadBtn)->SetVisible(true);
        Toolbar()->Buttons(stbcWriteBtn)->SetVisible(true);
        NavCtrlHelpers::UpdateToolbarState(browser().NavToolbar(), nullptr, Ctx());
        EXPECT_EQ(ButtonVisible(stbcReadBtn), c.read) << "update, level " << c.level;
        EXPECT_EQ(ButtonVisible(stbcWriteBtn), c.write) << "update, level " << c.level;
    }
    // Help is greyed and not hidden when private dialogs are off, hence Enabled instead of
    // Visible. The call passes a single data element, so the help state must follow on such an
    // update too, not just on one with a null element.
    Context().SetPrivateDialogEnabled(false);
    NavCtrlHelpers::UpdateToolbarState(browser().NavToolbar(), Element("DataStatus"), Ctx());
    EXPECT_FALSE(Toolbar()->Buttons(stbcHelpBtn)->Enabled());
}

// --- text pass ---

TEST_F(NavCtrlHelpersTest, PrivateHeadlineHasNoCaptionsAndThreeToolTips)
{
    // The private headline leaves all six captions empty and keeps tool tips for type name,
    // description and PV. Version and vendor tool tips are empty, as is the vendor name itself.
    OpenNavigation(1);
    const auto h = Headline();
    for (const auto& caption : {h->DeviceTypeNameLabel(), h->DescriptionLabel(), h->PVLabel(),
                                h->DeviceVersionLabel(), h->DeviceVendorNameLabel(), h->Param6Label()})
        EXPECT_EQ(caption, "");
    EXPECT_EQ(h->DeviceTypeNameToolTip(), Text("ctlNavigContainer_Headline_DeviceTypeNameToolTip"));
    EXPECT_EQ(h->DescriptionToolTip(), Text("ctlNavigContainer_Headline_DescriptionToolTip"));
    EXPECT_EQ(h->PVToolTip(), Text("ctlNavigContainer_Headline_PVToolTip"));
    EXPECT_EQ(h->DeviceVersionToolTip(), "");
    EXPECT_EQ(h->DeviceVendorNameToolTip(), "");
    EXPECT_EQ(h->DeviceVendorName(), "");
    // A fixed text and not a lookup, so the description is checked against a known value.
    EXPECT_EQ(h->Description(), "HART DTM");
    EXPECT_EQ(h->DeviceTypeName(), Context().DeviceType().DeviceTypeName());
    EXPECT_EQ(h->DeviceLink(), Text("deviceLink"));
}

// Counterpart of the private headline: five fields carry a caption and a tool tip, the sixth
// parameter has neither, and the vendor name is taken from the device type.
TEST_F(NavCtrlHelpersTest, FdtHeadlineHasCaptionsFiveToolTipsAndTheVendor)
{
    OpenNavigation(0);
    const auto h = Headline();
    // One caption is compared with its literal English wording. The other checks use the same
    // lookup on both sides and would also agree if the lookup gave back something other than the
    // real text.
    EXPECT_EQ(h->DeviceTypeNameLabel(), "Device type:");
    EXPECT_EQ(h->DescriptionLabel(), Text("ctlNavigContainer_Headline_DescriptionLabel"));
    EXPECT_EQ(h->PVLabel(), Text("ctlNavigContainer_Headline_PVLabel"));
    EXPECT_EQ(h->DeviceVersionLabel(), Text("ctlNavigContainer_Headline_DeviceVersionLabel"));
    EXPECT_EQ(h->DeviceVendorNameLabel(), Text("ctlNavigContainer_Headline_DeviceVendorNameLabel"));
    EXPECT_EQ(h->Param6Label(), "");
    EXPECT_EQ(h->DeviceVersionToolTip(), Text("ctlNavigContainer_Headline_DeviceVersionToolTip"));
    EXPECT_EQ(h->DeviceVendorNameToolTip(), Text("ctlNavigContainer_Headline_DeviceVendorNameToolTip"));
    EXPECT_EQ(h->Param6ToolTip(), "");
    EXPECT_EQ(h->DeviceVendorName(), Context().DeviceType().VendorName());
}

// Guards the checks that compare one lookup with another. A key that comes back unchanged counts
// as having no text, so a key dropped from or misspelt in the dictionary is reported here by name.
// A key newly used by the pane steps has to be added to this list to be covered.
TEST_F(NavCtrlHelpersTest, EveryKeyOfTheNavigationHasAnEnglishText)
{
    OpenNavigation(1);
    EXPECT_EQ(Toolbar()->Buttons(stbcReadBtn)->ToolTipText(), Text("ctlNavigContainer_Toolbar_Read"));
    EXPECT_EQ(Toolbar()->Buttons(stbcPrintbtn)->ToolTipText(), Text("ctlNavigContainer_Toolbar_Print"));
    EXPECT_EQ(StatusBar()->Cycle()->CyclicRefreshLabel(), "Cyclic refresh");
    EXPECT_EQ(StatusBar()->ToolTipText(stbUserRole), Text("ctlNavigContainer_StatusBar_stbUserRole_ToolTip"));
    for (const char* key : {"styleGuidePrivate",
                            "styleGuideFDT",
                            "deviceLink",
                            "companyLink",
                            "ctlNavigContainer_Headline_DeviceTypeNameLabel",
                            "ctlNavigContainer_Headline_DescriptionLabel",
                            "ctlNavigContainer_Headline_PVLabel",
                            "ctlNavigContainer_Headline_DeviceVersionLabel",
                            "ctlNavigContainer_Headline_DeviceVendorNameLabel",
                            "ctlNavigContainer_Headline_DeviceTypeNameToolTip",
                            "ctlNavigContainer_Headline_DescriptionToolTip",
                            "ctlNavigContainer_Headline_PVToolTip",
                            "ctlNavigContainer_Headline_DeviceVendorNameToolTip",
                            "ctlNavigContainer_Headline_DeviceVersionToolTip",
                            "ctlNavigContainer_Toolbar_Navig",
                            "ctlNavigContainer_Toolbar_Read",
                            "ctlNavigContainer_Toolbar_Write",
                            "ctlNavigContainer_Toolbar_Manual",
                            "ctlNavigContainer_Toolbar_Help",
                            "ctlNavigContainer_Toolbar_Search",
                            "ctlNavigContainer_Toolbar_Print",
                            "ctlNavigContainer_StatusBar_CyclicRefreshLabel",
                            "ctlNavigContainer_StatusBar_CycleIntervalLabel",
                            "ctlNavigContainer_StatusBar_stbConnectState_ToolTip",
                            "ctlNavigContainer_StatusBar_stbDataState_ToolTip",
                            "ctlNavigContainer_StatusBar_stbChangedOrError_ToolTip",
                            "ctlNavigContainer_StatusBar_stbCycleState_ToolTip",
                            "ctlNavigContainer_StatusBar_stbUserRole_ToolTip",
                            "ctlNavigContainer_StatusBar_cscConnecting_ToolTip",
                            "ctlNavigContainer_StatusBar_cscConnected_ToolTip",
                            "ctlNavigContainer_StatusBar_cscDisconnecting_ToolTip",
                            "ctlNavigContainer_StatusBar_cscDisconnected_ToolTip",
                            "ctlNavigContainer_StatusBar_dscInitial_ToolTip",
                            "ctlNavigContainer_StatusBar_dscChanged_ToolTip",
                            "ctlNavigContainer_StatusBar_dscSaved_ToolTip",
                            "ctlNavigContainer_StatusBar_dscOnline_ToolTip",
                            "ctlNavigContainer_StatusBar_ConnectStateLabel",
                            "ctlNavigContainer_StatusBar_DisconnectStateLabel",
                            "ctlNavigContainer_StatusWindow_DataStateInitial",
                            "ctlNavigContainer_StatusWindow_DataStateDatabase",
                            "ctlNavigContainer_StatusWindow_DataStateDevice",
                            "ctlNavigContainer_StatusWindow_DataStateChanged",
                            "ctlNavigContainer_StatusWindow_DataStateTooltip",
                            "ctlNavigContainer_StatusWindow_ConnectStateTooltip"})
        EXPECT_NE(Text(key), key) << key;
}

// --- update pass ---

TEST_F(NavCtrlHelpersTest, AFullHeadlineUpdateHidesTheStateSymbolsASingleElementChangesNothing)
{
    OpenNavigation(0);
    const auto h = Headline();
    // All four symbols are switched on first, otherwise the full update could not be seen to hide
    // them.
    for (const auto symbol : {sscOk, sscMaintenance, sscFuncTest, sscFailure})
        h->SetDeviceStateVisible(symbol, true);
    // A marker that no real update would write: it must survive the update for a single element
    // and be replaced by the full one.
    h->SetDescription("x");
    NavCtrlHelpers::UpdateHeadlineDevice(browser().NavHeadline(), Element("DataStatus"), Ctx());
    EXPECT_EQ(h->Description(), "x");
    EXPECT_TRUE(h->DeviceStateVisible(sscOk));
    // A null element means that everything is to be refreshed, so the description is written again
    // and the state symbols are cleared.
    NavCtrlHelpers::UpdateHeadlineDevice(browser().NavHeadline(), nullptr, Ctx());
    EXPECT_EQ(h->Description(), "HART DTM");
    for (const auto symbol : {sscOk, sscMaintenance, sscFuncTest, sscFailure})
        EXPECT_FALSE(h->DeviceStateVisible(symbol)) << symbol;
}

// --- tree ---

TEST_F(NavCtrlHelpersTest, TheWholeNavigationOrTheBranchOfTheFunction)
{
    OpenNavigation(1);
    EXPECT_NE(treeXml.find("key=\"Node0\""), std::string::npos);
    // The expected tree is built in two steps from the raw XML: references are first expanded
    // throughout with the section "keys", then those in the label attributes with the section
    // "DTMFunctions". The pane must hold exactly that result, so a change to the sections or to
    // their order shows up here.
    EXPECT_EQ(Tree()->Structure(), LanguageHelpers::ExpandTextReferencesIn(
                                       LanguageHelpers::ExpandTextReferences(
                                           treeXml, Context(), Context().Dictionary().Section("keys")),
                                       Context(), Context().Dictionary().Section("DTMFunctions"), "label"));

    // Function id 41 belongs to Node2041, so the result has that node but not the root Node0. The
    // helper both returns the branch and puts it into the pane, and the two must be the same text.
    const std::string branch = NavCtrlHelpers::LoadTreeStructure(browser().NavTree(), Ctx(), 41);
    EXPECT_NE(branch.find("key=\"Node2041\""), std::string::npos);
    EXPECT_EQ(branch.find("key=\"Node0\""), std::string::npos);
    EXPECT_EQ(Tree()->Structure(), branch);
    // No node carries the id: an empty tree.
    EXPECT_EQ(NavCtrlHelpers::LoadTreeStructure(browser().NavTree(), Ctx(), 4711), "");
}

// One row of the start node table: the function id and previous key handed in, and the key of the
// node that must end up selected. An empty previousKey means that there is none.
struct StartCase {
    int32_t functionId;
    const char* previousKey;
    const char* selected;
};

// A previous key wins over the function id: 41 with "Node0" selects Node0 and not NodeA, which
// carries 41. NodeB has no function id at all and can be reached by its key alone. Without a key,
// 10 leads to Node0 and 41 to NodeA.
TEST_F(NavCtrlHelpersTest, StartNodeByPreviousKeyNodeZeroOrFunctionId)
{
    OpenNavigation(0);
    const std::string tree = platform::TreeXml::WrapTreeviewXml(
        "<node key=\"Node0\" caption=\"Root\" functionId=\"10\" enabledFlag=\"enabledAll\" "
        "showFlag=\"showMe\">"
        "<node key=\"NodeA\" caption=\"A\" functionId=\"41\" enabledFlag=\"enabledAll\" showFlag=\"showMe\"/>"
        "<node key=\"NodeB\" caption=\"B\" enabledFlag=\"enabledAll\" showFlag=\"showMe\"/></node>");
    for (const StartCase c : {StartCase{10, "", "Node0"}, StartCase{41, "", "NodeA"},
                              StartCase{10, "NodeB", "NodeB"}, StartCase{41, "Node0", "Node0"}}) {
        // The structure is set again for each row so that every case starts from the same tree.
        Tree()->SetStructure(tree);
        NavCtrlHelpers::SelectStartNode(browser().NavTree(), Ctx(), c.functionId, c.previousKey);
        // Stops the test before the next line would use a missing selection.
        ASSERT_TRUE(Tree()->SelectedItem()) << c.functionId << " " << c.previousKey;
        EXPECT_EQ(Tree()->SelectedItem()->Key(), c.selected) << c.functionId << " " << c.previousKey;
    }
}

TEST_F(NavCtrlHelpersTest, TreeLabelsAreTranslatedOnlyInTheTreeAndUnknownReferencesStay)
{
    OpenNavigation(0);
    // The caption mixes a known and an unknown reference. The known one becomes "Help" and the
    // other stays as written, so the label must read "Help $(no_such_key)": one failed lookup must
    // not spoil the rest of the label.
    const std::string xml = platform::TreeXml::WrapTreeviewXml(
        "<node key=\"Node0\" caption=\"$(ctlNavigContainer_Toolbar_Help) $(no_such_key)\" "
        "functionId=\"10\"/>");
    NavCtrlHelpers::TranslateTree(browser().NavTree(), xml, Ctx());
    EXPECT_NE(Tree()->Structure().find("caption=\"Help $(no_such_key)\""), std::string::npos)
        << Tree()->Structure();
}

TEST_F(NavCtrlHelpersTest, ATreeLabelWithQuotesAndAmpersandsStaysALabel)
{
    OpenNavigation(0);
    // The flag is raised before the load, so it is already set should LoadText throw.
    dictionaryReplaced = true;
    Context().Dictionary().LoadText(R"XML(<dictionary defaultLanguage="en"><language name="en" id="9">
        <section name="keys"><entry key="io" text="Inputs &amp; &quot;outputs&quot; &lt;A&gt;"/></section>
        </language></dictionary>)XML");
    // Reading the dictionary turns the entities into real characters, so the text put in for $(io)
    // holds quotes, an ampersand and angle brackets. They must be escaped again inside the caption
    // attribute; a bare quote would end the attribute and leave XML that cannot be parsed.
    const std::string xml = platform::TreeXml::WrapTreeviewXml(
        "<node key=\"Node0\" caption=\"$(io)\" functionId=\"10\" enabledFlag=\"enabledAll\" "
        "showFlag=\"showMe\"/>");
    NavCtrlHelpers::TranslateTree(browser().NavTree(), xml, Ctx());
    // The node is selected and its text read back from the tree, which proves that the XML was
    // parsed and the characters came through, more than a search in the structure string could.
    Tree()->SetSelectedItemByAttribute("key", "Node0");
    ASSERT_TRUE(Tree()->SelectedItem()) << Tree()->Structure();
    EXPECT_EQ(Tree()->SelectedItem()->Text(), "Inputs & \"outputs\" <A>");
}

TEST_F(NavCtrlHelpersTest, FunctionIdOfANodeOrMinusOne)
{
    // No frameset is loaded in this test; the lookup works from the context alone. -1 covers three
    // cases: a node without a function id, an unknown key and a null context.
    EXPECT_EQ(NavStyleGuideHelpers::GetFunctionIdByNodeKey(Ctx(), "Node2041"), 41);
    EXPECT_EQ(NavStyleGuideHelpers::GetFunctionIdByNodeKey(Ctx(), "Node10"), -1);  // no functionId
    EXPECT_EQ(NavStyleGuideHelpers::GetFunctionIdByNodeKey(Ctx(), "NoSuchNode"), -1);
    EXPECT_EQ(NavStyleGuideHelpers::GetFunctionIdByNodeKey(nullptr, "Node2041"), -1);
}

// --- pictures ---

TEST_F(NavCtrlHelpersTest, PicturesOfBothStyleGuides)
{
    // The panes measure their texts in the real font for the pictures.
    platform::Services services = platform::Services::Current();
    // The current services are copied and just the text measure is replaced, so everything else
    // works as in the other tests. The scoped object lives until the end of the test and so covers
    // both pictures.
    services.textMeasure = std::make_shared<platform::QtTextMeasure>();
    platform::ScopedServices withTextMeasure(services);
    OpenNavigation(1);
    Save("tolvane_navigation_private.png");
    // The second picture needs a fresh host: the old one is unloaded before its pointer is
    // replaced, and SetUp is then called by hand to prepare the fixture for the new host. The
    // pictures are saved for viewing and compared with nothing.
    host->Unload();
    host = std::make_shared<PaneHost>();
    SetUp();
    OpenNavigation(0);
    Save("tolvane_navigation_fdt.png");
}

// --- language of the panes ---

TEST_F(NavCtrlHelpersTest, PanesGetTheNavigationLibraryTextsAndTheFrameLocale)
{
    wayfell::clsCompDictionary dictionary;
    dictionary.SetDTMDictionary(
        std::make_shared<PaneTextDictionary>(dictionary.GetDictionaryPath(), Context().Dictionary()));
    EXPECT_EQ(dictionary.GetDictText("ctlActionArea", "acbcCloseBtn", "text"), "Close");

    // A file that cannot be read: the built-in English texts answer, and the file is named.
    runtime::test::TempFolder folder("pane_dictionary");
    // This file is never written, so it stands for the missing case; the one below exists but
    // breaks off inside a tag. Both must give the same built-in texts, and LoadProblem must
    // contain the path of the file concerned.
    const std::string missing = (folder.Path() / "WayfellDictionary.xml").string();
    const std::string damaged = (folder.Path() / "Damaged.xml").string();
    dtmtest::WriteText(damaged, "<dictionary><language name=\"en\"");
    for (const std::string& file : {missing, damaged}) {
        SCOPED_TRACE(file);
        PaneTextDictionary texts(file, Context().Dictionary());
        // One entry is asked for its text and one for its tool tip, so the fallback is checked for
        // both attributes.
        for (const auto& [key, attribute, text] :
             {std::tuple{"Wayfell_ctlActionArea_acbcCloseBtn", "text", "Close"},
              std::tuple{"Wayfell_ctlSGStatusBar_cnsDisconnected", "tooltip",
                         "The device is not connected"}}) {
            std::string k = key, a = attribute;
            EXPECT_EQ(platform::CStr(texts.GetTextEntry("keys", k, a)), text) << key;
        }
        EXPECT_NE(texts.LoadProblem().find(file), std::string::npos) << texts.LoadProblem();
    }

    LoadNavigation(1);
    Context().GUIManager().SetLanguage(0x0407);
    NavCtrlHelpers::PublishPaneLanguage(&browser(), Ctx());
    // The manager's language is changed after publishing and before the checks. The panes must
    // still report 0x0407, which shows that they hold the published locale and do not follow the
    // manager by themselves.
    Context().GUIManager().SetLanguage(0x0409);
    // All eight categories of the private frameset, including the two that the FDT page lacks, so
    // no pane may be left out when the locale is published.
    for (const char* category : {"NavigationContainer", "HeadLine", "ToolBar", "NavTree", "Statusbar",
                                 "StatusbarExtension", "StatusWindow", "Info"}) {
        const auto pane = platform::QueryInterface<platform::UserControl>(browser().RegLookup(category));
        ASSERT_TRUE(pane) << category;
        EXPECT_EQ(pane->Ambient().LocaleID, 0x0407) << category;
    }
    // A null browser must be accepted; the check is simply that the call returns.
    NavCtrlHelpers::PublishPaneLanguage(nullptr, Ctx());
}

}  // namespace
}  // namespace tolvane::navtest
