/*
 * Plays a whole delayed upload as a frame would see it, from the request through connecting,
 * reading an order code and uploading to the release of the link. MiniDtm starts the chain and is
 * its own completion sink: each finished step comes back to OnProcessFinished, which picks the
 * next one by invoke id and state. Channel events pass through it to the communication manager.
 * What it would tell the frame goes into a log, whose order and wording the tests compare exactly.
 * The fixture's validation handler decides whether the connected device is accepted.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "frame/host/HartChannel.h"
#include "platform/core/FakeServices.h"
#include "runtime/RequestList.h"
#include "tests/runtime/ExchangeTestSupport.h"

namespace {

using namespace runtime;
using runtime::exchangetest::TestElement;
using runtime::exchangetest::TestModel;

// The smallest DTM that drives a delayed transfer the way the DTM object does: read the order code
// with its request list, start the upload from that completion, tell the frame at the end; release
// the communication asynchronously. It takes the channel's events and hands them to the runtime.
class MiniDtm : public platform::ComObject,
                public IPrivateProcess,
                public fdt::IFdtCommunicationEvents,
                public std::enable_shared_from_this<MiniDtm> {
public:
    explicit MiniDtm(DTMContext& context) : context_(context) {}

    // Returns true once the order code request is under way, so true says nothing yet about the
    // upload. Its outcome arrives later through OnProcessFinished.
    bool UploadRequest(const std::string& invokeId)
    {
        list.Init(context_);
        // Stored before the exchange starts, because the completion needs it to start the upload
        // under the frame's own id.
        uploadInvokeId_ = invokeId;
        if (list.OpenConnection() != 0) return false;
        list.AddRequest(context_.Parameters().Item("OrderCode/"), false);
        // shared_from_this needs the object to be owned by a shared_ptr already, which is why the
        // fixture creates it with make_shared.
        return list.ExecuteDataExchangeRequests(shared_from_this(), true, true) == 0;
    }

    bool PrepareToReleaseCommunication()
    {
        auto comm = context_.Communication();
        // With no active communication there is nothing to wait for: true is returned at once and
        // no release completion is logged.
        if (!comm->IsActive()) return true;
        // Set before the call, so that the completion can be recognised whenever it arrives.
        releaseInvokeId_ = "RELEASE";
        return comm->PrepareToRelease(releaseInvokeId_, shared_from_this());
    }

    void OnProcessProgress(const std::string&, int32_t, const platform::Variant&) override {}
    // Three kinds of completion arrive here and are told apart by invoke id: the list's own
    // exchange, the release, and whatever remains, which is taken as a transfer. The order
    // matters, because the last branch expects a bool while the list's exchange delivers an int32
    // code.
    void OnProcessFinished(const std::string& invokeId, const platform::Variant& extra) override
    {
        auto comm = context_.Communication();
        if (list.IsOwnInvokeId(invokeId)) {
            log.push_back("order code read, state " + std::to_string(comm->State()));
            // The exchange also finishes when the device was refused, so the state and not the
            // mere completion decides whether to upload.
            if (comm->State() == csConnected) {
                int32_t error = 0;
                context_.Processes()->StartTransfer(uploadInvokeId_, "", false, 0, true, true,
                                                    shared_from_this(), error);
                uploadInvokeId_.clear();
            } else {
                // No transfer was started on this path and so none will report, which is why the
                // failure is logged here under the frame's id.
                log.push_back("OnUploadFinished " + uploadInvokeId_ + " 0");
                list.Release();
            }
        } else if (!releaseInvokeId_.empty() && invokeId == releaseInvokeId_) {
            list.Release();
            releaseInvokeId_.clear();
            // Logged before the channel is taken away in the next statement, so the value shows
            // what the release itself achieved.
            log.push_back(std::string("released, active ") + (comm->IsActive() ? "1" : "0"));
            comm->SetCommunication(nullptr);
        } else {
            // The state is tested as a bit mask, so other bits set beside psDownload do not change
            // the choice.
            const bool download = (context_.Processes()->State() & psDownload) != 0;
            // The pointer from Get is dereferenced directly, so the extra has to hold a bool, as a
            // transfer's result does.
            log.push_back(std::string(download ? "OnDownloadFinished " : "OnUploadFinished ") + invokeId +
                          " " + (*extra.Get<bool>() ? "1" : "0"));
        }
    }

    void OnAbort(const std::string& r) override { context_.Communication()->OnAbort(r); }
    void OnConnectResponse(const std::string& id, const std::string& r) override
    {
        // Logged before the event is passed on, so this entry stands ahead of whatever the runtime
        // does in response.
        log.push_back("OnConnectResponse");
        context_.Communication()->OnConnectResponse(id, r);
    }
    void OnDisconnectResponse(const std::string& id, const std::string& r) override
    {
        context_.Communication()->OnDisconnectResponse(id, r);
    }
    void OnTransactionResponse(const std::string& id, const std::string& r) override
    {
        context_.Communication()->OnTransactionResponse(id, r);
    }

    RequestList list;
    std::vector<std::string> log;

private:
    DTMContext& context_;
    std::string uploadInvokeId_;
    std::string releaseInvokeId_;
};

class RuntimeTransferFlowTest : public ::testing::Test {
protected:
    RuntimeTransferFlowTest()
    {
        // Has to exist before Init, which receives it. It keeps a reference to the context,
        // already constructed as a member.
        dtm = std::make_shared<MiniDtm>(context);
        context.Init(dtm, model, validator, nullptr);
        objects = ContextServices::Attach(context);
        channel = frame::HartChannel::Create(device, services.dispatcher);
        objects.communication->SetCommunication(channel);
        // Setting cancel refuses the device. An id of 252 gives false and the link stays; another
        // id gives true.
        validation = validator->ConnectionIsValidated.Connect([this](bool& cancel) {
            cancel = !validator->ManufacturerId().SameAs(platform::Variant(int32_t{252}));
        });
        validator->SetEnabled(true);
        Add("OrderCode/", "36 B4 21 C0 00", 0);  // read for the request only
        // Mode 1 puts an element into the upload. Three have it, while the order code with mode 0
        // is read once by the list and not again by the transfer.
        Add("Tag/", "36 B4 21 C0 00", 1);
        Add("Descriptor/", "36 B6 21 C0 00", 1);
        Add("Date/", "36 B8 21 C0 00", 1);
    }

    void Add(const std::string& name, const std::string& request, int32_t mode)
    {
        auto e = std::make_shared<TestElement>(name, 128, 128, mode);
        e->requestBytes = frametest::Bytes(request);
        context.Parameters().Add(e);
    }

    platform::FakeServices services;
    std::shared_ptr<frame::SimulatedDevice> device = std::make_shared<frame::SimulatedDevice>();
    std::shared_ptr<TestModel> model = std::make_shared<TestModel>();
    std::shared_ptr<ConnectionValidator> validator = std::make_shared<ConnectionValidator>();
    DTMContext context;
    std::shared_ptr<MiniDtm> dtm;
    ContextServices::Objects objects;
    std::shared_ptr<frame::HartChannel> channel;
    // Its handler uses the validator through this; being declared last, the connection is
    // destroyed first, before the validator.
    platform::ScopedConnection validation;
};

TEST_F(RuntimeTransferFlowTest, ADelayedUploadConnectsReadsUploadsAndReleases)
{
    ASSERT_TRUE(dtm->UploadRequest("FRAME-UP"));
    EXPECT_TRUE(dtm->log.empty()) << "nothing happens inside the frame's call";
    services.dispatcher->RunAll(5000);
    EXPECT_EQ(dtm->log, (std::vector<std::string>{"OnConnectResponse", "order code read, state 3",
                                                  "OnUploadFinished FRAME-UP 1"}));
    // The sum is 5. A sixth transaction would mean a repeat or that the upload had read the order
    // code as well.
    EXPECT_EQ(channel->Transactions(), 1u + 1u + 3u) << "connect, order code, three objects";
    EXPECT_EQ(objects.processes->State(), psIdle);

    ASSERT_TRUE(dtm->PrepareToReleaseCommunication());
    services.dispatcher->RunAll(5000);
    // Only the last entry is looked at, since the log still holds the three lines of the upload.
    EXPECT_EQ(dtm->log.back(), "released, active 0");
    EXPECT_FALSE(channel->IsConnected());
    EXPECT_EQ(objects.communication->State(), csDisconnected);
}

TEST_F(RuntimeTransferFlowTest, AnUploadOfADeviceThatFailsValidationIsRefused)
{
    // Takes the place of the fixture's handler and refuses the device whatever its id is.
    validation = validator->ConnectionIsValidated.Connect([](bool& cancel) { cancel = true; });
    // Still true, because the refusal can come only after the device has been connected and
    // identified.
    ASSERT_TRUE(dtm->UploadRequest("FRAME-UP"));
    services.dispatcher->RunAll(5000);
    // By then the refused link has closed: disconnected.
    EXPECT_EQ(dtm->log, (std::vector<std::string>{"OnConnectResponse", "order code read, state 0",
                                                  "OnUploadFinished FRAME-UP 0"}));
    // The log speaks of the order code as read, but that marks only the end of the exchange; the
    // count shows that its request was not sent.
    EXPECT_EQ(channel->Transactions(), 1u) << "only the identification went to the device";
    EXPECT_FALSE(objects.communication->IsActive());
}

}  // namespace
