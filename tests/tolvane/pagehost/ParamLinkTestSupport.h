#pragma once
// A page on the real, built data model: a DTM context with the DTM's state and options, the
// dictionary beside the libraries, a process runner on a scripted channel, and a page form that
// carries a page site, a help panel and parameter controls.
#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/FormTable.h"
#include "platform/forms/UserControl.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ContextServices.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "runtime/UserInfo.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/dtm/clsDTMOptions.h"
#include "tolvane/pagehost/IPrivateGUIExtenstions.h"
#include "tolvane/pagehost/clsParamLink.h"

namespace paramlinktest {

// A parameter control row: name, top in twips, element tag.
inline platform::FormRow Param(std::string name, float top, std::string tag, int controlType = -1)
{
    std::vector<platform::DesignProperty> props = {{"ParameterTag", platform::Variant(std::move(tag))}};
    if (controlType >= 0) props.push_back({"ControlType", platform::Variant(controlType)});
    return {
        platform::ControlKind::UserControl, std::move(name), -1, "", 120, top, 6600, 315, std::move(props),
        &paramix::ctlParameter::Create};
}

inline platform::FormRow SiteRow()
{
    return {platform::ControlKind::UserControl, "ctlParamSite1", -1, "", 7000, 60, 600, 300, {},
            &paramix::ctlParamSite::Create};
}

inline platform::FormRow HelpRow()
{
    return {platform::ControlKind::UserControl,
            "ctlParamHelp1",
            -1,
            "",
            120,
            5000,
            4000,
            900,
            {{"Visible", false}, {"AutoPosition", 15}},
            &paramix::ctlParamHelp::Create};
}

// The device page stand-in: its form, its help panel, and the page's side of the runtime's
// notifications (forwarded to its site).
class TestPage : public platform::UserControl, public tolvane::IPrivateGUIExtenstions {
public:
    explicit TestPage(platform::FormTable table) : UserControl("TestPage"), table_(std::move(table)) {}

    paramix::ctlParamSite& Site() { return Controls().Get<paramix::ctlParamSite>("ctlParamSite1"); }
    paramix::ctlParamHelp& Help() { return Controls().Get<paramix::ctlParamHelp>("ctlParamHelp1"); }
    paramix::ctlParameter& Param(const std::string& name)
    {
        return Controls().Get<paramix::ctlParameter>(name);
    }
    std::shared_ptr<platform::Control> Ptr(const std::string& name)
    {
        for (const auto& c : Controls())
            if (platform::SameControlName(c->Name(), name)) return c;
        return nullptr;
    }

    std::shared_ptr<platform::ComObject> GetParamHelpCtl() override
    {
        helpAsked++;
        return withHelp ? Ptr("ctlParamHelp1") : nullptr;
    }
    void GetDisplayedParameters(tolvane::ElementCollection&) override {}

    bool withHelp = true;
    int helpAsked = 0;

protected:
    const platform::FormTable& Form() const override { return table_; }

private:
    platform::FormTable table_;
};

// Forwards the runtime's change notifications to the page's site, as a device page does.
class PageGui : public runtime::IPrivateGUI {
public:
    explicit PageGui(TestPage& page) : page_(page) {}
    ~PageGui() override = default;
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element) override
    {
        ++changes;
        page_.Site().UpdateParameter(element);
    }
    void ParameterSetChanged() override { page_.Site().UpdateParameterSet(); }
    void ValidateParameters() override { page_.Site().ValidateControls(); }
    void SetLanguage(int32_t id) override { page_.Site().InitLanguageDepended(id); }
    int changes = 0;

private:
    TestPage& page_;
};

}  // namespace paramlinktest
