/*
 * Builds the shared session on the first call of Session(), uploads the device once and keeps a
 * snapshot of the result. The tests change that one session through Set and SetUserLevel, which
 * remember the old values, and Reset brings everything back before and after each test. The
 * session's services are prepared here but are made current by the OnlineTest fixture.
 */
#include "OnlineSessionRig.h"

#include "frame/host/HartChannel.h"
#include "platform/forms/QtTextMeasure.h"
#include "runtime/CommunicationManager.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tests/support/TestTmp.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace onlinetest {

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

// Runs during static initialisation, before the tests start; GoogleTest takes ownership of the
// environment and deletes it.
[[maybe_unused]] ::testing::Environment* const kRelease =
    ::testing::AddGlobalTestEnvironment(new SessionRelease);

}  // namespace

UploadedSession::UploadedSession()
{
    tolvane::registerUiClasses();
    frame::SessionOptions options;
    options.verb = "upload";
    session_ = std::make_unique<frame::FrameSession>(options, out_, err_);
    // Leaves uploaded_ false, which OnlineTest::SetUp reports together with the text collected in
    // err_.
    if (!session_->Open()) return;
    uploaded_ = session_->Transfer(true);
    if (uploaded_) uploadedState_.Take(*Dtm(), Device());
    connectedAtUpload_ = uploaded_ && Context().Communication()->IsConnected();
    platform::Services services = platform::Services::Current();
    services.messageBox = messages_;
    services.textMeasure = std::make_shared<platform::QtTextMeasure>();
    recording_ = std::make_unique<platform::ScopedServices>(services);
    services_ = platform::Services::Current();
    // Members initialise in declaration order, so before_ holds the services from before fakes_
    // was made; services_ keeps the finished set for the fixture.
    platform::Services::Current() = before_;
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

void UploadedSession::Set(const std::string& name, const platform::Variant& value)
{
    auto element = Element(name);
    // Only the first Set of a name saves: going from 1 to 0 and then to 9 still restores 1.
    if (!saved_.contains(name)) saved_[name] = element->TransientValue;
    element->TransientValue = value;
}

void UploadedSession::SetUserLevel(int32_t level)
{
    runtime::UserInfo& user = Context().UserInfo();
    if (!savedUserLevel_) savedUserLevel_ = user.UserLevel();
    user.SetUserLevel(level);
}

size_t UploadedSession::Transactions() const
{
    return session_->Channel()->Transactions();
}

void UploadedSession::Reset()
{
    for (const auto& [name, value] : saved_) Element(name)->TransientValue = value;
    saved_.clear();
    if (savedUserLevel_) Context().UserInfo().SetUserLevel(*savedUserLevel_);
    savedUserLevel_.reset();
    runtime::GUIManager& gui = Context().GUIManager();
    if (gui.IsLocked()) gui.SetLockState(false);
    if (Context().Parameters().HoldsLock()) Context().Parameters().UnlockDataSet();
    // 0x0409 is the Windows identifier of US English; some tests compare prompts with English
    // text.
    if (gui.LanguageId() != 0x0409) gui.SetLanguage(0x0409);
    uploadedState_.PutBack(*Dtm(), Device());
    // A test that dropped the link leaves it as the upload did, so that no later test counts a connect.
    const auto& communication = Context().Communication();
    if (connectedAtUpload_ && !communication->IsConnected() && communication->Connect())
        RunUntil([&] { return communication->IsConnected(); });
    Context().Parameters().Item("UsedStyleGuide")->LetTransientValue(platform::Variant(int16_t{1}));
    // Cleared last, so that a message raised by the steps above is not counted in the next test.
    messages_->calls.clear();
}

UploadedSession& Session()
{
    if (!Slot()) Slot() = std::make_unique<UploadedSession>();
    return *Slot();
}

// Never the folder the executable runs in: a run by hand leaves nothing in a checkout.
std::filesystem::path TestFolder()
{
    return testsupport::TestTmp();
}

}  // namespace onlinetest
