/*
 * Answers small lookups for the pane procedures from the DTM context, giving a fallback value
 * instead of an exception when an element, a tree or a number is missing.
 */
#include "tolvane/pagehost/NavStyleGuideHelpers.h"

#include <exception>

#include "platform/core/VbConv.h"
#include "platform/forms/Control.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/NavHelpers.h"
#include "tolvane/dtm/clsNavigation.h"

namespace tolvane::NavStyleGuideHelpers {

int32_t GetUsedStyleGuide(runtime::DTMContext* context)
{
    if (!context) return 0;
    const auto element = context->Parameters().Find("UsedStyleGuide");
    if (!element) return 0;
    // A value that is no number counts as 0, like a missing element, so steps meant for style 1 do
    // not run.
    try {
        return platform::CLng(element->GetTransientValue());
    } catch (const std::exception&) {
        return 0;
    }
}

int32_t GetFunctionIdByNodeKey(runtime::DTMContext* context, const std::string& nodeKey)
{
    const DTMState* state = context ? DTMStateOf(*context) : nullptr;
    if (!state || !state->Navigation) return -1;
    try {
        // The current structure is parsed anew on each call, so the answer follows a changed tree.
        pugi::xml_document document;
        if (!document.load_string(state->Navigation->CurTreeStructure().c_str())) return -1;
        const pugi::xml_node node = NavHelpers::FindNodeByAttribute(document, "key", nodeKey);
        if (!node) return -1;
        const pugi::xml_attribute functionId = node.attribute("functionId");
        // A functionId of "12" gives 12; a missing attribute or a text such as "abc" gives -1.
        if (!functionId || !platform::IsNumeric(platform::Variant(functionId.value()))) return -1;
        return platform::CLng(platform::Variant(functionId.value()));
    } catch (const std::exception&) {
        return -1;
    }
}

platform::ComObjectPtr ObjectFromVariant(const std::shared_ptr<platform::Control>& control)
{
    return control;
}

}  // namespace tolvane::NavStyleGuideHelpers
