#include "frame/app/session/FrameSession.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

#include "frame/app/session/ConsoleMessageBox.h"
#include "frame/app/session/DeviceMemory.h"
#include "frame/app/session/FileTexts.h"
#include "frame/app/session/FrameMessageBox.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/app/session/ProjectFile.h"
#include "frame/app/session/RunFiles.h"
#include "frame/app/session/SaveWaitScreen.h"
#include "frame/app/session/SessionScreens.h"
#include "frame/app/session/TransferProgress.h"
#include "frame/app/session/WholeFile.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/FileKind.h"
#include "frame/host/FrameContainer.h"
#include "frame/host/HartChannel.h"
#include "frame/host/TransactionLog.h"
#include "frame/host/UserInterfaceFunctions.h"
#include "frame/sim/SimOptions.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ManualDispatcher.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"
#include "tolvane/rules/CNumberCheck.h"
#include "tolvane/rules/ConfigurationRuleBlocks.h"

namespace frame {
namespace {

// The order code the device gives for a transfer, read before it.
constexpr const char* kDeviceOrderCode = "TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED";

constexpr const char* kDeviceType =
    "<FDT><fdt:DtmDeviceType xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<fdt:DeviceIdentification protocol=\"HART\" manufacturerId=\"252\" deviceTypeId=\"197\" "
    "deviceRevision=\"2\""
    " deviceTypeName=\"Corvex\" vendorName=\"Corvex Instruments\"/></fdt:DtmDeviceType></FDT>";

std::string UserXml(int32_t level)
{
    return "<FDT><UserInformation userName=\"corvex-frame\" userLevel=\"" + std::to_string(level) +
           "\"/></FDT>";
}

double CpuMilliseconds()
{
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

bool ListsDeviceTypes(const std::string& information)
{
    pugi::xml_document doc;
    return doc.load_string(information.c_str()) && doc.find_node([](const pugi::xml_node& node) {
        const std::string_view name = node.name();
        return name == "DtmDeviceType" || name.ends_with(":DtmDeviceType");
    });
}

// The heading of a failed transfer: whether it was started and, for a download that ran, whether any of
// its values went through. `ran`: the transfer itself ran, past the read of the order code.
const char* FailureHeading(bool upload, bool ran, int32_t confirmed)
{
    if (!ran) return upload ? "frame_UploadNotStartedBecause" : "frame_DownloadNotStartedBecause";
    if (upload) return "frame_UploadIncomplete";
    return confirmed > 0 ? "frame_DownloadIncomplete" : "frame_DownloadConfirmedNothing";
}

// What happened to a transfer that failed, once: the heading, then why, in the DTM's words (each value
// with its label).
void ReportTransferFailure(std::ostream& err, const FrameTexts& texts,
                           const std::vector<runtime::ExchangeFailure>& failures, bool upload, bool ran,
                           bool display, int32_t confirmed = 0,
                           const std::optional<std::string>& deviceCodeNone = std::nullopt)
{
    // An upload that read every value but finds values the project cannot hold as the device holds them.
    const bool notHeld = upload && ran && !failures.empty() &&
                         std::all_of(failures.begin(), failures.end(), [](const runtime::ExchangeFailure& f) {
                             return f.cause == runtime::ExchangeFailure::Cause::NotHeld;
                         });
    const std::string heading = texts.Text(notHeld ? "frame_UploadNotHeld" : FailureHeading(upload, ran, confirmed));
    std::vector<std::string> reasons;
    bool projectOrderCode = false;
    for (const runtime::ExchangeFailure& failure : failures) {
        reasons.push_back(failure.reason);
        projectOrderCode =
            projectOrderCode || failure.element == tolvane::VeltrumIOConfigTableHelpers::kDataSetCNumber;
    }
    if (reasons.empty())
        reasons.push_back(texts.Text(ran ? "frame_TransferGaveNoReason" : "frame_TransferRequestRefused"));
    if (reasons.size() == 1)
        err << "corvex-frame: " << heading << " " << reasons.front() << "\n";
    else {
        err << "corvex-frame: " << heading << "\n";
        for (const std::string& reason : reasons) err << "corvex-frame: " << reason << "\n";
    }
    // The way out the DTM names has a window: without a display another one is named, where there is one.
    if (projectOrderCode && !display)
        err << "corvex-frame: "
            << (deviceCodeNone ? texts.Text("frame_OrderCodeNoWayOutHeadless", *deviceCodeNone)
                               : texts.Text("frame_OrderCodeWayOutHeadless"))
            << "\n";
}

// The order code the device gave for the transfer when a project cannot hold it (an upload would bring
// it into the project all the same); none when it can, or none was read.
std::optional<std::string> DeviceCodeNone(runtime::DTMContext& context)
{
    const auto element = context.Parameters().Find(kDeviceOrderCode);
    if (!element) return std::nullopt;
    const std::string code = platform::CStr(element->GetTransientValue());
    if (tolvane::VeltrumIOConfigTableHelpers::IsDataSetCNumber(context, code)) return std::nullopt;
    return code;
}

}  // namespace

FrameSession::FrameSession(SessionOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), display_(!Headless())
{
}

FrameSession::~FrameSession()
{
    // The DTM goes before the services it posts through.
    dtm_.reset();
    channel_.reset();
    if (waitNoticeBefore_) FileReplace::SetWaitNotice(std::move(*waitNoticeBefore_));
}

bool FrameSession::Fail(const std::string& why)
{
    err_ << "corvex-frame: " << why << "\n";
    return false;
}

bool FrameSession::RunUntil(const std::function<bool()>& done)
{
    // Every answer comes through the dispatcher; a queue that runs dry before `done` means no answer.
    for (size_t i = 0; i < 10000000 && !done(); ++i)
        if (!dispatcher_->RunOne() && !WaitForTheWire()) break;
    return done();
}

bool FrameSession::SetUpDevice()
{
    device_ = std::make_shared<SimulatedDevice>();
    // Live values and output tests move on with the session's clock, not only with exchanges.
    device_->AttachClock(platform::Services::Current().clock);
    std::string error;
    std::vector<std::string> warnings;
    if (!options_.simState.empty()) {
        if (error = FileTexts::TooLarge(*texts_, options_.simState); !error.empty()) return Fail(error);
        deviceMemory_ = std::make_unique<DeviceMemory>(options_.simState, *texts_);
        if (!deviceMemory_->Load(*device_, error, warnings)) return Fail(error);
    }
    for (const std::string& warning : warnings) err_ << "corvex-frame: device memory: " << warning << "\n";
    if (!options_.simRevision.empty()) {
        uint8_t r = 0, s = 0;
        if (!SimOptions::ParseFirmwareRevision(options_.simRevision, r, s, error)) return Fail(error);
        device_->SetFirmwareRevision(r, s);
    }
    if (!options_.simOrderCode.empty()) {
        std::string code;
        if (!SimOptions::ParseOrderCode(options_.simOrderCode, code, error)) return Fail(error);
        std::vector<uint16_t> unmapped;
        if (!device_->SetOrderCode(code, &unmapped))
            return Fail("the order code " + code + " does not fit the device");
        for (const uint16_t object : unmapped)
            err_ << "corvex-frame: warning: the order code " << code << " names no hardware for object "
                 << object << "; it keeps its contents\n";
    }
    // What the options made of the memory is kept only by a run that did its job or changed it further.
    if (deviceMemory_) deviceMemory_->Configured(*device_);
    if (options_.simBusy > 0) {
        SimFault fault;
        if (!SimOptions::ParseFault("busy:128:" + std::to_string(options_.simBusy), fault, error))
            return Fail(error);
        device_->AddFault(fault);
    }
    for (const std::string& text : options_.simFaults) {
        SimFault fault;
        if (!SimOptions::ParseFault(text, fault, error)) return Fail(error);
        device_->AddFault(fault);
    }
    return true;
}

bool FrameSession::Open()
{
    dispatcher_ = std::make_shared<platform::ManualDispatcher>();
    if (!texts_) texts_ = std::make_shared<FrameTexts>(options_.language);
    if (!texts_->LoadProblem().empty())
        err_ << "corvex-frame: " << texts_->Text("frame_DictionaryUnreadable", texts_->LoadProblem()) << "\n";
    // A save that waits for another run says so at once.
    if (!waitNoticeBefore_)
        waitNoticeBefore_ = FileReplace::SetWaitNotice(
            [this](const std::string& file, const std::string& folder, std::chrono::milliseconds bound) {
                err_ << "corvex-frame: "
                     << texts_->Text(turnsFor_ ? turnsFor_ : "frame_SaveWaits",
                                     {file, folder, FileTexts::Seconds(bound)})
                     << "\n";
                err_.flush();
            });
    // Clock, sleep and timers stay those of the process: the real ones in the program, a test's fakes
    // in a test; so does the message box on a display.
    platform::Services services = platform::Services::Current();
    services.dispatcher = dispatcher_;
    // On a display a person answers what --answers does not.
    const bool console = UsesConsoleAnswers(options_, display_) || !services.messageBox;
    messageBox_ = std::make_shared<FrameMessageBox>(
        console ? std::make_shared<ConsoleMessageBox>(err_, options_.answers, texts_) : services.messageBox,
        &err_, console && display_ ? services.messageBox : nullptr);
    services.messageBox = messageBox_;
    services_ = std::make_unique<platform::ScopedServices>(services);

    if (!SetUpDevice()) return false;
    // The screenshot and the default session's files written whole: a FIFO would hold the session.
    for (const RunFile& file : RunFiles::Of(options_, display_, *texts_))
        if (const FileKind::Kind kind = FileKind::Of(file.path);
            file.plainWrite && kind != FileKind::Kind::Missing && kind != FileKind::Kind::Regular)
            return Fail(FileTexts::NotRegular(*texts_, file.path, kind));
    log_ = std::make_shared<TransactionLog>();
    log_->HideObjects(device_->SecretObjects());
    if (!options_.log.empty()) {
        // A FIFO would hold the session until something reads it; a device such as /dev/null serves.
        const FileKind::Kind kind = FileKind::Of(options_.log);
        if (kind != FileKind::Kind::Missing && kind != FileKind::Kind::Regular &&
            kind != FileKind::Kind::CharacterDevice)
            return Fail(FileTexts::NotRegular(*texts_, options_.log, kind));
        std::string error;
        if (logInOut_) {
            outFolder_.Writing(options_.log);
            if (const auto refusal = log_->OpenFileIn(outFolder_.Folder(), "transactions.log", error);
                refusal != FileReplace::Refusal::None)
                return Fail(texts_->Text("frame_UploadNotStarted",
                                         error.empty() ? outFolder_.Refused(options_.log, refusal) : error));
            outFolder_.Wrote(options_.log);
        } else if (!log_->OpenFile(options_.log, error)) {
            return Fail("log " + options_.log + ": " + error);
        }
    }
    channel_ = HartChannel::Create(device_, dispatcher_, log_);
    channel_->UseTexts(texts_);
    // By default the device keeps real time from the first window on a display on (PaceForWindows): an
    // upload before it would leave the person minutes without a window.
    if (options_.pace == "real") PaceOnTheLoop();
    container_ = std::make_shared<FrameContainer>();
    container_->onSaveRequest = [](const std::string&) { return true; };

    tolvane::registerUiClasses();
    std::string error;
    dtm_ = platform::ClassRegistry::Global().CreateAs<tolvane::DTMMain>(tolvane::DTMMain::kProgId, &error);
    if (!dtm_) return Fail("the DTM cannot be created: " + error);
    if (!dtm_->Environment(options_.systemTag, container_)) return Fail("Environment was refused");

    project_ = std::make_unique<ProjectFile>(ProjectPath(), options_.systemTag, *texts_);
    if (options_.project.empty() && outFolder_.Folder().IsOpen()) project_->WriteInside(outFolder_.Folder());
    std::error_code ec;
    const bool stored = !options_.project.empty() && std::filesystem::exists(options_.project, ec);
    if (ec) return Fail("project " + options_.project + ": " + ec.message());
    if (stored) {
        if (!project_->Load(*dtm_, error)) return Fail("project: " + error);
        for (const std::string& name : dtm_->ResetHeaders())
            err_ << "corvex-frame: project: " << name
                 << " did not hold its object's header; reset from the catalogue\n";
    } else if (!dtm_->InitNew(kDeviceType)) {
        return Fail("InitNew was refused");
    } else {
        // Initial values only: a download asks before it writes them.
        dtm_->SetNothingHeld(options_.project.empty()
                                 ? texts_->Text("frame_NoProjectDownload")
                                 : texts_->Text("frame_ProjectMissingDownload", options_.project));
        if (!options_.project.empty()) {
            project_->StartNew();
            projectNew_ = true;
            // Only the window of open makes it, by its Save; headless, open refuses before this.
            if (options_.verb == "open")
                err_ << "corvex-frame: " << texts_->Text("frame_ProjectNewInWindow", options_.project)
                     << "\n";
        }
    }
    dtm_->SetLanguage(options_.language);
    // After the language: it brings the value lists that loaded list values are checked against.
    if (stored) ReportInputErrors();
    if (!dtm_->Config(UserXml(options_.userLevel))) return Fail("Config was refused");
    if (!dtm_->SetCommunication(channel_)) return Fail("SetCommunication was refused");
    opened_ = true;
    return true;
}

void FrameSession::ReportInputErrors()
{
    constexpr int32_t kInputErrors = 0xF000;
    runtime::DTMContext& context = *dtm_->DTMContext();
    for (const auto& e : context.Parameters().Elements()) {
        const bool orderCode = e->GetName() == tolvane::VeltrumIOConfigTableHelpers::kDataSetCNumber;
        // What the rules split out of the order code fails with it: the order code alone is named.
        if (tolvane::VeltrumDataModel_2::SplitFromOrderCode(e->GetName())) continue;
        // The order code fails too when the project stores it as another kind than a text.
        if ((e->GetStatusFlags() & kInputErrors) ||
            (orderCode && tolvane::VeltrumIOConfigTableHelpers::DataSetCNumberFails(context))) {
            // A value the download leaves out (lacked, or not in the device as the project says) or
            // never writes refuses no download; the project's order code refuses a download until an
            // upload takes the device's.
            const char* key = orderCode ? "frame_LoadedOrderCodeFails"
                              : tolvane::DownloadCheck::DownloadSends(context, *e)
                                  ? "frame_LoadedValueFails"
                                  : "frame_LoadedValueFailsNotSent";
            for (const runtime::ExchangeFailure& refusal :
                 tolvane::DownloadCheck::Refusals(context, {{e->GetName(), {}}}))
                err_ << "corvex-frame: " << texts_->Text(key, refusal.reason) << "\n";
        }
    }
}

bool FrameSession::Transfer(bool upload)
{
    const std::string id = "corvex-frame-" + std::to_string(++invokeCounter_);
    const size_t seen = container_->Notifications().size();
    const char* finished = upload ? "OnUploadFinished" : "OnDownloadFinished";
    const double cpuBefore = CpuMilliseconds();
    const bool started = upload ? dtm_->UploadRequest(id, "") : dtm_->DownloadRequest(id, "");
    if (!started) {
        ReportTransferFailure(err_, *texts_, dtm_->LastTransferFailures(), upload, false, display_);
        return false;
    }
    std::optional<bool> success;
    bool ran = false;      // the transfer itself ran, past the order code's read
    bool refused = false;  // refused by the frame as it started, before its first write
    TransferProgress progress(upload, *dtm_->Processes(), *channel_);
    const auto done = [&] {
        if (pacedOnLoop_) progress.Report(err_);
        const bool running = (dtm_->Processes()->State() & (runtime::psUpload | runtime::psDownload)) != 0;
        // The download has started, its first request not yet sent: the order code the device gave is
        // in the data set now, and with it the save the download leads to, whose turns it takes now.
        std::vector<std::string> saves;
        if (!upload && running && !ran && !(TransferCanBeSaved(false, &saves) && TakeTurns(false, saves))) {
            refused = true;
            dtm_->CancelAction(id);
        }
        ran = ran || running;
        const auto& all = container_->Notifications();
        for (size_t i = seen; i < all.size(); ++i)
            if (all[i].name == finished && all[i].argument == id) {
                success = all[i].success.value_or(false);
                return true;
            }
        return false;
    };
    if (!RunUntil(done)) return Fail(texts_->Text(upload ? "frame_UploadNoEnd" : "frame_DownloadNoEnd"));
    summary_.dtmMilliseconds = CpuMilliseconds() - cpuBefore;
    summary_.transactions = channel_->Transactions();
    summary_.wireMilliseconds = channel_->TotalWireTime().Milliseconds();
    summary_.elementsRead = 0;
    summary_.requestsWritten = upload || !ran ? 0 : dtm_->Processes()->LastConfirmed();
    // What reached the device is the device's, whether or not the download wrote every value.
    deviceWritten_ = deviceWritten_ || summary_.requestsWritten > 0;
    if (refused) return false;
    if (!*success) {
        ReportTransferFailure(err_, *texts_, dtm_->LastTransferFailures(), upload, ran, display_,
                              dtm_->Processes()->LastConfirmed(), DeviceCodeNone(*dtm_->DTMContext()));
        return false;
    }
    deviceWritten_ = deviceWritten_ || !upload;
    runtime::DTMContext& context = *dtm_->DTMContext();
    for (const auto& e : context.Parameters().Elements())
        if (upload ? e->IsUploadParam(&context) : e->IsDownloadParam(&context)) ++summary_.elementsRead;
    return true;
}

bool FrameSession::UsesConsoleAnswers(const SessionOptions& options, bool display)
{
    return !display || !options.answers.empty();
}

bool FrameSession::NeedsApplication(const SessionOptions& options, bool displayAvailable)
{
    const bool windows = options.verb == "open" || options.verb == "documentation" || options.verb.empty();
    return windows || options.pace == "real" || displayAvailable;
}

std::string FrameSession::ProjectPath() const
{
    return RunFiles::ProjectPath(options_);
}

bool FrameSession::TransferCanBeSaved(bool upload, std::vector<std::string>* saves)
{
    const char* notStarted = upload ? "frame_UploadNotStarted" : "frame_DownloadNotStarted";
    // The project as the transfer leaves it: a download makes the marked values it writes held (the
    // person agreeing) and takes the values the device answers (the coding drops a text's trailing
    // blanks), an upload may give every value another one.
    const ProjectFile::Forecast forecast =
        upload ? project_->ForecastTransfer(*dtm_, true, {})
               : project_->ForecastTransfer(*dtm_, false, dtm_->MarkedValuesDownloadWrites(),
                                            dtm_->ValuesDownloadAnswersChange());
    // The files that take the project's text, then the others the transfer makes a run write.
    std::vector<std::string> projects;
    if (!options_.project.empty() && forecast.writes) projects.push_back(options_.project);
    if (upload && options_.verb.empty() && !options_.out.empty())
        projects.push_back((std::filesystem::path(options_.out) / "project.xml").string());
    std::vector<std::string> paths = projects;
    if (upload && options_.verb.empty() && !options_.out.empty())
        paths.push_back((std::filesystem::path(options_.out) / "parameters.xml").string());
    // The device memory a download writes into; its prefix as in the save's message.
    const std::string memory = upload || options_.simState.empty() ? "" : options_.simState;
    if (!memory.empty()) paths.push_back(memory);
    // A file another program changed since this run read it would be left as it is by the save.
    const auto changed = [&](const std::string& path) {
        if (path == memory) return deviceMemory_ && deviceMemory_->ChangedSinceRead();
        return path == options_.project && project_->ChangedSinceRead();
    };
    for (const std::string& path : paths) {
        std::string why = FileTexts::NotSavable(*texts_, path);
        if (why.empty() && changed(path)) why = texts_->Text("frame_FileChangedBefore", path);
        if (!why.empty())
            return Fail(texts_->Text(notStarted, (path == memory ? "device memory: " : "") + why));
    }
    const std::string most = std::to_string(FileKind::kLargestRead >> 20);
    for (const std::string& path : projects) {
        if (forecast.size > FileKind::kLargestRead)
            return Fail(texts_->Text(notStarted, texts_->Text("frame_SaveTooLarge", {path, most})));
        if (forecast.largest > FileKind::kLargestRead)
            return Fail(texts_->Text(notStarted, texts_->Text("frame_UploadMayBeTooLarge",
                                                              {path, most, std::to_string(forecast.size),
                                                               std::to_string(forecast.largest)})));
    }
    if (saves) *saves = std::move(paths);
    return true;
}

bool FrameSession::TakeTurns(bool upload, const std::vector<std::string>& saves)
{
    const std::string memory = upload ? "" : options_.simState;
    for (const std::string& path : saves) {
        auto turn = std::make_unique<FileReplace::FolderTurn>();
        std::string error;
        turnsFor_ = upload ? "frame_UploadWaits" : "frame_DownloadWaits";
        const FileReplace::Refusal refusal = turn->Take(path, error);
        turnsFor_ = nullptr;
        if (refusal != FileReplace::Refusal::None) {
            turns_.clear();
            const std::string why = refusal == FileReplace::Refusal::Failed
                                        ? error
                                        : FileTexts::NotReplaced(*texts_, path, refusal);
            return Fail(texts_->Text(upload ? "frame_UploadNotStarted" : "frame_DownloadNotStarted",
                                     (path == memory ? "device memory: " : "") + why));
        }
        turns_.push_back(std::move(turn));
    }
    return true;
}

bool FrameSession::ProjectWouldChange(const std::vector<std::string>& alsoNoWork)
{
    return dtm_ && project_ && project_->WouldChange(*dtm_, alsoNoWork);
}

bool FrameSession::SaveProject(const std::string& path)
{
    std::string error;
    if (!project_) return Fail("no project is open");
    const bool saved =
        path == project_->Path() ? project_->Save(*dtm_, false, error) : project_->SaveAs(*dtm_, path, error);
    return saved || Fail(error);
}

bool FrameSession::RunVerb()
{
    // A run that failed leaves the project file as it was.
    verbFailed_ = !RunOneVerb();
    return !verbFailed_;
}

bool FrameSession::WritesProject(const std::string& verb)
{
    return verb == "upload" || verb == "download" || verb == "set";
}

bool FrameSession::RunOneVerb()
{
    const std::string& verb = options_.verb;
    if (verb.empty()) return DefaultSession();
    if (verb == "download") return TransferCanBeSaved(false) && Transfer(false);
    if (verb == "upload") {
        std::vector<std::string> saves;
        return TransferCanBeSaved(true, &saves) && TakeTurns(true, saves) && Transfer(true);
    }
    if (verb == "parameters") {
        output_ = dtm_->GetParameters("");
        // An export that lacks a value is no export of the data set: the value is named instead.
        if (const std::string& why = dtm_->LastGetParametersError(); !why.empty())
            return Fail(texts_->Text("frame_ExportIncomplete", {why}));
        if (output_.empty()) return Fail("GetParameters returned nothing");
    } else if (verb == "set") {
        if (const std::string why = FileTexts::TooLarge(*texts_, options_.verbFile); !why.empty())
            return Fail(why);
        std::string text, error;
        FileKind::Kind kind = FileKind::Kind::Missing;
        if (!FileKind::ReadRegular(options_.verbFile, text, kind, error))
            return Fail(kind == FileKind::Kind::Regular
                            ? "cannot read " + options_.verbFile + ": " + error
                            : FileTexts::NotRegular(*texts_, options_.verbFile, kind));
        if (!dtm_->SetParameters("", text)) {
            const std::string& why = dtm_->LastSetParametersError();
            return Fail(
                texts_->Text("frame_SetRefused",
                             {options_.verbFile, why.empty() ? texts_->Text("frame_SetGaveNoReason") : why}));
        }
        // The read-only values the file states otherwise: one line counts them, the log names them.
        if (const std::vector<std::string>& left = dtm_->LastSetParametersLeft(); !left.empty()) {
            const std::string count = std::to_string(left.size());
            const std::string names = left.size() == 1 ? left.front()
                                      : options_.log.empty()
                                          ? texts_->Text("frame_SetLeftNamedByLog")
                                          : texts_->Text("frame_SetLeftNamedInLog", options_.log);
            err_ << "corvex-frame: "
                 << texts_->Text(left.size() == 1 ? "frame_SetLeftReadOnly_one" : "frame_SetLeftReadOnly",
                                 {options_.verbFile, count, names})
                 << "\n";
            for (const std::string& name : left)
                log_->Note(texts_->Text("frame_SetLeftReadOnlyLogged", {options_.verbFile, name}));
        }
        return true;
    } else if (verb == "documentation") {
        if (!Listed(options_.functionId))
            return Fail("function " + std::to_string(options_.functionId) +
                        " is not in the DTM's function list");
        output_ = dtm_->GetDocumentation(ActiveXHost::FunctionCallXml(options_.functionId));
        if (output_.empty()) return Fail("GetDocumentation returned nothing");
    } else if (verb == "functions") {
        output_ = dtm_->GetFunctions("<FDT operationPhase=\"engineering\"/>");
        if (output_.empty()) return Fail("GetFunctions returned nothing");
    } else if (verb == "open") {
        return OpenVerb();
    } else if (verb == "information") {
        output_ = dtm_->GetInformation();
        if (output_.empty()) return Fail("GetInformation returned nothing");
        // The identity file's problem has been told; without device types the DTM identifies nothing.
        if (!ListsDeviceTypes(output_)) return Fail(texts_->Text("frame_NoDeviceTypes"));
    }
    out_ << output_ << "\n";
    return true;
}

bool FrameSession::DefaultSession()
{
    std::vector<std::string> saves;
    if (!TransferCanBeSaved(true, &saves) || !TakeTurns(true, saves) || !Transfer(true)) return false;
    // The upload is kept before any window: from then on only the person's Save writes the project.
    if (!options_.project.empty() && !SaveProject(options_.project)) return false;
    if (!options_.project.empty()) outFolder_.Wrote(options_.project);
    output_ = dtm_->GetParameters("");
    if (const std::string& why = dtm_->LastGetParametersError(); !why.empty())
        return Fail(texts_->Text("frame_ExportIncomplete", {why}));
    // Inside the folder opened before the run: a link made there meanwhile is refused, not followed.
    std::string error;
    if (!outFolder_.Write("parameters.xml", output_, error)) return Fail(error);
    const std::string copy = outFolder_.PathOf("project.xml");
    outFolder_.Writing(copy);
    if (!project_->SaveAs(*dtm_, copy, error, &outFolder_.Folder())) return Fail(outFolder_.Ended(error));
    outFolder_.Wrote(copy);
    // The saves of the upload are done; the windows and pictures take turns as any save does.
    turns_.clear();
    out_ << "Upload of the simulated Corvex into " << options_.out << "\n"
         << "  elements read: " << summary_.elementsRead << "\n"
         << "  transactions:  " << summary_.transactions << "\n"
         << "  wire time:     " << summary_.wireMilliseconds / 1000.0 << " s\n"
         << "  DTM time:      " << summary_.dtmMilliseconds << " ms (processor, simulator included)\n"
         << "  files:         project.xml, transactions.log, parameters.xml\n";
    if (!options_.project.empty())
        out_ << "  project:       " << options_.project << (projectNew_ ? " (new)" : "") << "\n";
    if (options_.simState.empty())
        out_ << "  device:        a new simulated one, as in each run without --sim-state FILE; what the run "
                "writes to it is not kept\n";
    return ShowMainUserInterface();
}

bool FrameSession::Close()
{
    if (!dtm_) return true;
    bool ok = true;
    std::optional<Kept> done;
    bool tellMemory = false;  // the memory file was written with what an option gave the device
    if (opened_) {
        // Communication is never released under a running transfer: it ends first, on its own.
        RunUntil([this] { return !TransferRunning(); });
        const size_t seen = container_->Notifications().size();
        if (dtm_->PrepareToReleaseCommunication())
            RunUntil([&] {
                const auto& all = container_->Notifications();
                for (size_t i = seen; i < all.size(); ++i)
                    if (all[i].name == "OnPreparedToReleaseCommunication") return true;
                return false;
            });
        dtm_->ReleaseCommunication();
        // Only a verb whose job is to change the project writes it, and only when it would change; a
        // download that did not write every value keeps what reached the device as a whole one does.
        std::string error;
        if (WritesProject(options_.verb) && (!verbFailed_ || deviceWritten_)) {
            bool wrote = false;
            const bool saved = options_.project.empty() || project_->Save(*dtm_, true, error, &wrote);
            if (!saved) ok = Fail(error);
            if (deviceWritten_) TellDownloadSave(saved, wrote);
            if (saved && !verbFailed_) done = wrote ? Kept::Saved : Kept::Unchanged;
        }
        dtm_->PrepareToRelease();
    }
    if (deviceMemory_ && device_) {
        std::string error;
        bool wrote = false;
        // A run refused or failed before it changed the device leaves the memory as it was; a download
        // the device took writes of changed it, as the project that keeps them says.
        const bool done = opened_ && ((!verbFailed_ && ok) || deviceWritten_);
        // On a display the person sees a wait for the folder's turn.
        const auto save = [&] { return deviceMemory_->Save(*device_, done, error, &wrote); };
        if (!(display_ ? SaveWaitScreen::Around(*texts_, nullptr, save) : save())) {
            ok = Fail(error);
            if (display_)
                messageBox_->Show(texts_->Text("frame_SimStateNotSaved", error), platform::vbExclamation);
        }
        if (wrote && deviceMemory_->ChangedByOptions()) tellMemory = true;
        // A window's close question is about the project: the memory it made is told apart. Headless no
        // window shows and no question comes.
        if (wrote && !deviceMemory_->Existed() && options_.verb == "open")
            out_ << texts_->Text(display_ ? "frame_SimStateMadeByWindow" : "frame_SimStateMadeHeadless",
                                 options_.simState)
                 << "\n";
    }
    // The saves the transfer led to are done, on every path.
    turns_.clear();
    if (dispatcher_) dispatcher_->RunAll();
    if (log_ && !log_->FileError().empty()) {
        ok = Fail(log_->FileError());
        // The lost lines are the log's only: the device holds what the download wrote.
        if (deviceWritten_)
            Fail(texts_->Text("frame_DownloadDoneLogIncomplete", std::to_string(summary_.transactions)));
    }
    if (ok && done) TellDone(*done);
    if (tellMemory) {
        const std::string said =
            texts_->Text("frame_SimStateTookOrderCode", {options_.simState, options_.simOrderCode});
        if (ok && !verbFailed_)
            out_ << said << "\n";
        else
            Fail(said);
    }
    // A window (headless, the run) met a device that ends with the run; what it wrote there is gone.
    if (options_.verb == "open" && options_.simState.empty() && channel_ && channel_->Transactions() > 0)
        out_ << texts_->Text(display_ ? "frame_NoSimStateWindow" : "frame_NoSimStateHeadless") << "\n";
    return ok;
}

// A verb that changes the project says what it did and where it kept it.
void FrameSession::TellDone(Kept kept)
{
    const std::string& verb = options_.verb;
    std::string what;
    if (verb == "upload")
        what = texts_->Text("frame_DoneUpload",
                            {std::to_string(summary_.elementsRead), std::to_string(summary_.transactions)});
    else if (verb == "download")
        what = texts_->Text("frame_DoneDownload", {std::to_string(summary_.requestsWritten),
                                                   std::to_string(summary_.transactions)});
    else
        what = texts_->Text("frame_DoneSet", options_.verbFile);
    std::string where;
    if (options_.project.empty())
        where = texts_->Text("frame_DoneNoProject");
    else if (kept == Kept::Saved)
        where = texts_->Text(projectNew_ ? "frame_DoneMade" : "frame_DoneSaved", options_.project);
    else
        where = texts_->Text("frame_DoneUnchanged", options_.project);
    out_ << what << "; " << where << "\n";
    // Without a memory file each run meets a new simulated device: what a download wrote is gone, and
    // an upload read a new device's values.
    if (verb == "download" && options_.simState.empty()) out_ << texts_->Text("frame_DoneNoSimState") << "\n";
    if (verb == "upload" && options_.simState.empty())
        out_ << texts_->Text("frame_DoneNoSimStateUpload") << "\n";
}

void FrameSession::TellDownloadSave(bool saved, bool wrote)
{
    if (!saved) {
        TellDownloadNotSaved();
        return;
    }
    // A download that wrote every value ended with status 0: its save needs no word.
    if (!verbFailed_) return;
    const std::string requests = std::to_string(summary_.requestsWritten);
    if (options_.project.empty())
        Fail(texts_->Text("frame_DownloadPartNoProject", requests));
    else
        Fail(texts_->Text(wrote ? "frame_DownloadPartSaved" : "frame_DownloadPartHeld",
                          {requests, options_.project}));
}

void FrameSession::TellDownloadNotSaved()
{
    const std::vector<std::string> changed = project_->ChangedValues(*dtm_);
    // A download that wrote every value counts its transactions, one that did not the requests it wrote.
    const bool whole = !verbFailed_;
    const std::string count = std::to_string(whole ? summary_.transactions : summary_.requestsWritten);
    if (changed.empty()) {
        Fail(texts_->Text(whole ? "frame_DownloadDoneProjectNotSaved" : "frame_DownloadPartProjectNotSaved",
                          {count, options_.project}));
        return;
    }
    Fail(texts_->Text(whole ? "frame_DownloadDoneValuesNotSaved" : "frame_DownloadPartValuesNotSaved",
                      {count, options_.project, texts_->List(changed)}));
}

std::string FrameSession::MissingProject() const
{
    // These read the project and make none: open makes one only by its window's Save.
    const std::string& verb = options_.verb;
    const bool readsOnly = verb == "parameters" || verb == "documentation" || (verb == "open" && !display_);
    if (!readsOnly || options_.project.empty() || FileKind::Of(options_.project) != FileKind::Kind::Missing)
        return {};
    return texts_->Text("frame_ProjectMissing",
                        {options_.project, verb == "open" ? texts_->Text("frame_OpenHeadless") : verb});
}

bool FrameSession::MakeOutFolder()
{
    // Made only for a run that writes into it (open on a display, or with --screenshot, writes nothing
    // there).
    if (options_.out.empty() || !RunFiles::WritesInOut(options_, display_, *texts_)) return true;
    std::error_code ec;
    std::filesystem::create_directories(options_.out, ec);
    if (ec) return Fail("cannot create the folder " + options_.out + ": " + ec.message());
    std::string error;
    return outFolder_.Open(options_.out, *texts_, error) || Fail(error);
}

bool FrameSession::Listed(int32_t functionId) const
{
    const auto functions = ParseFunctionList(dtm_->GetFunctions("<FDT operationPhase=\"engineering\"/>"));
    return functions && std::any_of(functions->begin(), functions->end(),
                                    [functionId](const auto& f) { return f.id == functionId; });
}

bool FrameSession::TransferRunning() const
{
    // From the request on: the order code is read before the transfer itself starts.
    if (!dtm_->PendingUploadInvokeId().empty() || !dtm_->PendingDownloadInvokeId().empty()) return true;
    const auto processes = dtm_->DTMContext()->Processes();
    return processes && (processes->State() & (runtime::psUpload | runtime::psDownload)) != 0;
}

int FrameSession::Run()
{
    // A value that cannot be used is an error of the command line, like an unknown option.
    std::string error;
    if (!CheckOptionValues(options_, error)) {
        Fail(error);
        return 2;
    }
    // Before anything is opened for writing.
    if (!texts_) texts_ = std::make_shared<FrameTexts>(options_.language);
    if (error = RunFiles::Clash(options_, display_, *texts_); !error.empty()) {
        Fail(error);
        return 2;
    }
    if (error = MissingProject(); !error.empty()) {
        Fail(error);
        return 1;
    }
    if (error = RunFiles::LinkInOut(options_, display_, *texts_); !error.empty()) {
        Fail(error);
        return 1;
    }
    // Headless, the pictures follow the upload: a screens folder they cannot go into ends the run first.
    if (options_.verb.empty() && !options_.out.empty() && !display_)
        if (error = SessionScreens::NotUsable(options_.out, *texts_); !error.empty()) {
            Fail(texts_->Text("frame_UploadNotStarted", error));
            return 1;
        }
    if (options_.verb.empty() && !options_.out.empty() && options_.log.empty()) {
        options_.log = (std::filesystem::path(options_.out) / "transactions.log").string();
        logInOut_ = true;
    }
    // Every step ends with a message; an error of the file system names its file.
    const auto step = [this](bool (FrameSession::*run)()) {
        try {
            return (this->*run)();
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
    };
    bool ok = step(&FrameSession::MakeOutFolder) && step(&FrameSession::Open);
    if (ok) ok = step(&FrameSession::RunVerb);
    // A save that failed at a window's close was told; the person may have left without saving then.
    ok = step(&FrameSession::Close) && ok && !(project_ && project_->SaveFailed());
    if (auto* console =
            messageBox_ ? dynamic_cast<ConsoleMessageBox*>(messageBox_->ShownBy().get()) : nullptr)
        console->TellUnused();
    return ok ? 0 : 1;
}

}  // namespace frame
