#pragma once
// What the data model reaches beyond the data set: members of the DTM state object (its navigation
// model, options and unit collection) and the runtime's process and communication objects. The DTM
// state object implements it; the data model finds it on DTMContext::State() by dynamic_cast. Without
// it, the data model behaves as offline with default options: no tree refresh, no optional switching,
// no unit collection, no repeats.
#include <cstdint>
#include <string>
#include <vector>

namespace runtime {
class DTMContext;
}

namespace tolvane {

class IDataModelSite {
public:
    virtual ~IDataModelSite() = default;

    // DTMState.Navigation.UpdateCurTreeStructure
    virtual void UpdateCurTreeStructure() = 0;
    // DTMState.DTMOptions.AutoSwitchOptionalParameters
    virtual bool AutoSwitchOptionalParameters() const = 0;
    // DTMState.UnitCollection
    virtual std::vector<std::string>& UnitCollection() = 0;
    // ProcessManager.State of DTMContext.Processes (1 while an upload runs)
    virtual int32_t ProcessState() const = 0;
    // CommunicationManager.RepeatTransaction
    virtual void RepeatTransaction() = 0;
    // CommunicationManager.CommSetting1, CommSetting2 and RetryCount
    virtual void SetCommunicationSettings(int32_t commSetting1, int32_t commSetting2, int32_t retryCount) = 0;
};

// The site of the context's DTM state, or nullptr.
IDataModelSite* DataModelSiteOf(runtime::DTMContext& context);

}  // namespace tolvane
