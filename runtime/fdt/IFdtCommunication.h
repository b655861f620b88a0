#pragma once
// FDT 1.2 IFdtCommunication: a HART communication channel of the frame. Requests and responses are
// FDT data-exchange XML (see HartCommunicationXml.h). A request returns at once; its answer arrives
// later through the IFdtCommunicationEvents given at connect time.
#include <memory>
#include <string>

namespace fdt {

class IFdtCommunicationEvents;

class IFdtCommunication {
public:
    virtual ~IFdtCommunication() = default;

    // Returns the communication reference of the new link, or an empty text when the request is
    // refused (no callback, malformed request, link already open). OnConnectResponse follows for a
    // non-empty reference. The channel holds the callback weakly: answers for a dead one are dropped.
    virtual std::string ConnectRequest(std::shared_ptr<IFdtCommunicationEvents> callback,
                                       const std::string& invokeId, const std::string& connectRequest) = 0;
    // True when accepted; OnDisconnectResponse follows.
    virtual bool DisconnectRequest(const std::string& communicationReference,
                                   const std::string& invokeId) = 0;
    // True when accepted; OnTransactionResponse follows with a DataExchangeResponse or a
    // CommunicationError. False (no answer) only for an unknown or closed link.
    virtual bool TransactionRequest(const std::string& communicationReference, const std::string& invokeId,
                                    const std::string& request) = 0;
    // Drops the link at once; answers still pending for it are not delivered.
    virtual bool AbortRequest(const std::string& communicationReference) = 0;
};

}  // namespace fdt
