/*
 * Runs the parameter change rules against an in-memory data set, so a test can store values,
 * trigger a change and read back values, validity and the announcement log. A change goes through
 * the parameter collection to RulesModel::DataChanged, which logs it and calls the rules; what the
 * rules announce in turn comes back through the same method before the first call returns. The log
 * and the depth counter live in the model that the fixture shares with the context. Silent
 * preparation has to come before Change or Edit, because both empty the log and run the rules at
 * once.
 */
#pragma once
// A data set whose data model runs the change rules for every announced element, one nesting level
// deeper each time, and logs every announcement. The elements carry the tags of the full catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComObject.h"
#include "platform/core/Variant.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataModel.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/ChangeRules.h"

namespace tolvane::rules_test {

using platform::Variant;
using ElementPtr = std::shared_ptr<clsDataElement>;

// Validity is taken before the rules for this element run, so two entries for one tag can show it
// valid and then hidden.
struct Announcement {
    std::string Name;
    int32_t Depth;
    bool Valid;
};

class RulesModel : public runtime::IPrivateDataModel {
public:
    std::string DTMName() override { return {}; }
    std::string DTMVendor() override { return {}; }
    std::string DTMVersion() override { return {}; }
    platform::Variant DTMDate() override { return platform::Variant::Date(0); }
    std::string DTMDescriptor() override { return {}; }
    void CreateModel(runtime::DTMContext&) override {}
    void SetLanguage(runtime::DTMContext&, int32_t) override {}
    void DataChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element,
                     runtime::DTMContext& context) override
    {
        auto e = std::dynamic_pointer_cast<clsDataElement>(element);
        // Raised before logging, so the announcement that starts a cascade has depth 1 and one
        // made by its rules has depth 2.
        ++depth;
        log.push_back({e->Name, depth, e->Validity()});
        maxDepth = std::max(maxDepth, depth);
        // Lowers the depth on leaving, also when the rules throw; otherwise the next change would
        // start too deep.
        struct Lower {
            int32_t& d;
            ~Lower() { --d; }
        } lower{depth};
        VeltrumDataModel_2::ApplyParameterChangeRules(e, context, depth);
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

    int32_t depth = 0;
    // Grows over the life of the model; Change and Edit clear the log but not this.
    int32_t maxDepth = 0;
    std::vector<Announcement> log;
};

// The tags of the full data set, built once.
inline const std::vector<std::string>& CatalogueNames()
{
    // The static lambda builds a complete model on first use and keeps just the names, so later
    // fixtures skip that work.
    static const std::vector<std::string> names = [] {
        test::ModelContext built;
        built.model->CreateModel(built.context);
        return built.Parameters().Names();
    }();
    return names;
}

struct RulesFixture {
    explicit RulesFixture(const std::vector<std::string>& names = CatalogueNames())
    {
        context.Init(nullptr, model, nullptr, nullptr);
        context.SetState(site);
        for (const std::string& name : names) {
            auto e = std::make_shared<clsDataElement>();
            e->Name = name;
            // Elements start valid, so a test that wants to prove that a rule shows one has to
            // hide it first.
            e->Validity(true);
            context.Parameters().Add(e);
        }
        context.Parameters().SetInitialized(true);
    }

    runtime::ParameterCollection& Parameters() { return context.Parameters(); }
    ElementPtr Element(const std::string& tag)
    {
        return std::dynamic_pointer_cast<clsDataElement>(context.Parameters().Item(tag));
    }
    Variant Value(const std::string& tag) { return Element(tag)->TransientValue; }
    bool Valid(const std::string& tag) { return Element(tag)->Validity(); }
    // Stores a value without announcing it.
    void Set(const std::string& tag, const Variant& value) { Element(tag)->TransientValue = value; }
    void SetValid(const std::vector<std::string>& tags, bool valid)
    {
        for (const auto& tag : tags) Element(tag)->Validity(valid);
    }
    // A change as the runtime announces it: the rules run with depth 1.
    void Change(const std::string& tag, const Variant& value)
    {
        Set(tag, value);
        model->log.clear();
        context.Parameters().NotifyChanged(Element(tag), std::string());
    }
    // An edit in a parameter control: the rules run with depth 0, then the announcement runs them again.
    void Edit(const std::string& tag, const Variant& value)
    {
        Set(tag, value);
        model->log.clear();
        // This run bypasses DataChanged, so it is not logged itself, while elements it announces
        // are logged from depth 1.
        VeltrumDataModel_2::ApplyParameterChangeRules(Element(tag), context, 0);
        context.Parameters().NotifyChanged(Element(tag), std::string());
    }
    std::vector<std::string> Announced() const
    {
        std::vector<std::string> names;
        for (const auto& a : model->log) names.push_back(a.Name);
        return names;
    }
    int Count(const std::string& tag) const
    {
        const std::vector<std::string> names = Announced();
        return static_cast<int>(std::count(names.begin(), names.end(), tag));
    }
    // Every tag given is valid (true) or invalid (false).
    void ExpectValidity(const std::vector<std::string>& tags, bool valid)
    {
        // EXPECT, not ASSERT, so one wrong tag does not keep the rest from being checked.
        for (const auto& tag : tags) EXPECT_EQ(Valid(tag), valid) << tag;
    }

    // Built before the constructor body passes it to Init, and declared before the context, so the
    // context is destroyed first.
    std::shared_ptr<RulesModel> model = std::make_shared<RulesModel>();
    std::shared_ptr<test::FakeSite> site = std::make_shared<test::FakeSite>();
    runtime::DTMContext context;
};

}  // namespace tolvane::rules_test
