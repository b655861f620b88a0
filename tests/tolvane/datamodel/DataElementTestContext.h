/*
 * Lets tests run data elements against a real DTMContext without a full device model.
 * ElementContext initialises the context with a UnitsDataModel and null for the other arguments,
 * and Add puts new elements into its parameter collection. Tests edit the unit table through
 * model->units and read announcements from model->changed, which is not emptied here: a test that
 * checks it twice clears it in between.
 */
#pragma once
// A runtime context whose data model hands out a HART unit table and records every announced change.
#include <memory>
#include <string>
#include <vector>

#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/IPrivateDataModel.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tolvane/datamodel/IHartUnitsSource.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane::test {

class UnitsDataModel : public runtime::IPrivateDataModel, public IHartUnitsSource {
public:
    std::string DTMName() override { return {}; }
    std::string DTMVendor() override { return {}; }
    std::string DTMVersion() override { return {}; }
    platform::Variant DTMDate() override { return platform::Variant::Date(0); }
    std::string DTMDescriptor() override { return {}; }
    void CreateModel(runtime::DTMContext&) override {}
    void SetLanguage(runtime::DTMContext&, int32_t) override {}
    void DataChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element,
                     runtime::DTMContext&) override
    {
        // Names are kept in call order with repeats, so tests can check both the sequence and the
        // number of announcements.
        changed.push_back(element->GetName());
    }
    void DataSetChanged(runtime::DTMContext&) override {}
    bool BuildTransactionRequest(runtime::DTMContext&, runtime::TransactionRequest&, bool,
                                 const std::shared_ptr<runtime::IPrivateDataElement>&) override
    {
        return false;
    }
    bool ReadTransactionResponse(runtime::DTMContext&, runtime::TransactionRequest&, bool,
                                 const std::shared_ptr<runtime::IPrivateDataElement>&) override
    {
        return false;
    }
    // Returns the member itself, so a unit added during a test shows up in the next lookup.
    const runtime::HartUnitTable& HartUnits() const override { return units; }

    runtime::HartUnitTable units;
    std::vector<std::string> changed;
};

struct ElementContext {
    ElementContext() { context.Init(nullptr, model, nullptr, nullptr); }

    // The defaults go with the float values of most tests; unit elements are added with 2 and 1.
    std::shared_ptr<clsDataElement> Add(const std::string& name, int32_t type = 8, int32_t length = 4)
    {
        auto e = std::make_shared<clsDataElement>();
        e->Name = name;
        e->ValueType = type;
        e->ValueTypeLength = length;
        context.Parameters().Add(e);
        return e;
    }
    runtime::ParameterCollection& Parameters() { return context.Parameters(); }

    // Declared before context, so it is built first and the constructor can pass it to Init.
    std::shared_ptr<UnitsDataModel> model = std::make_shared<UnitsDataModel>();
    runtime::DTMContext context;
};

}  // namespace tolvane::test
