#pragma once
// The DTM's data model as the runtime sees it: identity of the DTM, building the data set, language
// of the parameter texts, change processing and the coding of every HART transaction. It owns the
// DTM's HART unit table.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Variant.h"
#include "runtime/IPrivateDataModel.h"
#include "tolvane/datamodel/IHartUnitsSource.h"
#include "tolvane/datamodel/NameCounts.h"
#include "tolvane/datamodel/StoredDataSet.h"

namespace platform {
class PropertyBag;
}

namespace runtime {
class HartUnitTable;
class ParameterCollection;
}  // namespace runtime

namespace tolvane {

class DataSetStateCache;

class clsDataModel : public runtime::IPrivateDataModel, public IHartUnitsSource {
public:
    clsDataModel();
    ~clsDataModel() override;
    clsDataModel(const clsDataModel&) = delete;
    clsDataModel& operator=(const clsDataModel&) = delete;

    // --- IPrivateDataModel ---
    std::string DTMName() override;
    std::string DTMVendor() override;
    std::string DTMVersion() override;
    platform::Variant DTMDate() override;
    std::string DTMDescriptor() override;
    void CreateModel(runtime::DTMContext& context) override;
    void SetLanguage(runtime::DTMContext& context, int32_t languageId) override;
    void DataChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element,
                     runtime::DTMContext& context) override;
    void DataSetChanged(runtime::DTMContext& context) override;
    bool BuildTransactionRequest(runtime::DTMContext& context, runtime::TransactionRequest& transaction,
                                 bool bWrite,
                                 const std::shared_ptr<runtime::IPrivateDataElement>& element) override;
    bool ReadTransactionResponse(runtime::DTMContext& context, runtime::TransactionRequest& transaction,
                                 bool bWrite,
                                 const std::shared_ptr<runtime::IPrivateDataElement>& element) override;
    // The value the answer to the element's write gives it when the device takes what it is sent
    // (HartCoding::AnsweredValue).
    std::optional<platform::Variant> AnsweredValue(runtime::DTMContext& context,
                                                   const clsDataElement& element);

    // State 1 when every element is acceptable, 2 when a writable element has an input error or any
    // element is needed.
    void EvaluateDataSetState(runtime::ParameterCollection& parameters);
    // After a stored data set was loaded and its whole-set change ran (user units and ranges are set
    // up then): every value the bag held gets its input error, and the data-set state follows. A list
    // value is checked against its value list when the language has brought the lists.
    void CheckLoadedValues(runtime::DTMContext& context, const platform::PropertyBag& bag);

    // The unit table of the last CreateModel; the standard HART units before the first.
    const runtime::HartUnitTable& HartUnits() const override;
    runtime::HartUnitTable& HartUnits();

    bool LanguageIsSet() const { return CurrentLanguageId != 0; }
    // The primary language last set; 0 before the first successful SetLanguage.
    int32_t LanguageId() const { return CurrentLanguageId; }
    // The nesting depth of DataChanged calls in progress.
    int32_t Depth() const { return ChangeDepth; }
    // What the project holds; the DTM object keeps it on each load and save.
    StoredDataSet& Stored() { return m_Stored; }
    // How many values go by each name a message gives them (DownloadCheck::ValueNames).
    NameCounts& ValueNameCounts() { return m_NameCounts; }

private:
    void ApplyUnitTexts(runtime::DTMContext& context);
    void MarkDataSetChanged(runtime::ParameterCollection& parameters);
    // The data state follows whether the person's values differ from the project.
    void FollowStoredDataSet(runtime::ParameterCollection& parameters, bool differs);
    // A value an exchange put back as it was before its request was built.
    void FollowPutBack(const std::shared_ptr<runtime::IPrivateDataElement>& element,
                       runtime::DTMContext& context);
    void CheckLoadedListValues(runtime::DTMContext& context);

    int32_t ChangeDepth = 0;
    int32_t CurrentLanguageId = 0;
    std::unique_ptr<runtime::HartUnitTable> m_HartUnits;
    int32_t BusyRetryCount = 0;
    std::unique_ptr<DataSetStateCache> m_DataSetState;
    StoredDataSet m_Stored;
    NameCounts m_NameCounts;
    // The data state before the data set became changed, for when it is the project's again.
    platform::Variant m_StateBeforeChange;
    // Elements loaded before their value lists were known.
    std::vector<std::string> m_UncheckedListValues;
    platform::ScopedConnection m_PutBack;
};

}  // namespace tolvane
