#pragma once
// One run of the frame stand-in: it creates the DTM by its ProgID, drives it in the FDT order on the
// simulated Corvex, runs one verb and releases it again. Used by corvex-frame and by the tests.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "frame/app/session/SessionOptions.h"
#include "platform/core/PropertyBag.h"

namespace platform {
class ManualDispatcher;
class ScopedServices;
}  // namespace platform

namespace tolvane {
class DTMMain;
}

namespace frame {

class ActiveXHost;
class ConsoleMessageBox;
class FrameContainer;
class HartChannel;
class SimulatedDevice;
class TransactionLog;

struct SessionSummary {
    size_t elementsRead = 0;
    size_t transactions = 0;
    double wireMilliseconds = 0;
    double dtmMilliseconds = 0;  // processor time of the transfer on this side of the wire
};

class FrameSession {
public:
    // `out` receives the verb's XML, `err` the MESSAGE lines and the reasons of failures.
    FrameSession(SessionOptions options, std::ostream& out, std::ostream& err);
    ~FrameSession();
    FrameSession(const FrameSession&) = delete;
    FrameSession& operator=(const FrameSession&) = delete;

    // The whole run: open, the verb (or the default session), close. The exit status: 0 done, 1 failed,
    // 2 options that cannot be used (an order code of the wrong form).
    int Run();

    // The steps of Run, for tests.
    bool Open();
    // A verb that fails or only reads keeps Close from saving the project.
    bool RunVerb();
    bool Close();
    static bool IsReadOnlyVerb(const std::string& verb);
    // Upload or download through the DTM; True when the frame heard OnUploadFinished/OnDownloadFinished
    // with True.
    bool Transfer(bool upload);

    const std::shared_ptr<tolvane::DTMMain>& Dtm() const { return dtm_; }
    // The locale id the session's user interfaces get from their host.
    int32_t Language() const { return options_.language; }
    const std::shared_ptr<SimulatedDevice>& Device() const { return device_; }
    const std::shared_ptr<HartChannel>& Channel() const { return channel_; }
    const std::shared_ptr<FrameContainer>& Container() const { return container_; }
    const std::shared_ptr<TransactionLog>& Log() const { return log_; }
    const SessionSummary& Summary() const { return summary_; }
    // The last XML a verb returned.
    const std::string& Output() const { return output_; }
    bool SaveProject(const std::string& path);
    // Runs the posted work until `done` holds or nothing is left to run; `done` at the end.
    bool RunUntil(const std::function<bool()>& done);

    // --- user interfaces (FrameSessionUi.cpp) ---
    // True when windows cannot be shown: no display, or Qt's offscreen platform.
    static bool Headless();
    // Opens the user interface of the function in `host` and lets its set-up run.
    bool OpenUserInterface(ActiveXHost& host, int32_t functionId);
    // Selects a node of the main user interface's tree; False when the tree has none with that key.
    bool SelectNode(ActiveXHost& host, const std::string& key);
    bool Screenshot(ActiveXHost& host, const std::string& path);
    bool CloseUserInterface(ActiveXHost& host);
    // Runs posted work and window events until both are idle.
    void SettleUserInterface();

private:
    bool Fail(const std::string& why);
    bool SetUpDevice();
    bool DefaultSession();
    bool OpenVerb();
    // The window stays until the user closes it (a refused close keeps it).
    bool ShowUntilClosed(ActiveXHost& host);
    bool ShowMainUserInterface();
    bool RunOneVerb();
    void ReportInputErrors();

    SessionOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::shared_ptr<platform::ManualDispatcher> dispatcher_;
    std::shared_ptr<ConsoleMessageBox> messageBox_;
    std::unique_ptr<platform::ScopedServices> services_;
    std::shared_ptr<tolvane::DTMMain> dtm_;
    std::shared_ptr<SimulatedDevice> device_;
    std::shared_ptr<TransactionLog> log_;
    std::shared_ptr<HartChannel> channel_;
    std::shared_ptr<FrameContainer> container_;
    SessionSummary summary_;
    std::string output_;
    bool opened_ = false;
    bool saveProject_ = true;
    int invokeCounter_ = 0;
};

}  // namespace frame
