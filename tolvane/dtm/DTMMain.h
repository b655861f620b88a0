#pragma once
// The DTM object the FDT frame creates for each instance of the device in its project: the FDT 1.2
// interfaces, persistence through a property bag, the runtime's process callback and the
// connection validation. Its own logic is thin: it builds the DTM's parts in a fixed order and hands
// each call on to the runtime context, the data model or the function manager, tracing every call.
// No member lets an exception out: a failure is traced and ends in the member's failure value.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ComObject.h"
#include "platform/core/Event.h"
#include "platform/core/Variant.h"
#include "runtime/FdtStateMachine.h"
#include "runtime/HartExchange.h"
#include "runtime/IPrivateProcess.h"
#include "runtime/ObxMask.h"
#include "runtime/fdt/IDtm.h"
#include "runtime/fdt/IDtmActiveXInformation.h"
#include "runtime/fdt/IDtmDocumentation.h"
#include "runtime/fdt/IDtmInformation.h"
#include "runtime/fdt/IDtmOnlineParameter.h"
#include "runtime/fdt/IDtmParameter.h"
#include "runtime/fdt/IFdtCommunicationEvents.h"
#include "runtime/fdt/IFdtEvents.h"
#include "tolvane/dtm/IMonitorLines.h"
#include "tolvane/dtm/UploadedCodings.h"

namespace platform {
class PropertyBag;
}

namespace runtime {
class CommunicationManager;
class ConnectionValidator;
class DTMContext;
class DeviceTypeInfo;
class ProcessManager;
struct TransferPlan;
class RequestList;
}  // namespace runtime

namespace tolvane {

class clsDataModel;
class clsFunctionMan;

class DTMMain final : public platform::ComObject,
                      public fdt::IDtm,
                      public fdt::IDtmActiveXInformation,
                      public fdt::IDtmDocumentation,
                      public fdt::IDtmInformation,
                      public fdt::IDtmOnlineParameter,
                      public fdt::IDtmParameter,
                      public fdt::IFdtCommunicationEvents,
                      public fdt::IFdtEvents,
                      public runtime::IPrivateProcess,
                      public std::enable_shared_from_this<DTMMain> {
public:
    static constexpr const char* kProgId = "Tolvane.DTMMain";
    static constexpr const char* kClsid = "{7C3E5A10-4B2D-4E8F-9A61-C0A7E5D2B914}";

    // Monitor line colours (Windows colour references, red in the low byte).
    static constexpr int32_t kInterfaceColor = MonitorColors::kInterface;
    static constexpr int32_t kEventColor = MonitorColors::kEvent;
    static constexpr int32_t kDetailColor = MonitorColors::kDetail;
    static constexpr int32_t kErrorColor = MonitorColors::kError;

    // Creates the object and runs its creation steps.
    static std::shared_ptr<DTMMain> Create();
    ~DTMMain() override;
    DTMMain(const DTMMain&) = delete;
    DTMMain& operator=(const DTMMain&) = delete;

    // The open communication monitor, or null; held without owning it.
    void CtlMonitorPointer(const std::shared_ptr<IMonitorLines>& monitor);
    // Empties CtlMonitorPointer when it is `monitor` (or a monitor that is gone); another monitor that
    // took it over keeps it.
    void ReleaseCtlMonitorPointer(const IMonitorLines* monitor);
    std::shared_ptr<runtime::DTMContext> DTMContext() const { return m_DTMContext; }

    // Property-bag persistence of the data set and the DTM's own settings.
    bool ReadProperties(platform::PropertyBag& bag);
    // With `clearDirty` false only a look at what saving would write: the data state and the kept
    // project stay as they are.
    bool WriteProperties(platform::PropertyBag& bag, bool clearDirty = true);

    // --- IDtm ---
    bool Environment(const std::string& systemTag, std::shared_ptr<fdt::IFdtContainer> container) override;
    bool InitNew(const std::string& deviceType) override;
    bool Config(const std::string& userInformation) override;
    bool SetCommunication(std::shared_ptr<fdt::IFdtCommunication> communication) override;
    bool PrepareToRelease() override;
    bool PrepareToReleaseCommunication() override;
    bool ReleaseCommunication() override;
    bool PrepareToDelete() override;
    bool SetLanguage(int32_t languageId) override;
    std::string GetFunctions(const std::string& operationState) override;
    bool InvokeFunctionRequest(const std::string& invokeId, const std::string& functionCall) override;
    bool PrivateDialogEnabled(bool enabled) override;

    // --- IDtmActiveXInformation ---
    std::string GetActiveXGuid(const std::string& functionCall) override;
    std::string GetActiveXProgId(const std::string& functionCall) override;
    // --- IDtmDocumentation ---
    std::string GetDocumentation(const std::string& functionCall) override;
    // --- IDtmInformation ---
    std::string GetInformation() override;
    // --- IDtmParameter ---
    std::string GetParameters(const std::string& parameterPath) override;
    bool SetParameters(const std::string& parameterPath, const std::string& xmlDocument) override;
    // --- IDtmOnlineParameter ---
    bool CancelAction(const std::string& invokeId) override;
    bool DownloadRequest(const std::string& invokeId, const std::string& parameterPath) override;
    bool UploadRequest(const std::string& invokeId, const std::string& parameterPath) override;
    // --- IFdtCommunicationEvents ---
    void OnAbort(const std::string& communicationReference) override;
    void OnConnectResponse(const std::string& invokeId, const std::string& response) override;
    void OnDisconnectResponse(const std::string& invokeId, const std::string& response) override;
    void OnTransactionResponse(const std::string& invokeId, const std::string& response) override;
    // --- IFdtEvents ---
    void OnChildParameterChanged(const std::string& systemTag) override;
    void OnParameterChanged(const std::string& systemTag, const std::string& parameterXml) override;
    void OnLockDataSet(const std::string& systemTag, const std::string& userName) override;
    bool OnUnlockDataSet(const std::string& systemTag, const std::string& userName) override;
    // --- IPrivateProcess ---
    void OnProcessProgress(const std::string& invokeId, int32_t percent,
                           const platform::Variant& extra) override;
    void OnProcessFinished(const std::string& invokeId, const platform::Variant& extra) override;

    // The life-cycle state the frame has driven the object into.
    const runtime::FdtStateMachine& FdtState() const { return m_Fdt; }
    const std::shared_ptr<runtime::CommunicationManager>& Communication() const { return m_Communication; }
    const std::shared_ptr<runtime::ProcessManager>& Processes() const { return m_Processes; }
    std::shared_ptr<clsDataModel> DataModel() const { return m_DataModel; }
    const std::string& PendingUploadInvokeId() const { return m_UploadInvokeId; }
    const std::string& PendingDownloadInvokeId() const { return m_DownloadInvokeId; }
    // Why the last transfer request did not end in success: each element that did not go through,
    // or the order-code check that refused it. Empty after a success.
    const std::vector<runtime::ExchangeFailure>& LastTransferFailures() const { return m_TransferFailures; }
    // The frame's word that the data set holds nothing of the device (it was neither loaded nor
    // uploaded): a download asks first, with `reason` as the values the project lacks are asked for,
    // and writes nothing without a yes. A load or a transfer that succeeds ends it.
    // Every value the device holds is marked as lacked, so that what no edit, document or read gives
    // (an upload too leaves what it does not read) stays asked for after a save and a load.
    void SetNothingHeld(std::string reason)
    {
        m_NothingHeld = std::move(reason);
        MarkNothingHeld();
    }
    // The values marked as lacked that a download would write now, the person agreeing: the device's
    // answer makes them held.
    std::vector<std::string> MarkedValuesDownloadWrites();
    // The values a download would write now whose answers give them back otherwise than the data set
    // holds them (a text without its trailing blanks), each with the value it then holds.
    std::vector<std::pair<std::string, platform::Variant>> ValuesDownloadAnswersChange();
    // The values the last GetParameters could not write, each named; empty when it wrote every one.
    const std::string& LastGetParametersError() const { return m_GetParametersError; }
    // Why the last SetParameters was refused; empty after a success.
    const std::string& LastSetParametersError() const { return m_SetParametersError; }
    // The read-only values the last SetParameters left as the data set holds them, by the names messages
    // give them (DownloadCheck::ValueNames): the document gave them otherwise, marking them read-only itself.
    const std::vector<std::string>& LastSetParametersLeft() const { return m_SetParametersLeft; }
    // Why the last ReadProperties failed; empty after one that succeeded.
    const std::string& LastLoadError() const { return m_LoadError; }
    // The object headers the last load found addressing another object and reset from the catalogue.
    const std::vector<std::string>& ResetHeaders() const { return m_ResetHeaders; }

private:
    DTMMain();
    void Class_Initialize();

    void Trace(const std::string& suffix, const std::string& text);
    void Monitor(const std::string& text, int32_t color, bool isInterface);
    void MonitorCall(const std::string& text) { Monitor(text, kInterfaceColor, true); }
    bool Refused(runtime::FdtCall call, const std::string& suffix);
    bool Failed(const std::string& suffix, const std::exception& e);

    bool DoReleaseCommunication();
    void CheckDeviceType(runtime::DeviceTypeInfo& deviceType);
    // The text that this DTM does not support the data set's device type; empty when it does, or when
    // the data set names none.
    std::string UnsupportedDeviceTypeText(const runtime::DeviceTypeInfo& deviceType);
    void RegisterUserUnits();
    void ReportResetHeaders(const std::string& suffix);
    void KeepDeviceType();
    // Names the values the project does not hold.
    void ReportFallBacks(const std::string& suffix);
    void ReportUnusedCodings(const std::string& suffix, const platform::PropertyBag& bag);
    bool TransferRequest(bool upload, const std::string& invokeId, const std::string& parameterPath);
    void OrderCodeRead(const platform::Variant& extra);
    bool OrderCodeWasRead(const platform::Variant& extra);
    void RefuseTransfer(bool upload, const std::string& invokeId);
    runtime::ExchangeFailure OrderCodeRefusal(bool upload);
    void TraceTransferFailures(const std::string& suffix);
    // False, after saying why, for a download that may write nothing or holds a value that fails.
    bool DownloadMayStart();
    // What a download would write now; it leaves out the requests whose values the project all lacks.
    runtime::TransferPlan DownloadPlan();
    // The values the plan writes although the project lacks them (all of them for a data set that
    // holds nothing, as one entry).
    std::vector<runtime::ExchangeFailure> LackedValuesWritten(const runtime::TransferPlan& plan);
    // True when the plan writes no value the project lacked, or the person agrees to write them.
    bool FallBacksAgreed(const runtime::TransferPlan& plan);
    // Marks every value the device holds as lacked by a data set that holds nothing.
    void MarkNothingHeld();
    void CommunicationReleased();
    void TransferFinished(const std::string& invokeId, const platform::Variant& extra);
    void SetDataStatus(int16_t value);
    void MonitorResponse(const std::string& response);
    const runtime::ObxMask::ObjectSet& MaskedObjects();
    void ConnectionIsValidated(bool& cancel);
    bool AutoConnectOption() const;

    std::shared_ptr<clsDataModel> m_DataModel;
    std::shared_ptr<clsFunctionMan> m_FunctionMan;
    std::shared_ptr<runtime::DTMContext> m_DTMContext;
    std::shared_ptr<runtime::ConnectionValidator> m_CommObj;
    platform::ScopedConnection m_CommObjEvents;
    std::unique_ptr<runtime::RequestList> m_RequestList;
    std::shared_ptr<runtime::CommunicationManager> m_Communication;
    std::shared_ptr<runtime::ProcessManager> m_Processes;
    std::string m_ReleaseInvokeId;
    std::string m_DownloadInvokeId;
    std::string m_DownloadPath;
    std::string m_UploadInvokeId;
    std::string m_UploadPath;
    std::vector<runtime::ExchangeFailure> m_TransferFailures;
    std::string m_SetParametersError;
    std::string m_GetParametersError;
    std::vector<std::string> m_SetParametersLeft;
    std::vector<std::string> m_ResetHeaders;
    runtime::ObxMask::ObjectSet m_MaskedObjects;
    bool m_AutoConnected = false;
    bool m_bRunningPending = false;  // a transaction response lets the waiting work run
    std::weak_ptr<IMonitorLines> m_CtlMonitorPointer;
    runtime::FdtStateMachine m_Fdt;
    // Values of the data set the running download leaves out for the user level.
    std::vector<runtime::ExchangeFailure> m_DownloadLeftOut;
    // ... and those it leaves out because the project alone marks them as not in the device.
    std::vector<runtime::ExchangeFailure> m_DownloadLeftOutInvalid;
    // ... and those it leaves out because the project lacks every value of their request.
    std::vector<runtime::ExchangeFailure> m_DownloadWithheld;
    std::string m_LoadError;
    std::string m_NothingHeld;
    // What the project held, as the running upload started, of the numbers that follow a unit.
    UploadedCodings::Before m_UploadBefore;
};

}  // namespace tolvane
