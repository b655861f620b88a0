#pragma once
// One run of the frame stand-in: it creates the DTM by its ProgID, drives it in the FDT order on the
// simulated Corvex, runs one verb and releases it again. Used by corvex-frame and by the tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/app/session/RunFiles.h"
#include "frame/app/session/SessionOptions.h"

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
class DeviceMemory;
class FrameContainer;
class FrameMessageBox;
class FrameTexts;
class FrameWindow;
class HartChannel;
class ProjectFile;
class SessionWindows;
class SimulatedDevice;
class TransactionLog;

struct SessionSummary {
    size_t elementsRead = 0;
    size_t transactions = 0;
    double wireMilliseconds = 0;
    double dtmMilliseconds = 0;   // processor time of the transfer on this side of the wire
    int32_t requestsWritten = 0;  // the download's write requests the device confirmed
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
    // A verb that fails keeps Close from saving the project.
    bool RunVerb();
    bool Close();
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
    // The --out folder the run writes into, once the run has opened it.
    OutFolder& OutDir() { return outFolder_; }
    const SessionSummary& Summary() const { return summary_; }
    // The last XML a verb returned.
    const std::string& Output() const { return output_; }
    // Saves the data set into `path` (the project file or a copy of it).
    bool SaveProject(const std::string& path);
    // The file the data set is kept in: the project, or the default session's project.xml; empty when
    // there is none.
    std::string ProjectPath() const;
    // True when saving now would change the project file (what counts as changed).
    bool ProjectWouldChange(const std::vector<std::string>& alsoNoWork = {});
    // Verbs whose job is to change the project write it when they end; the others never do.
    static bool WritesProject(const std::string& verb);
    // The session's message box: every box of the DTM and of the frame goes through it.
    FrameMessageBox& MessageBox() const { return *messageBox_; }
    const FrameTexts& Texts() const { return *texts_; }

    // A session on a display asks before it drops work, shows real message boxes unless answers are
    // given, and keeps its windows until they are closed. Tests switch it on offscreen.
    bool OnDisplay() const { return display_; }
    void UseDisplay(bool display) { display_ = display; }
    // Console answers serve headless runs, and a display only when answers were given; there a question
    // they do not name still shows its real box.
    static bool UsesConsoleAnswers(const SessionOptions& options, bool display);
    // The session needs Qt's application: it shows windows, paces answers on the event loop, or asks
    // its questions (those no answer names) in real boxes on an available display.
    static bool NeedsApplication(const SessionOptions& options, bool displayAvailable);
    // Runs the posted work until `done` holds or nothing is left to run; `done` at the end.
    bool RunUntil(const std::function<bool()>& done);

    // --- user interfaces (FrameSessionUi.cpp) ---
    // True when windows cannot be shown: no display, or Qt's offscreen platform.
    static bool Headless();
    // Opens the user interface of the function in `window` and lets its set-up run. The window's
    // hooks are its maker's (SessionWindows), set before.
    bool OpenUserInterface(FrameWindow& window, int32_t functionId);
    // The same in a bare host, a top-level window without the frame's close path.
    bool OpenUserInterface(ActiveXHost& host, int32_t functionId);
    // Selects a node of the main user interface's tree; False when the tree has none with that key or
    // does not show it, told with the reason.
    bool SelectNode(ActiveXHost& host, const std::string& key);
    bool Screenshot(ActiveXHost& host, const std::string& path);
    // Closes the window as the window manager does (its close event); false when it stays.
    bool CloseUserInterface(FrameWindow& window);
    bool CloseUserInterface(ActiveXHost& host);
    // Runs posted work and window events until both are idle.
    void SettleUserInterface();
    // Shows the window until it is closed (a refused close keeps it); the session's work runs
    // meanwhile, and stops before the call returns.
    bool ShowUntilClosed(FrameWindow& window);
    // Waits in the event loop while a paced answer is on the wire; false when none is, or the session
    // does not pace on the loop.
    bool WaitForTheWire();
    // The windows open on the DTM beside each other; close requests of their user interfaces reach
    // them. Set by the windows themselves while they live.
    void SetWindows(SessionWindows* windows) { windows_ = windows; }
    // Before the window that owns the project is released: on a display, when saving would change
    // the project file, the person is asked; Save writes it, Don't save writes nothing. False keeps
    // the window (cancelled, values that cannot be saved, or the save failed; each told).
    bool KeepWork();
    // Shows an error of a window's close path once.
    void TellCloseFailed(const std::string& what);

private:
    bool Fail(const std::string& why);
    // Why the tree does not show the node: it has none with the key, or the node is hidden.
    std::string NodeNotShown(const std::string& key) const;
    bool SetUpDevice();
    bool DefaultSession();
    bool OpenVerb();
    // A new invoke id for a user interface; false when no user interface can be shown.
    bool NextUserInterfaceId(std::string& id);
    bool ShowMainUserInterface();
    // The device answers at the wire time on the event loop's timers from now on.
    void PaceOnTheLoop();
    // On a display without a --pace choice, the windows see the device at its real speed.
    void PaceForWindows();
    bool ShowUntilAllClosed(SessionWindows& windows);
    bool RunOneVerb();
    void ReportInputErrors();
    bool TransferRunning() const;
    bool MakeOutFolder();
    // Why the run cannot start on its --project file: a verb that reads the project and makes none is
    // given one that does not exist. Empty when it can.
    std::string MissingProject() const;
    // Before a transfer: the files it changes can be saved (nothing is created or changed to know) and are
    // still those the run read: the project an upload fills or a download makes hold what it lacked and
    // what the device answers, the device memory a download writes. `saves`: those files.
    bool TransferCanBeSaved(bool upload, std::vector<std::string>* saves = nullptr);
    // Takes the turns of the folders the transfer saves into before its first request or write, and
    // holds them to those saves (Close, or the default session's files); false (told) when another run
    // keeps one longer than the wait.
    bool TakeTurns(bool upload, const std::vector<std::string>& saves);
    // After a download that wrote into the device: whether the project was saved, and for one that did
    // not write every value how many of its requests the device took.
    void TellDownloadSave(bool saved, bool wrote);
    enum class Kept { Saved, Unchanged };
    void TellDone(Kept kept);
    // After a download whose project could not be saved: the device holds what the project does not.
    void TellDownloadNotSaved();
    // Whether the DTM's function list has the function.
    bool Listed(int32_t functionId) const;

    SessionOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::shared_ptr<platform::ManualDispatcher> dispatcher_;
    std::shared_ptr<FrameMessageBox> messageBox_;
    std::shared_ptr<FrameTexts> texts_;
    std::unique_ptr<platform::ScopedServices> services_;
    std::shared_ptr<tolvane::DTMMain> dtm_;
    std::shared_ptr<SimulatedDevice> device_;
    std::shared_ptr<TransactionLog> log_;
    std::shared_ptr<HartChannel> channel_;
    std::shared_ptr<FrameContainer> container_;
    SessionSummary summary_;
    std::string output_;
    bool opened_ = false;
    bool display_;
    bool verbFailed_ = false;
    bool deviceWritten_ = false;  // a download wrote into the device, whole or in part
    bool projectNew_ = false;     // the --project file did not exist when the run began
    OutFolder outFolder_;
    bool logInOut_ = false;  // the log is the default session's transactions.log in --out
    std::unique_ptr<ProjectFile> project_;
    std::unique_ptr<DeviceMemory> deviceMemory_;
    bool pacedOnLoop_ = false;  // the device answers on the timers of the session's services
    bool loopTimers_ = false;   // those timers are the event loop's
    int invokeCounter_ = 0;
    SessionWindows* windows_ = nullptr;
    // The notice of a save waiting for its folder's lock before this session's own.
    std::optional<FileReplace::WaitNotice> waitNoticeBefore_;
    // The turns of the folders a transfer saves into, held from before its first request to its saves.
    std::vector<std::unique_ptr<FileReplace::FolderTurn>> turns_;
    // The text of the notice while a transfer waits for its turns.
    const char* turnsFor_ = nullptr;
};

}  // namespace frame
