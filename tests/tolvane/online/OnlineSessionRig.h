#pragma once
// One session of the frame stand-in on the simulated Corvex, uploaded once for the executable, with
// the measured-value windows opened on its DTM as the frame opens a function. Message boxes are
// recorded and the clock is the fake one.
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/FakeClock.h"
#include "platform/core/FakeServices.h"
#include "platform/core/ScriptedMessageBox.h"
#include "platform/core/Services.h"
#include "platform/core/Variant.h"
#include "platform/forms/UserControl.h"
#include "runtime/DTMContext.h"
#include "tests/support/LogMark.h"
#include "tests/support/SessionSnapshot.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"

namespace onlinetest {

class UploadedSession {
public:
    UploadedSession();
    ~UploadedSession();

    frame::SimulatedDevice& Device() { return *session_->Device(); }
    frame::FrameSession& Frame() { return *session_; }
    const std::shared_ptr<tolvane::DTMMain>& Dtm() const { return session_->Dtm(); }
    runtime::DTMContext& Context() { return *session_->Dtm()->DTMContext(); }
    std::shared_ptr<tolvane::clsDataElement> Element(const std::string& name);
    platform::ScriptedMessageBox& Messages() { return *messages_; }
    platform::FakeClock& Clock() { return *fakes_.clock; }
    bool Uploaded() const { return uploaded_; }
    std::string Errors() const { return err_.str(); }
    // Runs the posted work until `done` holds; false when the work ran out or took too long first.
    bool RunUntil(const std::function<bool()>& done, int maxSteps = 20000)
    {
        int steps = 0;
        session_->RunUntil([&] { return done() || ++steps > maxSteps; });
        return done();
    }
    // Runs the posted work until none is left.
    void RunDry()
    {
        session_->RunUntil([] { return false; });
    }
    // Sets an element's transient value for this test; Reset puts the old value back.
    void Set(const std::string& name, const platform::Variant& value);
    // The user the frame configured, for this test; Reset puts the old level back.
    void SetUserLevel(int32_t level);
    // HART transactions the frame's channel has carried so far.
    size_t Transactions() const;
    // A mark at the end of the frame's transaction log.
    testsupport::LogMark MarkLog() const { return testsupport::LogMark(*session_->Log()); }
    // Back to the session as the upload left it.
    void Reset();
    // The services of this session; current only while a test of this rig runs, so that other
    // sessions of the executable keep their own.
    const platform::Services& InstalledServices() const { return services_; }

private:
    platform::Services before_ = platform::Services::Current();
    platform::FakeServices fakes_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<frame::FrameSession> session_;
    std::shared_ptr<platform::ScriptedMessageBox> messages_ =
        std::make_shared<platform::ScriptedMessageBox>();
    std::unique_ptr<platform::ScopedServices> recording_;
    std::map<std::string, platform::Variant> saved_;
    std::optional<int32_t> savedUserLevel_;
    testsupport::SessionSnapshot uploadedState_;
    platform::Services services_;
    bool uploaded_ = false;
    bool connectedAtUpload_ = false;
};

UploadedSession& Session();

class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Session().Uploaded()) << Session().Errors();
        scope_ = std::make_unique<platform::ScopedServices>(Session().InstalledServices());
        Session().Reset();
    }
    void TearDown() override
    {
        Session().RunDry();
        Session().Reset();
        scope_.reset();
    }

private:
    std::unique_ptr<platform::ScopedServices> scope_;
};

// A function window made by the class registry, placed in a host window and initialised, as the
// frame opens a function.
template <typename Window>
struct OpenWindow {
    explicit OpenWindow(const std::string& invokeId = "{online}", int widthPx = 820, int heightPx = 720)
    {
        host.resize(widthPx, heightPx);
        window->platform::UserControl::Create(&host);
        window->SetShown(true);
        window->Move(0, 0, widthPx * 15.0f, heightPx * 15.0f);
        if (window->Widget()) window->Widget()->show();
        initialised = window->Init(invokeId, "", Session().Dtm());
    }
    ~OpenWindow()
    {
        window->PrepareToRelease();
        window->Unload();
    }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    QWidget host;
    std::shared_ptr<Window> window = std::make_shared<Window>();
    bool initialised = false;
};

// The folder for pictures and files of the tests.
std::filesystem::path TestFolder();

}  // namespace onlinetest
