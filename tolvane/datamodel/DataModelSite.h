#pragma once
// What the data model reaches on the DTM state object (kept untyped by the runtime): its navigation
// model, options and unit collection. The DTM state object implements it; the data model finds it on
// DTMContext::State() by dynamic_cast. Without it: no tree refresh, no switching of optional
// parameters, no unit collection.
#include <memory>
#include <string>
#include <vector>

namespace runtime {
class CommunicationManager;
class DTMContext;
class ProcessManager;
}  // namespace runtime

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
};

// The site of the context's DTM state, or nullptr.
IDataModelSite* DataModelSiteOf(runtime::DTMContext& context);

// The runtime's communication and process objects of the context (set on the context or attached
// through the runtime's context services), or nullptr.
std::shared_ptr<runtime::CommunicationManager> CommunicationOf(runtime::DTMContext& context);
std::shared_ptr<runtime::ProcessManager> ProcessesOf(runtime::DTMContext& context);

}  // namespace tolvane
