/*
 * Sets the contract between the runtime and the object that serves functions: an implementation
 * overrides all five pure virtual calls, and each of them is handed the context to work in.
 */
#pragma once
// The DTM's function manager as the runtime calls it: function list, function requests, user-interface
// ProgIDs and documentation.
#include <cstdint>
#include <string>

#include "platform/core/Variant.h"

namespace runtime {

class DTMContext;
class FunctionCall;
class OperationPhaseInfo;

// With the underlying type fixed, a variable can hold any int32_t, so an implementation has to
// expect codes beyond these three.
enum GUIRequestCode : int32_t {
    drcNoRequest = 0,
    drcPrintRequest = 1,
    drcSaveRequest = 2,
};

class IPrivateFunctions {
public:
    virtual ~IPrivateFunctions();

    virtual bool OnGUIRequest(DTMContext& context, const std::string& GUIInvokeId, GUIRequestCode requestCode,
                              const platform::Variant& FuncCall) = 0;
    virtual std::string GetFunctions(DTMContext& context, const OperationPhaseInfo& OpPhase) = 0;
    virtual bool InvokeFunctionRequest(DTMContext& context, const std::string& InvokeId,
                                       const FunctionCall& functionCall) = 0;
    virtual std::string GetActiveXProgId(DTMContext& context, const FunctionCall& functionCall) = 0;
    virtual std::string GetDocumentation(DTMContext& context, const FunctionCall& functionCall) = 0;
};

}  // namespace runtime
