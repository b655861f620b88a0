#pragma once
// A function call of the frame (IDtm::InvokeFunctionRequest, IDtmActiveXInformation,
// IDtmDocumentation) and the DTM's own requests to the frame:
//   <FDT><FunctionCall functionId="10" operationPhase="engineering" document="3"/></FDT>
// The element may carry the prefix "fdt:"; operationPhase and document are optional.
#include <cstdint>
#include <string>

#include "platform/core/Variant.h"

namespace runtime {

class DTMContext;

class FunctionCall {
public:
    // False when the text does not parse or holds no FunctionCall with a whole-number functionId;
    // nothing changes then.
    bool Parse(const std::string& functionCall, DTMContext& context);
    std::string ToXml(DTMContext& context) const;

    // -1 until parsed or set.
    int32_t FunctionId() const { return functionId_; }
    void SetFunctionId(int32_t id) { functionId_ = id; }
    const std::string& OperationPhase() const { return operationPhase_; }
    void SetOperationPhase(std::string phase) { operationPhase_ = std::move(phase); }
    // The document the frame asks for (IDtmDocumentation); Empty when the call names none.
    const platform::Variant& Document() const { return document_; }
    void SetDocument(platform::Variant document) { document_ = std::move(document); }

private:
    int32_t functionId_ = -1;
    std::string operationPhase_;
    platform::Variant document_;
};

}  // namespace runtime
