#pragma once
// A DTM context whose data model records every announced element (with the values of watched
// elements at that moment) and hands each announcement to a rule hook, one change depth deeper.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/rules/ConfigurationRuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::test {

class RecordingModel : public clsDataModel {
public:
    using Hook = std::function<void(const std::shared_ptr<clsDataElement>&, runtime::DTMContext&, int32_t)>;

    struct Announcement {
        std::string name;
        std::map<std::string, platform::Variant> watched;  // values at the time of the announcement
    };

    void DataChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element,
                     runtime::DTMContext& context) override
    {
        Announcement a{element->GetName(), {}};
        for (const std::string& tag : watch) {
            if (auto e = std::dynamic_pointer_cast<clsDataElement>(context.Parameters().Find(tag)))
                a.watched[tag] = e->TransientValue;
        }
        announcements.push_back(a);
        ++depth;
        struct Lower {
            int32_t& d;
            ~Lower() { --d; }
        } lower{depth};
        if (hook) hook(std::dynamic_pointer_cast<clsDataElement>(element), context, depth);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& a : announcements) names.push_back(a.name);
        return names;
    }

    std::vector<std::string> watch;
    std::vector<Announcement> announcements;
    Hook hook;
    int32_t depth = 0;
};

// Runs the configuration rule blocks for an announced element. A block already running further up
// the same cascade is not started again, as the rule frame does.
inline void RunConfigurationRules(const std::shared_ptr<clsDataElement>& element,
                                  runtime::DTMContext& context, int32_t depth)
{
    using namespace VeltrumDataModel_2;
    static std::vector<const RuleBlock*> running;
    for (const RuleBlock& block : ConfigurationRuleBlocks()) {
        if (block.Trigger != element->Name) continue;
        for (const RuleBlock* r : running) {
            if (r->Run == block.Run && r->Row == block.Row) return;
        }
        running.push_back(&block);
        struct Pop {
            ~Pop() { running.pop_back(); }
        } pop;
        block.Run(RuleRun(element, context, depth), block.Row);
        return;
    }
}

struct RulesContext {
    explicit RulesContext(const std::string& dtmIni = "[TimeCritical]\nTrace=Off\n") : folder(dtmIni)
    {
        context.Init(nullptr, model, nullptr, nullptr);
        context.SetState(site);
        context.SetDataFolder(folder.Path());
    }

    // An element with the factory defaults whose current value is `value`.
    std::shared_ptr<clsDataElement> Add(const std::string& tag, const platform::Variant& value = {},
                                        int32_t type = 5, int32_t length = -1)
    {
        auto e = DataModelHelpers::AddDataElement(context.Parameters(), tag, value, type, length);
        e->TransientValue = value;
        return e;
    }
    std::shared_ptr<clsDataElement> Element(const std::string& tag)
    {
        return std::dynamic_pointer_cast<clsDataElement>(context.Parameters().Item(tag));
    }
    runtime::ParameterCollection& Parameters() { return context.Parameters(); }
    std::string Trace() const { return ReadFile(TraceFilePath()); }
    // The data model runs the configuration rules for every announcement.
    void WithRules() { model->hook = RunConfigurationRules; }
    // A change as the runtime announces it: the rules run at depth 1 (with WithRules).
    void Change(const std::string& tag, const platform::Variant& value)
    {
        Element(tag)->TransientValue = value;
        model->announcements.clear();
        context.Parameters().NotifyChanged(Element(tag), std::string());
    }
    // A run of the rules for the element at the given depth, without announcing it.
    void RunAt(const std::string& tag, const platform::Variant& value, int32_t depth)
    {
        Element(tag)->TransientValue = value;
        model->announcements.clear();
        RunConfigurationRules(Element(tag), context, depth);
    }
    bool Valid(const std::string& tag) { return Element(tag)->Validity(); }

    ScopedDtmFolder folder;
    platform::FakeServices services;
    std::shared_ptr<RecordingModel> model = std::make_shared<RecordingModel>();
    std::shared_ptr<FakeSite> site = std::make_shared<FakeSite>();
    runtime::DTMContext context;
};

}  // namespace tolvane::test
