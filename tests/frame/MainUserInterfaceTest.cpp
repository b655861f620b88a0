// The main user interface opened by the frame on an uploaded data set of the simulated Corvex: binding
// and lock, the pages of the selected node (test pages on a tree of the test's own), a refused and a
// deferred release, the missing-frameset report, and pictures of both style guides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/FrameContainer.h"
#include "platform/core/Event.h"
#include "platform/core/FakeServices.h"
#include "platform/core/RecordingShellOpen.h"
#include "platform/forms/Label.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UserControl.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/FunctionCall.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/XMLHelper.h"
#include "tests/frame/QtMeasuredTexts.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tests/support/HeapBytesInUse.h"
#include "tests/support/TestTmp.h"
#include "tests/tolvane/pagehost/LifeCyclePage.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pagehost/ctlNavGUIControlsMan.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/IPrivateTreeView.h"
#include "wayfell/frame/WayfellEnums.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace {

using frame::ActiveXHost;
using frame::FrameSession;
using frame::SessionOptions;
using pagetest::LifeCyclePage;

// Node0 shows one test page, NodeA two, NodeB one without a function id; NodeX names a class that is
// not registered.
constexpr const char* kTestTree = R"(<treeview>
  <node key="Node0" caption="Corvex" ctl="TolvaneTest.LifeCyclePage" functionId="10" enabledFlag="enabledAll" showFlag="showMe" invisibleStatus="false">
    <node key="NodeA" caption="Two pages" ctl="Tolvane.no_contents" showFlag="showAllChilds" invisibleStatus="false">
      <node key="NodeA1" caption="First" ctl="TolvaneTest.LifeCyclePage" showFlag="showMe" invisibleStatus="false"/>
      <node key="NodeA2" caption="Second" ctl="TolvaneTest.LifeCyclePage" showFlag="showMe" invisibleStatus="false"/>
    </node>
    <node key="NodeB" caption="Plain" ctl="TolvaneTest.LifeCyclePage" showFlag="showMe" invisibleStatus="false"/>
    <node key="NodeX" caption="Not there" ctl="Tolvane.not_registered_page" showFlag="showMe" invisibleStatus="false"/>
  </node>
</treeview>)";

std::filesystem::path PictureFolder()
{
    return testsupport::TestTmp();
}

// Accepts 36 characters in groups of 8, 4, 4, 4 and 12, with dashes at positions 8, 13, 18 and 23
// and hexadecimal digits of either case between them. Braces around the text would make it 38 long
// and fail.
bool IsGuid(const std::string& text)
{
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters: isxdigit is undefined for a negative value, which a plain char above
        // 127 can be.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// Each test has a session on its own copy of the uploaded project, but opens the interface itself
// through OpenMain, so that it can first change the tree, the style guide or the dictionary. The
// test page class and its log are shared by the whole process, so SetUp registers and clears them
// and TearDown unregisters the class.
class MainUserInterfaceTest : public frametest::UploadedProjectTest {
protected:
    void SetUp() override
    {
        session = SessionOnCopy(folder.Path(), out, err);
        ASSERT_TRUE(session->Open()) << err.str();
        LifeCyclePage::RegisterClass();
        LifeCyclePage::Log().clear();
    }
    void TearDown() override
    {
        // The order counts: the host lets go of its control while the session is open, and the
        // page class is unregistered last, when no page should need it any more.
        host.reset();
        if (session) session->Close();
        platform::ClassRegistry::Global().Unregister(LifeCyclePage::kProgId);
    }

    runtime::DTMContext& Context() const { return *session->Dtm()->DTMContext(); }
    tolvane::clsNavigation& Navigation() const
    {
        // The cast to a reference throws on another type of state, so a wrong set-up ends the test
        // here and not in a null pointer later.
        return *dynamic_cast<tolvane::DTMState&>(*Context().State()).Navigation;
    }
    void UseTestTree() const { Navigation().CurTreeStructure(kTestTree); }
    void SetStyleGuide(int32_t value) const
    {
        // Sets the transient value alone; the persistent one keeps what the project holds.
        Context().Parameters().Item("UsedStyleGuide")->LetTransientValue(platform::Variant(value));
    }
    bool OpenMain()
    {
        // A new host each time, so a test can open the interface again. It replaces the old host,
        // which the test should have closed before.
        host = std::make_unique<ActiveXHost>();
        return session->OpenUserInterface(*host, 10);
    }
    tolvane::ctlNavigContainer& Ui() const
    {
        return dynamic_cast<tolvane::ctlNavigContainer&>(*host->Control());
    }
    wayfell::ctlNavigation* ContainerPane() const
    {
        // Null when the pane is not there or is of another class, so tests that depend on it check
        // the pointer first.
        return dynamic_cast<wayfell::ctlNavigation*>(Ui().NavBrowser().NavContainer().get());
    }
    // The test pages alive, in creation order.
    std::vector<LifeCyclePage*> Pages() const { return LifeCyclePage::Instances(); }
    std::vector<std::string> PageNames() const
    {
        std::vector<std::string> names;
        for (const auto* page : Pages()) names.push_back(page->Name());
        return names;
    }
    bool Locked() const { return session->Container()->IsLocked(Context().SystemTag()); }
    void Picture(const std::string& name) const
    {
        std::string error;
        EXPECT_TRUE(host->Render((PictureFolder() / name).string(), error)) << error;
    }

    runtime::test::TempFolder folder{"main_user_interface_test"};
    platform::FakeServices fakes;
    // The pictures are for a person: texts are measured as Qt draws them.
    platform::ScopedServices measuredTexts{frametest::WithQtTextMeasure()};
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<FrameSession> session;
    std::unique_ptr<ActiveXHost> host;
};

TEST_F(MainUserInterfaceTest, OpeningFunction10BindsToTheGuiManagerAndTakesTheDataSetLock)
{
    ASSERT_TRUE(OpenMain()) << err.str();
    EXPECT_EQ(host->ProgId(), "Tolvane.ctlNavigContainer");
    runtime::GUIManager& guis = Context().GUIManager();
    // The control is cast to the interface that the manager hands out, so that both sides are
    // pointers to the same base and can be compared.
    EXPECT_EQ(guis.GUI(host->InvokeId()).get(), dynamic_cast<runtime::IPrivateGUI*>(&Ui()));
    EXPECT_TRUE(guis.IsTopLevel(host->InvokeId()));
    EXPECT_TRUE(Locked());
    // Two locks are told apart here: the container's lock on the data set is taken, while the GUI
    // manager's own must stay free.
    EXPECT_FALSE(guis.IsLocked());
    EXPECT_TRUE(Ui().NavigationShown()) << err.str();
    EXPECT_TRUE(Ui().LoadFailure().empty()) << Ui().LoadFailure();
}

TEST_F(MainUserInterfaceTest, InitWithoutIdDtmOrAReadableCallRegistersNothing)
{
    struct Case {
        std::string id;
        bool withDtm;
        std::string call;
    };
    // Each case spoils one of the three things Init needs and leaves the other two good: an empty
    // id, no DTM, and a call that holds no function call.
    const Case cases[] = {{"", true, ActiveXHost::FunctionCallXml(10)},
                          {"ui", false, ActiveXHost::FunctionCallXml(10)},
                          {"ui", true, "<FDT><NoCall/></FDT>"}};
    for (const Case& c : cases) {
        const auto ui = std::make_shared<tolvane::ctlNavigContainer>();
        ui->platform::UserControl::Create(nullptr);
        std::shared_ptr<fdt::IDtm> dtm;
        if (c.withDtm) dtm = session->Dtm();
        EXPECT_FALSE(ui->Init(c.id, c.call, dtm)) << c.id << " " << c.call;
        // Done even though Init returned false: a refused control counts as initialised, and
        // further down it must still agree to its release, so that a frame can get rid of it.
        EXPECT_TRUE(ui->InitDone());
        EXPECT_TRUE(Context().GUIManager().InvokeIds().empty());
        EXPECT_FALSE(Locked());
        EXPECT_TRUE(ui->PrepareToRelease());
        ui->Unload();
    }
}

TEST_F(MainUserInterfaceTest, TheStartNodesPagesGetNestedInvokeIdsAndTheNodesFunction)
{
    UseTestTree();
    ASSERT_TRUE(OpenMain()) << err.str();
    ASSERT_EQ(Pages().size(), 1u) << err.str();
    const LifeCyclePage& page = *Pages()[0];
    ASSERT_EQ(page.invokeIds.size(), 1u);
    const std::string id = page.invokeIds[0];
    const std::string prefix = host->InvokeId() + ".";
    // This has to stop the test on failure: the checks below cut the id at the prefix's length,
    // and substr throws when that lies beyond the end. The form tested is the host's id, a dot, a
    // GUID of 36 characters and, at the very end, "$".
    ASSERT_EQ(id.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(IsGuid(id.substr(prefix.size(), 36))) << id;
    EXPECT_EQ(id.back(), '$');
    EXPECT_FALSE(Context().GUIManager().IsTopLevel(id));
    EXPECT_NE(page.lastCall.find("functionId=\"10\""), std::string::npos) << page.lastCall;
    EXPECT_EQ(Ui().NavGUIControlsMan().Items().size(), 1u);

    // A node without a function id gives its page the function id -1, and a new id every time.
    ASSERT_TRUE(session->SelectNode(*host, "NodeB")) << err.str();
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_NE(Pages()[0]->lastCall.find("functionId=\"-1\""), std::string::npos) << Pages()[0]->lastCall;
    EXPECT_NE(Pages()[0]->invokeIds[0], id);
}

TEST_F(MainUserInterfaceTest, SelectingAnotherNodeReleasesTheOldPagesThenInitialisesTheNewInOrder)
{
    UseTestTree();
    ASSERT_TRUE(OpenMain()) << err.str();
    // Name and id are copied now, because the page is gone once the other node is selected.
    const std::string oldName = PageNames().at(0);
    const std::string oldId = Pages()[0]->invokeIds[0];
    LifeCyclePage::Log().clear();
    ASSERT_TRUE(session->SelectNode(*host, "NodeA")) << err.str();
    ASSERT_EQ(Pages().size(), 2u);
    // The old page is released before either new page is initialised, and the new pages follow in
    // the order in which they were created.
    EXPECT_EQ(LifeCyclePage::Log(),
              (std::vector<std::string>{oldName + " PrepareToRelease", PageNames()[0] + " Init",
                                        PageNames()[1] + " Init"}));
    EXPECT_EQ(Context().GUIManager().GUI(oldId), nullptr);
    EXPECT_EQ(Ui().NavGUIControlsMan().Items().size(), 3u)
        << "NodeA's page without contents and the two pages";
}

TEST_F(MainUserInterfaceTest, ARefusedReleaseShowsTheBusyMessageAndKeepsThePages)
{
    UseTestTree();
    ASSERT_TRUE(OpenMain()) << err.str();
    ASSERT_TRUE(session->SelectNode(*host, "NodeA")) << err.str();
    ASSERT_EQ(Pages().size(), 2u);
    // The second page refuses, not the first, so that one page has already agreed to its release
    // when the refusal comes.
    Pages()[1]->busy = true;
    const std::vector<std::string> names = PageNames();
    LifeCyclePage::Log().clear();
    err.str("");
    EXPECT_FALSE(session->SelectNode(*host, "NodeB"));
    EXPECT_NE(err.str().find("GUI cannot be closed or changed because it is busy!"), std::string::npos)
        << err.str();
    EXPECT_EQ(PageNames(), names);
    // The first page had let go, so it is initialised again to bring the node back. The second
    // refused and was never released, so it gets no second Init.
    EXPECT_EQ(LifeCyclePage::Log(),
              (std::vector<std::string>{names[0] + " PrepareToRelease", names[1] + " PrepareToRelease",
                                        names[0] + " Init"}));
    // The last id is the one that counts: a page initialised again has more than one, and it is
    // the latest that must be registered.
    for (const auto* page : Pages()) EXPECT_NE(Context().GUIManager().GUI(page->invokeIds.back()), nullptr);
    EXPECT_EQ(Ui().NavGUIControlsMan().Items().size(), 3u)
        << "NodeA's page without contents and the two pages";

    // Closing is refused the same way; once the page is free it goes.
    EXPECT_FALSE(host->Close());
    EXPECT_TRUE(host->IsOpen());
    Pages()[1]->busy = false;
    EXPECT_TRUE(host->Close());
}

TEST_F(MainUserInterfaceTest, ClosingReleasesThePagesThenTheRegistrationThenTheLock)
{
    UseTestTree();
    ASSERT_TRUE(OpenMain()) << err.str();
    const std::string uiId = host->InvokeId();
    bool registeredAtPageRelease = false;
    bool lockedAtPageRelease = false;
    // Runs inside the page's release and looks at the state at that moment. Both flags start as
    // false, so the test also fails if the page is never asked.
    Pages().at(0)->onPrepare = [&] {
        registeredAtPageRelease = Context().GUIManager().GUI(uiId) != nullptr;
        lockedAtPageRelease = Locked();
    };
    EXPECT_TRUE(host->Close());
    EXPECT_TRUE(registeredAtPageRelease);
    EXPECT_TRUE(lockedAtPageRelease);
    EXPECT_EQ(Context().GUIManager().GUI(uiId), nullptr);
    EXPECT_TRUE(Context().GUIManager().InvokeIds().empty());
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(Context().GUIManager().IsLocked());
}

TEST_F(MainUserInterfaceTest, WithTheContainerPaneGoneTheReleaseWaitsForThePagesAndThenCompletes)
{
    UseTestTree();
    ASSERT_TRUE(OpenMain()) << err.str();
    LifeCyclePage& page = *Pages().at(0);
    const std::string uiId = host->InvokeId();
    // With the pane removed the interface can no longer release the pages through it, and has to
    // wait until they are released some other way.
    Ui().NavBrowser().RegRemove(ContainerPane());
    // True here does not mean finished: the release is pending, and the registration and the lock
    // stay until the pages have gone.
    EXPECT_TRUE(Ui().PrepareToRelease());
    EXPECT_TRUE(Ui().NavGUIControlsMan().DeferredPending());
    EXPECT_NE(Context().GUIManager().GUI(uiId), nullptr);
    EXPECT_TRUE(Locked());
    // Time alone must not complete the release. The page is still there, so after 300 on the fake
    // clock the interface is still registered.
    fakes.clock->Advance(300);
    EXPECT_NE(Context().GUIManager().GUI(uiId), nullptr);
    // The page is released directly, in place of the missing pane. An advance of 100 is then
    // enough for the watch to notice and finish.
    page.PrepareToRelease();
    fakes.clock->Advance(100);
    EXPECT_EQ(Context().GUIManager().GUI(uiId), nullptr);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Ui().InvokeId().empty());
}

TEST_F(MainUserInterfaceTest, UnloadedBeforeItsWatchTicksItStillCompletesTheRelease)
{
    UseTestTree();
    ASSERT_TRUE(OpenMain()) << err.str();
    const std::string uiId = host->InvokeId();
    Ui().NavBrowser().RegRemove(ContainerPane());
    ASSERT_TRUE(Ui().PrepareToRelease());
    // The clock is not advanced after this, so the watch has had no chance to see that the page is
    // free; the close itself must finish the pending release.
    Pages().at(0)->PrepareToRelease();
    // The frame releases the control before the watch's next tick.
    EXPECT_TRUE(host->Close());
    EXPECT_EQ(Context().GUIManager().GUI(uiId), nullptr);
    EXPECT_FALSE(Locked());
}

TEST_F(MainUserInterfaceTest, ANewTreeStructureOfTheNavigationModelReloadsTheTree)
{
    ASSERT_TRUE(OpenMain()) << err.str();
    EXPECT_EQ(Ui().GuiTreeStructure().find("NodeA1"), std::string::npos);
    // The tree changes while the interface is open, and no node is selected afterwards: the
    // navigation model's own notice must be enough to reload it.
    UseTestTree();
    EXPECT_NE(Ui().GuiTreeStructure().find("NodeA1"), std::string::npos) << Ui().GuiTreeStructure();
}

// Every selection pushes the current structure into the tree: an unchanged one is not merged again,
// a changed one is still shown, translated.
TEST_F(MainUserInterfaceTest, ASelectionMergesTheTreeOnlyWhenItsStructureChanged)
{
    ASSERT_TRUE(OpenMain()) << err.str();
    auto* tree = dynamic_cast<platform::UserControl*>(Ui().NavBrowser().NavTree().get());
    ASSERT_NE(tree, nullptr);
    int merges = 0;
    // Counts the tree's notices for its property TreeStructure, which stand for merges. The
    // connection lasts to the end of the test, so the counter is set back to 0 before the last
    // part.
    const platform::ScopedConnection counting = tree->PropertyChangedNotify.Connect(
        [&merges](const std::string& name) { merges += name == "TreeStructure" ? 1 : 0; });
    const std::string shown = Ui().GuiTreeStructure();
    // Node22 must be there at the start, or its absence after the removal would show nothing. The
    // "$(" looked for next is what an untranslated caption would leave behind.
    ASSERT_NE(shown.find(R"(key="Node22")"), std::string::npos);
    EXPECT_EQ(shown.find("$("), std::string::npos) << shown;

    for (const char* key : {"Node21", "Node22", "Node21"}) {
        ASSERT_TRUE(session->SelectNode(*host, key)) << err.str();
        EXPECT_EQ(merges, 0) << key;
        EXPECT_EQ(Ui().GuiTreeStructure(), shown) << key;
    }

    pugi::xml_document stored;
    ASSERT_TRUE(stored.load_string(Navigation().StoredTreeStructure().c_str()));
    // If the node is not found, its parent is null too, remove_child returns false and the
    // assertion stops the test before an unchanged tree is set.
    const pugi::xml_node gone = stored.select_node(R"(//node[@key="Node22"])").node();
    ASSERT_TRUE(gone.parent().remove_child(gone));
    std::ostringstream without;
    stored.save(without, "", pugi::format_raw);
    Navigation().CurTreeStructure(without.str());
    // At least one merge is asked for, not an exact number, since a single change may be announced
    // more than once.
    EXPECT_GT(merges, 0);
    const std::string reloaded = Ui().GuiTreeStructure();
    EXPECT_EQ(reloaded.find(R"(key="Node22")"), std::string::npos) << reloaded;
    EXPECT_NE(reloaded.find(R"(key="Node21")"), std::string::npos) << reloaded;
    EXPECT_EQ(reloaded.find("$("), std::string::npos) << reloaded;

    merges = 0;
    ASSERT_TRUE(session->SelectNode(*host, "Node21")) << err.str();
    EXPECT_EQ(merges, 0);
    EXPECT_EQ(Ui().GuiTreeStructure(), reloaded);
}

TEST_F(MainUserInterfaceTest, ALanguageChangeReloadsTheFramesetOnlyWhenItsPathChangesAndKeepsTheNode)
{
    SetStyleGuide(1);
    ASSERT_TRUE(OpenMain()) << err.str();
    ASSERT_TRUE(session->SelectNode(*host, "Node21")) << err.str();
    // The tree object serves as the sign of a reload: the same object means that the frameset was
    // kept, another that it was loaded anew.
    const platform::ComObjectPtr tree = Ui().NavBrowser().NavTree();
    Ui().SetLanguage(0x0409);
    session->SettleUserInterface();
    EXPECT_EQ(Ui().NavBrowser().NavTree(), tree);

    // The style guide decides which frameset is used, so the same language now leads to another
    // path. The reload is expected from SetLanguage, not from this change of value.
    SetStyleGuide(0);
    Ui().SetLanguage(0x0409);
    session->SettleUserInterface();
    EXPECT_NE(Ui().NavBrowser().NavTree(), tree);
    EXPECT_TRUE(Ui().NavigationShown()) << err.str();
    // Checked in two places: the container's own key, and the selection in the new tree, which
    // starts without one and has to be given it again.
    EXPECT_EQ(Ui().SelectedNodeKey(), "Node21");
    auto* view = dynamic_cast<wayfell::IPrivateTreeView*>(Ui().NavBrowser().NavTree().get());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->SelectedItem(), nullptr);
    EXPECT_EQ(view->SelectedItem()->Key(), "Node21");
}

TEST_F(MainUserInterfaceTest, ANodeWhosePageClassIsNotRegisteredCreatesNothingAndIsReported)
{
    UseTestTree();
    ASSERT_TRUE(OpenMain()) << err.str();
    // The result is not looked at: what counts is that no page exists and that the pane's last
    // report names the class.
    session->SelectNode(*host, "NodeX");
    EXPECT_TRUE(Pages().empty());
    ASSERT_NE(ContainerPane(), nullptr);
    ASSERT_FALSE(ContainerPane()->Reports().empty());
    EXPECT_NE(ContainerPane()->Reports().back().find("Tolvane.not_registered_page"), std::string::npos)
        << ContainerPane()->Reports().back();
}

TEST_F(MainUserInterfaceTest, AFramesetKeyNamingNoFileIsReportedWithThePathAndShownInTheWindow)
{
    pugi::xml_document dictionary;
    ASSERT_TRUE(dictionary.load_file(
        (std::string(CORVEX_SOURCE_DIR) + "/data/Dictionary/DTMDictionary.xml").c_str()));
    // Both keys are changed, so that the missing file is met whichever style guide the data set
    // uses.
    for (const char* key : {"styleGuidePrivate", "styleGuideFDT"}) {
        pugi::xml_node keys = dictionary.child("dictionary")
                                  .child("language")
                                  .find_child_by_attribute("section", "name", "keys");
        pugi::xml_node entry = keys.find_child_by_attribute("entry", "key", key);
        // An assignment to an attribute that does not exist is silently lost in pugixml, so a
        // missing entry is first made with its two attributes.
        if (!entry) {
            entry = keys.append_child("entry");
            entry.append_attribute("key") = key;
            entry.append_attribute("text");
        }
        entry.attribute("text") = "NoSuchNavigation.htm";
    }
    std::ostringstream text;
    dictionary.save(text);
    // Loaded into the running DTM before the interface opens, as the frameset's path is looked up
    // from the dictionary when it does.
    ASSERT_TRUE(Context().Dictionary().LoadText(text.str()));
    Context().Dictionary().SelectLanguage(0x0409, false);
    ASSERT_TRUE(OpenMain()) << err.str();
    const std::string path = Context().XMLHelpers().Path() + "NoSuchNavigation.htm";
    EXPECT_NE(err.str().find(path), std::string::npos) << err.str();
    EXPECT_NE(Ui().LoadFailure().find(path), std::string::npos) << Ui().LoadFailure();
    EXPECT_TRUE(Ui().lblLoadFailure().Visible());
    EXPECT_EQ(Ui().lblLoadFailure().Caption(), Ui().LoadFailure());
    // The label takes the place of the browser. Opening still succeeded, so the interface must
    // also close in the normal way and give back its lock.
    EXPECT_FALSE(Ui().NavBrowser().Visible());
    EXPECT_FALSE(Ui().NavigationShown());
    Picture("main-ui-missing-frameset.png");
    EXPECT_TRUE(host->Close());
    EXPECT_FALSE(Locked());
}

TEST_F(MainUserInterfaceTest, PicturesOfBothStyleGuidesAfterAnUpload)
{
    for (const auto& [style, file] : {std::pair{1, "main-ui-private.png"}, std::pair{0, "main-ui-fdt.png"}}) {
        SetStyleGuide(style);
        ASSERT_TRUE(OpenMain()) << err.str();
        EXPECT_TRUE(Ui().NavigationShown()) << err.str();
        Picture(file);
        EXPECT_TRUE(host->Close());
        // Drops the closed host before the next round changes the style guide and opens a new one.
        host.reset();
    }
}

}  // namespace

TEST_F(MainUserInterfaceTest, ThePrintMenuOfTheToolbarAsksTheFrameToPrintTheWholeDevice)
{
    ASSERT_TRUE(OpenMain()) << err.str();
    std::vector<int32_t> functions;
    // Stands in for the frame's answer and notes the function asked for. A call that cannot be
    // parsed is refused and not noted, so it would show as a missing 501 below.
    session->Container()->onOpenActiveXControlRequest = [&](const std::string&, const std::string& call) {
        runtime::FunctionCall request;
        if (!request.Parse(call, Context())) return false;
        functions.push_back(request.FunctionId());
        return true;
    };
    Ui().NavBrowser().RaiseClickPrintMenu("All");
    EXPECT_EQ(functions, std::vector<int32_t>{501});
    // The callback refers to variables of this test, which end before TearDown closes the session,
    // so it is taken off first.
    session->Container()->onOpenActiveXControlRequest = nullptr;
}

TEST_F(MainUserInterfaceTest, HelpOpensTheDocumentationShippedBesideTheLibrary)
{
    // corvex-frame allows documents from the library's folder.
    platform::Services services = platform::Services::Current();
    // The request is recorded instead of starting a viewer, but the policy still applies, so a
    // document outside the library's folder would not count as opened.
    const auto shellOpen =
        std::make_shared<platform::RecordingShellOpen>(platform::ShellOpenPolicy(tolvane::TolvaneFolder()));
    // One service is replaced in a copy of the current ones, so the fakes and the text measure of
    // the fixture stay in force.
    services.shellOpen = shellOpen;
    const platform::ScopedServices program(services);
    ASSERT_TRUE(OpenMain()) << err.str();
    Ui().NavBrowser().RaiseClickToolbar(wayfell::stbcHelpBtn);
    ASSERT_EQ(shellOpen->opened.size(), 1u) << err.str();
    const std::filesystem::path document = shellOpen->opened[0].target;
    EXPECT_EQ(document.filename(), "CorvexDTM.html");
    // file_size throws for a file that does not exist, so this proves that the document is really
    // there and not just named.
    EXPECT_GT(std::filesystem::file_size(document), 0u);
    // A report would name the file.
    EXPECT_EQ(err.str().find("CorvexDTM.html"), std::string::npos) << err.str();
}

TEST_F(MainUserInterfaceTest, SwitchingNodesBackAndForthKeepsTheLiveWidgetsObjectsAndHeapFlat)
{
    ASSERT_TRUE(OpenMain()) << err.str();
    const auto live = [] {
        size_t objects = 0;
        const QWidgetList widgets = QApplication::allWidgets();
        // findChildren goes down through all levels but leaves out the widget itself, hence the 1
        // added for each top-level one.
        for (QWidget* top : QApplication::topLevelWidgets())
            objects += 1 + top->findChildren<QObject*>().size();
        return std::pair<size_t, size_t>{static_cast<size_t>(widgets.size()), objects};
    };
    const auto switchNodes = [&](int times) {
        // A failed assertion leaves this lambda but not the test, which goes on to the counts with
        // the failure already recorded.
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(session->SelectNode(*host, "Node21")) << err.str();
            ASSERT_TRUE(session->SelectNode(*host, "Node22")) << err.str();
        }
    };
    switchNodes(2);  // warm-up: lazily made parts of the frame exist from here on
    const auto before = live();
    // Read after the warm-up, so that what is made once and kept is already part of the starting
    // figure.
    const size_t bytesBefore = testsupport::HeapBytesInUse();
    constexpr int kRoundTrips = 10;
    switchNodes(kRoundTrips);
    EXPECT_EQ(live(), before);
    // A page drawn anew leaves none of its drawings in Qt's pixmap cache (some 20 KB a switch).
    const double perSwitch =
        (static_cast<double>(testsupport::HeapBytesInUse()) - static_cast<double>(bytesBefore)) /
        (2 * kRoundTrips);
    // Ten round trips are 20 switches, so at most 20,480 bytes may remain in total. The figures
    // are turned into double before the subtraction, so a heap that shrank gives a negative result
    // and not a huge unsigned one.
    EXPECT_LT(perSwitch, 1024.0) << "bytes kept per switch";
}
