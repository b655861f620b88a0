#pragma once
// FDT 1.2 IDtmOnlineParameter: whole-data-set transfers with the device. Each accepted request ends
// later in IFdtContainerNotifications::OnUploadFinished or OnDownloadFinished.
#include <string>

namespace fdt {

class IDtmOnlineParameter {
public:
    virtual ~IDtmOnlineParameter() = default;

    virtual bool CancelAction(const std::string& invokeId) = 0;
    virtual bool DownloadRequest(const std::string& invokeId, const std::string& parameterPath) = 0;
    virtual bool UploadRequest(const std::string& invokeId, const std::string& parameterPath) = 0;
};

}  // namespace fdt
