// The communication and data state in the status bar, the browser's flag, the status window and the
// info pane, on the real panes and the DTM object's data set, driven as the runtime drives them.
#include <gtest/gtest.h>

#include <QPixmap>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Guid.h"
#include "platform/core/TreeXml.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/TreeView.h"
#include "runtime/CommunicationManager.h"
#include "tests/runtime/ExchangeTestSupport.h"
#include "tests/tolvane/pagehost/NavPaneTestSupport.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/ShownInputErrors.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsDTMOptions.h"
#include "tolvane/pagehost/FailingValues.h"
#include "tolvane/pagehost/ctlNavInfo.h"
#include "tolvane/pagehost/ctlNavStatusWindow.h"
#include "wayfell/frame/IPrivateCycle.h"
#include "wayfell/frame/IPrivateGUICycle.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/IPrivateStatusBarExtension.h"
#include "wayfell/frame/IPrivateTreeView.h"

namespace tolvane::navtest {
namespace {

using platform::QueryInterface;
using namespace wayfell;

// A page that takes the navigation's cyclic refresh.
class CyclicPage : public platform::UserControl, public IPrivateGUICycle {
public:
    static constexpr const char* kProgId = "TolvaneTest.CyclicPage";
    static constexpr const char* kClsid = "{3F0B9E52-6C1A-4D87-9B2E-5A7C1D3E8F90}";
    CyclicPage() : UserControl("CyclicPage") {}
    // Accepts the refresh calls and ignores them: the tests look at the cycle of the status bar,
    // not at what a page does with it.
    void SetCyclicRefresh(int16_t) override {}
    void SetCycleTime(int32_t) override {}
    // The result of Parse is dereferenced unchecked, so kClsid must stay a well-formed GUID.
    static void Register()
    {
        platform::ClassRegistry::Global().Register(kProgId, *platform::Guid::Parse(kClsid),
                                                   [] { return std::make_shared<CyclicPage>(); });
    }

protected:
    void Initialize() override { Move(0, 0, 3000, 1500); }
};

class NavStateDisplayTest : public NavPaneFixture {
protected:
    // The option lives on the shared DTM object and ResetDataSet does not cover it, so it is
    // switched off here for the tests that follow.
    void TearDown() override
    {
        SetAutoConnect(false);
        NavPaneFixture::TearDown();
    }
    std::shared_ptr<IPrivateStatusBar> StatusBar()
    {
        return QueryInterface<IPrivateStatusBar>(browser().NavStatusBar());
    }
    // The cycle of the extension holds whether the refresh runs, 0 or 1. Whether it may be used is
    // read from the cycle of the status bar, through CyclicRefreshEnable. The result of the query
    // is dereferenced, so the navigation must be open.
    std::shared_ptr<IPrivateCycle> ExtensionCycle()
    {
        return QueryInterface<IPrivateStatusBarExtension>(browser().NavStatusBarExt())->Cycle();
    }
    // Empty unless the pane is registered with the browser; the tests here open style guide 1
    // before they use it.
    std::shared_ptr<ctlNavStatusWindow> StatusWindow()
    {
        return QueryInterface<ctlNavStatusWindow>(browser().RegLookup("StatusWindow"));
    }
    std::shared_ptr<ctlNavInfo> Info() { return QueryInterface<ctlNavInfo>(browser().RegLookup("Info")); }
    std::string Text(const std::string& key) { return LanguageHelpers::GetLangText(Context(), key); }
    void SetAutoConnect(bool on) { DTMStateOf(Context())->DTMOptions->AutoConnect(on); }
    // A "CommStatus" element of its own, so that the code shown is the one given.
    static std::shared_ptr<clsDataElement> Code(int32_t code)
    {
        // Belongs to no data set, so the shared "CommStatus" stays as it is, and the value is put
        // straight into the field.
        auto element = std::make_shared<clsDataElement>();
        element->Name = "CommStatus";
        element->TransientValue = platform::Variant(code);
        return element;
    }
    // Shows one page that takes the cyclic refresh.
    void ShowCyclicPage()
    {
        // The class must be registered before the node is selected, since the node names it by the
        // ProgId in its ctl attribute. The queue is then worked off so that the page is there when
        // the support for the refresh is asserted.
        CyclicPage::Register();
        const auto tree = QueryInterface<IPrivateTreeView>(browser().NavTree());
        tree->SetStructure(platform::TreeXml::WrapTreeviewXml(
            "<node key=\"Node0\" caption=\"Cyclic\" ctl=\"TolvaneTest.CyclicPage\" functionId=\"10\""
            " enabledFlag=\"enabledAll\" showFlag=\"showMe\"/>"));
        tree->SetSelectedItemByAttribute("key", "Node0");
        Services().dispatcher->RunAll();
        ASSERT_TRUE(NavCtrlHelpers::IsCyclicRefreshSupported(&browser()));
    }
};

struct ConnectCase {
    int32_t code;
    ConnectStateConstants shown;  // cscNone: left as it was
    const char* toolTipKey;
};

TEST_F(NavStateDisplayTest, TheConnectPanelShowsTheCodesOneThreeFiveSixSeven)
{
    OpenNavigation(1);
    // The order is part of the test, since a cscNone row is compared with what the row before it
    // left. Code 2 must still show cscConnecting from code 1, and code 0 still cscDisconnecting
    // from code 5. Code 7 has a state of its own but shares the tool tip of code 6.
    const ConnectCase cases[] = {
        {1, cscConnecting, "ctlNavigContainer_StatusBar_cscConnecting_ToolTip"},
        {2, cscNone, nullptr},
        {3, cscValidConnected, "ctlNavigContainer_StatusBar_cscConnected_ToolTip"},
        {4, cscNone, nullptr},
        {5, cscDisconnecting, "ctlNavigContainer_StatusBar_cscDisconnecting_ToolTip"},
        {0, cscNone, nullptr},
        {6, cscDisconnected, "ctlNavigContainer_StatusBar_cscDisconnected_ToolTip"},
        {7, cscDisturbed, "ctlNavigContainer_StatusBar_cscDisconnected_ToolTip"},
        {9, cscNone, nullptr},
    };
    for (const auto& c : cases) {
        const auto before = StatusBar()->ConnectState();
        const auto tipBefore = StatusBar()->ToolTipText(stbConnectState);
        // Calls the one step directly with a detached element, so that the code given is not
        // replaced by the state of the runtime, which has no channel here.
        NavCtrlHelpers::UpdateStatusBarConnectState(&browser(), Code(c.code), Ctx());
        if (c.shown == cscNone) {
            EXPECT_EQ(StatusBar()->ConnectState(), before) << c.code;
            EXPECT_EQ(StatusBar()->ToolTipText(stbConnectState), tipBefore) << c.code;
        } else {
            EXPECT_EQ(StatusBar()->ConnectState(), c.shown) << c.code;
            EXPECT_EQ(StatusBar()->ToolTipText(stbConnectState), Text(c.toolTipKey)) << c.code;
        }
    }
}

// One pair of inputs with the state, tool tip and status window label expected for it.
struct DataCase {
    int32_t dataStatus;
    int32_t dataSetState;
    DataStateConstants shown;
    const char* toolTipKey;
    const char* windowKey;  // nullptr: the label stays
};

TEST_F(NavStateDisplayTest, TheDataPanelAndTheStatusWindowFollowDataStatusAndTheDataSetState)
{
    OpenNavigation(1);
    // With data status 0 the data set state decides: 0 gives initial, 1 gives saved. Status 1
    // gives online and 2 changed. Status 5 also shows as changed in the status bar but has no
    // label in the status window, which therefore keeps the text of the row before, the one for
    // status 2.
    const DataCase cases[] = {
        {0, 0, dscInitial, "ctlNavigContainer_StatusBar_dscInitial_ToolTip",
         "ctlNavigContainer_StatusWindow_DataStateInitial"},
        {0, 1, dscSaved, "ctlNavigContainer_StatusBar_dscSaved_ToolTip",
         "ctlNavigContainer_StatusWindow_DataStateDatabase"},
        {1, 0, dscOnline, "ctlNavigContainer_StatusBar_dscOnline_ToolTip",
         "ctlNavigContainer_StatusWindow_DataStateDevice"},
        {2, 1, dscChanged, "ctlNavigContainer_StatusBar_dscChanged_ToolTip",
         "ctlNavigContainer_StatusWindow_DataStateChanged"},
        {5, 0, dscChanged, "ctlNavigContainer_StatusBar_dscChanged_ToolTip", nullptr},
    };
    for (const auto& c : cases) {
        // Read before the inputs change, as the expected value for a row without a window key.
        const std::string labelBefore = StatusWindow()->DataStateLabel();
        Context().Parameters().SetDataSetState(c.dataSetState);
        Set("DataStatus", c.dataStatus);
        UpdatePass(Element("DataStatus"));
        EXPECT_EQ(StatusBar()->DataState(), c.shown) << c.dataStatus;
        EXPECT_EQ(StatusBar()->ToolTipText(stbDataState), Text(c.toolTipKey)) << c.dataStatus;
        EXPECT_EQ(StatusWindow()->DataStateLabel(), c.windowKey ? Text(c.windowKey) : labelBefore)
            << c.dataStatus;
    }
}

// The data state counts an entry of the person's that fails its check while it stands, wherever its
// page is, and nothing else: a value held that fails its check is no change. It looks at the elements an
// entry was kept with: a value read over the entry ends it, and an entry put back (a snapshot restored)
// counts again; the change of another value leaves the data state as it is shown.
TEST_F(NavStateDisplayTest, TheDataStateCountsTheEntriesThatStandAndNothingElse)
{
    OpenNavigation(1);
    // Data set state 1 with data status 0 is shown as saved, so a switch to changed further down
    // can come only from an entry.
    Context().Parameters().SetDataSetState(1);
    Set("DataStatus", 0);
    UpdatePass(Element("DataStatus"));
    const auto shows = [&](bool changed, const char* what) {
        EXPECT_EQ(StatusBar()->DataState(), changed ? dscChanged : dscSaved) << what;
        EXPECT_EQ(StatusWindow()->DataStateLabel(),
                  Text(changed ? "ctlNavigContainer_StatusWindow_DataStateChanged"
                               : "ctlNavigContainer_StatusWindow_DataStateDatabase"))
            << what;
    };
    shows(false, "as loaded");
    // The steps below need the flags and the refused entry, which are reached through the concrete
    // class and not through the interface Element() returns.
    const auto value = std::dynamic_pointer_cast<clsDataElement>(
        Element("p38004_32_stromausgang_a_zeitkonstante/p38004_32_stromausgang_a_zeitkonstante"));
    ASSERT_NE(value, nullptr);
    const auto other = Element("PathToMeasuredValueFile");
    ASSERT_NE(other, nullptr);
    // The data set serves the whole test program: the value goes back as it was.
    struct Restore {
        std::shared_ptr<clsDataElement> value;
        platform::Variant was = value->TransientValue;
        int32_t flags = value->StatusFlags();
        ~Restore()
        {
            value->TransientValue = was;
            value->StatusFlags(flags);
            ShownInputErrors::Clear(*value);
        }
    } restore{value};

    // The value is 500 and flagged as out of range, but nobody has typed an entry, so the state
    // stays saved.
    value->TransientValue = platform::Variant(500.0f);
    value->SetStatusFlag(StatusBits::InputOutOfRange);
    UpdatePass(value);
    shows(false, "a value held that fails its check");

    // Mark records the refused text on the element, and Kept then hands the element to the values
    // the data state looks at. The held value is still 500, the one this entry is typed over.
    ShownInputErrors::Mark(*value, "-55,");
    FailingValues::Kept(Context(), value);
    UpdatePass(Element("DataStatus"));
    shows(true, "an entry over it");
    UpdatePass(other);
    shows(true, "another value changed");

    // The held value is now 5 and no longer the 500 the entry was typed over. The entry is still
    // stored on the element, as the check below asserts, but it does not count.
    value->TransientValue = platform::Variant(5.0f);
    UpdatePass(value);
    shows(false, "a value read over the entry");
    // A copy, because Clear further down removes the entry from the element and the test puts it
    // back from here.
    const auto entry = value->RefusedEntry();
    ASSERT_TRUE(entry.has_value());
    // Back to 500, the value recorded with the entry, so the stored entry counts again without a
    // new Mark.
    value->TransientValue = entry->over;
    UpdatePass(nullptr);
    shows(true, "the value the entry was typed over put back");

    ShownInputErrors::Clear(*value);
    UpdatePass(Element("DataStatus"));
    shows(false, "the entry taken back");
    // Kept is not called a second time: putting the entry back on the element has to be enough for
    // the display to find it.
    value->RefusedEntry() = entry;
    UpdatePass(nullptr);
    shows(true, "the entry put back");
    ShownInputErrors::Clear(*value);
    // Takes off the out-of-range flag set at the start, so that the last check runs on an element
    // with neither entry nor error flag.
    value->ClearStatusFlag(StatusBits::InputErrorMask);
    UpdatePass(nullptr);
    shows(false, "at the end");
}

TEST_F(NavStateDisplayTest, ChannelConnectionAndReleaseReachTheStatusBarTheFlagAndTheStatusWindow)
{
    OpenNavigation(1);
    // From here on the test never calls UpdatePass: each change it expects on the panes has to
    // arrive through an announcement.
    RegisterUpdatePass();
    EXPECT_FALSE(browser().CommunicationSet());
    EXPECT_EQ(StatusWindow()->ConnectStateLabel(), Text("ctlNavigContainer_StatusBar_DisconnectStateLabel"));
    EXPECT_EQ(StatusWindow()->DataStateLabelToolTip(),
              Text("ctlNavigContainer_StatusWindow_DataStateTooltip"));
    // Pixmap copies that share their data have the same cache key, so equal keys mean that the
    // pane shows the very picture from its own list.
    const auto disconnected = StatusWindow()->IconListImages().Item("cscDisconnected").Picture.cacheKey();
    EXPECT_EQ(StatusWindow()->ConnectStatePicture().cacheKey(), disconnected);

    auto channel = std::make_shared<runtime::exchangetest::ScriptedChannel>(Services().dispatcher);
    auto& dtm = *Shared().dtm;
    ASSERT_TRUE(dtm.SetCommunication(channel));
    // A channel without a connection shows as disconnected, in the status bar as in the status window.
    EXPECT_EQ(Value("CommStatus"), 6);
    // The flag says that a channel is set, not that it is connected: it is already true while the
    // code is still 6.
    EXPECT_TRUE(browser().CommunicationSet());
    EXPECT_EQ(StatusBar()->ConnectState(), cscDisconnected);
    EXPECT_EQ(StatusWindow()->ConnectStateLabel(), Text("ctlNavigContainer_StatusBar_DisconnectStateLabel"));

    // The connection is made through the dispatcher the channel was given, so the state is checked
    // only after the queue is worked off.
    ASSERT_TRUE(dtm.Communication()->Connect());
    Services().dispatcher->RunAll();
    ASSERT_EQ(dtm.Communication()->State(), runtime::csConnected);
    EXPECT_EQ(Value("CommStatus"), 3);
    EXPECT_EQ(StatusBar()->ConnectState(), cscValidConnected);
    EXPECT_EQ(StatusWindow()->ConnectStateLabel(), Text("ctlNavigContainer_StatusBar_ConnectStateLabel"));
    EXPECT_EQ(StatusWindow()->ConnectStatePicture().cacheKey(),
              StatusWindow()->IconListImages().Item("cscConnected").Picture.cacheKey());

    Services().dispatcher->RunAll();
    // The release takes two steps, and the queue is worked off after each, so that what the first
    // one starts is finished before the channel is taken away.
    ASSERT_TRUE(dtm.PrepareToReleaseCommunication());
    Services().dispatcher->RunAll();
    ASSERT_TRUE(dtm.ReleaseCommunication());
    Services().dispatcher->RunAll();
    EXPECT_EQ(Value("CommStatus"), 6);
    EXPECT_FALSE(browser().CommunicationSet());
    EXPECT_EQ(StatusBar()->ConnectState(), cscDisconnected);
}

TEST_F(NavStateDisplayTest, AReentrantPassDoesNotSwitchOffTheCyclicRefreshTheInnerPassSwitchedOn)
{
    OpenNavigation(1);
    ShowCyclicPage();
    SetAutoConnect(true);
    auto channel = std::make_shared<runtime::exchangetest::ScriptedChannel>(Services().dispatcher);
    auto& dtm = *Shared().dtm;
    ASSERT_TRUE(dtm.SetCommunication(channel));
    ASSERT_TRUE(dtm.Communication()->Connect());
    Services().dispatcher->RunAll();
    ASSERT_EQ(dtm.Communication()->State(), runtime::csConnected);

    // The display still shows the connection being made, and the element lags behind the runtime.
    NavCtrlHelpers::UpdateStatusBarConnectState(&browser(), Code(1), Ctx());
    ExtensionCycle()->SetCyclicRefresh(0);
    Set("CommStatus", 1);
    // Registered only after the set-up above, so that none of those changes is counted and the one
    // pass expected below is the inner one.
    RegisterUpdatePass();

    // The outer pass brings the element up to date; the announcement runs an inner pass first.
    UpdatePass();
    EXPECT_EQ(gui->passes, 1);
    EXPECT_EQ(Value("CommStatus"), 3);
    EXPECT_EQ(StatusBar()->ConnectState(), cscValidConnected);
    EXPECT_TRUE(StatusBar()->Cycle()->CyclicRefreshEnable());
    EXPECT_EQ(ExtensionCycle()->CyclicRefresh(), 1);

    // A later full refresh in the same state switches it off again.
    UpdatePass();
    EXPECT_EQ(ExtensionCycle()->CyclicRefresh(), 0);

    // The DTM object is shared, so the channel has to be gone before the next test, which may
    // count on there being none.
    ASSERT_TRUE(dtm.PrepareToReleaseCommunication());
    Services().dispatcher->RunAll();
    ASSERT_TRUE(dtm.ReleaseCommunication());
    Services().dispatcher->RunAll();
}

// Counts the announcements of "CommStatus".
class CommStatusListener : public runtime::IPrivateGUI {
public:
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element) override
    {
        // The comparison adds 1 for "CommStatus" and 0 for any other element.
        announced += element->GetName() == "CommStatus";
    }
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}
    int announced = 0;
};

TEST_F(NavStateDisplayTest, ANewCodeIsAnnouncedOnceCodeZeroTakesTheRuntimeState)
{
    // No navigation is opened: UpdateCommStatus needs only the context. The element starts at 6
    // from the reset, so the first 5 is a change and is announced, while the second finds 5
    // already there and stays silent.
    const auto listener = std::make_shared<CommStatusListener>();
    ASSERT_TRUE(Context().GUIManager().RegisterGUI("listener", listener, true));
    NavCtrlHelpers::UpdateCommStatus(Ctx(), 5);
    NavCtrlHelpers::UpdateCommStatus(Ctx(), 5);
    EXPECT_EQ(listener->announced, 1);
    EXPECT_EQ(Value("CommStatus"), 5);
    NavCtrlHelpers::UpdateCommStatus(Ctx(), 0);  // no channel: the runtime reports 0, shown as 6
    EXPECT_EQ(Value("CommStatus"), 6);
    EXPECT_EQ(listener->announced, 2);
    // A null context must be accepted; the test passes this line if the call returns.
    NavCtrlHelpers::UpdateCommStatus(nullptr, 3);
    // TearDown unregisters only "navtest", so this listener has to be taken out here.
    Context().GUIManager().UnregisterGUI("listener");
}

TEST_F(NavStateDisplayTest, WithoutACyclicPageTheRefreshIsDisabledAndSwitchedOff)
{
    OpenNavigation(0);
    EXPECT_FALSE(NavCtrlHelpers::IsCyclicRefreshSupported(&browser()));
    // Switched on by hand first, so that the 0 at the end shows that the update switched it off
    // and not that it was never on.
    ExtensionCycle()->SetCyclicRefresh(1);
    NavCtrlHelpers::UpdateStatusBar(&browser(), nullptr, Ctx());
    EXPECT_FALSE(StatusBar()->Cycle()->CyclicRefreshEnable());
    EXPECT_EQ(ExtensionCycle()->CyclicRefresh(), 0);
}

TEST_F(NavStateDisplayTest, TheInfoPaneShowsTheSelectedNodeTheFdtStyleLeavesAStatusWindowAlone)
{
    OpenNavigation(1);
    const auto tree = QueryInterface<IPrivateTreeView>(browser().NavTree());
    ASSERT_TRUE(tree->SelectedItem());
    EXPECT_EQ(Info()->InfoToolTip(), "Info");
    tree->SetSelectedItemByAttribute("key", "Node2050");
    // Called by hand because no update pass is registered in this test. The caption is then
    // compared with the text of the newly selected node.
    NavCtrlHelpers::UpdateOwnPanes(&browser(), nullptr, Ctx());
    ASSERT_TRUE(tree->SelectedItem());
    EXPECT_EQ(Info()->lblInfo().Caption(), tree->SelectedItem()->Text());

    // In the FDT style a status window that happens to be there is not touched.
    const auto window = StatusWindow();
    Set("UsedStyleGuide", 0);
    window->SetConnectStateLabel("kept");
    NavCtrlHelpers::ConfigureStatusWindow(window, false, Ctx());
    NavCtrlHelpers::UpdateStatusWindow(window, nullptr, false, Ctx());
    EXPECT_EQ(window->ConnectStateLabel(), "kept");
}

}  // namespace
}  // namespace tolvane::navtest
