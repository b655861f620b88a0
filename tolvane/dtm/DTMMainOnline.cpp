// The online side of the DTM object: whole-data-set transfers after the order-code check, the
// runtime's completions, the frame's communication events and the connection validation.
#include <exception>
#include <utility>

#include "platform/core/IDispatcher.h"
#include "platform/core/IMessageBox.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ConnectionValidator.h"
#include "runtime/ContextQuestion.h"
#include "runtime/DTMContext.h"
#include "runtime/DeviceTypeInfo.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ObxMask.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "runtime/RequestList.h"
#include "runtime/UserInfo.h"
#include "runtime/XMLHelper.h"
#include "runtime/fdt/IFdtContainer.h"
#include "runtime/fdt/IFdtContainerNotifications.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/ConvStr.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/dtm/UploadedCodings.h"
#include "tolvane/dtm/MonitorResponse.h"
#include "tolvane/dtm/OptionalParameterList.h"
#include "tolvane/dtm/UpdateCommStatus.h"
#include "tolvane/dtm/VeltrumReadWriteIniFiles.h"
#include "tolvane/rules/CNumberCheck.h"

namespace tolvane {
namespace {

using runtime::FdtCall;

// Holds a flag raised for one scope, also when the scope ends by an error.
class RaisedFlag {
public:
    // The flag is set whatever it held before, and the destructor lowers it to false instead of
    // restoring the earlier value. Two holders on the same flag must therefore not overlap: the
    // inner one would lower it while the outer scope still runs. The flag must outlive the holder,
    // which keeps only a reference.
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    // A copy would lower the flag when it is destroyed, while the original's scope is still
    // running.
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
};

// The request list is given the whole object, named up to and including its slash. The check then
// reads the element of that object which follows the slash. The data set keeps its own order code
// under a different object, so reading the device's code does not name the project's as its
// target.
constexpr const char* kOrderCodeObject = "TC_C_Number_Detected_For_Downl_Req/";
constexpr const char* kDeviceOrderCode = "TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED";
constexpr const char* kDataSetOrderCode = "TC_C_Number_Detected/C_NUMBER_DETECTED";
// Communication and device/command error nibbles of a status word.
constexpr int32_t kErrorBits = 0xFF0000;
constexpr const char* kFinished = "-IPrivateProcess_OnProcessFinished";

// Null when there is no container or when the container does not implement the notifications
// interface, so each caller tests the result before it reports anything to the frame.
std::shared_ptr<fdt::IFdtContainerNotifications> NotificationsOf(const std::shared_ptr<fdt::IFdtContainer>& c)
{
    return std::dynamic_pointer_cast<fdt::IFdtContainerNotifications>(c);
}

// Turns the runtime's completion value into success or failure. Empty, Null and whatever CBool
// cannot convert count as false, so an unclear end is reported as a failed transfer, not as a good
// one.
bool AsBoolean(const platform::Variant& extra)
{
    if (extra.IsEmpty() || extra.IsNull()) return false;
    try {
        return platform::CBool(extra);
    } catch (const std::exception&) {
        return false;
    }
}

// Serves trace lines only: a value without a text form gives an empty string, so writing the trace
// cannot turn a finished transfer into an error.
std::string ExtraText(const platform::Variant& extra)
{
    try {
        return platform::CStr(extra);
    } catch (const std::exception&) {
        return {};
    }
}

// One row of the revision table of the connection validation; `question` is the name a frame that
// answers without a person knows the question by.
struct RevisionOutcome {
    // The defaults stand for an accepted revision: a row that returns {} asks nothing and its
    // remaining fields are not read.
    bool ask = false;
    const char* key = "";
    int buttons = 0;
    const char* question = "";
};

// Maps revision `r` and sub-revision `s` to the question to ask, the first matching row winning.
// For example 1/1, 1/2 and 2/1 each have their own question, 2/2 and 2/5 pass silently, and 3/1 is
// asked about as newer firmware.
RevisionOutcome CheckRevision(int32_t r, int32_t s)
{
    if (r == 1 && s == 1) return {true, "devicesoftware_not_supported", 20, "unsupported-firmware"};
    if (r == 1 && s == 2) return {true, "old_transmitter_version_not_supported", 52, "older-firmware"};
    if (r == 2 && s == 1) return {true, "strange_old_version_not_supported", 20, "unsupported-old-firmware"};
    // Must stand before the `r >= 3` row: 3/2 matches both, and it is this row that lets it pass
    // without a question.
    if (r >= 2 && s == 2) return {};
    if (r == 2 && s > 2) return {};
    if (r >= 3) return {true, "new_firmware_version_not_supported", 52, "newer-firmware"};
    // Takes what no row above matched, for example 1/3, 2/0 or 0/2.
    return {true, "very_strange_version_not_supported", 20, "unknown-firmware"};
}

}  // namespace

// ---- IDtmOnlineParameter ----

bool DTMMain::TransferRequest(bool upload, const std::string& invokeId, const std::string& parameterPath)
{
    // First half of both transfers: it checks that a transfer may run and then starts only the
    // read of the device's order code. The completion arrives in OnProcessFinished, and
    // OrderCodeRead starts the real transfer from there. A true result therefore means that an end
    // will be reported later, not that data has moved.
    const std::string suffix =
        upload ? "-IDtmOnlineParameter_UploadRequest" : "-IDtmOnlineParameter_DownloadRequest";
    // The life-cycle check comes first, so a call that is refused for the object's state changes
    // none of the stored ids or failure lists.
    if (Refused(upload ? FdtCall::UploadRequest : FdtCall::DownloadRequest, suffix)) return false;
    try {
        MonitorCall(upload ? "IDtmOnlineParameter_UploadRequest()" : "IDtmOnlineParameter_DownloadRequest()");
        // One request at a time: a second would overwrite the first one's invoke id, or find the
        // process manager busy, and its frame would wait for ever.
        if (!m_UploadInvokeId.empty() || !m_DownloadInvokeId.empty() ||
            (m_Processes->State() & (runtime::psUpload | runtime::psDownload))) {
            RefuseTransfer(upload, invokeId);
            Trace(suffix, "Reading of C-Number could not be started");
            return false;
        }
        // These lists describe one transfer only. The download lists are filled again by
        // DownloadMayStart and reported by TransferFinished, so leftovers would be blamed on the
        // new request.
        m_TransferFailures.clear();
        m_DownloadLeftOut.clear();
        m_DownloadLeftOutInvalid.clear();
        m_DownloadWithheld.clear();
        m_DTMContext->GUIManager().ValidateParameters();
        // A device this DTM cannot identify as its own is neither read nor written.
        if (const std::string unsupported = UnsupportedDeviceTypeText(m_DTMContext->DeviceType());
            !unsupported.empty()) {
            // The empty element name marks a failure that concerns the whole transfer and not one
            // value. The call still returns true, because RefuseTransfer delivers the failed end
            // separately.
            m_TransferFailures.push_back({"", unsupported});
            Trace(suffix, "Transfer NOT started: " + unsupported);
            RefuseTransfer(upload, invokeId);
            return true;
        }
        // Plan, value checks and the person's consent all come before the connection is opened, so
        // a declined download causes no communication at all.
        if (!upload && !DownloadMayStart()) {
            // Refused whole before anything was sent; the frame hears it as a failed download.
            RefuseTransfer(upload, invokeId);
            return true;
        }
        m_RequestList->Init(*m_DTMContext);
        // References to the members, so that the code below serves both directions. The id has to
        // be stored before the exchange starts: OrderCodeRead tells upload from download by which
        // of the two ids is filled.
        std::string& storedId = upload ? m_UploadInvokeId : m_DownloadInvokeId;
        std::string& storedPath = upload ? m_UploadPath : m_DownloadPath;
        storedId = invokeId;
        storedPath = parameterPath;
        int32_t error = m_RequestList->OpenConnection();
        if (error == 0) {
            // A catalogue without this object takes the same path as a failed connection: the
            // error code becomes rleNoElement and the request is undone below.
            const auto element = m_DTMContext->Parameters().Find(kOrderCodeObject);
            if (element) {
                m_RequestList->AddRequest(element, false);
                // This object is passed as the process callback, which is how the end of the read
                // reaches OnProcessFinished.
                error = m_RequestList->ExecuteDataExchangeRequests(shared_from_this(), true, true);
            } else {
                error = runtime::rleNoElement;
            }
        }
        if (error == 0) {
            Trace(upload ? "-IDtmOnlineParameter_UpoadRequest" : "-IDtmOnlineParameter_DownloadRequest",
                  "Reading of C-Number started");
            return true;
        }
        // A request that never started must not be taken for a later one.
        m_TransferFailures.push_back(
            {kOrderCodeObject, LanguageHelpers::GetLangText(*m_DTMContext, "transfer_order_code_not_read") +
                                   " " + m_RequestList->LastErrorText()});
        storedId.clear();
        storedPath.clear();
        m_RequestList->Release();
        Trace(suffix, "Reading of C-Number could not be started");
        return false;
    } catch (const std::exception& e) {
        // The error may have come before or after the id was stored, in either direction, so both
        // are emptied. An id left behind would make the busy check above refuse every later
        // request.
        m_UploadInvokeId.clear();
        m_DownloadInvokeId.clear();
        return Failed(suffix, e);
    }
}

runtime::TransferPlan DTMMain::DownloadPlan()
{
    // The user level and the withheld rule are inputs of the plan and must be set before
    // PlanTransfer. They are set anew on each call because m_NothingHeld may have changed since
    // the last one.
    m_Processes->SetRequiredLevel(DownloadCheck::RequiredUserLevel);
    // A data set that holds nothing is asked for whole.
    runtime::ProcessManager::Withheld withheld;
    // With something held, requests whose values the project all lacks are kept out of the plan.
    // With nothing held the rule stays empty, so such requests remain in the plan and
    // FallBacksAgreed puts them to the person as one question.
    if (m_NothingHeld.empty()) withheld = DownloadCheck::Withheld;
    m_Processes->SetWithheld(std::move(withheld));
    return m_Processes->PlanTransfer(true);
}

std::vector<std::string> DTMMain::MarkedValuesDownloadWrites()
{
    try {
        // Uses the same plan as a real download, so the answer follows the current user level and
        // withheld rule. An error is traced and gives an empty list.
        return DownloadCheck::MarkedWritten(*m_DTMContext, DownloadPlan());
    } catch (const std::exception& e) {
        Failed("-MarkedValuesDownloadWrites", e);
        return {};
    }
}

std::vector<std::pair<std::string, platform::Variant>> DTMMain::ValuesDownloadAnswersChange()
{
    try {
        return DownloadCheck::Answered(*m_DTMContext, DownloadPlan());
    } catch (const std::exception& e) {
        Failed("-ValuesDownloadAnswersChange", e);
        return {};
    }
}

bool DTMMain::DownloadMayStart()
{
    const char* suffix = "-IDtmOnlineParameter_DownloadRequest";
    // The plan decides between three cases: nothing to send because all of it was withheld,
    // nothing to send at all, or requests that must pass the value check and then the person's
    // consent. Only the last can return true, and the other ways out write the trace and leave the
    // reasons in m_TransferFailures where there are values to name.
    const runtime::TransferPlan plan = DownloadPlan();
    std::string message;
    if (plan.requests.empty() && !plan.withheld.empty()) {
        m_TransferFailures = DownloadCheck::WithheldValues(*m_DTMContext, plan);
        // The message is built before the values marked invalid are appended, so the box lists
        // only the withheld ones while LastTransferFailures names both kinds.
        message = DownloadCheck::Message(*m_DTMContext, "download_nothing_held", m_TransferFailures);
        // The values the project marks as not present in the device are left out as well: named too.
        for (runtime::ExchangeFailure& invalid : DownloadCheck::LeftOutInvalid(*m_DTMContext, plan))
            m_TransferFailures.push_back(std::move(invalid));
    } else if (plan.requests.empty()) {
        // The user level goes into the text because it takes part in the plan through
        // RequiredUserLevel.
        message = LanguageHelpers::GetLangText(*m_DTMContext, "download_nothing_to_write",
                                               platform::Variant(m_DTMContext->UserInfo().UserLevel()));
    } else {
        m_TransferFailures = DownloadCheck::Refusals(*m_DTMContext, m_Processes->CheckTransfer(plan));
        // Consent is asked for only after each value has passed the check, so nobody has to agree
        // to a download that would then be refused anyway.
        if (m_TransferFailures.empty()) {
            if (FallBacksAgreed(plan)) {
                // What the plan leaves out is recorded now, from the very plan that was checked
                // and agreed to. TransferFinished reads these lists when the download ends, to
                // tell a partial download from a whole one.
                m_DownloadLeftOut = DownloadCheck::LeftOut(*m_DTMContext, plan);
                m_DownloadLeftOutInvalid = DownloadCheck::LeftOutInvalid(*m_DTMContext, plan);
                m_DownloadWithheld = DownloadCheck::WithheldValues(*m_DTMContext, plan);
                return true;
            }
        } else {
            message = DownloadCheck::Message(
                *m_DTMContext, DownloadCheck::RefusalTitle("download_refused", m_TransferFailures),
                m_TransferFailures);
        }
    }
    Trace(suffix, "Download NOT started, nothing written");
    TraceTransferFailures(suffix);
    // The message is empty when the person declined in FallBacksAgreed: they have just answered a
    // box, and a second one would only repeat it.
    if (!message.empty()) m_DTMContext->ShowError(message);
    return false;
}

std::vector<runtime::ExchangeFailure> DTMMain::LackedValuesWritten(const runtime::TransferPlan& plan)
{
    // A data set that holds nothing of the device is asked for whole.
    if (!m_NothingHeld.empty()) return {{"", m_NothingHeld}};
    return DownloadCheck::FellBack(*m_DTMContext, plan);
}

bool DTMMain::FallBacksAgreed(const runtime::TransferPlan& plan)
{
    const std::vector<runtime::ExchangeFailure> fellBack = LackedValuesWritten(plan);
    if (fellBack.empty()) return true;
    // Selects the wording: true when the data set holds nothing or when AllInitial holds for the
    // listed values. It also picks the question text and the name under which a frame without a
    // person answers.
    const bool initial = !m_NothingHeld.empty() || DownloadCheck::AllInitial(*m_DTMContext, fellBack);
    platform::ListedMessage question;
    if (m_NothingHeld.empty())
        question = DownloadCheck::Listed(
            *m_DTMContext, initial ? "download_fell_back_title" : "download_lacked_title", fellBack);
    else
        question.head = m_NothingHeld;
    // A project that holds nothing offers every value, not one.
    const bool one = m_NothingHeld.empty() && fellBack.size() == 1;
    const std::string ask = initial ? "download_fell_back_question" : "download_lacked_question";
    question.tail = "\n\n" + LanguageHelpers::GetLangText(*m_DTMContext, one ? ask + "_one" : ask);
    // Without an answer (a box that cannot be shown) nothing is written.
    const char* name = !m_NothingHeld.empty() ? "empty-project" : initial ? "write-initial" : "write-lacked";
    // No is the default button, so pressing Enter without reading writes nothing.
    const int answer = runtime::ContextQuestion::Ask(
        *m_DTMContext, name, question,
        platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2);
    if (answer == platform::vbYes) return true;
    // The declined values become the failure list, so LastTransferFailures tells why the download
    // did not start.
    m_TransferFailures = fellBack;
    return false;
}

bool DTMMain::UploadRequest(const std::string& invokeId, const std::string& parameterPath)
{
    return TransferRequest(true, invokeId, parameterPath);
}

bool DTMMain::DownloadRequest(const std::string& invokeId, const std::string& parameterPath)
{
    return TransferRequest(false, invokeId, parameterPath);
}

bool DTMMain::CancelAction(const std::string& invokeId)
{
    const char* suffix = "-IDtmOnlineParameter_CancelAction";
    if (Refused(FdtCall::CancelAction, suffix)) return false;
    try {
        // Only asks the process manager to cancel. The transfer's own end still comes through
        // OnProcessFinished, where TransferFinished distinguishes a download cancelled before its
        // first request.
        const bool r = m_Processes->CancelAction(invokeId);
        Trace(suffix, "");
        MonitorCall("IDtmOnlineParameter_CancelAction()");
        return r;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// ---- IPrivateProcess ----

void DTMMain::OnProcessProgress(const std::string& /*invokeId*/, int32_t /*percent*/,
                                const platform::Variant& /*extra*/)
{
}

void DTMMain::OnProcessFinished(const std::string& invokeId, const platform::Variant& extra)
{
    try {
        Trace("-IPrivateProcess_OnProcessFinished Begin", "");
        // One callback serves three kinds of work, told apart by invoke id: the order-code read of
        // the request list, the release of the communication, and otherwise a transfer. The
        // empty-id test matters because m_ReleaseInvokeId is empty while no release is pending,
        // and an empty id would then match it.
        if (m_RequestList->IsOwnInvokeId(invokeId)) {
            OrderCodeRead(extra);
        } else if (!invokeId.empty() && ConvStr::IsSameText(invokeId, m_ReleaseInvokeId)) {
            CommunicationReleased();
        } else {
            TransferFinished(invokeId, extra);
        }
    } catch (const std::exception& e) {
        Failed(kFinished, e);
    }
}

// A refused request still hears its end, after the call has returned, as every completion does.
void DTMMain::RefuseTransfer(bool upload, const std::string& invokeId)
{
    const auto notifications = NotificationsOf(m_DTMContext->Container());
    const std::shared_ptr<platform::IDispatcher> dispatcher = platform::Services::Current().dispatcher;
    if (!notifications || !dispatcher) return;
    // The call is posted so that the frame is not called back while still inside its own request.
    // Only a weak reference is captured: a container that is gone by then is skipped, and the
    // queue does not keep it alive. Without notifications or a dispatcher nothing is posted.
    dispatcher->Post([weak = std::weak_ptr(notifications), upload, invokeId] {
        const auto target = weak.lock();
        if (!target) return;
        if (upload)
            target->OnUploadFinished(invokeId, false);
        else
            target->OnDownloadFinished(invokeId, false);
    });
}

// The order code counts only when its read was answered, accepted and decoded; a stale code of an
// earlier read must never pass the check.
bool DTMMain::OrderCodeWasRead(const platform::Variant& extra)
{
    const auto& failures = m_RequestList->LastFailures();
    // Two independent signs are needed: no failure recorded by the list, and a completion value
    // that is either empty or the number 0. A value of 5, or one that is not numeric, fails the
    // read.
    const bool listOk =
        failures.empty() && (extra.IsEmpty() || (extra.IsNumericType() && platform::CLng(extra) == 0));
    const std::string notRead = LanguageHelpers::GetLangText(*m_DTMContext, "transfer_order_code_not_read");
    DownloadCheck::ValueNames names(*m_DTMContext);
    // Each failure gets the general text in front and the runtime's reason behind it, so the
    // person sees which step failed and why.
    for (const runtime::ExchangeFailure& failure : failures)
        m_TransferFailures.push_back(
            {failure.element, notRead + " " + DownloadCheck::Worded(*m_DTMContext, failure, names).reason});
    const auto code = m_DTMContext->Parameters().Find(kDeviceOrderCode);
    // The exchange may succeed while the element itself carries an error. A status of 0x010000 has
    // a bit inside the mask and fails; 0x0000FF has none and passes.
    const bool elementOk = code && (code->GetStatusFlags() & kErrorBits) == 0;
    if (listOk && elementOk) return true;
    // The read can fail without a recorded exchange failure, for instance through the element's
    // status alone. This entry makes sure that the refusal has a reason to show.
    if (m_TransferFailures.empty()) m_TransferFailures.push_back({kDeviceOrderCode, notRead});
    return false;
}

void DTMMain::OrderCodeRead(const platform::Variant& extra)
{
    // Second half of a transfer request. TransferRequest lets only one request wait at a time, so
    // a filled upload id means upload and otherwise the download is meant. Connection, read and
    // order-code comparison are checked in that order, and each one that fails ends the request
    // through the common exit at the bottom.
    const bool upload = !m_UploadInvokeId.empty();
    std::string& storedId = upload ? m_UploadInvokeId : m_DownloadInvokeId;
    std::string& storedPath = upload ? m_UploadPath : m_DownloadPath;
    const std::string direction = upload ? "Upload" : "Download";
    std::string text;
    if (m_Communication->State() != runtime::csConnected) {
        text = direction + " NOT started, DTM not in state ValidConnected";
        // The reason recorded for the failed connection is preferred; the manager's last error
        // text stands in when there is none.
        const std::string& why = m_Communication->ConnectFailure();
        m_TransferFailures.push_back(
            {"", LanguageHelpers::GetLangText(
                     *m_DTMContext, "transfer_not_connected",
                     platform::Variant(why.empty() ? m_Communication->LastErrorText() : why))});
    } else if (!OrderCodeWasRead(extra)) {
        text = direction + " NOT started, CNumber not read";
    } else {
        bool bUpload = upload;
        if (VeltrumIOConfigTableHelpers::CheckCNumbersForDownload(*m_DTMContext, bUpload)) {
            Trace(kFinished, "Delayed " + direction + " started...");
            // Must be taken before the transfer starts, since the upload overwrites the values.
            // TransferFinished compares against this copy to settle the numbers that follow a
            // unit.
            if (upload) m_UploadBefore = UploadedCodings::Keep(*m_DTMContext);
            int32_t error = 0;
            // The third argument is true for a download, the opposite of `upload`.
            const bool started = m_Processes->StartTransfer(storedId, storedPath, !upload, 0, true, true,
                                                            shared_from_this(), error);
            if (started) {
                // From here the process manager's state marks the transfer as busy and its
                // completion brings the id back. A stored id that stayed would block each later
                // request and show as still pending.
                storedId.clear();
                storedPath.clear();
                return;
            }
            // A start that fails must still end the request, or the frame waits for ever.
            text = direction + " NOT started, " + m_Processes->LastErrorText();
            m_TransferFailures.push_back({kOrderCodeObject, m_Processes->LastErrorText()});
            DownloadCheck::ValueNames names(*m_DTMContext);
            for (const runtime::ExchangeFailure& failure : m_Processes->LastFailures())
                m_TransferFailures.push_back(DownloadCheck::Worded(*m_DTMContext, failure, names));
        } else {
            text = direction + " NOT started, CNumber not Ok";
            m_TransferFailures.push_back(OrderCodeRefusal(upload));
        }
    }
    // The frame is told before the id is emptied: `storedId` refers to the member itself, so
    // clearing it first would report an empty invoke id that the frame cannot match to its
    // request.
    if (const auto notifications = NotificationsOf(m_DTMContext->Container())) {
        if (upload)
            notifications->OnUploadFinished(storedId, false);
        else
            notifications->OnDownloadFinished(storedId, false);
    }
    Trace(kFinished, text);
    TraceTransferFailures(kFinished);
    storedId.clear();
    storedPath.clear();
    m_RequestList->Release();
}

// Why the order-code check refused: a code it cannot compare is named where it comes from; the project's
// own takes the device's by an upload or the hardware detection.
runtime::ExchangeFailure DTMMain::OrderCodeRefusal(bool upload)
{
    using VeltrumIOConfigTableHelpers::UnreadableCNumber;
    const auto code = [this](const char* name) {
        // A missing element yields an empty text, so the message can still be composed.
        const auto element = m_DTMContext->Parameters().Find(name);
        return platform::Variant(element ? platform::CStr(element->GetTransientValue()) : std::string());
    };
    switch (VeltrumIOConfigTableHelpers::FindUnreadableCNumber(*m_DTMContext, upload)) {
        case UnreadableCNumber::DataSet: {
            const platform::Variant detection =
                m_DTMContext->Dictionary().GetText("DTMFunctions", "func_101", "label");
            const platform::Variant held(VeltrumIOConfigTableHelpers::DataSetCNumberText(*m_DTMContext));
            // An upload takes the device's code: where that is none either, it would lead back here.
            const platform::Variant device = code(kDeviceOrderCode);
            // Decides the advice given. If the device's code would do as a project code, an upload
            // can replace the unreadable one. If it would not, the text names both codes and
            // points to the hardware detection only.
            if (!VeltrumIOConfigTableHelpers::IsDataSetCNumber(*m_DTMContext, platform::CStr(device)))
                return {kDataSetOrderCode,
                        LanguageHelpers::GetLangText(*m_DTMContext, "transfer_order_code_unreadable_both",
                                                     held, device, detection)};
            return {kDataSetOrderCode,
                    LanguageHelpers::GetLangText(*m_DTMContext, "transfer_project_order_code_unreadable",
                                                 held, detection)};
        }
        case UnreadableCNumber::Device:
            return {kDeviceOrderCode,
                    LanguageHelpers::GetLangText(*m_DTMContext, "transfer_device_order_code_unreadable",
                                                 code(kDeviceOrderCode))};
        // Both codes could be compared, but they do not belong together.
        default:
            return {kDeviceOrderCode,
                    LanguageHelpers::GetLangText(*m_DTMContext, "transfer_order_code_does_not_fit")};
    }
}

void DTMMain::TraceTransferFailures(const std::string& suffix)
{
    for (const runtime::ExchangeFailure& failure : m_TransferFailures)
        Trace(suffix, "Failed: " + failure.element + ": " + failure.reason);
}

void DTMMain::CommunicationReleased()
{
    // Runs when the completion carries the release id. The order matters: requests are dropped
    // first, a connection still active is terminated, the frame's communication object is let go,
    // and only then is the frame told that it may release its side.
    m_RequestList->Release();
    m_ReleaseInvokeId.clear();
    // A connection that survived the orderly shutdown is forced down. Failure of that is shown but
    // does not stop the release, so the frame still gets its notification.
    if (m_Communication->IsActive()) {
        m_DTMContext->ShowError("Error shutting down communication");
        if (!m_Communication->Terminate()) m_DTMContext->ShowError("Error terminating communication.");
    }
    m_Communication->SetCommunication(nullptr);
    if (const auto notifications = NotificationsOf(m_DTMContext->FrameContainer()))
        notifications->OnPreparedToReleaseCommunication(m_DTMContext->SystemTag());
    // The frame's ReleaseCommunication follows; until then the instance stays in its releasing state.
}

void DTMMain::TransferFinished(const std::string& invokeId, const platform::Variant& extra)
{
    const auto notifications = NotificationsOf(m_DTMContext->Container());
    // Starts from the runtime's verdict and can only be lowered below, never raised: values the
    // project cannot hold fail an upload, and values left out fail a download.
    bool success = AsBoolean(extra);
    // Rebuilt from the process manager's failures, worded with the names shown in messages, so
    // that entries of an earlier step do not mix with this transfer's.
    m_TransferFailures.clear();
    DownloadCheck::ValueNames names(*m_DTMContext);
    for (const runtime::ExchangeFailure& failure : m_Processes->LastFailures())
        m_TransferFailures.push_back(DownloadCheck::Worded(*m_DTMContext, failure, names));
    // The direction comes from the process manager's state, because the stored invoke ids were
    // already emptied when the transfer started.
    const bool download = (m_Processes->State() & runtime::psDownload) != 0;
    if (!download) {
        // An upload is a copy of the device: what it read takes the device's units and definitions, and
        // what the project cannot hold as the device holds it fails the upload, named.
        const UploadedCodings::Settled settled = UploadedCodings::Settle(*m_DTMContext, m_UploadBefore);
        // The copy belongs to the upload that has just ended; emptying it keeps a later one from
        // being compared with old values.
        m_UploadBefore = {};
        if (!settled.notHeld.empty()) {
            m_TransferFailures.insert(m_TransferFailures.end(), settled.notHeld.begin(), settled.notHeld.end());
            success = false;
        }
        // A refused upload keeps nothing it read: it says only why it was refused.
        if (success && !settled.failing.empty()) {
            const std::string title = DownloadCheck::RefusalTitle("upload_values_fail_title", settled.failing);
            m_DTMContext->MessageBox(DownloadCheck::Listed(*m_DTMContext, title, settled.failing),
                                     platform::vbOKOnly | platform::vbExclamation);
        }
        // Informs without changing the result: the upload succeeded, but these values stay marked
        // as lacked.
        if (success && !settled.leftLacked.empty())
            m_DTMContext->MessageBox(
                DownloadCheck::Listed(*m_DTMContext, "upload_unread_lacked_title", settled.leftLacked),
                platform::vbOKOnly | platform::vbExclamation);
    }
    if (download && m_Processes->LastCancelledUnsent()) {
        // Cancelled before its first request: nothing was left out of a download that wrote nothing.
        m_DownloadLeftOut.clear();
        m_DownloadLeftOutInvalid.clear();
        m_DownloadWithheld.clear();
    }
    if (download && (!m_DownloadLeftOut.empty() || !m_DownloadLeftOutInvalid.empty())) {
        // The device does not hold the data set: nobody may take the download for a whole one.
        std::string message;
        for (const auto& [titleKey, leftOut] :
             {std::pair{"download_left_out_title", &m_DownloadLeftOut},
              std::pair{"download_left_out_invalid_title", &m_DownloadLeftOutInvalid}}) {
            if (leftOut->empty()) continue;
            message +=
                (message.empty() ? "" : "\n\n") + DownloadCheck::Message(*m_DTMContext, titleKey, *leftOut);
            // Both lists are added to the failures and then emptied. If both are filled, the
            // person sees one box with two blocks, separated by a blank line.
            m_TransferFailures.insert(m_TransferFailures.end(), leftOut->begin(), leftOut->end());
            leftOut->clear();
        }
        m_DTMContext->ShowError(message);
        // Even when each planned request went through, the frame hears false, and the data status
        // and m_NothingHeld stay as they were.
        success = false;
    }
    if (download && !m_DownloadWithheld.empty()) {
        // Not a failure: the project holds no value of theirs, so the device keeps its own.
        m_DTMContext->MessageBox(
            DownloadCheck::Listed(*m_DTMContext, "download_withheld_title", m_DownloadWithheld),
            platform::vbOKOnly | platform::vbInformation);
        m_DownloadWithheld.clear();
    }
    TraceTransferFailures(kFinished);
    if (download) {
        Trace(std::string(kFinished) + ":OnDownloadFinished = ", ExtraText(platform::Variant(success)));
        if (notifications) notifications->OnDownloadFinished(invokeId, success);
    } else {
        const auto optParList = m_DTMContext->Parameters().Find("OptParList");
        // A missing element and one of another type both give null here, and the rebuild is
        // skipped. It runs after a failed upload as well, since it does not depend on `success`.
        if (auto* element = dynamic_cast<clsDataElement*>(optParList.get())) {
            DTMHelpers::BuildOptionalParameterList(*element, m_DTMContext->Parameters());
            m_DTMContext->Parameters().NotifyChanged(optParList, "");
        }
        // What the session knows of the device type replaces entries of it the project could not read.
        runtime::DeviceTypeInfo& type = m_DTMContext->DeviceType();
        // Done only after success, and only if the session finds a supported type that matches the
        // data set's.
        if (success)
            if (const auto supported = type.FindSupported(*m_DTMContext))
                type.RestoreUnreadEntries(*supported);
        Trace(std::string(kFinished) + ":OnUploadFinished = ", ExtraText(extra));
        if (notifications) notifications->OnUploadFinished(invokeId, success);
    }
    if (success) {
        // Reached only by a transfer that nothing above lowered. Clearing m_NothingHeld ends the
        // question about the empty project, and from then on DownloadPlan withholds requests
        // again.
        SetDataStatus(1);
        m_NothingHeld.clear();
    }
}

// ---- IFdtCommunicationEvents ----

void DTMMain::OnAbort(const std::string& communicationReference)
{
    const char* suffix = "-IFdtCommunicationEvents_OnAbort";
    try {
        // The communication manager handles the event before status, trace and monitor follow. If
        // it throws, those three are skipped and only the failure is traced. The other
        // communication events keep the same order for their call to the manager and the status.
        m_Communication->OnAbort(communicationReference);
        UpdateCommStatus(m_DTMContext.get(), 7);
        Trace(suffix, "");
        Monitor("IFdtCommunication.OnAbort()\t\t- CommRef=" + communicationReference, kEventColor, false);
    } catch (const std::exception& e) {
        Failed(suffix, e);
    }
}

void DTMMain::OnConnectResponse(const std::string& invokeId, const std::string& response)
{
    const char* suffix = "-IFdtCommunicationEvents_OnConnectResponse";
    try {
        m_Communication->OnConnectResponse(invokeId, response);
        UpdateCommStatus(m_DTMContext.get(), 0);
        Trace(suffix, response);
        Monitor("IFdtCommunicationEvents_OnConnectResponse()", kEventColor, false);
    } catch (const std::exception& e) {
        Failed(suffix, e);
    }
}

void DTMMain::OnDisconnectResponse(const std::string& invokeId, const std::string& response)
{
    const char* suffix = "-IFdtCommunicationEvents_OnDisconnectResponse";
    try {
        m_Communication->OnDisconnectResponse(invokeId, response);
        Trace(suffix, "");
        UpdateCommStatus(m_DTMContext.get(), 0);
        Monitor("IFdtCommunication_OnDisconnectResponse()", kEventColor, false);
    } catch (const std::exception& e) {
        Failed(suffix, e);
    }
}

void DTMMain::OnTransactionResponse(const std::string& invokeId, const std::string& response)
{
    const char* suffix = "-IFdtCommunicationEvents_OnTransactionResponse";
    try {
        const auto dispatcher = m_Communication->Dispatcher();
        // True only while RunPending below is on the stack, so this is a response that arrived
        // from within that waiting work.
        if (m_bRunningPending && dispatcher) {
            // Another response met while the waiting work runs: it goes back into the queue, after
            // what waits there, so responses keep their order and never nest.
            dispatcher->Post([weak = weak_from_this(), invokeId, response] {
                if (const auto self = weak.lock()) self->OnTransactionResponse(invokeId, response);
            });
            return;
        }
        // Access codes of the device stay out of the trace and the monitor.
        const std::string shown = runtime::ObxMask::MaskDocument(response, MaskedObjects());
        Trace(suffix, shown);
        if (dispatcher) {
            // The inner block lowers the flag before the response itself is handed on. Were it
            // still raised there, a response arriving during that call would be queued instead of
            // handled.
            const RaisedFlag running(m_bRunningPending);
            dispatcher->RunPending();
        }
        m_Communication->OnTransactionResponse(invokeId, response);
        UpdateCommStatus(m_DTMContext.get(), 0);
        // Without an open monitor the response is not taken apart into lines, which would be work
        // for nothing on each transaction.
        if (!m_CtlMonitorPointer.lock()) return;
        Monitor("IFdtCommunication_OnTransactionResponse()", kEventColor, false);
        MonitorResponse(shown);
    } catch (const std::exception& e) {
        Failed(suffix, e);
    }
}

const runtime::ObxMask::ObjectSet& DTMMain::MaskedObjects()
{
    // Built on first use and then kept, so the masking of a response does not walk the whole
    // catalogue each time. As long as no masked object has been found the set is empty and the
    // search is repeated.
    if (!m_MaskedObjects.empty()) return m_MaskedObjects;
    runtime::ParameterCollection& parameters = m_DTMContext->Parameters();
    for (const auto& item : parameters.Elements()) {
        const auto* element = dynamic_cast<const clsDataElement*>(item.get());
        if (!element || !element->Masked()) continue;
        // The object is the part of the name up to the last slash, and its address comes from the
        // sibling element "header": "A/B" leads to "A/header". A name without a slash has no such
        // sibling and is skipped.
        const size_t slash = element->Name.rfind('/');
        if (slash == std::string::npos) continue;
        const auto header = std::dynamic_pointer_cast<clsDataElement>(
            parameters.Find(element->Name.substr(0, slash + 1) + "header"));
        const auto* bytes = header ? header->InitialValue.Get<platform::ByteArray>() : nullptr;
        // Three bytes are read below, so a shorter or absent header cannot name an object.
        if (!bytes || bytes->data.size() < 3) continue;
        // The first two bytes form a 16-bit number, high byte first, and the third completes the
        // key: 0x01, 0x2C, 0x05 gives {300, 5}. Several masked elements of one object yield the
        // same key, and the set keeps it once.
        m_MaskedObjects.insert({static_cast<uint16_t>(bytes->data[0] << 8 | bytes->data[1]), bytes->data[2]});
    }
    return m_MaskedObjects;
}

void DTMMain::MonitorResponse(const std::string& response)
{
    for (const MonitorLine& line : TransactionResponseLines(m_DTMContext->XMLHelpers(), response))
        Monitor(line.text, line.color, false);
}

// ---- connection validation ----

void DTMMain::ConnectionIsValidated(bool& cancel)
{
    // Compares the connected device with the data set's type and then, if configured, its firmware
    // revision. `cancel` is only ever set to true here, so a value the caller passed in as true
    // stays.
    try {
        runtime::DeviceTypeInfo& type = m_DTMContext->DeviceType();
        bool same = false;
        try {
            same = platform::VbEquals(m_CommObj->ManufacturerId(), type.ManufacturerId()) &&
                   platform::VbEquals(m_CommObj->DeviceTypeId(), type.DeviceTypeId());
        } catch (const std::exception&) {
            same = false;  // an identity that does not compare is another device
        }
        if (!same) {
            const int answer = runtime::ContextQuestion::Ask(
                *m_DTMContext, "other-device-type",
                LanguageHelpers::GetLangText(*m_DTMContext, "devicetype_not_supported",
                                             m_CommObj->ManufacturerId(), m_CommObj->DeviceTypeId()),
                20);
            // Only the answer 7 lets the connection stand; any other result, including that of a
            // box that was not answered, cancels it.
            if (answer != 7) cancel = true;
        }
        UpdateCommStatus(m_DTMContext.get(), cancel ? 4 : 3);
        const std::string validate =
            VeltrumReadWriteIniFiles::ReadIniString(DtmIniPath(), "ValidateSoftwareVersion", "Validate");
        // The revision check is opt-in: the setting must read "true" in any case, so "True"
        // switches it on while "1" or a missing entry leaves the result of the identity check as
        // it is.
        if (platform::UCase(validate) != "TRUE") return;
        const int32_t r = platform::CLng(m_CommObj->Revision());
        const int32_t s = platform::CLng(m_CommObj->SubRevision());
        const RevisionOutcome outcome = CheckRevision(r, s);
        if (!outcome.ask) return;
        const int answer = runtime::ContextQuestion::Ask(
            *m_DTMContext, outcome.question,
            LanguageHelpers::GetLangText(*m_DTMContext, outcome.key, platform::Variant(r),
                                         platform::Variant(s)),
            outcome.buttons);
        // As above, only 7 keeps the connection. An earlier cancel from the identity check is not
        // taken back by a favourable answer here.
        if (answer != 7) cancel = true;
    } catch (const std::exception& e) {
        Failed("-ConnectionIsValidated", e);
    }
}

}  // namespace tolvane
