#pragma once
// The DTM's data model as the runtime calls it: identity, building the data set, language, change
// processing and the coding of every HART transaction. Members in the order of the interface.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Variant.h"

namespace runtime {

class DTMContext;
class IPrivateDataElement;
class TransactionRequest;

class IPrivateDataModel {
public:
    virtual ~IPrivateDataModel();

    virtual std::string DTMName() = 0;
    virtual std::string DTMVendor() = 0;
    virtual std::string DTMVersion() = 0;
    virtual platform::Variant DTMDate() = 0;  // a Date; the empty date (serial 0) when unknown
    virtual std::string DTMDescriptor() = 0;
    virtual void CreateModel(DTMContext& context) = 0;
    virtual void SetLanguage(DTMContext& context, int32_t languageId) = 0;
    // Runs inside ParameterCollection::NotifyChanged, before the pages hear of the change.
    virtual void DataChanged(const std::shared_ptr<IPrivateDataElement>& element, DTMContext& context) = 0;
    virtual void DataSetChanged(DTMContext& context) = 0;
    virtual bool BuildTransactionRequest(DTMContext& context, TransactionRequest& transaction, bool bWrite,
                                         const std::shared_ptr<IPrivateDataElement>& element) = 0;
    virtual bool ReadTransactionResponse(DTMContext& context, TransactionRequest& transaction, bool bWrite,
                                         const std::shared_ptr<IPrivateDataElement>& element) = 0;
};

}  // namespace runtime
