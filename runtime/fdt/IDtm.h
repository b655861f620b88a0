#pragma once
// FDT 1.2 IDtm: how a frame drives a DTM through its life cycle.
#include <cstdint>
#include <memory>
#include <string>

namespace fdt {

class IFdtContainer;
class IFdtCommunication;

class IDtm {
public:
    virtual ~IDtm() = default;

    // The container implements the frame's other interfaces as well (IFdtContainerNotifications,
    // IFdtDataSetRequests, IFdtGuiRequests); a DTM finds them with dynamic_pointer_cast. A DTM keeps
    // the container and the channel as weak references: the frame owns them and the DTM.
    virtual bool Environment(const std::string& systemTag, std::shared_ptr<IFdtContainer> container) = 0;
    virtual bool InitNew(const std::string& deviceType) = 0;
    virtual bool Config(const std::string& userInformation) = 0;
    virtual bool SetCommunication(std::shared_ptr<IFdtCommunication> communication) = 0;
    virtual bool PrepareToRelease() = 0;
    virtual bool PrepareToReleaseCommunication() = 0;
    virtual bool ReleaseCommunication() = 0;
    virtual bool PrepareToDelete() = 0;
    virtual bool SetLanguage(int32_t languageId) = 0;
    virtual std::string GetFunctions(const std::string& operationState) = 0;
    virtual bool InvokeFunctionRequest(const std::string& invokeId, const std::string& functionCall) = 0;
    virtual bool PrivateDialogEnabled(bool enabled) = 0;
};

}  // namespace fdt
