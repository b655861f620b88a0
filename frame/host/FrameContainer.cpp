/*
 * Keeps the data-set locks and a growing list of what a DTM has reported. The plain notifications
 * end in Record, while the save, open and close requests are recorded first and then passed to an
 * optional handler whose result goes back to the DTM.
 */
#include "frame/host/FrameContainer.h"

namespace frame {

bool FrameContainer::LockDataSet(const std::string& systemTag)
{
    // The insert fails when the tag is already in the set, so a second lock of the same tag
    // returns false, even from the same caller.
    return locked_.insert(systemTag).second;
}

bool FrameContainer::UnlockDataSet(const std::string& systemTag)
{
    return locked_.erase(systemTag) != 0;
}

void FrameContainer::Record(const FrameNotification& notification)
{
    // Stored before the event is raised, so a listener already finds the entry at the end of
    // Notifications().
    notifications_.push_back(notification);
    Notified(notification);
}

void FrameContainer::OnUploadFinished(const std::string& invokeId, bool success)
{
    Record({"OnUploadFinished", invokeId, success, {}});
}

void FrameContainer::OnDownloadFinished(const std::string& invokeId, bool success)
{
    Record({"OnDownloadFinished", invokeId, success, {}});
}

void FrameContainer::OnPreparedToRelease(const std::string& systemTag)
{
    Record({"OnPreparedToRelease", systemTag, std::nullopt, {}});
}

void FrameContainer::OnPreparedToReleaseCommunication(const std::string& systemTag)
{
    Record({"OnPreparedToReleaseCommunication", systemTag, std::nullopt, {}});
}

void FrameContainer::OnFunctionChanged(const std::string& systemTag)
{
    Record({"OnFunctionChanged", systemTag, std::nullopt, {}});
}

void FrameContainer::OnInvokedFunctionFinished(const std::string& invokeId, bool success)
{
    Record({"OnInvokedFunctionFinished", invokeId, success, {}});
}

bool FrameContainer::OpenActiveXControlRequest(const std::string& systemTag, const std::string& functionCall)
{
    Record({"OpenActiveXControlRequest", systemTag, std::nullopt, functionCall});
    // An unset handler gives false; the request has been recorded by then, so refused ones are
    // listed too.
    return onOpenActiveXControlRequest && onOpenActiveXControlRequest(systemTag, functionCall);
}

bool FrameContainer::SaveRequest(const std::string& systemTag)
{
    Record({"SaveRequest", systemTag, std::nullopt, {}});
    return onSaveRequest && onSaveRequest(systemTag);
}

bool FrameContainer::CloseActiveXControlRequest(const std::string& invokeId)
{
    Record({"CloseActiveXControlRequest", invokeId, std::nullopt, {}});
    return onCloseActiveXControlRequest && onCloseActiveXControlRequest(invokeId);
}

}  // namespace frame
