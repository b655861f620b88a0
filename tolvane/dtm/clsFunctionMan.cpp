/*
 * Answers the runtime's questions about the DTM's functions: which exist, what opens for them and
 * what their documentation holds. Requests that open a user interface are passed to the frame
 * container as function call XML, while save requests go to the DTM's own container. The only
 * state is the id of the invoke request being handled, which blocks a second request until the
 * first returns. Documentation is built in two steps, first the flags that choose the content,
 * then the builder that suits the function id.
 */
#include "tolvane/dtm/clsFunctionMan.h"

#include <memory>
#include <sstream>

#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/DocumentationBuilder.h"
#include "runtime/FunctionCall.h"
#include "runtime/FunctionListBuilder.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/fdt/IFdtContainer.h"
#include "runtime/fdt/IFdtContainerNotifications.h"
#include "runtime/fdt/IFdtDataSetRequests.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/FunctionManHelpers.h"

namespace tolvane {
namespace {

// Null when there is no frame container or it does not offer this interface, so callers test the
// result before using it.
std::shared_ptr<fdt::IFdtContainerNotifications> Notifications(runtime::DTMContext& context)
{
    return std::dynamic_pointer_cast<fdt::IFdtContainerNotifications>(context.FrameContainer());
}

std::string DocumentText(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// Clears the pending invoke id however the request ends.
class PendingRequest {
public:
    // The slot is held by reference, so the string must outlive this object; clearing it in the
    // destructor also covers an exception thrown by the frame.
    PendingRequest(std::string& slot, const std::string& id) : slot_(slot) { slot_ = id; }
    ~PendingRequest() { slot_.clear(); }
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

private:
    std::string& slot_;
};

}  // namespace

bool clsFunctionMan::OnGUIRequest(runtime::DTMContext& context, const std::string& /*GUIInvokeId*/,
                                  runtime::GUIRequestCode requestCode, const platform::Variant& FuncCall)
{
    switch (requestCode) {
        case runtime::drcPrintRequest: {
            runtime::FunctionCall call;
            call.SetFunctionId(platform::CLng(FuncCall));
            if (const auto notifications = Notifications(context))
                notifications->OpenActiveXControlRequest(context.SystemTag(), call.ToXml(context));
            return true;
        }
        case runtime::drcSaveRequest: {
            const auto requests = std::dynamic_pointer_cast<fdt::IFdtDataSetRequests>(context.Container());
            // False when the container cannot save; otherwise the container's own answer is passed
            // on.
            return requests && requests->SaveRequest(context.SystemTag());
        }
        default:
            return false;
    }
}

std::string clsFunctionMan::GetFunctions(runtime::DTMContext& context,
                                         const runtime::OperationPhaseInfo& /*OpPhase*/)
{
    runtime::FunctionListBuilder builder;
    FunctionManHelpers::UpdateOnlineFunctions(context, builder);
    return builder.Build(context, "DTMFunctions");
}

bool clsFunctionMan::InvokeFunctionRequest(runtime::DTMContext& context, const std::string& InvokeId,
                                           const runtime::FunctionCall& functionCall)
{
    // This test must come before the guard is made: the guard would overwrite the id of the
    // running request and clear it on leaving.
    if (!m_PendingInvokeId.empty()) return false;
    PendingRequest pending(m_PendingInvokeId, InvokeId);
    if (functionCall.FunctionId() != 501) return false;
    if (const auto notifications = Notifications(context)) {
        notifications->OpenActiveXControlRequest(context.SystemTag(), functionCall.ToXml(context));
        // The id is still set here, since the guard clears it only on return; a request made from
        // inside this notification is therefore refused.
        notifications->OnInvokedFunctionFinished(m_PendingInvokeId, true);
    }
    return true;
}

std::string clsFunctionMan::GetActiveXProgId(runtime::DTMContext& /*context*/,
                                             const runtime::FunctionCall& functionCall)
{
    return FunctionManHelpers::GetGUIProgId(functionCall.FunctionId());
}

std::string clsFunctionMan::GetDocumentation(runtime::DTMContext& context,
                                             const runtime::FunctionCall& functionCall)
{
    int32_t flags = 0;
    const platform::Variant& documentValue = functionCall.Document();
    // A numeric document value takes precedence over the function id. Values 0 to 11 each choose
    // one bit, so 3 gives 0x10000 << 3 = 0x80000; a number outside that range leaves the flags at
    // 0. The function id decides only when the value is empty or not numeric.
    if (!documentValue.IsEmpty() && platform::IsNumeric(documentValue)) {
        const int32_t n = platform::CLng(documentValue);
        if (n >= 0 && n <= 11) flags = 0x10000 << n;
    } else {
        FunctionManHelpers::GetFunctionDocFlags(flags, functionCall.FunctionId());
    }
    std::string result;
    const int32_t id = functionCall.FunctionId();
    if (id == 10 || id == 40 || id == 41) {
        pugi::xml_document document;
        runtime::DocumentationBuilder builder;
        if (id == 10)
            FunctionManHelpers::BuildDeviceDocumentation(context, document, flags, builder);
        else
            FunctionManHelpers::BuildPageDocumentation(context, document, flags, builder);
        result = DocumentText(document);
    } else {
        runtime::DocumentationBuilder builder;
        result = builder.Build(context, "DTMDoc", flags, "");
    }
    // The sort order is reset only after the document text has been built, so the builder still
    // sees the values; parameters of another class are passed over.
    if (id == 502)
        for (const auto& element : context.Parameters().Elements())
            if (auto* e = dynamic_cast<clsDataElement*>(element.get())) e->TempSortOrder = 0;
    return result;
}

}  // namespace tolvane
