#pragma once
// FDT 1.2 notifications of a DTM to its frame.
#include <string>

namespace fdt {

class IFdtContainerNotifications {
public:
    virtual ~IFdtContainerNotifications() = default;

    virtual void OnUploadFinished(const std::string& invokeId, bool success) = 0;
    virtual void OnDownloadFinished(const std::string& invokeId, bool success) = 0;
    virtual void OnPreparedToRelease(const std::string& systemTag) = 0;
    virtual void OnPreparedToReleaseCommunication(const std::string& systemTag) = 0;
    virtual void OnFunctionChanged(const std::string& systemTag) = 0;
    virtual void OnInvokedFunctionFinished(const std::string& invokeId, bool success) = 0;
    // Asks the frame to open the user interface of a function call (FDT functionCall XML).
    virtual bool OpenActiveXControlRequest(const std::string& systemTag, const std::string& functionCall) = 0;
};

}  // namespace fdt
