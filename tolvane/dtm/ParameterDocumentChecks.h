#pragma once
// What the DTM checks a parameter document for (user level, each value against the data set it
// meets), how it words a refusal, and how it puts the data set back when the document is refused:
// every value, unit, status and description, the values the rules derived and the data state, as
// they were when this object was made.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ParameterDocument.h"
#include "tolvane/datamodel/DataSetSnapshot.h"

namespace runtime {
class DTMContext;
}

namespace tolvane {

class ParameterDocumentChecks {
public:
    // Keeps the data set of `context` as it is now.
    explicit ParameterDocumentChecks(runtime::DTMContext& context);
    ~ParameterDocumentChecks();
    ParameterDocumentChecks(const ParameterDocumentChecks&) = delete;
    ParameterDocumentChecks& operator=(const ParameterDocumentChecks&) = delete;

    const runtime::ParameterDocument::Checks& Checks() const { return checks_; }

    // Whether a document's value for `element` defines a unit: a unit element, a user unit's factor or text.
    static bool DefinesUnit(const runtime::IPrivateDataElement& element);

private:
    void PutBack();
    void RegisterUnits();
    void MarkGiven(const std::vector<std::shared_ptr<runtime::IPrivateDataElement>>& elements);

    runtime::DTMContext& context_;
    DataSetSnapshot kept_;
    // The document's "descriptor" attribute sets an element's description, which no snapshot keeps.
    std::vector<std::pair<std::weak_ptr<clsDataElement>, std::string>> descriptions_;
    runtime::ParameterDocument::Checks checks_;
    bool registered_ = false;  // the document's user units were registered
    // The elements the document gives a value, marked so while it is taken.
    std::vector<std::weak_ptr<clsDataElement>> given_;
};

}  // namespace tolvane
