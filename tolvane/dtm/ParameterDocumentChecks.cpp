#include "tolvane/dtm/ParameterDocumentChecks.h"

#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/rules/UserUnits.h"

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
    checks_.definesUnit = [](const runtime::IPrivateDataElement& element) { return DefinesUnit(element); };
    checks_.unitsDefined = [this] { RegisterUnits(); };
    checks_.givesValues = [this](const auto& elements) { MarkGiven(elements); };
    checks_.heldFails = [&context](const runtime::IPrivateDataElement& element) {
        const auto* e = dynamic_cast<const clsDataElement*>(&element);
        return e && DownloadCheck::HeldValueCheck(context, *e) != 0;
    };
    // The order code is only read from the device (or typed in the hardware detection): a document's is
    // read-only as every value the device alone gives, whatever the project stores.
}

ParameterDocumentChecks::~ParameterDocumentChecks()
{
    for (const auto& weak : given_)
        if (const auto element = weak.lock()) element->GivenByDocument(false);
}

void ParameterDocumentChecks::MarkGiven(
    const std::vector<std::shared_ptr<runtime::IPrivateDataElement>>& elements)
{
    for (const auto& item : elements) {
        if (const auto element = std::dynamic_pointer_cast<clsDataElement>(item)) {
            element->GivenByDocument(true);
            given_.push_back(element);
        }
    }
}

bool ParameterDocumentChecks::DefinesUnit(const runtime::IPrivateDataElement& element)
{
    if (const auto* e = dynamic_cast<const clsDataElement*>(&element); e && e->IsUnit()) return true;
    const std::string name = element.GetName();
    for (const VeltrumDataModel_2::UserUnitQuantity& quantity : VeltrumDataModel_2::UserUnitQuantities())
        if (name == quantity.FactorElement || name == quantity.TextElement) return true;
    return false;
}

// The user units as the data set now defines them, whether or not their quantity selects them: a value
// the document gives in a user unit is read with the document's factor and text.
void ParameterDocumentChecks::RegisterUnits()
{
    registered_ = true;
    if (const auto model = std::dynamic_pointer_cast<clsDataModel>(context_.Parameters().DataModel()))
        VeltrumDataModel_2::RegisterUserUnits(context_, model->HartUnits());
}

void ParameterDocumentChecks::PutBack()
{
    for (const auto& [weak, description] : descriptions_)
        if (const auto element = weak.lock()) element->Description = description;
    // The document's values were its own alone: everything goes back, the data state with it.
    kept_.Restore(context_, [](const std::string&) { return true; });
    if (registered_) RegisterUnits();
}

}  // namespace tolvane
