#pragma once
// FDT 1.2 IFdtCommunicationEvents: the answers of a communication channel. The channel always
// delivers them later through the dispatcher, never inside the request that started them.
#include <string>

namespace fdt {

class IFdtCommunicationEvents {
public:
    virtual ~IFdtCommunicationEvents() = default;

    virtual void OnAbort(const std::string& communicationReference) = 0;
    virtual void OnConnectResponse(const std::string& invokeId, const std::string& response) = 0;
    virtual void OnDisconnectResponse(const std::string& invokeId, const std::string& response) = 0;
    virtual void OnTransactionResponse(const std::string& invokeId, const std::string& response) = 0;
};

}  // namespace fdt
