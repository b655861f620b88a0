#pragma once
// The frame's container object handed to a DTM in IDtm::Environment. It records every
// notification, raises Notified for each, grants the data-set lock to one holder at a time and
// hands save, open and close requests to the frame's handlers (no handler: refused).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/host/FrameNotification.h"
#include "platform/core/Event.h"
#include "runtime/fdt/IFdtContainer.h"
#include "runtime/fdt/IFdtContainerNotifications.h"
#include "runtime/fdt/IFdtDataSetRequests.h"
#include "runtime/fdt/IFdtGuiRequests.h"

namespace frame {

class FrameContainer : public fdt::IFdtContainer,
                       public fdt::IFdtContainerNotifications,
                       public fdt::IFdtDataSetRequests,
                       public fdt::IFdtGuiRequests {
public:
    bool LockDataSet(const std::string& systemTag) override;
    bool UnlockDataSet(const std::string& systemTag) override;

    void OnUploadFinished(const std::string& invokeId, bool success) override;
    void OnDownloadFinished(const std::string& invokeId, bool success) override;
    void OnPreparedToRelease(const std::string& systemTag) override;
    void OnPreparedToReleaseCommunication(const std::string& systemTag) override;
    void OnFunctionChanged(const std::string& systemTag) override;
    void OnInvokedFunctionFinished(const std::string& invokeId, bool success) override;
    bool OpenActiveXControlRequest(const std::string& systemTag, const std::string& functionCall) override;

    bool SaveRequest(const std::string& systemTag) override;
    bool CloseActiveXControlRequest(const std::string& invokeId) override;

    bool IsLocked(const std::string& systemTag) const { return locked_.count(systemTag) != 0; }
    const std::vector<FrameNotification>& Notifications() const { return notifications_; }

    platform::Event<const FrameNotification&> Notified;
    std::function<bool(const std::string& systemTag)> onSaveRequest;
    std::function<bool(const std::string& systemTag, const std::string& functionCall)>
        onOpenActiveXControlRequest;
    std::function<bool(const std::string& invokeId)> onCloseActiveXControlRequest;

private:
    void Record(const FrameNotification& notification);

    std::set<std::string> locked_;
    std::vector<FrameNotification> notifications_;
};

}  // namespace frame
