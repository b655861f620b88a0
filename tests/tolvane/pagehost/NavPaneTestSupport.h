/*
 * Gives the navigation tests one fixture to build on. NavPaneFixture makes a new PaneHost for each
 * test, while the SharedDtm behind Shared() is built on first use and kept until the suite ends,
 * so its data set carries over from test to test and has to be reset around each of them.
 * OpenNavigation takes the steps in the order they depend on one another: load the frameset,
 * configure the panes, set the texts, update the state. UpdatePassGui, once registered, replaces
 * calls of UpdatePass by hand with announcements from the runtime.
 */
#pragma once
// The navigation of the main user interface without the main user interface: a DTM object with its
// data set built once per test program, a host holding a navigation browser with the real panes, the
// page host's passes run over them as the main user interface runs them, and pictures of the result.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Twips.h"
#include "platform/forms/UserControl.h"
#include "platform/html/HtmlBrowser.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "runtime/XMLHelper.h"
#include "tests/tolvane/dtm/DtmTestSupport.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/NavCtrlHelpers.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"
#include "tolvane/widgets/TolvanePictures.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace tolvane::navtest {

constexpr const char* kDeviceType =
    "<FDT><fdt:DtmDeviceType><fdt:DeviceIdentification protocol=\"HART\" manufacturerId=\"252\""
    " deviceTypeId=\"197\" deviceRevision=\"2\" deviceTypeName=\"Corvex\" vendorName=\"Example "
    "Vendor\"/></fdt:DtmDeviceType></FDT>";

// The DTM object with a new data set, in a DTM folder of its own that also holds the device picture.
struct SharedDtm {
    // The picture is copied before InitNew, so the folder is complete when the data set comes into
    // being. The checks are EXPECT and not ASSERT because a fatal assertion returns from its
    // function and does not compile in a constructor.
    SharedDtm()
    {
        registerUiClasses();
        std::filesystem::create_directories(folder.Path() / "Resources");
        std::filesystem::copy_file(TolvanePictures::LibraryFolder() / "Resources" / "DTM_device.svg",
                                   folder.Path() / "Resources" / "DTM_device.svg");
        EXPECT_TRUE(dtm->Environment("Tag1", container));
        EXPECT_TRUE(dtm->InitNew(kDeviceType));
    }
    runtime::DTMContext& Context() { return *dtm->DTMContext(); }

    // The order of these members counts: services and folder exist before the DTM object is
    // created and are destroyed after it.
    platform::FakeServices services;
    dtmtest::DtmFolder folder{"navpanes", "[TimeCritical]\nTrace=Off\n"};
    std::shared_ptr<DTMMain> dtm = DTMMain::Create();
    std::shared_ptr<dtmtest::RecordingContainer> container = std::make_shared<dtmtest::RecordingContainer>();
};

// The navigation browser filling a control, as the main user interface places it.
class PaneHost : public platform::UserControl {
public:
    PaneHost() : UserControl("ctlPaneHost") {}
    wayfell::ctlNavBrowser& NavBrowser() const
    {
        // Needs a host whose controls exist. The cast to a reference throws std::bad_cast if the
        // control of this name has another type.
        return dynamic_cast<wayfell::ctlNavBrowser&>(*Controls().Find("NavBrowser"));
    }
    // Gives null when no control has the name. ConfigurePass hands the result to ConfigureTreeView
    // as the source of the node pictures.
    platform::ComObjectPtr IconsTreeView() const
    {
        for (const auto& control : Controls()) {
            if (control->Name() == "IconsTreeView") return control;
        }
        return nullptr;
    }

protected:
    // Built on the first call and shared by later hosts. NavBrowser() and IconsTreeView() look the
    // controls up by the names given here, so both places must change together. 9210 by 8130 is
    // only the starting size, as Resize fits the browser to the host.
    const platform::FormTable& Form() const override
    {
        static const platform::FormTable table = {
            {platform::ControlKind::UserControl,
             "NavBrowser",
             -1,
             "",
             0,
             0,
             9210,
             8130,
             {{"InstanceId", ""}, {"DrawAfterShowLoadNavigation", false}, {"AutoConnect", true}},
             &wayfell::ctlNavBrowser::Create},
            {platform::ControlKind::ImageList, "IconsTreeView", -1, "", 0, 0, 0, 0, {}},
        };
        return table;
    }
    void Initialize() override
    {
        // The list must hold its pictures before ConfigurePass gives it to the tree.
        auto& icons = dynamic_cast<platform::ImageList&>(*Controls().Find("IconsTreeView"));
        TolvanePictures::AddToImageList(icons, "NavTree", {"tviClosed", "tviOpen", "tviItem"});
    }
    void Resize() override { NavBrowser().Move(0, 0, ScaleWidth(), ScaleHeight()); }
};

// Runs the update pass for every change the runtime announces, as the main user interface does.
class UpdatePassGui : public runtime::IPrivateGUI {
public:
    // Keeps references, not ownership: browser and context must outlive the registration, which is
    // why the fixture's TearDown unregisters this object before it unloads the host.
    UpdatePassGui(wayfell::ctlNavBrowser& browser, runtime::DTMContext& context)
        : browser_(browser), context_(context)
    {
    }
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    // May be entered again while it runs, when one of the steps changes an element and that change
    // is announced. Headline and toolbar are left out here; UpdatePass of the fixture covers them.
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element) override
    {
        ++passes;
        NavCtrlHelpers::UpdateCommunicationSet(&browser_, element, &context_);
        NavCtrlHelpers::UpdateStatusBar(&browser_, element, &context_);
        NavCtrlHelpers::UpdateOwnPanes(&browser_, element, &context_);
    }
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}

    // Counts the announcements received, nested ones too, since it goes up before the steps run.
    int passes = 0;

private:
    wayfell::ctlNavBrowser& browser_;
    runtime::DTMContext& context_;
};

class NavPaneFixture : public ::testing::Test {
protected:
    // Built by the first test that asks for it, so a suite that never does pays nothing.
    static SharedDtm& Shared()
    {
        if (!shared_) shared_ = std::make_unique<SharedDtm>();
        return *shared_;
    }
    // Runs at the end of each suite on this fixture or one derived from it; the next suite then
    // starts with a DTM object of its own.
    static void TearDownTestSuite() { shared_.reset(); }

    void SetUp() override
    {
        // The data set is reset before the host is created, so that the panes start from known
        // values even if an earlier test stopped half way.
        ResetDataSet();
        host->Move(0, 0, platform::PxToTwips(900), platform::PxToTwips(600));
        host->Create(nullptr);
        host->SetShown(true);
        browser().WebBrowser().SetDataFolder(Shared().folder.Path());
        // No page host answers here: the pages a node shows are never set up, so they may always go.
        releaseAnswer =
            browser().PrepareToReleaseGUIControls.Connect([](bool& prepared) { prepared = true; });
    }
    void TearDown() override
    {
        // Unregistering comes first: ResetDataSet below writes elements, and no pass may then run
        // on a browser that is already unloaded.
        if (gui) Context().GUIManager().UnregisterGUI("navtest");
        host->Unload();
        ResetDataSet();
        if (dictionaryReplaced) {
            EXPECT_TRUE(Context().Dictionary().Load(Context(), "DTMDictionary"));
        }
        dictionaryReplaced = false;
    }

    runtime::DTMContext& Context() { return Shared().Context(); }
    runtime::DTMContext* Ctx() { return &Context(); }
    wayfell::ctlNavBrowser& browser() const { return host->NavBrowser(); }
    platform::FakeServices& Services() { return Shared().services; }
    std::shared_ptr<runtime::IPrivateDataElement> Element(const std::string& name)
    {
        return Context().Parameters().Item(name);
    }
    void Set(const std::string& name, int32_t value)
    {
        Element(name)->LetTransientValue(platform::Variant(value));
    }
    // Reads the transient value, the same one Set writes, converted to a whole number.
    int32_t Value(const std::string& name) { return platform::CLng(Element(name)->GetTransientValue()); }

    // What the tests change on the shared data set goes back to the state after InitNew.
    void ResetDataSet()
    {
        // These values match what the display tests start from: code 6 is shown as disconnected,
        // and data status 0 with data set state 0 as initial. A test that changes anything else on
        // the shared objects must put it back itself.
        Set("UsedStyleGuide", 0);
        Set("CommStatus", 6);
        Set("DataStatus", 0);
        Context().Parameters().SetDataSetState(0);
        Context().UserInfo().SetUserLevel(2);
        Context().SetPrivateDialogEnabled(true);
    }

    // Names the required panes and loads the frameset of the style guide, as at set-up.
    void LoadNavigation(int32_t styleGuide)
    {
        // Goes first because the calls below get the context and no style guide of their own, so
        // the data set has to hold it already.
        Set("UsedStyleGuide", styleGuide);
        NavCtrlHelpers::ConfigureRequiredNavControls(&browser(), Ctx());
        browser().LoadMainHTMLFilePath(NavCtrlHelpers::GetNavigationPagePath(Ctx()));
        // Works off what the load has queued, so that callers can check Loaded() right after this
        // returns.
        Services().dispatcher->RunAll();
    }
    // The tree gets its pictures before its nodes, and its nodes before the start node is
    // selected. The structure's XML is kept in treeXml because TextPass translates the tree from
    // it.
    void ConfigurePass(int32_t functionId = 10, const std::string& previousKey = {})
    {
        auto& b = browser();
        NavCtrlHelpers::ConfigureNavContainer(b.NavContainer(), Ctx());
        NavCtrlHelpers::ConfigureHeadline(b.NavHeadline(), Ctx());
        NavCtrlHelpers::ConfigureToolbar(b.NavToolbar(), Ctx());
        NavCtrlHelpers::ConfigureTreeView(b.NavTree(), Ctx(), host->IconsTreeView());
        treeXml = NavCtrlHelpers::LoadTreeStructure(b.NavTree(), Ctx(), functionId);
        NavCtrlHelpers::SelectStartNode(b.NavTree(), Ctx(), functionId, previousKey);
        NavCtrlHelpers::ConfigureStatusBar(b.NavStatusBar(), Ctx());
    }
    // Needs a ConfigurePass before it, which fills treeXml.
    void TextPass()
    {
        auto& b = browser();
        NavCtrlHelpers::PublishPaneLanguage(&b, Ctx());
        NavCtrlHelpers::SetHeadlineTexts(b.NavHeadline(), Ctx());
        NavCtrlHelpers::SetToolbarTexts(b.NavToolbar(), Ctx());
        NavCtrlHelpers::TranslateTree(b.NavTree(), treeXml, Ctx());
        NavCtrlHelpers::SetStatusBarTexts(b.NavStatusBar(), Ctx());
        NavCtrlHelpers::SetOwnPaneTexts(&b, Ctx());
    }
    // With null the pass is a full refresh; with an element it is the pass for that one change.
    void UpdatePass(const std::shared_ptr<runtime::IPrivateDataElement>& changed = nullptr)
    {
        auto& b = browser();
        NavCtrlHelpers::UpdateCommunicationSet(&b, changed, Ctx());
        NavCtrlHelpers::UpdateHeadlineDevice(b.NavHeadline(), changed, Ctx());
        NavCtrlHelpers::UpdateToolbarState(b.NavToolbar(), changed, Ctx());
        NavCtrlHelpers::UpdateStatusBar(&b, changed, Ctx());
        NavCtrlHelpers::UpdateOwnPanes(&b, changed, Ctx());
    }
    void OpenNavigation(int32_t styleGuide)
    {
        LoadNavigation(styleGuide);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(browser().Loaded()) << "frameset not loaded";
        ConfigurePass();
        TextPass();
        UpdatePass();
    }
    // A user interface that runs the update pass on every announced change.
    void RegisterUpdatePass()
    {
        // Call it after the navigation is open: from then on announced changes reach the panes.
        // TearDown unregisters under the same name.
        gui = std::make_shared<UpdatePassGui>(browser(), Context());
        ASSERT_TRUE(Context().GUIManager().RegisterGUI("navtest", gui, true));
    }

    void Save(const std::string& name)
    {
        // Without the variable the picture goes to the system's temporary folder.
        const char* tmp = std::getenv("CORVEX_TEST_TMP");
        const auto folder =
            std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string());
        std::filesystem::create_directories(folder);
        const QImage image = host->Widget()->grab().toImage();
        EXPECT_TRUE(image.save(QString::fromStdString((folder / name).string()))) << name;
    }

    std::shared_ptr<PaneHost> host = std::make_shared<PaneHost>();
    std::shared_ptr<UpdatePassGui> gui;
    // Declared after host, so the connection is gone before the fixture lets go of the host.
    platform::ScopedConnection releaseAnswer;
    std::string treeXml;
    // The shipped dictionary is loaded again after the test.
    bool dictionaryReplaced = false;

private:
    // One instance for all derived fixtures, also across source files that include this header.
    static inline std::unique_ptr<SharedDtm> shared_;
};

}  // namespace tolvane::navtest
