#pragma once
// The runtime context of one DTM object: every part of the DTM reaches the data set, the texts, the
// user-interface register, the frame and the other runtime services through it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComObject.h"

namespace platform {
class PropertyBag;
struct ListedMessage;
}  // namespace platform

namespace fdt {
class IFdtContainer;
}

namespace runtime {

class CommunicationManager;
class Dictionary;
class DeviceTypeInfo;
class GUIManager;
class IPrivateDataModel;
class IPrivateFunctions;
class IPrivatePersist;
class ParameterCollection;
class ProcessManager;
class UserInfo;
class XMLHelper;

class DTMContext {
public:
    DTMContext();
    ~DTMContext();
    DTMContext(const DTMContext&) = delete;
    DTMContext& operator=(const DTMContext&) = delete;

    // Binds the DTM's parts, once; a second call raises a VbError. The DTM object is held without
    // owning it (it owns this context).
    void Init(const std::shared_ptr<platform::ComObject>& dtm,
              const std::shared_ptr<IPrivateDataModel>& dataModel,
              const std::shared_ptr<platform::ComObject>& connectionValidator,
              const std::shared_ptr<IPrivateFunctions>& functionManager);
    bool IsBound() const { return bound_; }

    std::shared_ptr<platform::ComObject> Dtm() const { return dtm_.lock(); }
    std::shared_ptr<IPrivateDataModel> DataModel() const { return dataModel_; }
    std::shared_ptr<platform::ComObject> ConnectionValidator() const { return connectionValidator_; }
    std::shared_ptr<IPrivateFunctions> FunctionManager() const { return functionManager_; }

    ParameterCollection& Parameters() { return *parameters_; }
    runtime::GUIManager& GUIManager() { return *guiManager_; }
    runtime::Dictionary& Dictionary() { return *dictionary_; }
    XMLHelper& XMLHelpers() { return *xmlHelpers_; }
    runtime::UserInfo& UserInfo() { return *userInfo_; }
    // The device type of the data set; an empty DeviceTypeInfo until SetDeviceType.
    DeviceTypeInfo& DeviceType() { return *deviceType_; }
    void SetDeviceType(std::shared_ptr<DeviceTypeInfo> deviceType);

    // The communication object and the process runner, made and owned by whoever creates them (the
    // DTM object); the context only finds them. Null until set and after they have gone.
    std::shared_ptr<CommunicationManager> Communication() const { return communication_.lock(); }
    void SetCommunication(const std::shared_ptr<CommunicationManager>& c) { communication_ = c; }
    std::shared_ptr<ProcessManager> Processes() const { return processes_.lock(); }
    void SetProcesses(const std::shared_ptr<ProcessManager>& p) { processes_ = p; }

    // The DTM's own state object, kept untyped for the DTM.
    std::shared_ptr<platform::ComObject> State() const { return state_; }
    void SetState(std::shared_ptr<platform::ComObject> state) { state_ = std::move(state); }

    const std::string& SystemTag() const { return systemTag_; }
    void SetSystemTag(std::string tag) { systemTag_ = std::move(tag); }
    // The frame's container; its other FDT interfaces (notifications, data-set and GUI requests) by
    // dynamic_pointer_cast. Held without owning it: the frame owns the container and the DTM. Null
    // until Environment and after the frame has gone.
    std::shared_ptr<fdt::IFdtContainer> Container() const { return container_.lock(); }
    void SetContainer(const std::shared_ptr<fdt::IFdtContainer>& container) { container_ = container; }
    std::shared_ptr<fdt::IFdtContainer> FrameContainer() const { return container_.lock(); }

    // False while the frame forbids the DTM its own dialogs: MessageBox and ShowError then show
    // nothing, answer with the box's default button and keep the text in SuppressedMessages.
    bool PrivateDialogEnabled() const { return privateDialogEnabled_; }
    void SetPrivateDialogEnabled(bool enabled) { privateDialogEnabled_ = enabled; }
    const std::vector<std::string>& SuppressedMessages() const { return suppressed_; }

    // Shows a text with the error icon and an OK button.
    void ShowError(const std::string& text);
    // VB MsgBox through the platform's message-box service; returns the VB answer (6 Yes, 7 No, ...).
    // The help file and context are accepted for the callers' sake; there is no help viewer.
    int MessageBox(const std::string& prompt, int buttons = 0, const std::string& title = {},
                   const std::string& helpFile = {}, int32_t helpContext = 0);
    // A message naming items: a box names as many as fit it and says how many more there are.
    int MessageBox(const platform::ListedMessage& message, int buttons = 0);

    // Objects persisted with the data set, called in registration order. A key registered twice
    // raises a VbError.
    void AddPersistObject(const std::shared_ptr<IPrivatePersist>& object, const std::string& key);
    std::vector<std::string> PersistKeys() const;

    // A new data set: every element's InitNew and every persist object's InitNew; the data set is
    // then initialised and unmodified.
    void InitNewDataSet();
    // Loads the device type kept with the data set (when the bag has one), every element and every
    // persist object from the bag, then announces the whole set as changed. Elements that fail are skipped;
    // their names are raised in one VbError at the end.
    void ReadFromPropBag(platform::PropertyBag& bag);
    // Saves every element, every persist object and the device type.
    void WriteToPropBag(platform::PropertyBag& bag);

    // The folder of the runtime's data files (the dictionary lies in its sub-folder "Dictionary");
    // the folder of the runtime library unless set.
    std::filesystem::path DataFolder() const;
    void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }

private:
    struct PersistEntry {
        std::string key;
        std::shared_ptr<IPrivatePersist> object;
    };

    bool bound_ = false;
    std::weak_ptr<platform::ComObject> dtm_;
    std::shared_ptr<IPrivateDataModel> dataModel_;
    std::shared_ptr<platform::ComObject> connectionValidator_;
    std::shared_ptr<IPrivateFunctions> functionManager_;

    std::unique_ptr<ParameterCollection> parameters_;
    std::unique_ptr<runtime::GUIManager> guiManager_;
    std::unique_ptr<runtime::Dictionary> dictionary_;
    std::unique_ptr<XMLHelper> xmlHelpers_;
    std::unique_ptr<runtime::UserInfo> userInfo_;
    std::shared_ptr<DeviceTypeInfo> deviceType_;
    std::shared_ptr<platform::ComObject> state_;
    std::weak_ptr<CommunicationManager> communication_;
    std::weak_ptr<ProcessManager> processes_;

    std::string systemTag_;
    std::weak_ptr<fdt::IFdtContainer> container_;
    bool privateDialogEnabled_ = true;
    std::vector<std::string> suppressed_;
    std::vector<PersistEntry> persist_;
    std::filesystem::path dataFolder_;
};

}  // namespace runtime
