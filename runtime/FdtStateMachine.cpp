/*
 * Keeps the life cycle of one DTM instance as a single state and checks each call against it. A
 * caller asks Begin, carries out the call itself and reports the result to End, which alone moves
 * the state for ordinary calls. CommunicationReleased is the one other way forward, for a release
 * that finishes later. The Name functions supply the words of the refusal text.
 */
#include "runtime/FdtStateMachine.h"

namespace runtime {
namespace {

using S = FdtDtmState;
using C = FdtCall;

// Calls that may come at any time after Environment until the instance is prepared to release.
bool IsWorkingCall(C call)
{
    // Calls tied to a channel or to setting up the instance are not in this list; IsAllowed adds
    // them for the states that take them. A new FdtCall value falls to the default and is refused
    // until it is listed here or there.
    switch (call) {
        case C::Save:
        case C::Config:
        case C::SetLanguage:
        case C::GetFunctions:
        case C::InvokeFunctionRequest:
        case C::PrivateDialogEnabled:
        case C::GetActiveXGuid:
        case C::GetActiveXProgId:
        case C::GetDocumentation:
        case C::GetInformation:
        case C::GetParameters:
        case C::SetParameters:
        case C::FrameEvent:
        case C::PrepareToRelease:
        case C::PrepareToDelete:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool FdtStateMachine::IsAllowed(FdtCall call) const
{
    // Only reads the state, so it can be asked at any time without touching the refusal text.
    switch (state_) {
        case S::Created:
            // PrepareToRelease is accepted even this early, so an instance that was never
            // configured can still be taken down.
            return call == C::Environment || call == C::GetInformation || call == C::PrivateDialogEnabled ||
                   call == C::SetLanguage || call == C::PrepareToRelease;
        case S::Initialized:
            return call == C::InitNew || call == C::Load || call == C::GetInformation ||
                   call == C::PrivateDialogEnabled || call == C::SetLanguage || call == C::PrepareToRelease;
        // SetCommunication is accepted in this state only; a second channel is refused until the
        // first one has been released.
        case S::Configured:
            // Late answers of a released channel still arrive; they find no link and change nothing.
            return IsWorkingCall(call) || call == C::SetCommunication || call == C::CommunicationEvent;
        case S::CommunicationSet:
            // Uploads and downloads need a channel, so this is the one state that lets them start.
            return IsWorkingCall(call) || call == C::UploadRequest || call == C::DownloadRequest ||
                   call == C::CancelAction || call == C::PrepareToReleaseCommunication ||
                   call == C::ReleaseCommunication || call == C::CommunicationEvent;
        case S::ReleasingCommunication:
            // No new work may start while the channel is going away, so function calls, uploads
            // and downloads are refused. CancelAction stays allowed so that a running action can
            // still be stopped.
            return (IsWorkingCall(call) && call != C::InvokeFunctionRequest) || call == C::CancelAction ||
                   call == C::ReleaseCommunication || call == C::CommunicationEvent;
        case S::PreparedToRelease:
            // The frame saves what PrepareToRelease asked it to save; a second PrepareToRelease is harmless.
            return call == C::Save || call == C::PrepareToDelete || call == C::PrepareToRelease ||
                   call == C::GetInformation || call == C::CommunicationEvent;
    }
    // Reached only for a value outside the enumeration; such a state refuses everything.
    return false;
}

// Does not move the state. An accepted call must be followed by End with the same call, or the
// life cycle stays where it was.
bool FdtStateMachine::Begin(FdtCall call)
{
    if (IsAllowed(call)) {
        // Cleared on success, so the text always belongs to the latest Begin.
        refusal_.clear();
        return true;
    }
    // For UploadRequest without a channel this gives "UploadRequest is not allowed in the state
    // configured."
    refusal_ = std::string(Name(call)) + " is not allowed in the state " + Name(state_) + ".";
    return false;
}

// Most transitions test the state again, because it may have changed between Begin and End, for
// example through a nested call. A transition whose starting state no longer holds is dropped.
void FdtStateMachine::End(FdtCall call, bool succeeded)
{
    // A failed call leaves the state as it was, so the frame can try the same call again.
    if (!succeeded) return;
    switch (call) {
        case C::Environment:
            if (state_ == S::Created) state_ = S::Initialized;
            break;
        case C::InitNew:
        case C::Load:
            if (state_ == S::Initialized) state_ = S::Configured;
            break;
        case C::SetCommunication:
            if (state_ == S::Configured) state_ = S::CommunicationSet;
            break;
        case C::PrepareToReleaseCommunication:
            if (state_ == S::CommunicationSet) state_ = S::ReleasingCommunication;
            break;
        case C::ReleaseCommunication:
            // The release may come with or without PrepareToReleaseCommunication before it; both
            // ways lead back to Configured, where a new channel can be set.
            if (state_ == S::CommunicationSet || state_ == S::ReleasingCommunication) state_ = S::Configured;
            break;
        case C::PrepareToRelease:
            // Needs no test of the former state, since IsAllowed accepts PrepareToRelease in every
            // state.
            state_ = S::PreparedToRelease;
            break;
        case C::PrepareToDelete:
            // Only the flag is set and the state does not move; callers learn of the deletion
            // through Deleted.
            deleted_ = true;
            break;
        default:
            break;
    }
}

void FdtStateMachine::CommunicationReleased()
{
    // Any other state is left alone. If PrepareToRelease was accepted while the release was
    // running, its late completion must not bring the instance back to Configured.
    if (state_ == S::ReleasingCommunication) state_ = S::Configured;
}

const char* FdtStateMachine::Name(FdtCall call)
{
    switch (call) {
        case C::Environment:
            return "Environment";
        case C::InitNew:
            return "InitNew";
        case C::Load:
            return "Load";
        case C::Save:
            return "Save";
        case C::Config:
            return "Config";
        case C::SetLanguage:
            return "SetLanguage";
        case C::SetCommunication:
            return "SetCommunication";
        case C::PrepareToReleaseCommunication:
            return "PrepareToReleaseCommunication";
        case C::ReleaseCommunication:
            return "ReleaseCommunication";
        case C::PrepareToRelease:
            return "PrepareToRelease";
        case C::PrepareToDelete:
            return "PrepareToDelete";
        case C::GetFunctions:
            return "GetFunctions";
        case C::InvokeFunctionRequest:
            return "InvokeFunctionRequest";
        case C::PrivateDialogEnabled:
            return "PrivateDialogEnabled";
        case C::GetActiveXGuid:
            return "GetActiveXGuid";
        case C::GetActiveXProgId:
            return "GetActiveXProgId";
        case C::GetDocumentation:
            return "GetDocumentation";
        case C::GetInformation:
            return "GetInformation";
        case C::GetParameters:
            return "GetParameters";
        case C::SetParameters:
            return "SetParameters";
        case C::UploadRequest:
            return "UploadRequest";
        case C::DownloadRequest:
            return "DownloadRequest";
        case C::CancelAction:
            return "CancelAction";
        case C::FrameEvent:
            return "IFdtEvents";
        case C::CommunicationEvent:
            return "IFdtCommunicationEvents";
    }
    // Keeps the result a valid string for a value outside the enumeration, as Begin joins it into
    // its message.
    return "?";
}

const char* FdtStateMachine::Name(FdtDtmState state)
{
    switch (state) {
        case S::Created:
            return "created";
        case S::Initialized:
            return "initialized";
        case S::Configured:
            return "configured";
        case S::CommunicationSet:
            return "communication set";
        case S::ReleasingCommunication:
            return "releasing communication";
        case S::PreparedToRelease:
            return "prepared to release";
    }
    return "?";
}

}  // namespace runtime
