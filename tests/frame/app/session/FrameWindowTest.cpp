// The frame's window around a user interface of the DTM: its title, and its close as the window
// manager starts it: the save question on a display, the project written only when the data set
// changed, a refused release that keeps the window and says why, and nothing of the session running
// once the window is released; Tab through what can be seen, and a Read that changes nothing to keep.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/SessionWindows.h"
#include "frame/host/HartChannel.h"
#include "frame/host/ProjectInstance.h"
#include "frame/host/ProjectStorage.h"
#include "paramix/ctlParameter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ComObject.h"
#include "platform/core/FakeServices.h"
#include "platform/core/NamedQuestion.h"
#include "platform/core/VbConv.h"
#include "platform/forms/UserControl.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tests/frame/DisplayedPages.h"
#include "tests/frame/ToolbarClicks.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/methods/MethodPage.h"
#include "tolvane/online/DIAGNOSIS.h"
#include "tolvane/online/measured_values.h"
#include "tolvane/online/simulation.h"
#include "tolvane/pagehost/ctlNavStatusWindow.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "tolvane/pages/common/DevicePage.h"
#include "tolvane/widgets/ctlVelProgBar.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace {

using frame::FrameSession;
using frame::FrameWindow;
using frame::SessionOptions;

constexpr const char* kMonitorProgId = "Tolvane.ctlMonitor";
constexpr int32_t kMonitorFunction = 102;

// Stands in for the monitor's user interface: it agrees to its release only when told to.
class StubbornUi : public platform::UserControl, public fdt::IDtmActiveXControl {
public:
    StubbornUi() : UserControl("StubbornUi") {}
    static inline bool agree = false;
    bool Init(const std::string&, const std::string&, std::shared_ptr<fdt::IDtm>) override { return true; }
    bool PrepareToRelease() override { return agree; }
};

// The monitor's ProgID creates a StubbornUi while it lives; the next session registers the real one.
class StubbornMonitor {
public:
    StubbornMonitor()
    {
        auto& registry = platform::ClassRegistry::Global();
        registry.Unregister(kMonitorProgId);
        registry.Register(kMonitorProgId, *platform::Guid::Parse("{0E1D6A52-93C4-4B7A-8F21-5D3C2B1A0F99}"),
                          [] { return std::make_shared<StubbornUi>(); });
        StubbornUi::agree = false;
    }
    ~StubbornMonitor() { platform::ClassRegistry::Global().Unregister(kMonitorProgId); }
};

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using frametest::DisplayedControls;

// The data state the status window of the main user interface shows.
std::string DataStateShown(FrameWindow& window)
{
    auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(window.Host().Control().get());
    const auto statusWindow = ui ? platform::QueryInterface<tolvane::ctlNavStatusWindow>(
                                       ui->NavBrowser().RegLookup(tolvane::ctlNavStatusWindow::kCategory))
                                 : nullptr;
    return statusWindow ? statusWindow->DataStateLabel() : "(no status window)";
}

// The data state the status bar of the main user interface shows.
int StatusBarDataState(FrameWindow& window)
{
    auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(window.Host().Control().get());
    const auto statusBar =
        ui ? platform::QueryInterface<wayfell::IPrivateStatusBar>(ui->NavBrowser().NavStatusBar()) : nullptr;
    return statusBar ? statusBar->DataState() : -1;
}

// The method page shown in the main user interface, or none.
tolvane::MethodPage* DisplayedMethod(frame::ActiveXHost& host)
{
    for (const auto& control : DisplayedControls(host))
        if (auto* page = dynamic_cast<tolvane::MethodPage*>(control.get())) return page;
    return nullptr;
}

// The row of the main user interface's displayed pages whose label is `label`, or none.
paramix::ctlParameter* DisplayedRow(frame::ActiveXHost& host, const std::string& label)
{
    for (const auto& control : DisplayedControls(host)) {
        const auto page = std::dynamic_pointer_cast<tolvane::DevicePage>(control);
        if (!page) continue;
        for (const auto& row : page->Controls()) {
            auto* parameter = dynamic_cast<paramix::ctlParameter*>(row.get());
            if (parameter && parameter->LabelText() == label) return parameter;
        }
    }
    return nullptr;
}

// What a person does in a row: starts editing, types, leaves the row.
void Type(paramix::ctlParameter& row, const std::string& text)
{
    row.StartEdit.Raise();
    row.SetValue(platform::Variant(text));
    row.Change.Raise();
    row.EndEdit.Raise(true);
}

class FrameWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto& uploaded = frametest::UploadedProject::Get();
        ASSERT_FALSE(uploaded.path.empty()) << uploaded.errors;
        std::filesystem::copy_file(uploaded.path, project, std::filesystem::copy_options::overwrite_existing);
        original = FileText(project);
        // A stamp far in the past shows whether the file was written again.
        std::filesystem::last_write_time(project, oldStamp);
    }

    std::unique_ptr<FrameSession> Session(bool display)
    {
        SessionOptions o;
        o.verb = "open";
        o.project = project.string();
        auto session = std::make_unique<FrameSession>(o, out, err);
        session->UseDisplay(display);
        EXPECT_TRUE(session->Open()) << err.str();
        return session;
    }

    // Changes a setting of the data set as a page does.
    static void ChangeDataSet(FrameSession& session, const std::string& value)
    {
        runtime::ParameterCollection& parameters = session.Dtm()->DTMContext()->Parameters();
        const auto path = parameters.Find("PathToMeasuredValueFile");
        ASSERT_NE(path, nullptr);
        path->LetTransientValue(platform::Variant(value));
        parameters.NotifyChanged(path, "");
    }

    // Shows the window until it is released, closing it as the window manager does once per `closes`
    // entry (each runs before its close, inside the session's loop).
    static bool CloseFromTheWindowManager(FrameSession& session, FrameWindow& window, int closes)
    {
        auto remaining = std::make_shared<int>(closes);
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&window, remaining, &closer] {
            if (*remaining == 0) {
                closer.stop();
                return;
            }
            --*remaining;
            window.close();
        });
        closer.start();
        const bool shown = session.ShowUntilClosed(window);
        return shown && *remaining == 0;
    }

    static int32_t DataStatus(FrameSession& session)
    {
        const auto status = session.Dtm()->DTMContext()->Parameters().Find("DataStatus");
        return status ? platform::CLng(status->GetTransientValue()) : -1;
    }

    bool Rewritten() const { return std::filesystem::last_write_time(project) != oldStamp; }
    // The next case of a table starts from the stored project with no box shown.
    void StartAgain()
    {
        std::ofstream(project, std::ios::binary | std::ios::trunc) << original;
        std::filesystem::last_write_time(project, oldStamp);
        services.messageBox->calls.clear();
    }

    platform::FakeServices services;
    runtime::test::TempFolder folder{"frame_window"};
    std::filesystem::path project = folder.Path() / "project.xml";
    std::string original;
    std::filesystem::file_time_type oldStamp =
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FrameWindowTest, TheTitleIsTheDevicesNameAndTheFunctionsLabel)
{
    const auto session = Session(false);
    struct Case {
        int32_t function;
        const char* title;
    };
    for (const Case c : {Case{10, "Corvex \u2013 Parameters"}, Case{40, "Corvex \u2013 Trend"},
                         Case{kMonitorFunction, "Corvex \u2013 Communication monitor"}}) {
        FrameWindow window;
        ASSERT_TRUE(session->OpenUserInterface(window, c.function)) << err.str();
        EXPECT_EQ(window.windowTitle().toStdString(), c.title);
        EXPECT_EQ(window.Host().Label(), std::string(c.title).substr(std::string("Corvex \u2013 ").size()));
        EXPECT_TRUE(session->CloseUserInterface(window)) << err.str();
    }
    EXPECT_TRUE(session->Close());
}

TEST_F(FrameWindowTest, TheUserInterfaceFillsTheWindowBelowItsMenuBar)
{
    const auto session = Session(false);
    FrameWindow window;
    window.menuBar()->addMenu("Extra");
    ASSERT_TRUE(session->OpenUserInterface(window, 10)) << err.str();
    EXPECT_EQ(window.Host().Window()->size(), QSize(1024, 720));
    window.resize(900, 650);
    session->SettleUserInterface();
    EXPECT_EQ(window.Host().Window()->size(), window.centralWidget()->size());
    EXPECT_TRUE(session->CloseUserInterface(window));
    EXPECT_TRUE(session->Close());
}

TEST_F(FrameWindowTest, AWindowManagerCloseReleasesTheUserInterfaceAndStopsTheSessionsLoop)
{
    for (const char* node : {"Node830", "Node198", "Node659", "Node24", "Node1357"}) {
        SCOPED_TRACE(node);
        std::filesystem::last_write_time(project, oldStamp);
        const auto session = Session(true);
        auto window = std::make_unique<FrameWindow>();
        ASSERT_TRUE(session->OpenUserInterface(*window, 10)) << err.str();
        ASSERT_TRUE(session->SelectNode(window->Host(), node)) << err.str();
        EXPECT_TRUE(CloseFromTheWindowManager(*session, *window, 1));
        EXPECT_TRUE(window->Released());
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(session->Dtm()->DTMContext()->GUIManager().InvokeIds().empty());
        // The window goes; whatever of the session still fired now would touch it.
        window.reset();
        session->SettleUserInterface();
        EXPECT_TRUE(services.messageBox->calls.empty()) << services.messageBox->calls.front().prompt;
        EXPECT_TRUE(session->Close());
        EXPECT_FALSE(Rewritten());
        EXPECT_EQ(FileText(project), original);
    }
}

TEST_F(FrameWindowTest, AChangedDataSetAsksBeforeTheWindowClosesAndKeepsWhatThePersonSays)
{
    {
        SCOPED_TRACE("Cancel, then Save");
        const auto session = Session(true);
        frame::SessionWindows windows(*session);
        ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
        FrameWindow& window = *windows.Main();
        ChangeDataSet(*session, "/tmp/kept.csv");
        services.messageBox->Script({platform::vbCancel, platform::vbYes});
        EXPECT_TRUE(CloseFromTheWindowManager(*session, window, 2));
        ASSERT_EQ(services.messageBox->calls.size(), 2u);
        for (const auto& call : services.messageBox->calls) {
            EXPECT_EQ(call.prompt, "Save changes to the project?");
            EXPECT_EQ(call.buttons & 7, platform::vbYesNoCancel);
        }
        EXPECT_TRUE(window.Released());
        EXPECT_NE(FileText(project).find("/tmp/kept.csv"), std::string::npos);
        // Saved on the question: the end of the session has nothing left to write.
        std::filesystem::remove(project);
        EXPECT_TRUE(session->Close());
        EXPECT_FALSE(std::filesystem::exists(project));
    }
    services.messageBox->calls.clear();
    std::ofstream(project, std::ios::binary) << original;
    {
        SCOPED_TRACE("Don't save");
        const auto session = Session(true);
        frame::SessionWindows windows(*session);
        ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
        FrameWindow& window = *windows.Main();
        ChangeDataSet(*session, "/tmp/dropped.csv");
        services.messageBox->Script(platform::vbNo);
        EXPECT_TRUE(CloseFromTheWindowManager(*session, window, 1));
        EXPECT_EQ(services.messageBox->calls.size(), 1u);
        EXPECT_TRUE(window.Released());
        EXPECT_TRUE(session->Close());
        EXPECT_EQ(FileText(project), original);
    }
}

// The project path became a folder: the save fails and says so, the window stays, the data state is
// what it was before the attempt, and the next close asks again.
TEST_F(FrameWindowTest, AFailedSaveKeepsTheWindowAndTheDataStateAndTheNextCloseAsksAgain)
{
    const auto session = Session(true);
    frame::SessionWindows windows(*session);
    ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
    FrameWindow& window = *windows.Main();
    ChangeDataSet(*session, "/tmp/unsaved.csv");
    const auto status = session->Dtm()->DTMContext()->Parameters().Find("DataStatus");
    ASSERT_NE(status, nullptr);
    const platform::Variant before = status->GetTransientValue();
    std::filesystem::remove(project);
    std::filesystem::create_directory(project);

    services.messageBox->Script({platform::vbYes, platform::vbOK});
    window.close();
    EXPECT_FALSE(window.Released());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(services.messageBox->calls.size(), 2u);
    EXPECT_EQ(services.messageBox->calls[1].prompt.rfind("The project could not be saved: ", 0), 0u);
    EXPECT_NE(
        services.messageBox->calls[1].prompt.find(project.string() + " is a folder, not a regular file"),
        std::string::npos)
        << services.messageBox->calls[1].prompt;
    EXPECT_TRUE(status->GetTransientValue().SameAs(before));
    EXPECT_TRUE(session->ProjectWouldChange());

    services.messageBox->Script(platform::vbNo);
    window.close();
    ASSERT_EQ(services.messageBox->calls.size(), 3u);
    EXPECT_EQ(services.messageBox->calls[2].prompt, "Save changes to the project?");
    EXPECT_TRUE(window.Released());
    EXPECT_TRUE(session->Close());
    EXPECT_TRUE(std::filesystem::is_directory(project)) << "Don't save writes nothing";
}

// A save at the close that fails names, as a download does, the values the device holds now that the
// project does not hold so (here the message the device answered without its trailing blanks); an
// edit the device does not hold is no such value.
TEST_F(FrameWindowTest, AFailedSaveNamesTheValuesTheProjectDoesNotHoldAsTheDevice)
{
    const auto session = Session(true);
    frame::SessionWindows windows(*session);
    ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
    FrameWindow& window = *windows.Main();
    const auto message = std::dynamic_pointer_cast<tolvane::clsDataElement>(
        session->Dtm()->DTMContext()->Parameters().Find("UC012"));
    ASSERT_NE(message, nullptr);
    message->TransientValue = platform::Variant(std::string("ANSWERED"));
    message->DeviceValue = message->TransientValue;
    ChangeDataSet(*session, "/tmp/not-on-the-device.csv");
    std::filesystem::remove(project);
    std::filesystem::create_directory(project);

    services.messageBox->Script({platform::vbYes, platform::vbOK});
    window.close();
    EXPECT_FALSE(window.Released());
    ASSERT_EQ(services.messageBox->calls.size(), 2u);
    const std::string& told = services.messageBox->calls[1].prompt;
    EXPECT_EQ(told.rfind("The project could not be saved: ", 0), 0u) << told;
    const std::string named =
        "\n\nThe project does not hold these values as the device holds them now: Message kept in the device";
    ASSERT_GT(told.size(), named.size());
    EXPECT_EQ(told.substr(told.size() - named.size()), named) << told;
    EXPECT_EQ(services.messageBox->calls[1].buttons & 0x70, platform::vbExclamation);

    services.messageBox->Script(platform::vbNo);
    window.close();
    EXPECT_TRUE(window.Released());
    EXPECT_TRUE(session->Close());
}

// An error on the close path (here in the question) is shown once; the window stays usable and the
// next close goes through.
TEST_F(FrameWindowTest, AnErrorOnTheClosePathIsShownOnceAndTheWindowStaysUsable)
{
    const auto session = Session(true);
    frame::SessionWindows windows(*session);
    ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
    FrameWindow& window = *windows.Main();
    const std::function<bool()> keep = window.keepWork;
    bool fail = true;
    window.keepWork = [&] {
        if (std::exchange(fail, false)) throw std::runtime_error("the disk went away");
        return keep();
    };
    window.close();
    EXPECT_FALSE(window.Released());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_EQ(services.messageBox->calls[0].prompt, "The window could not be closed: the disk went away");

    window.close();
    EXPECT_TRUE(window.Released());
    EXPECT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_TRUE(session->Close());
    EXPECT_EQ(FileText(project), original);
}

// Whether the question comes and what the file holds afterwards depend only on what saving would
// write, whatever the data state says.
TEST_F(FrameWindowTest, TheQuestionComesExactlyWhenSavingWouldChangeTheFile)
{
    struct Case {
        const char* what;
        const char* value;  // a person's edit, or none
        int answer;
        bool asked;
        bool written;
    };
    const Case cases[] = {
        {"open only", nullptr, platform::vbYes, false, false},
        {"an edit, Save", "/tmp/edit.csv", platform::vbYes, true, true},
        {"an edit, Don't save", "/tmp/edit.csv", platform::vbNo, true, false},
        {"an edit taken back", "", platform::vbYes, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAgain();
        const auto session = Session(true);
        frame::SessionWindows windows(*session);
        ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
        if (c.value) {
            runtime::ParameterCollection& parameters = session->Dtm()->DTMContext()->Parameters();
            const auto path = parameters.Find("PathToMeasuredValueFile");
            ASSERT_NE(path, nullptr);
            const platform::Variant was = path->GetTransientValue();
            ChangeDataSet(*session, "/tmp/edit.csv");
            if (std::string(c.value).empty()) {
                path->LetTransientValue(was);
                parameters.NotifyChanged(path, "");
            }
        }
        // Only a question takes the answer; one not asked must not wait for the next case.
        if (c.asked) services.messageBox->Script(c.answer);
        EXPECT_TRUE(CloseFromTheWindowManager(*session, *windows.Main(), 1));
        EXPECT_EQ(services.messageBox->calls.size(), c.asked ? 1u : 0u);
        EXPECT_TRUE(session->Close());
        EXPECT_EQ(Rewritten(), c.written);
        EXPECT_EQ(FileText(project).find("/tmp/edit.csv") != std::string::npos, c.written);
    }
}

// Save from the close question while a shown value fails its check: nothing is written, the person is
// told which value and why, and the window stays; once corrected, Save stores it.
TEST_F(FrameWindowTest, SaveWithAValueThatFailsItsCheckNamesItAndKeepsTheWindow)
{
    const auto session = Session(true);
    frame::SessionWindows windows(*session);
    ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
    FrameWindow& window = *windows.Main();
    ASSERT_TRUE(session->SelectNode(window.Host(), "Node21")) << err.str();
    paramix::ctlParameter* row = DisplayedRow(window.Host(), "Sensor constant GK");
    ASSERT_NE(row, nullptr);
    const std::string kept = platform::CStr(row->Value());
    ChangeDataSet(*session, "/tmp/valid.csv");
    Type(*row, "-1e30");

    services.messageBox->Script({platform::vbYes, platform::vbOK});
    window.close();
    ASSERT_EQ(services.messageBox->calls.size(), 2u);
    EXPECT_EQ(services.messageBox->calls[0].prompt, "Save changes to the project?");
    const std::string& told = services.messageBox->calls[1].prompt;
    EXPECT_EQ(told.rfind("These values were refused and not saved.", 0), 0u) << told;
    EXPECT_NE(told.find("\nSensor constant GK from the sensor label: "), std::string::npos) << told;
    EXPECT_EQ(told.find("Sensor constant GKL"), std::string::npos) << told;
    EXPECT_FALSE(window.Released());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(Rewritten());

    // Corrected, the same close saves everything.
    Type(*row, kept);
    services.messageBox->Script(platform::vbYes);
    window.close();
    EXPECT_EQ(services.messageBox->calls.size(), 3u);
    EXPECT_TRUE(window.Released());
    EXPECT_TRUE(session->Close());
    EXPECT_NE(FileText(project).find("/tmp/valid.csv"), std::string::npos);
}

// A value the project lacks fails no check and is no work of the person's: an untouched window shows
// the data set as loaded and asks nothing; after an edit, Save stores the edit as held and the lacked
// values marked as lacked, whether the project lacked one value or does not exist. Only a value that
// fails its check keeps the window, and the box names only it.
TEST_F(FrameWindowTest, ValuesTheProjectLacksAreSavedAsLackedWithThePersonsEdit)
{
    constexpr const char* kTrim =
        "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
    constexpr const char* kTimeConstant =
        "p38004_32_stromausgang_a_zeitkonstante/p38004_32_stromausgang_a_zeitkonstante";
    constexpr const char* kAssemblyNumber =
        "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr";
    constexpr const char* kTrimObject = "p23557_32_customer_calibration_point_1/";
    struct Case {
        const char* what;
        bool exists;       // the project lacks the trim point; otherwise there is no project file
        bool wholeObject;  // its object's container and header too
        const char* node;
        const char* label;  // the row typed into, or none
        const char* typed;
        const char* element;  // the row's element
        bool failsItsCheck;
    };
    const Case cases[] = {
        {"untouched", true, false, "Node198", nullptr, nullptr, nullptr, false},
        {"the whole object cut, untouched", true, true, "Node198", nullptr, nullptr, nullptr, false},
        {"time constant 3 -> 4", true, false, "Node198", "Time constant", "4", kTimeConstant, false},
        {"the whole object cut, time constant 3 -> 4", true, true, "Node198", "Time constant", "4",
         kTimeConstant, false},
        {"a time constant that fails its check", true, false, "Node198", "Time constant", "-1e30",
         kTimeConstant, true},
        {"no project, final assembly number 0 -> 1", false, false, "Node780", "Final assembly number", "1",
         kAssemblyNumber, false},
    };
    const auto stored = [this](const std::string& name) {
        frame::ProjectInstance saved;
        std::string error;
        EXPECT_TRUE(frame::ProjectStorage::Load(project.string(), saved, error)) << error;
        return std::make_pair(
            platform::CStr(saved.bag.ReadProperty(name, platform::Variant(""))),
            platform::CLng(saved.bag.ReadProperty(name + ".Flags", platform::Variant(int32_t{0}))));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAgain();
        if (c.exists) {
            frame::ProjectInstance lacking;
            std::string error;
            ASSERT_TRUE(frame::ProjectStorage::Load(project.string(), lacking, error)) << error;
            for (const std::string suffix : {"", ".Unit", ".Flags"}) {
                lacking.bag.Remove(kTrim + suffix);
                if (!c.wholeObject) continue;
                lacking.bag.Remove(kTrimObject + suffix);
                lacking.bag.Remove(kTrimObject + std::string("header") + suffix);
            }
            ASSERT_TRUE(frame::ProjectStorage::Save(lacking, project.string(), error)) << error;
            std::filesystem::last_write_time(project, oldStamp);
        } else {
            std::filesystem::remove(project);
        }
        const std::string loaded = c.exists ? FileText(project) : "";
        const auto session = Session(true);
        frame::SessionWindows windows(*session);
        ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
        FrameWindow& window = *windows.Main();
        ASSERT_TRUE(session->SelectNode(window.Host(), c.node)) << err.str();
        const size_t loadBoxes = services.messageBox->calls.size();
        EXPECT_EQ(loadBoxes, c.exists ? 1u : 0u) << "the load names the value the project lacks";
        if (c.exists) {
            EXPECT_EQ(DataStatus(*session), 0) << "the data set as loaded";
        }

        if (!c.label) {
            EXPECT_FALSE(session->ProjectWouldChange());
            window.close();
            EXPECT_TRUE(window.Released());
            EXPECT_EQ(services.messageBox->calls.size(), loadBoxes) << "no question";
            EXPECT_TRUE(session->Close());
            EXPECT_FALSE(Rewritten());
            EXPECT_EQ(FileText(project), loaded);
            continue;
        }
        paramix::ctlParameter* row = DisplayedRow(window.Host(), c.label);
        ASSERT_NE(row, nullptr);
        Type(*row, c.typed);
        if (!c.failsItsCheck) {
            EXPECT_EQ(DataStatus(*session), 2);
        }
        services.messageBox->Script({platform::vbYes, platform::vbOK});
        window.close();
        const auto& calls = services.messageBox->calls;
        ASSERT_GE(calls.size(), loadBoxes + 1);
        EXPECT_EQ(calls[loadBoxes].prompt, "Save changes to the project?");
        if (c.failsItsCheck) {
            ASSERT_EQ(calls.size(), loadBoxes + 2);
            const std::string& told = calls.back().prompt;
            EXPECT_EQ(told.rfind("These values were refused and not saved.", 0), 0u) << told;
            // The box spans pages: the descriptor, with the tag where other values share the name.
            EXPECT_NE(told.find("\nTime constant of the output (" + std::string(c.element) + "): "),
                      std::string::npos)
                << told;
            EXPECT_EQ(told.find("4 mA trim"), std::string::npos) << told;
            EXPECT_FALSE(window.Released());
            EXPECT_FALSE(Rewritten());
            services.messageBox->Script(platform::vbNo);
            window.close();
            EXPECT_TRUE(window.Released());
            EXPECT_TRUE(session->Close());
            EXPECT_EQ(FileText(project), loaded);
            continue;
        }
        EXPECT_EQ(calls.size(), loadBoxes + 1) << calls.back().prompt;
        EXPECT_TRUE(window.Released());
        EXPECT_TRUE(session->Close());
        const auto [value, flags] = stored(c.element);
        EXPECT_EQ(value, c.typed);
        EXPECT_EQ(flags & tolvane::StatusBits::Needed, 0) << "the edit is held";
        EXPECT_EQ(stored(kTrim).second & tolvane::StatusBits::Needed, tolvane::StatusBits::Needed)
            << "the trim point is still lacked";
        EXPECT_EQ(FileText(project).find(std::string(kTrimObject) + "header") == std::string::npos,
                  c.wholeObject)
            << "no header the project never held";
    }
}

// A close while the zero point method runs gives the method's box and nothing else: no save question
// (saving would keep the method's half-done values), no release; once cancelled, the window closes.
TEST_F(FrameWindowTest, ACloseDuringAMethodGivesOneBoxAndKeepsNothingHalfDone)
{
    const auto session = Session(true);
    frame::SessionWindows windows(*session);
    ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
    FrameWindow& window = *windows.Main();
    ASSERT_TRUE(session->SelectNode(window.Host(), "Node92")) << err.str();
    tolvane::MethodPage* method = DisplayedMethod(window.Host());
    ASSERT_NE(method, nullptr);
    int16_t next = 1;
    method->StepBar()->CmdBtnClick.Raise(next);
    session->SettleUserInterface();
    ASSERT_GT(method->MethodState(), 0);

    services.messageBox->Script({platform::vbYes, platform::vbOK});
    window.close();
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_EQ(services.messageBox->calls[0].prompt,
              "The method is still running and cannot be closed now. Please finish or cancel it first.");
    EXPECT_FALSE(window.Released());
    EXPECT_GT(method->MethodState(), 0);
    EXPECT_FALSE(Rewritten());

    int16_t cancel = 2;
    method->StepBar()->CmdBtnClick.Raise(cancel);
    session->SettleUserInterface();
    EXPECT_EQ(method->MethodState(), 0);
    services.messageBox->calls.clear();
    services.messageBox->Script(platform::vbNo);
    window.close();
    EXPECT_TRUE(window.Released());
    EXPECT_TRUE(session->Close());
    EXPECT_FALSE(Rewritten());
}

// Opening a function and closing it, or cancelling what it started, leaves nothing to keep: no
// question, the file as it was. A close while the output simulation runs ends the run first.
TEST_F(FrameWindowTest, AFunctionOpenedStoppedOrCancelledLeavesNothingToSave)
{
    using Act = std::function<void(FrameSession&, FrameWindow&)>;
    const auto step = [](FrameSession& session, FrameWindow& window, int16_t button) {
        tolvane::MethodPage* method = DisplayedMethod(window.Host());
        ASSERT_NE(method, nullptr);
        method->StepBar()->CmdBtnClick.Raise(button);
        session.SettleUserInterface();
    };
    const auto startA = [](FrameSession& session, FrameWindow& window) {
        auto* simulation = dynamic_cast<tolvane::simulation*>(window.Host().Control().get());
        for (const auto& page : DisplayedControls(window.Host()))
            if (!simulation) simulation = dynamic_cast<tolvane::simulation*>(page.get());
        if (!simulation) return simulation;
        simulation->CmdStartSimulation_Click(0);
        session.SettleUserInterface();
        EXPECT_TRUE(simulation->Running());
        return simulation;
    };
    const Act runningA = [&](FrameSession& session, FrameWindow& window) {
        ASSERT_NE(startA(session, window), nullptr);
        ASSERT_TRUE(session.ProjectWouldChange()) << "the test value stands in the data set";
    };
    struct Case {
        const char* what;
        int32_t function;  // opened as the main window, or beside the main user interface
        const char* node;
        Act act;
        bool beside = false;
    };
    const Case cases[] = {
        {"Trend", 40, nullptr, nullptr},
        {"Trend in the tree", 10, "Node2040", nullptr},
        {"Electrode factor, Measure, Cancel", 10, "Node94",
         [&](FrameSession& session, FrameWindow& window) {
             step(session, window, 1);
             ASSERT_GT(DisplayedMethod(window.Host())->MethodState(), 0);
             step(session, window, 2);
             ASSERT_EQ(DisplayedMethod(window.Host())->MethodState(), 0);
         }},
        {"Simulation, Start A, Stop", 60, nullptr,
         [&](FrameSession& session, FrameWindow& window) {
             tolvane::simulation* simulation = startA(session, window);
             ASSERT_NE(simulation, nullptr);
             simulation->CmdStopSimulation_Click(0);
         }},
        {"Simulation, closed while running", 60, nullptr, runningA},
        {"Simulation in the tree, closed while running", 10, "Node2060", runningA},
        {"Simulation beside the main window, closed with it while running", 60, nullptr, runningA, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAgain();
        const auto session = Session(true);
        frame::SessionWindows windows(*session);
        FrameWindow* main = windows.OpenMain(c.beside ? 10 : c.function);
        ASSERT_NE(main, nullptr) << err.str();
        FrameWindow* window = c.beside ? windows.OpenFunction(c.function) : main;
        ASSERT_NE(window, nullptr) << err.str();
        if (c.node) {
            ASSERT_TRUE(session->SelectNode(window->Host(), c.node)) << err.str();
        }
        if (c.act) c.act(*session, *window);
        main->close();
        EXPECT_TRUE(windows.Open().empty());
        EXPECT_TRUE(services.messageBox->calls.empty()) << services.messageBox->calls.front().prompt;
        EXPECT_TRUE(session->Close());
        EXPECT_FALSE(Rewritten());
        EXPECT_EQ(FileText(project), original);
    }
}

// A close while the simulation runs asks first, counting the person's work only (the run's test value
// is none); the run ends only when the close goes on: Cancel keeps the window and the run, Save stores
// the person's change without the run's state, Don't save stores nothing.
TEST_F(FrameWindowTest, ACloseWhileTheSimulationRunsAsksBeforeItEndsTheRun)
{
    struct Case {
        const char* what;
        int answer;
        bool released;
        bool written;
    };
    const Case cases[] = {
        {"Cancel", platform::vbCancel, false, false},
        {"Save", platform::vbYes, true, true},
        {"Don't save", platform::vbNo, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAgain();
        const auto session = Session(true);
        frame::SessionWindows windows(*session);
        FrameWindow* window = windows.OpenMain(60);
        ASSERT_NE(window, nullptr) << err.str();
        auto* simulation = dynamic_cast<tolvane::simulation*>(window->Host().Control().get());
        ASSERT_NE(simulation, nullptr);
        simulation->CmdStartSimulation_Click(0);
        session->SettleUserInterface();
        ASSERT_TRUE(simulation->Running());
        ASSERT_TRUE(session->ProjectWouldChange()) << "the test value stands in the data set";
        ChangeDataSet(*session, "/tmp/simulated.csv");

        services.messageBox->Script(c.answer);
        window->close();
        ASSERT_EQ(services.messageBox->calls.size(), 1u);
        EXPECT_EQ(services.messageBox->calls[0].prompt, "Save changes to the project?");
        EXPECT_EQ(window->Released(), c.released);
        if (!c.released) {
            EXPECT_TRUE(simulation->Running()) << "a Cancel leaves the run going";
            services.messageBox->Script(platform::vbNo);
            window->close();
            EXPECT_TRUE(window->Released());
        }
        EXPECT_TRUE(session->Close());
        EXPECT_EQ(Rewritten(), c.written);
        const std::string text = FileText(project);
        EXPECT_EQ(text.find("/tmp/simulated.csv") != std::string::npos, c.written);
        if (c.written) {
            // Apart from the path (and the data state), the file holds what it held: no test value.
            std::string expected = original;
            const std::string path = "C:\\datafile.csv";
            expected.replace(expected.find(path), path.size(), "/tmp/simulated.csv");
            const auto withoutState = [](std::string xml) {
                const size_t at = xml.find("name=\"DataStatus\"");
                if (at != std::string::npos) xml.erase(at, xml.find('\n', at) - at);
                return xml;
            };
            EXPECT_EQ(withoutState(text), withoutState(expected));
        }
    }
}

// An older project may hold the entries of an object a function defines only while it runs: the DTM
// no longer writes them, and they are no work of the person's. An untouched close asks nothing.
TEST_F(FrameWindowTest, AnOlderProjectWithATemporaryObjectsEntryAsksNothingOnAnUntouchedClose)
{
    const std::string at = "<Property name=\"DataStatus\"";
    std::string older = original;
    ASSERT_NE(older.find(at), std::string::npos);
    older.insert(older.find(at),
                 "<Property name=\"p33145_37_elektrodenfaktor_factory/header\" type=\"String\" "
                 "value=\"8179250104\" />\n"
                 "<Property name=\"p33145_37_elektrodenfaktor_factory/header.Unit\" type=\"Byte\" "
                 "value=\"0\" />\n"
                 "<Property name=\"p33145_37_elektrodenfaktor_factory/header.Flags\" type=\"Long\" "
                 "value=\"83886080\" />\n");
    std::ofstream(project, std::ios::binary | std::ios::trunc) << older;
    std::filesystem::last_write_time(project, oldStamp);

    const auto session = Session(true);
    frame::SessionWindows windows(*session);
    FrameWindow* window = windows.OpenMain(10);
    ASSERT_NE(window, nullptr) << err.str();
    EXPECT_FALSE(session->ProjectWouldChange());
    window->close();
    EXPECT_TRUE(window->Released());
    EXPECT_TRUE(services.messageBox->calls.empty()) << services.messageBox->calls.front().prompt;
    EXPECT_TRUE(session->Close());
    EXPECT_FALSE(Rewritten());
    EXPECT_EQ(FileText(project), older);
}

TEST_F(FrameWindowTest, HeadlessOpenNeverWritesTheProject)
{
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change);
        std::filesystem::last_write_time(project, oldStamp);
        const auto session = Session(false);
        frame::SessionWindows windows(*session);
        ASSERT_NE(windows.OpenMain(40), nullptr) << err.str();  // the trend maps its file path
        if (change) ChangeDataSet(*session, "/tmp/changed.csv");
        EXPECT_TRUE(session->CloseUserInterface(*windows.Main())) << err.str();
        EXPECT_TRUE(session->Close());
        EXPECT_FALSE(Rewritten());
        EXPECT_EQ(FileText(project), original);
        EXPECT_TRUE(services.messageBox->calls.empty());
        EXPECT_EQ(err.str().find("MESSAGE "), std::string::npos) << err.str();
    }
}

TEST_F(FrameWindowTest, ARefusedReleaseKeepsTheWindowAndSaysWhy)
{
    const auto session = Session(true);
    const StubbornMonitor stubborn;
    frame::SessionWindows windows(*session);
    ASSERT_NE(windows.OpenMain(kMonitorFunction), nullptr) << err.str();
    FrameWindow& window = *windows.Main();
    window.close();
    EXPECT_FALSE(window.Released());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_EQ(services.messageBox->calls[0].prompt,
              "The window cannot be closed now: the user interface is still busy.");
    StubbornUi::agree = true;
    window.close();
    EXPECT_TRUE(window.Released());
    EXPECT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_TRUE(session->Close());
}

TEST_F(FrameWindowTest, ConsoleAnswersServeHeadlessRunsAndADisplayOnlyWhenGiven)
{
    struct Case {
        bool display;
        std::map<std::string, int> answers;
        bool console;
        bool personAsked;  // the question no answer names goes to the display's box
    };
    const Case cases[] = {{false, {}, true, false},
                          {false, {{"write-lacked", platform::vbYes}}, true, false},
                          {true, {}, false, true},
                          {true, {{"write-lacked", platform::vbNo}}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.display << " " << c.answers.size());
        SessionOptions o;
        o.verb = "information";
        o.answers = c.answers;
        EXPECT_EQ(FrameSession::UsesConsoleAnswers(o, c.display), c.console);
        // A box of the DTM goes to the console or to the message box the process has (here the test's).
        std::ostringstream caseErr;
        FrameSession session(o, out, caseErr);
        session.UseDisplay(c.display);
        ASSERT_TRUE(session.Open()) << caseErr.str();
        services.messageBox->calls.clear();
        platform::Services::Current().MessageBox().Show("A question?", platform::vbYesNo, "Corvex");
        EXPECT_EQ(caseErr.str().find("MESSAGE Corvex: A question?") != std::string::npos, !c.personAsked);
        EXPECT_EQ(services.messageBox->calls.size(), c.personAsked ? 1u : 0u);
        EXPECT_TRUE(session.Close());
    }
}

// On a display a person is there: with --answers, only the questions it names are answered on the
// console; any other question, such as the close's save-changes, shows its real box, so an edited
// window can be closed. A box that only informs stays on the console.
TEST_F(FrameWindowTest, OnADisplayAQuestionTheAnswersDoNotNameAsksThePerson)
{
    SessionOptions o;
    o.verb = "open";
    o.project = project.string();
    o.answers = {{"write-lacked", platform::vbYes}};
    std::ostringstream caseErr;
    FrameSession session(o, out, caseErr);
    session.UseDisplay(true);
    ASSERT_TRUE(session.Open()) << caseErr.str();
    platform::IMessageBox& box = platform::Services::Current().MessageBox();
    auto* named = dynamic_cast<platform::INamedQuestions*>(&box);
    ASSERT_NE(named, nullptr);
    services.messageBox->calls.clear();
    EXPECT_EQ(named->ShowQuestion("write-lacked", "Write them?", platform::vbYesNo), platform::vbYes);
    EXPECT_TRUE(services.messageBox->calls.empty());
    EXPECT_NE(caseErr.str().find("MESSAGE Corvex: Write them? [write-lacked: Yes/No] -> Yes"),
              std::string::npos)
        << caseErr.str();
    box.Show("Done.", platform::vbOKOnly);
    EXPECT_TRUE(services.messageBox->calls.empty());

    // The close: the person's No (Don't save) lets the window go, and the file stays as it was.
    frame::SessionWindows windows(session);
    FrameWindow* window = windows.OpenMain(10);
    ASSERT_NE(window, nullptr) << caseErr.str();
    ChangeDataSet(session, "/tmp/asked-the-person.dat");
    services.messageBox->Script(platform::vbNo);
    EXPECT_TRUE(CloseFromTheWindowManager(session, *window, 1));
    EXPECT_TRUE(window->Released());
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_EQ(services.messageBox->calls[0].prompt, "Save changes to the project?");
    EXPECT_EQ(caseErr.str().find("save-changes was not answered"), std::string::npos) << caseErr.str();
    EXPECT_TRUE(session.Close());
    EXPECT_FALSE(Rewritten());
}

TEST_F(FrameWindowTest, ADisplayAsksItsQuestionsInRealBoxesWhateverThePace)
{
    struct Case {
        const char* verb;
        const char* pace;
        std::map<std::string, int> answers;
        bool display;
        bool application;
    };
    const Case cases[] = {
        {"download", "", {}, true, true},
        {"download", "instant", {}, true, true},
        {"upload", "", {}, true, true},
        {"download", "", {{"write-lacked", platform::vbYes}}, true, true},
        {"download", "", {}, false, false},
        {"download", "real", {}, false, true},
        {"open", "", {{"save-changes", platform::vbYes}}, false, true},
        {"", "", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.verb << " pace " << c.pace << " answers " << c.answers.size()
                                        << " display " << c.display);
        SessionOptions o;
        o.verb = c.verb;
        o.pace = c.pace;
        o.answers = c.answers;
        EXPECT_EQ(FrameSession::NeedsApplication(o, c.display), c.application);
    }
}

TEST_F(FrameWindowTest, TabMovesThroughTheControlsThatCanBeSeen)
{
    const auto session = Session(false);
    FrameWindow window;
    ASSERT_TRUE(session->OpenUserInterface(window, 10)) << err.str();
    ASSERT_TRUE(session->SelectNode(window.Host(), "Node830")) << err.str();
    QApplication::setActiveWindow(&window);
    window.Host().Window()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window.Host().Window(), Qt::Key_Tab);
    for (int i = 0; i < 40; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << i;
        EXPECT_TRUE(focus->isVisible() && !focus->visibleRegion().isEmpty())
            << "stop " << i << ": " << focus->metaObject()->className() << " " << focus->width() << "x"
            << focus->height();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_TRUE(session->CloseUserInterface(window));
    EXPECT_TRUE(session->Close());
}

// The data state shown and the close question agree: a Read that brings the values the project holds
// leaves the data state as loaded (0) and nothing to save; a change of the person's makes it "changed"
// (2) until it is taken back.
TEST_F(FrameWindowTest, TheDataStateSaysChangedExactlyWhenTheCloseWouldAsk)
{
    const auto session = Session(false);
    FrameWindow window;
    ASSERT_TRUE(session->OpenUserInterface(window, 10)) << err.str();
    for (const char* node : {"Node830", "Node659", "Node198", "Node24"}) {
        SCOPED_TRACE(node);
        ASSERT_TRUE(session->SelectNode(window.Host(), node)) << err.str();
        const size_t before = session->Channel()->Transactions();
        ASSERT_TRUE(frametest::PressToolbarButton(*session, window.Host(), frametest::kReadButton));
        EXPECT_GT(session->Channel()->Transactions(), before);
        EXPECT_EQ(DataStatus(*session), 0);
        EXPECT_FALSE(session->ProjectWouldChange());
    }
    ChangeDataSet(*session, "/tmp/typed.csv");
    EXPECT_EQ(DataStatus(*session), 2);
    EXPECT_TRUE(session->ProjectWouldChange());
    EXPECT_EQ(DataStatus(*session), 2) << "looking at what a save would write saves nothing";
    ChangeDataSet(*session, "C:\\datafile.csv");
    EXPECT_EQ(DataStatus(*session), 0);
    EXPECT_FALSE(session->ProjectWouldChange());
    EXPECT_TRUE(session->CloseUserInterface(window));
    EXPECT_TRUE(session->Close());
}

// A text typed and refused is work the close asks about, on the page shown or on one the person has
// left: the status line says "changed" exactly while it stands, and "project" again once the field holds
// what the project holds.
TEST_F(FrameWindowTest, TheDataStateCountsARefusedEntryAsTheCloseDoes)
{
    struct Case {
        const char* what;
        const char* typed;  // nullptr: the value shown typed again
        bool leavePage;
        bool asks;
    };
    const Case cases[] = {
        {"refused, page shown", "-55,", false, true},
        {"refused, page left", "-55,", true, true},
        {"refused, then typed as it was", nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAgain();
        const auto session = Session(true);
        frame::SessionWindows windows(*session);
        ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
        FrameWindow& window = *windows.Main();
        // A method page's own value fails its check until the device's value is read: nothing stays.
        ASSERT_TRUE(session->SelectNode(window.Host(), "Node94")) << err.str();
        EXPECT_EQ(DataStateShown(window), "Data: project");
        ASSERT_TRUE(session->SelectNode(window.Host(), "Node527")) << err.str();
        ASSERT_EQ(DataStateShown(window), "Data: project");
        paramix::ctlParameter* row = DisplayedRow(window.Host(), "100 % pulse rate");
        ASSERT_NE(row, nullptr);
        const std::string shown = platform::CStr(row->Value());
        Type(*row, "-55,");
        EXPECT_EQ(DataStateShown(window), "Data: changed");
        if (!c.typed) Type(*row, shown);
        if (c.leavePage) {
            ASSERT_TRUE(session->SelectNode(window.Host(), "Node10")) << err.str();
        }
        EXPECT_EQ(DataStateShown(window), c.asks ? "Data: changed" : "Data: project");
        EXPECT_EQ(StatusBarDataState(window), c.asks ? wayfell::dscChanged : wayfell::dscSaved);

        services.messageBox->Script({platform::vbYes, platform::vbOK});
        window.close();
        EXPECT_EQ(services.messageBox->calls.size(), c.asks ? 2u : 0u);
        if (c.asks) {
            EXPECT_EQ(services.messageBox->calls[0].prompt, "Save changes to the project?");
            EXPECT_NE(services.messageBox->calls[1].prompt.find("Pulse rate at 100 % of the range"),
                      std::string::npos)
                << services.messageBox->calls[1].prompt;
            EXPECT_FALSE(window.Released());
            services.messageBox->Script(platform::vbNo);
            window.close();
        }
        EXPECT_TRUE(window.Released());
        EXPECT_TRUE(session->Close());
        EXPECT_FALSE(Rewritten());
    }
}

// A value the project holds that fails its check (current output A's time constant stored as 500, its
// range 0.1 to 100) is no work of the person's: its row keeps its mark and its reason, the status line
// says "project" on its page as on the others, and a close that changes nothing neither asks nor is
// refused. What the person does counts as ever: an entry refused over it, one taken, or another value
// changed (whose Save keeps the 500 as the file states it).
TEST_F(FrameWindowTest, AHeldValueThatFailsItsCheckIsNoChangeOfThePersons)
{
    constexpr const char* kTimeConstant =
        "p38004_32_stromausgang_a_zeitkonstante/p38004_32_stromausgang_a_zeitkonstante";
    {
        frame::ProjectInstance failing;
        std::string error;
        ASSERT_TRUE(frame::ProjectStorage::Load(project.string(), failing, error)) << error;
        failing.bag.WriteProperty(kTimeConstant, platform::Variant(500.0f));
        ASSERT_TRUE(frame::ProjectStorage::Save(failing, project.string(), error)) << error;
        original = FileText(project);
    }
    const auto stored = [this] {
        frame::ProjectInstance saved;
        std::string error;
        EXPECT_TRUE(frame::ProjectStorage::Load(project.string(), saved, error)) << error;
        return platform::CDbl(saved.bag.ReadProperty(kTimeConstant, platform::Variant(0.0)));
    };
    enum class Act { None, Refused, OutOfRange, Taken, OtherValue };
    struct Case {
        const char* what;
        Act act;
        int answer;  // to the question, when one comes
        bool asks;
        double kept;  // the time constant the file holds afterwards
    };
    const Case cases[] = {
        {"nothing typed", Act::None, platform::vbYes, false, 500},
        {"an entry refused over it, Don't save", Act::Refused, platform::vbNo, true, 500},
        {"an entry out of range over it, Don't save", Act::OutOfRange, platform::vbNo, true, 500},
        {"an entry taken, Save", Act::Taken, platform::vbYes, true, 4},
        {"another value changed, Save", Act::OtherValue, platform::vbYes, true, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAgain();
        const auto session = Session(true);
        frame::SessionWindows windows(*session);
        ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
        FrameWindow& window = *windows.Main();
        for (const char* node : {"Node21", "Node820", "Node198"}) {
            SCOPED_TRACE(node);
            ASSERT_TRUE(session->SelectNode(window.Host(), node)) << err.str();
            EXPECT_EQ(DataStateShown(window), "Data: project");
            EXPECT_EQ(StatusBarDataState(window), wayfell::dscSaved);
        }
        const size_t loadBoxes = services.messageBox->calls.size();
        paramix::ctlParameter* row = DisplayedRow(window.Host(), "Time constant");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(platform::CDbl(row->Value()), 500.0);
        // The mark and its reason stay with the value.
        const std::string reason = row->StatusIconToolTip();
        EXPECT_NE(reason.find("100"), std::string::npos) << reason;
        EXPECT_FALSE(session->ProjectWouldChange());

        switch (c.act) {
            case Act::None:
                break;
            case Act::Refused:
                Type(*row, "-55,");
                break;
            case Act::OutOfRange:
                // The same input error as the value held: only the entry is new.
                Type(*row, "600");
                break;
            case Act::Taken:
                Type(*row, "4");
                break;
            case Act::OtherValue:
                ChangeDataSet(*session, "/tmp/other.csv");
                break;
        }
        EXPECT_EQ(DataStateShown(window), c.asks ? "Data: changed" : "Data: project");
        EXPECT_EQ(StatusBarDataState(window), c.asks ? wayfell::dscChanged : wayfell::dscSaved);
        if (c.act == Act::None) {
            EXPECT_EQ(row->StatusIconToolTip(), reason);
        }

        // Only a question takes the answer; one not asked must not wait for the next case.
        if (c.asks) services.messageBox->Script(c.answer);
        window.close();
        const auto& calls = services.messageBox->calls;
        ASSERT_EQ(calls.size(), loadBoxes + (c.asks ? 1u : 0u))
            << (calls.size() > loadBoxes ? calls.back().prompt : std::string());
        if (c.asks) {
            EXPECT_EQ(calls[loadBoxes].prompt, "Save changes to the project?");
        }
        EXPECT_TRUE(window.Released());
        EXPECT_TRUE(session->Close());
        EXPECT_EQ(Rewritten(), c.asks && c.answer == platform::vbYes);
        if (!Rewritten()) {
            EXPECT_EQ(FileText(project), original);
        }
        EXPECT_EQ(stored(), c.kept);
    }
}

// Values that change by themselves (measured values, counters, temperatures, the device's status)
// mirror the device: watching them leaves the data state as loaded and nothing to save.
TEST_F(FrameWindowTest, WatchingLiveValuesLeavesNothingToSave)
{
    using Act = std::function<void(FrameSession&, FrameWindow&)>;
    const auto shown = [](FrameWindow& window) -> platform::Control* {
        if (auto* own = dynamic_cast<platform::Control*>(window.Host().Control().get());
            own && !dynamic_cast<tolvane::ctlNavigContainer*>(own))
            return own;
        const auto pages = DisplayedControls(window.Host());
        return pages.empty() ? nullptr : pages.front().get();
    };
    const Act reads = [&](FrameSession& session, FrameWindow&) {
        const size_t before = session.Channel()->Transactions();
        session.SettleUserInterface();
        ASSERT_GT(session.Channel()->Transactions(), before) << "the table reads";
    };
    const Act trend = [&](FrameSession& session, FrameWindow& window) {
        auto* table = dynamic_cast<tolvane::measured_values*>(shown(window));
        ASSERT_NE(table, nullptr);
        table->cmdStartStop_Click();
        reads(session, window);
        table->cmdStartStop_Click();
        session.SettleUserInterface();
    };
    const Act diagnosis = [&](FrameSession& session, FrameWindow& window) {
        auto* wizard = dynamic_cast<tolvane::DIAGNOSIS*>(shown(window));
        ASSERT_NE(wizard, nullptr);
        for (int16_t state = 0; state <= tolvane::DIAGNOSIS::kLastStep; ++state) {
            int16_t next = 1;
            wizard->StepBar()->CmdBtnClick.Raise(next);
            session.SettleUserInterface();
        }
        ASSERT_EQ(wizard->MethodState(), 0) << "finished";
    };
    struct Case {
        const char* what;
        int32_t function;
        const char* node;
        Act act;
    };
    const Case cases[] = {
        {"Measured values", 41, nullptr, reads},
        {"Measured values in the tree", 10, "Node2041", reads},
        {"Trend, Start, Stop", 40, nullptr, trend},
        {"Diagnosis to Finish", 50, nullptr, diagnosis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAgain();
        const auto session = Session(true);
        frame::SessionWindows windows(*session);
        FrameWindow* window = windows.OpenMain(c.function);
        ASSERT_NE(window, nullptr) << err.str();
        if (c.node) {
            ASSERT_TRUE(session->SelectNode(window->Host(), c.node)) << err.str();
        }
        c.act(*session, *window);
        EXPECT_EQ(DataStatus(*session), 0);
        window->close();
        EXPECT_TRUE(windows.Open().empty());
        EXPECT_TRUE(services.messageBox->calls.empty()) << services.messageBox->calls.front().prompt;
        EXPECT_TRUE(session->Close());
        EXPECT_FALSE(Rewritten());
        EXPECT_EQ(FileText(project), original);
    }
}

}  // namespace
