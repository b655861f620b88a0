#pragma once
// The DTM's function manager: function list, function requests, user-interface ProgIDs and
// documentation, as the runtime and the DTM object ask for them.
#include <string>

#include "platform/core/ComObject.h"
#include "runtime/IPrivateFunctions.h"

namespace tolvane {

class clsFunctionMan : public platform::ComObject, public runtime::IPrivateFunctions {
public:
    bool OnGUIRequest(runtime::DTMContext& context, const std::string& GUIInvokeId,
                      runtime::GUIRequestCode requestCode, const platform::Variant& FuncCall) override;
    std::string GetFunctions(runtime::DTMContext& context,
                             const runtime::OperationPhaseInfo& OpPhase) override;
    // One request at a time: a request made while another is being handled is refused.
    bool InvokeFunctionRequest(runtime::DTMContext& context, const std::string& InvokeId,
                               const runtime::FunctionCall& functionCall) override;
    std::string GetActiveXProgId(runtime::DTMContext& context,
                                 const runtime::FunctionCall& functionCall) override;
    std::string GetDocumentation(runtime::DTMContext& context,
                                 const runtime::FunctionCall& functionCall) override;

    const std::string& PendingInvokeId() const { return m_PendingInvokeId; }

private:
    std::string m_PendingInvokeId;
};

}  // namespace tolvane
