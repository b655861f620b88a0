#pragma once
// What the HART coding and the transaction layer take from the runtime, the data model and the DTM
// state besides the element and the transaction. The data model fills one from its context for
// each call; tests fill it by hand.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace runtime {
class DTMContext;
class ParameterCollection;
class HartUnitTable;
}  // namespace runtime

namespace tolvane {

class clsDataElement;

struct HartEnvironment {
    runtime::ParameterCollection* Parameters = nullptr;        // DTMContext.Parameters
    const runtime::HartUnitTable* HartUnits = nullptr;         // clsDataModel.HartUnits
    const std::vector<std::string>* UnitCollection = nullptr;  // DTMState.UnitCollection
    std::function<bool()> UploadRunning;                       // ProcessManager.State is 1
    std::function<void()> RepeatTransaction;                   // CommunicationManager.RepeatTransaction

    // ParameterCollection.Item: raises a VbError when the data set holds no data element of that name.
    std::shared_ptr<clsDataElement> Item(const std::string& name) const;
    std::vector<std::shared_ptr<clsDataElement>> GroupMembers(const std::string& groupName) const;
    void NotifyChanged(const std::shared_ptr<clsDataElement>& element) const;
    double Convert(double value, int32_t fromCode, int32_t toCode) const;
    bool IsUploadRunning() const { return UploadRunning && UploadRunning(); }
};

// The data set, unit table and unit collection of the context: what coding a value needs, without the
// transaction's services. Without a unit table no value is converted into its base unit.
HartEnvironment CodingEnvironmentOf(runtime::DTMContext* context);

}  // namespace tolvane
