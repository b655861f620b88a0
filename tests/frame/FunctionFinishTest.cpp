// A function run to Finish in the frame's window keeps its work and nothing it used for itself: the
// close asks only when the person's work changed, and the saved project holds every value in the type
// it had, with the status of the device's last answer, the object headers and test values as loaded.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/SessionWindows.h"
#include "frame/host/ProjectStorage.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "platform/forms/OptionButton.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tests/frame/DisplayedPages.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/methods/MethodPage.h"
#include "tolvane/online/device_detect.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace {

using frame::FrameSession;
using frame::FrameWindow;
using platform::Variant;

constexpr const char* kTrimPoint1 =
    "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
constexpr const char* kTrimPoint2 =
    "p23558_32_customer_calibration_point_2/p23558_32_customer_calibration_point_2";

using frametest::Shown;

class FunctionFinishTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto& uploaded = frametest::UploadedProject::Get();
        ASSERT_FALSE(uploaded.path.empty()) << uploaded.errors;
        std::filesystem::copy_file(uploaded.path, project, std::filesystem::copy_options::overwrite_existing);
        std::string error;
        ASSERT_TRUE(frame::ProjectStorage::Load(project.string(), loaded, error)) << error;
        std::filesystem::last_write_time(project, oldStamp);
    }

    std::unique_ptr<FrameSession> Session()
    {
        frame::SessionOptions o;
        o.verb = "open";
        o.project = project.string();
        auto session = std::make_unique<FrameSession>(o, out, err);
        session->UseDisplay(true);
        EXPECT_TRUE(session->Open()) << err.str();
        return session;
    }

    // Lets the device answer and the clock run until `done`.
    void RunFor(FrameSession& session, const std::function<bool()>& done)
    {
        for (int second = 0; second < 40 && !done(); ++second) {
            session.SettleUserInterface();
            if (!done()) services.clock->Advance(1000);
        }
    }

    template <class Page>
    void Press(FrameSession& session, Page& page, int16_t button)
    {
        page.StepBar()->CmdBtnClick.Raise(button);
        session.SettleUserInterface();
    }

    // The entries of the saved project that differ from the loaded one, with the types they changed.
    std::string Differences() const
    {
        frame::ProjectInstance saved;
        std::string error;
        if (!frame::ProjectStorage::Load(project.string(), saved, error)) return error;
        std::string text;
        for (const std::string& name : loaded.bag.Names()) {
            const Variant was = loaded.bag.ReadProperty(name);
            const Variant now = saved.bag.ReadProperty(name);
            if (now.Type() != was.Type())
                text += name + " changed its type; ";
            else if (!now.SameAs(was))
                text += name + "; ";
        }
        return text;
    }

    bool Rewritten() const { return std::filesystem::last_write_time(project) != oldStamp; }

    platform::FakeServices services;
    runtime::test::TempFolder folder{"function_finish"};
    std::filesystem::path project = folder.Path() / "project.xml";
    frame::ProjectInstance loaded;
    std::filesystem::file_time_type oldStamp =
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    std::ostringstream out;
    std::ostringstream err;
};

// The hardware detection by answering its questions, run to Finish with the hardware as it is: nothing
// to save, no question on close.
TEST_F(FunctionFinishTest, TheHardwareDetectionWithTheHardwareUnchangedLeavesNothingToSave)
{
    const auto session = Session();
    frame::SessionWindows windows(*session);
    FrameWindow* window = windows.OpenMain(101);
    ASSERT_NE(window, nullptr) << err.str();
    auto* wizard = Shown<tolvane::device_detect>(window->Host());
    ASSERT_NE(wizard, nullptr);
    Press(*session, *wizard, 1);
    wizard->Controls().Get<platform::OptionButton>("lblOption3").SetValue(true);
    for (int press = 0; press < 12 && wizard->MethodState() != 0; ++press) {
        Press(*session, *wizard, 1);
        RunFor(*session, [&] { return wizard->StepBar()->CmdNextEnabled(); });
    }
    ASSERT_EQ(wizard->MethodState(), 0) << "finished";
    EXPECT_FALSE(session->ProjectWouldChange());
    window->close();
    EXPECT_TRUE(window->Released());
    EXPECT_TRUE(services.messageBox->calls.empty()) << services.messageBox->calls.front().prompt;
    EXPECT_TRUE(session->Close());
    EXPECT_FALSE(Rewritten());
}

// The trim of current output A (a service function) run to Finish, then saved on close: the project
// holds the new trim points and nothing else of the trim's.
TEST_F(FunctionFinishTest, TheTrimRunToFinishAndSavedKeepsOnlyItsPoints)
{
    const auto session = Session();
    runtime::DTMContext& context = *session->Dtm()->DTMContext();
    frame::SessionWindows windows(*session);
    FrameWindow* window = windows.OpenMain();
    ASSERT_NE(window, nullptr) << err.str();
    // The service access code opens the service functions.
    context.Parameters().Item("ServicePassword")->LetTransientValue(Variant(std::string("3852")));
    context.UserInfo().SetUserLevel(2);
    dynamic_cast<tolvane::DTMState&>(*context.State()).Navigation->UpdateCurTreeStructure();
    session->SettleUserInterface();
    ASSERT_TRUE(session->SelectNode(window->Host(), "Node1432")) << err.str();
    tolvane::MethodPage* trim = Shown<tolvane::MethodPage>(window->Host());
    ASSERT_NE(trim, nullptr);
    const auto type = [&](const char* key, float value) {
        const auto element = context.Parameters().Item(key);
        element->LetTransientValue(Variant(value));
        context.Parameters().NotifyChanged(element, "");
    };
    Press(*session, *trim, 1);
    RunFor(*session, [&] { return trim->MethodState() == 1 && trim->StepBar()->CmdNextEnabled(); });
    type(kTrimPoint1, 4.05f);
    Press(*session, *trim, 1);
    RunFor(*session, [&] { return trim->MethodState() == 2 && trim->StepBar()->CmdNextEnabled(); });
    type(kTrimPoint2, 19.9f);
    Press(*session, *trim, 1);
    RunFor(*session, [&] { return trim->MethodState() == 3; });
    Press(*session, *trim, 1);
    ASSERT_EQ(trim->MethodState(), 0) << "finished";

    services.messageBox->Script(platform::vbYes);
    window->close();
    EXPECT_TRUE(window->Released());
    ASSERT_EQ(services.messageBox->calls.size(), 1u) << "the save question";
    EXPECT_TRUE(session->Close());
    EXPECT_EQ(Differences(), std::string("DataStatus; ") + kTrimPoint1 + "; " + kTrimPoint2 + "; ");
}

}  // namespace
