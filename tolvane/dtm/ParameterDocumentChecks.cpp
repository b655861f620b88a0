#include "tolvane/dtm/ParameterDocumentChecks.h"

#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DownloadCheck.h"

namespace tolvane {

ParameterDocumentChecks::ParameterDocumentChecks(runtime::DTMContext& context) : context_(context)
{
    kept_.Take(context);
    for (const auto& item : context.Parameters().Elements())
        if (const auto element = std::dynamic_pointer_cast<clsDataElement>(item))
            descriptions_.emplace_back(element, element->Description);
    checks_.requiredLevel = DownloadCheck::RequiredUserLevel;
    checks_.valueCheck = [&context](runtime::IPrivateDataElement& element, const std::string& text) {
        return DownloadCheck::DocumentValueRefusal(context, element, text);
    };
    checks_.wording = [&context](const runtime::ParameterDocument::Refused& refused) {
        return DownloadCheck::DocumentRefusal(context, refused);
    };
    checks_.putBack = [this] { PutBack(); };
}

void ParameterDocumentChecks::PutBack()
{
    for (const auto& [weak, description] : descriptions_)
        if (const auto element = weak.lock()) element->Description = description;
    // The document's values were its own alone: everything goes back, the data state with it.
    kept_.Restore(context_, [](const std::string&) { return true; });
}

}  // namespace tolvane
