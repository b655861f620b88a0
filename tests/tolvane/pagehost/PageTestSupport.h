#pragma once
// Stand-ins for the parameter control and page site of the parameter control library, and a data set
// with named elements, for the page procedures' tests.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/VbConv.h"
#include "platform/forms/ParameterControl.h"
#include "platform/forms/UserControl.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace pagetest {

class FakeParameter : public platform::UserControl, public platform::IParameterControl {
public:
    FakeParameter() : UserControl("ctlParameter") {}
    static std::shared_ptr<platform::Control> Make() { return std::make_shared<FakeParameter>(); }
    std::string ParameterTag() const override { return tag; }
    std::string tag;

protected:
    void ReadProperties(const platform::PropertyBag& bag) override
    {
        tag = platform::CStr(bag.ReadProperty("ParameterTag", ""));
    }
};

// Links every parameter control to the element named by its tag, except the tags in `unlinked`.
class FakeSite : public platform::IParameterSite {
public:
    std::optional<std::string> LinkedElementName(const platform::Control& c) const override
    {
        auto* p = dynamic_cast<const platform::IParameterControl*>(&c);
        if (!p || unlinked.count(p->ParameterTag())) return std::nullopt;
        return p->ParameterTag();
    }
    std::set<std::string> unlinked;
};

class TestPage : public platform::UserControl {
public:
    explicit TestPage(platform::FormTable table, std::string type = "TestPage")
        : UserControl(std::move(type)), table_(std::move(table))
    {
    }

protected:
    const platform::FormTable& Form() const override { return table_; }

private:
    platform::FormTable table_;
};

inline void AddElement(runtime::DTMContext& context, const std::string& name, platform::Variant value = {})
{
    auto e = std::make_shared<tolvane::clsDataElement>();
    e->Name = name;
    e->TransientValue = std::move(value);
    context.Parameters().Add(e);
}

// A parameter control row: name, container, Top and Left in twips, element tag.
inline platform::FormRow Param(std::string name, std::string container, float top, float left,
                               std::string tag)
{
    return {platform::ControlKind::UserControl,
            std::move(name),
            -1,
            std::move(container),
            left,
            top,
            1200,
            300,
            {{"ParameterTag", platform::Variant(std::move(tag))}},
            &FakeParameter::Make};
}

}  // namespace pagetest
