#pragma once
// The FDT life cycle of one DTM instance, as the frame must drive it: Environment first, then InitNew
// or a load, then the working calls, communication only between SetCommunication and its release,
// and nothing but saves and PrepareToDelete once prepared to release. The DTM object asks before it
// handles a call and reports the outcome afterwards; out-of-order calls are refused, not queued.
#include <cstdint>
#include <string>

namespace runtime {

enum class FdtDtmState : int32_t {
    Created,                 // the object exists
    Initialized,             // Environment was accepted
    Configured,              // InitNew or a load built the data set
    CommunicationSet,        // the frame gave a channel
    ReleasingCommunication,  // PrepareToReleaseCommunication accepted, release not done yet
    PreparedToRelease,       // PrepareToRelease accepted: only saves, PrepareToDelete and the release
};

enum class FdtCall : int32_t {
    Environment,
    InitNew,
    Load,
    Save,
    Config,
    SetLanguage,
    SetCommunication,
    PrepareToReleaseCommunication,
    ReleaseCommunication,
    PrepareToRelease,
    PrepareToDelete,
    GetFunctions,
    InvokeFunctionRequest,
    PrivateDialogEnabled,
    GetActiveXGuid,
    GetActiveXProgId,
    GetDocumentation,
    GetInformation,
    GetParameters,
    SetParameters,
    UploadRequest,
    DownloadRequest,
    CancelAction,
    FrameEvent,          // IFdtEvents
    CommunicationEvent,  // IFdtCommunicationEvents
};

class FdtStateMachine {
public:
    FdtDtmState State() const { return state_; }
    bool Deleted() const { return deleted_; }

    bool IsAllowed(FdtCall call) const;
    // False, with RefusalText set, when the call is out of order in the current state.
    bool Begin(FdtCall call);
    // The call has ended; when it succeeded the state moves on.
    void End(FdtCall call, bool succeeded);
    // The asynchronous communication release has finished (IPrivateProcess completion).
    void CommunicationReleased();

    const std::string& RefusalText() const { return refusal_; }

    static const char* Name(FdtCall call);
    static const char* Name(FdtDtmState state);

private:
    FdtDtmState state_ = FdtDtmState::Created;
    bool deleted_ = false;
    std::string refusal_;
};

}  // namespace runtime
