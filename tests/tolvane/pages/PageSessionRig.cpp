/*
 * Keeps one uploaded session in a static slot and brings it back to its starting state between
 * tests. Session() fills the slot at first use and then hands out the same object. The constructor
 * opens the session, uploads, takes the snapshot and only then installs the recording services;
 * Reset puts that snapshot back.
 */
#include "tolvane/pages/PageSessionRig.h"

#include <gtest/gtest.h>

#include "frame/sim/ObjectStore.h"
#include "paramix/ParamixClasses.h"
#include "platform/core/VbConv.h"
#include "platform/forms/QtTextMeasure.h"
#include "runtime/CommunicationManager.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/UploadedProject.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace pagetest {

namespace {

std::unique_ptr<UploadedSession>& Slot()
{
    static std::unique_ptr<UploadedSession> session;
    return session;
}

// Releases the session while the test program still runs, before Qt goes.
class SessionRelease : public ::testing::Environment {
public:
    void TearDown() override { Slot().reset(); }
};

// Registered during static initialisation. Google Test owns the environment and deletes it, so the
// plain new needs no matching delete.
[[maybe_unused]] ::testing::Environment* const kRelease =
    ::testing::AddGlobalTestEnvironment(new SessionRelease);

}  // namespace

UploadedSession::UploadedSession()
{
    tolvane::registerUiClasses();
    frame::SessionOptions options;
    options.verb = "upload";
    session_ = std::make_unique<frame::FrameSession>(options, out_, err_);
    // On this return uploaded_ stays false, and SessionTest::SetUp then stops each test with the
    // collected error text.
    if (!session_->Open()) return;
    // Must be set before the transfer so that the upload finds this tag in the device.
    Device().SetObjectText(14004, 33, kDeviceTag);
    uploaded_ = session_->Transfer(true) && frametest::UploadedProject::StatePreambles(*session_);
    if (uploaded_) uploadedState_.Take(*Dtm(), Device());
    connectedAtUpload_ = uploaded_ && Context().Communication()->IsConnected();
    // Starts from the services in force, so those other than the message box and the text measure
    // stay as they are.
    platform::Services services = platform::Services::Current();
    services.messageBox = messages_;
    services.textMeasure = std::make_shared<platform::QtTextMeasure>();
    recording_ = std::make_unique<platform::ScopedServices>(services);
}

UploadedSession::~UploadedSession()
{
    recording_.reset();
    if (session_) session_->Close();
}

std::shared_ptr<tolvane::clsDataElement> UploadedSession::Element(const std::string& name)
{
    return std::dynamic_pointer_cast<tolvane::clsDataElement>(Context().Parameters().Item(name));
}

std::string UploadedSession::DeviceText(uint16_t number)
{
    const frame::ObjectStore::Object* object = Device().Objects().Find(number, 33);
    if (!object) return {};
    std::string text;
    for (uint8_t b : object->data) {
        if (b == 0) break;
        text += static_cast<char>(b);
    }
    // For text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
    // is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

void UploadedSession::Reset()
{
    runtime::GUIManager& gui = Context().GUIManager();
    if (gui.IsLocked()) gui.SetLockState(false);
    if (Context().Parameters().HoldsLock()) Context().Parameters().UnlockDataSet();
    if (gui.LanguageId() != 0x0409) gui.SetLanguage(0x0409);
    uploadedState_.PutBack(*Dtm(), Device());
    // A test that dropped the link leaves it as the upload did.
    const auto& communication = Context().Communication();
    if (connectedAtUpload_ && !communication->IsConnected() && communication->Connect())
        RunUntil([&] { return communication->IsConnected(); });
    Context().Parameters().Item("UsedStyleGuide")->LetTransientValue(platform::Variant(int16_t{1}));
    Context().Parameters().Item("IsMethodRunning")->LetTransientValue(platform::Variant(false));
    // Comes last, so boxes raised by the steps above do not count in the next test.
    messages_->calls.clear();
}

UploadedSession& Session()
{
    if (!Slot()) Slot() = std::make_unique<UploadedSession>();
    return *Slot();
}

}  // namespace pagetest
