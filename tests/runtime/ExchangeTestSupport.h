/*
 * Lets tests run whole exchanges without a device or a frame. Rig wires a context to its managers,
 * a TestModel and a ScriptedChannel that share one manual dispatcher. The model turns a
 * TestElement into a request, the channel queues the scripted answer, and the model reads it back
 * into the element. Answers arrive when the test runs the dispatcher, so the test can change the
 * script or inspect the state between a request and its answer. Recorder keeps what a process
 * reports.
 */
#pragma once
// A scripted HART channel, a small data model and elements with real status words, for the tests of
// the runtime's exchanges. The channel answers through the dispatcher like the frame's.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ManualDispatcher.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/VbError.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ConnectionValidator.h"
#include "runtime/ContextServices.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/IPrivateDataModel.h"
#include "runtime/IPrivateProcess.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "runtime/TransactionRequest.h"
#include "runtime/UserInfo.h"
#include "runtime/fdt/HartCommunicationXml.h"
#include "runtime/fdt/IFdtCommunication.h"
#include "runtime/fdt/IFdtCommunicationEvents.h"

namespace runtime::exchangetest {

namespace Xml = fdt::HartCommunicationXml;

// An element whose command numbers, request bytes, status word and required user level are open to
// the test. The mode is a set of bits: 1 for upload, 2 for download, 4 for a device command, so
// the default 3 means upload and download. Persistent and device values are not kept: writing them
// does nothing and reading them gives an empty variant.
class TestElement : public IPrivateDataElement {
public:
    TestElement(std::string name, int readCommand, int writeCommand, int32_t mode = 3)
        : readCommand(readCommand), writeCommand(writeCommand), name_(std::move(name)), mode_(mode)
    {
    }

    std::string GetName() const override { return name_; }
    void LetName(const std::string& v) override { name_ = v; }
    int32_t GetValueType() const override { return 1; }
    void LetValueType(int32_t) override {}
    int32_t GetValueTypeLength() const override { return 0; }
    void LetValueTypeLength(int32_t) override {}
    int32_t GetStatusFlags() const override { return status; }
    void LetStatusFlags(int32_t v) override { status = v; }
    int32_t GetElementMode() const override { return mode_; }
    void LetElementMode(int32_t v) override { mode_ = v; }
    platform::Variant GetTransientValue() const override { return transient; }
    void LetTransientValue(const platform::Variant& v) override { transient = v; }
    platform::Variant GetPersistentValue() const override { return {}; }
    void LetPersistentValue(const platform::Variant&) override {}
    platform::Variant GetDeviceValue() const override { return {}; }
    void LetDeviceValue(const platform::Variant&) override {}
    bool InitNew(DTMContext*, const platform::Variant&) override { return true; }
    bool ReadFromPropBag(platform::PropertyBag&, DTMContext*) override { return true; }
    bool WriteToPropBag(platform::PropertyBag&, DTMContext*) override { return true; }
    bool ReadFromDtmVariable(pugi::xml_node, DTMContext*) override { return true; }
    bool WriteToDtmVariable(pugi::xml_node, DTMContext*) override { return true; }
    bool WriteToDocVariable(pugi::xml_node, DTMContext*) override { return true; }
    bool IsUploadParam(DTMContext*) const override { return (mode_ & 1) != 0; }
    bool IsDownloadParam(DTMContext* context) const override
    {
        // Without a context the user level counts as 0. An element with requiredLevel 2 is then no
        // download parameter, and neither is it for a user of level 1, even if bit 2 of its mode
        // is set.
        const int32_t level = context ? context->UserInfo().UserLevel() : 0;
        return (mode_ & 2) != 0 && level >= requiredLevel;
    }
    bool IsDeviceCommand(DTMContext*) const override { return (mode_ & 4) != 0; }
    int32_t GetNestProcessLevel() const override { return 0; }
    void LetNestProcessLevel(int32_t) override {}
    bool MayBeNotImplemented() const override { return optional; }

    // Reads bits 16 to 19 of the status word. The response class that TestModel writes sits just
    // above them in bits 20 to 23 and is masked out: 0x230000 gives 3.
    int32_t CommError() const { return (status & 0xF0000) >> 16; }

    int readCommand;
    int writeCommand;
    std::vector<uint8_t> requestBytes;
    int32_t status = 0;
    platform::Variant transient;
    bool optional = false;
    int32_t requiredLevel = 0;

private:
    std::string name_;
    int32_t mode_;
};

// Builds the element's command and bytes; reads the response bytes into the transient value and the
// response class into the status word; asks for a repeat of busy answers up to `busyLimit` in a row.
class TestModel : public IPrivateDataModel {
public:
    std::string DTMName() override { return "Test"; }
    std::string DTMVendor() override { return "Test"; }
    std::string DTMVersion() override { return "1"; }
    platform::Variant DTMDate() override { return platform::Variant::Date(0); }
    std::string DTMDescriptor() override { return "Test"; }
    void CreateModel(DTMContext&) override {}
    void SetLanguage(DTMContext&, int32_t) override {}
    // Leaves a trace of each notification by element name, so a test can check which elements
    // changed and in which order.
    void DataChanged(const std::shared_ptr<IPrivateDataElement>& e, DTMContext&) override
    {
        log.push_back("changed " + e->GetName());
    }
    void DataSetChanged(DTMContext&) override {}

    bool BuildTransactionRequest(DTMContext&, TransactionRequest& t, bool bWrite,
                                 const std::shared_ptr<IPrivateDataElement>& element) override
    {
        // Rig::Add creates elements of the type that this cast relies on.
        auto* e = dynamic_cast<TestElement*>(element.get());
        // Throws before the request is filled or counted, to show how the caller copes with an
        // error raised by the model.
        if (buildThrows) throw platform::VbError(9, "TestModel", "Subscript out of range");
        const int command = bWrite ? e->writeCommand : e->readCommand;
        // A command number has to fit in one byte. The write command that Rig::Add gives by
        // default is -1, so such an element has no write request and the model reports false.
        if (command < 0 || command > 255) return false;
        t.SetCommandNumber(command);
        t.SetRequestData(platform::Variant::Bytes(e->requestBytes));
        ++builds;
        return true;
    }

    // Runs once for each response handed to the model, busy ones included. It decides on a repeat,
    // takes over the data, sets the response class and then announces the change.
    bool ReadTransactionResponse(DTMContext& context, TransactionRequest& t, bool,
                                 const std::shared_ptr<IPrivateDataElement>& element) override
    {
        ++reads;
        auto* e = dynamic_cast<TestElement*>(element.get());
        const auto* responseCode = t.ResponseCode().Get<uint8_t>();
        // Drops the top bit of the response code. A missing code becomes -1, which matches neither
        // success nor busy and so ends in the error class below.
        const int code = responseCode ? (*responseCode & 127) : -1;
        if (code == 32) {
            // Counts busy answers (code 32) in a row. With the limit of 6, the first six each ask
            // for a repeat; the seventh asks for none and sets the counter back to 0, so the
            // exchange can end and the next one starts counting afresh.
            if (busyInRow < busyLimit) {
                ++busyInRow;
                // The manager is looked up through the context, so a repeat is possible only while
                // one is attached; without it the answer simply counts as busy.
                if (auto comm = ContextServices::Communication(context)) comm->RepeatTransaction();
            } else {
                busyInRow = 0;
            }
        } else {
            busyInRow = 0;
            // The data are taken over for any answer that is not busy, also for one with an error
            // code. A busy answer leaves the previous value in place.
            e->transient = platform::Variant::Bytes(t.ResponseBytes());
        }
        // Replaces bits 20 to 23 and keeps the rest: 0 for code 0, 2 for busy, 15 for anything
        // else. A status of 0x030000 becomes 0x230000 after a busy answer, so CommError still
        // gives 3.
        e->status = (e->status & ~0xF00000) | (code == 0 ? 0 : code == 32 ? 0x200000 : 0xF00000);
        // Comes last, so that whoever is notified finds the new value and status already in the
        // element.
        context.Parameters().NotifyChanged(element, {});
        return true;
    }

    std::vector<std::string> log;
    int busyLimit = 6;
    int busyInRow = 0;
    // Counts the requests that were really built; a refused command number or a thrown error does
    // not add to it.
    int builds = 0;
    int reads = 0;
    bool buildThrows = false;
};

// The frame's channel as a script: each transaction request is answered by `answer` (the response
// XML), or not at all when it returns an empty text. Answers are posted, like the frame's.
class ScriptedChannel : public fdt::IFdtCommunication, public std::enable_shared_from_this<ScriptedChannel> {
public:
    explicit ScriptedChannel(std::shared_ptr<platform::ManualDispatcher> dispatcher)
        : dispatcher_(std::move(dispatcher))
    {
    }
    // A channel that goes away with a link still open reports an abort. The work is posted
    // straight to the dispatcher with copies of callback and reference: the object no longer
    // exists when it runs, and the member Post would drop it because the weak pointer has expired
    // by now.
    ~ScriptedChannel() override
    {
        if (reference_.empty()) return;
        dispatcher_->Post([callback = callback_, reference = reference_] {
            if (auto events = callback.lock()) events->OnAbort(reference);
        });
    }

    // Returns the new reference at once, while the response follows when the dispatcher runs. An
    // empty result means refusal: no callback, a link already open, or refuseConnect set by the
    // test.
    std::string ConnectRequest(std::shared_ptr<fdt::IFdtCommunicationEvents> callback,
                               const std::string& invokeId, const std::string&) override
    {
        if (!callback || !reference_.empty() || refuseConnect) return {};
        callback_ = callback;
        // Each link gets its own number, REF-1, REF-2 and so on, so calls that still carry the
        // reference of an earlier link no longer match.
        reference_ = "REF-" + std::to_string(++links_);
        ++connects;
        // The reference is copied because reference_ may be cleared or belong to another link when
        // this runs. connectFails, on the other hand, is read at that time, so a test can still
        // set it after the request.
        Post([this, invokeId, reference = reference_] {
            fdt::HartConnection c;
            c.communicationReference = reference;
            c.manufacturerId = 252;
            c.deviceTypeId = 197;
            c.deviceRevision = 2;
            c.softwareRevision = 2;
            const std::string response = connectFails
                                             ? Xml::BuildCommunicationError({"noResponse", "nobody there"})
                                             : Xml::BuildConnectResponse(c);
            // Cleared before the listener is called, so that it can connect again from within
            // OnConnectResponse; with the old reference still set, ConnectRequest would refuse.
            if (connectFails) reference_.clear();
            if (auto events = callback_.lock()) events->OnConnectResponse(invokeId, response);
        });
        return reference_;
    }

    // Accepting the request does not end the link. The reference stays valid until the posted
    // response runs, and transactions sent before then are still accepted.
    bool DisconnectRequest(const std::string& reference, const std::string& invokeId) override
    {
        if (reference.empty() || reference != reference_) return false;
        ++disconnects;
        Post([this, invokeId, reference] {
            reference_.clear();
            if (auto events = callback_.lock())
                events->OnDisconnectResponse(invokeId, Xml::BuildDisconnectResponse(reference));
        });
        return true;
    }

    bool TransactionRequest(const std::string& reference, const std::string& invokeId,
                            const std::string& request) override
    {
        if (reference.empty() || reference != reference_ || refuseTransactions) return false;
        // Recorded as soon as it is accepted, so the list also holds requests that the script
        // leaves unanswered.
        requests.push_back(request);
        Post([this, invokeId, request] {
            fdt::HartRequest parsed;
            std::string error;
            Xml::ParseTransactionRequest(request, parsed, error);
            // The script is asked when the answer is due, not when the request is made, so a
            // change of `answer` in between takes effect. An unset function counts as no answer.
            const std::string response = answer ? answer(parsed) : std::string();
            if (response.empty()) return;  // never answered
            if (auto events = callback_.lock()) events->OnTransactionResponse(invokeId, response);
        });
        return true;
    }

    // Ends the link at once and without a callback. Answers posted earlier are not withdrawn and
    // can still reach the listener, which has to cope with them.
    bool AbortRequest(const std::string& reference) override
    {
        if (reference.empty() || reference != reference_) return false;
        reference_.clear();
        ++aborts;
        return true;
    }

    // Builds a response with any code, not just a good one: Ok(3, {}, 32) is a busy answer to
    // command 3.
    static std::string Ok(int command, std::vector<uint8_t> data, uint8_t code = 0)
    {
        return Xml::BuildTransactionResponse({command, code, 0, std::move(data)});
    }

    // Unless a test replaces it, the script answers with the command number of the request, code 0
    // and two data bytes.
    std::function<std::string(const fdt::HartRequest&)> answer = [](const fdt::HartRequest& r) {
        return Ok(r.commandNumber, {0x11, 0x22});
    };
    std::vector<std::string> requests;
    bool refuseConnect = false;
    bool connectFails = false;
    bool refuseTransactions = false;
    int connects = 0;
    int disconnects = 0;
    int aborts = 0;

private:
    // Queues work that is skipped if the channel is gone by then, which matters because the
    // callers' lambdas capture a bare this. It needs a channel owned by a shared_ptr; for any
    // other the weak pointer is empty and no answer would ever arrive.
    template <typename F>
    void Post(F f)
    {
        dispatcher_->Post([self = weak_from_this(), f = std::move(f)]() mutable {
            if (self.lock()) f();
        });
    }

    std::shared_ptr<platform::ManualDispatcher> dispatcher_;
    // Held weakly, so the channel does not keep its listener alive and an answer to a listener
    // that has gone is dropped.
    std::weak_ptr<fdt::IFdtCommunicationEvents> callback_;
    // Empty means that there is no link. It is set from the moment a connect request is accepted,
    // before the response has arrived.
    std::string reference_;
    int links_ = 0;
};

struct Finish {
    std::string invokeId;
    platform::Variant extra;
};

// Records its completions and whether they came while a starting call was still running.
class Recorder : public IPrivateProcess {
public:
    void OnProcessProgress(const std::string& id, int32_t percent, const platform::Variant&) override
    {
        progress.push_back(percent);
        progressIds.push_back(id);
    }
    void OnProcessFinished(const std::string& id, const platform::Variant& extra) override
    {
        // A test sets insideStart around a call that starts a process. A completion in that time
        // is remembered in calledInsideStart, which stays true until the test clears it.
        if (insideStart) calledInsideStart = true;
        finished.push_back({id, extra});
        // The completion is recorded before the hook runs, so a hook that starts the next process
        // already sees this one in the list.
        if (onFinished) onFinished(id, extra);
    }

    std::vector<Finish> finished;
    std::vector<int32_t> progress;
    std::vector<std::string> progressIds;
    bool insideStart = false;
    bool calledInsideStart = false;
    std::function<void(const std::string&, const platform::Variant&)> onFinished;
};

// A context with its data model, validator, communication and process managers, and a channel.
struct Rig {
    // Has to be declared before channel, whose initializer uses it: members are initialized in the
    // order of their declaration.
    std::shared_ptr<platform::ManualDispatcher> dispatcher = std::make_shared<platform::ManualDispatcher>();
    std::shared_ptr<TestModel> model = std::make_shared<TestModel>();
    std::shared_ptr<ConnectionValidator> validator = std::make_shared<ConnectionValidator>();
    DTMContext context;
    std::shared_ptr<CommunicationManager> comm;
    std::shared_ptr<ProcessManager> processes;
    std::shared_ptr<ScriptedChannel> channel = std::make_shared<ScriptedChannel>(dispatcher);

    // The order matters. The context gets its model and validator first, the process manager needs
    // the communication manager, and Attach makes both reachable through the context, which
    // TestModel needs for its repeats. The channel is set last, when everything that handles its
    // answers is in place.
    Rig()
    {
        context.Init(nullptr, model, validator, nullptr);
        comm = CommunicationManager::Create(context, dispatcher);
        processes = ProcessManager::Create(context, comm);
        ContextServices::Attach(context, comm, processes);
        comm->SetCommunication(channel);
    }
    // Runs before any member is destroyed, so the context and both managers still exist while they
    // are separated.
    ~Rig() { ContextServices::Detach(context); }

    // By default the element is read with command 3 and has no write command. The returned pointer
    // lets the test set bytes and status after the element has been added.
    std::shared_ptr<TestElement> Add(const std::string& name, int readCommand = 3, int writeCommand = -1,
                                     int32_t mode = 3)
    {
        auto e = std::make_shared<TestElement>(name, readCommand, writeCommand, mode);
        context.Parameters().Add(e);
        return e;
    }

    // Connect only sends the request; the link is answered once the posted response has run.
    void Connect()
    {
        comm->Connect();
        dispatcher->RunAll();
    }

    // Runs posted work until none is left; fails the test when work keeps coming.
    size_t Run()
    {
        // The limit keeps a repeat that never ends from hanging the test: work left over after it
        // shows up in the check below.
        const size_t ran = dispatcher->RunAll(5000);
        EXPECT_EQ(dispatcher->Pending(), 0u) << "posted work did not come to an end";
        return ran;
    }
};

}  // namespace runtime::exchangetest
