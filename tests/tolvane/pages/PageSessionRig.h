#pragma once
// One session of the frame stand-in on the simulated Corvex, uploaded once for the whole executable,
// and a page placed on its DTM as the page host places one. Message boxes are recorded, texts are
// measured with Qt, and every test starts unlocked, in English and in the maker's style guide.
#include <gtest/gtest.h>
#include <QWidget>
#include <memory>
#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "frame/sim/SimulatedDevice.h"
#include "paramix/ctlParameter.h"
#include "platform/core/FakeServices.h"
#include "platform/core/Services.h"
#include "runtime/DTMContext.h"
#include "tests/support/LogMark.h"
#include "tests/support/SessionSnapshot.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pages/common/DevicePage.h"

namespace pagetest {

inline constexpr const char* kTagElement = "p14004_32_hart_tag/p14004_32_hart_tag";
inline constexpr const char* kDeviceTag = "FLOW-22";

class UploadedSession {
public:
    UploadedSession();
    ~UploadedSession();

    frame::FrameSession& Frame() { return *session_; }
    frame::SimulatedDevice& Device() { return *session_->Device(); }
    const std::shared_ptr<tolvane::DTMMain>& Dtm() const { return session_->Dtm(); }
    runtime::DTMContext& Context() { return *session_->Dtm()->DTMContext(); }
    std::shared_ptr<tolvane::clsDataElement> Element(const std::string& name);
    platform::ScriptedMessageBox& Messages() { return *messages_; }
    bool Uploaded() const { return uploaded_; }
    std::string Errors() const { return err_.str(); }
    // Runs the posted work until `done` holds; false when the work ran out first.
    bool RunUntil(const std::function<bool()>& done) { return session_->RunUntil(done); }
    // The text the device holds in an object (its bytes up to the first zero, trailing blanks cut).
    std::string DeviceText(uint16_t number);
    // A mark at the end of the frame's transaction log.
    testsupport::LogMark MarkLog() const { return testsupport::LogMark(*session_->Log()); }
    // Back to the state every test starts from: the session as the upload left it.
    void Reset();

private:
    platform::FakeServices fakes_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<frame::FrameSession> session_;
    std::shared_ptr<platform::ScriptedMessageBox> messages_ =
        std::make_shared<platform::ScriptedMessageBox>();
    std::unique_ptr<platform::ScopedServices> recording_;
    testsupport::SessionSnapshot uploadedState_;
    bool uploaded_ = false;
    bool connectedAtUpload_ = false;
};

// The session of the executable (made at first use, released when the tests end).
UploadedSession& Session();

// Each test starts from the uploaded session in its reset state.
class SessionTest : public ::testing::Test {
protected:
    // Made before the members of a derived fixture, which may move the library folder for a while.
    SessionTest() { Session(); }
    void SetUp() override
    {
        ASSERT_TRUE(Session().Uploaded()) << Session().Errors();
        Session().Reset();
    }
};

// A page created by the class registry and placed in a host window, as the page host does.
template <typename Page>
struct PlacedPage {
    explicit PlacedPage(int widthPx = 600, int heightPx = 620)
    {
        host.resize(widthPx, heightPx);
        page->platform::UserControl::Create(&host);
        page->Move(0, 0, widthPx * 15.0f, heightPx * 15.0f);
        page->SetShown(true);
        if (page->Widget()) page->Widget()->show();
    }
    ~PlacedPage()
    {
        page->PrepareToRelease();
        page->Unload();
    }
    PlacedPage(const PlacedPage&) = delete;
    PlacedPage& operator=(const PlacedPage&) = delete;

    bool Init(const std::string& id = "{page}") { return page->Init(id, "", Session().Dtm()); }
    paramix::ctlParameter& Row(int index)
    {
        return page->Controls().template Get<paramix::ctlParameter>("ctlParameter", index);
    }

    QWidget host;
    std::shared_ptr<Page> page = std::make_shared<Page>();
};

}  // namespace pagetest
