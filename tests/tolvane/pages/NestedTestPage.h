/*
 * Supplies a page built from a static form table, holding two fake nested controls among its rows
 * and standard controls. The table makes each fake through its Make function, and tests reach the
 * two through A() and B(). Switches on the fakes and on the page make a chosen step of Init or of
 * the release fail or refuse. Counters, recorded ids and the lock flag then show how far the page
 * got and what it undid.
 */
#pragma once
// A page on the skeleton with two nested user interfaces that record what the page asks of them,
// and a step of its own in Init that takes something (standing for a lock) to be given back.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "paramix/ctlParameter.h"
#include "platform/forms/UserControl.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace pagetest {

class FakeNested : public platform::UserControl,
                   public fdt::IDtmActiveXControl,
                   public tolvane::IPrivatePrint {
public:
    FakeNested() : UserControl("FakeNested") {}
    static std::shared_ptr<platform::Control> Make() { return std::make_shared<FakeNested>(); }
    bool Init(const std::string& invokeId, const std::string&, std::shared_ptr<fdt::IDtm>) override
    {
        // The throw comes before the id is recorded, so ids holds only Inits that went through;
        // duringInit also runs while this one's id is still absent.
        if (failInit) throw std::runtime_error("nested widget broken");
        if (duringInit) duringInit();
        ids.push_back(invokeId);
        return true;
    }
    bool PrepareToRelease() override
    {
        // Counts the call even when it is then refused, so releases tells how often the control
        // was asked.
        ++releases;
        return !refuseRelease;
    }
    // One printable item that names the control it was asked for.
    std::vector<tolvane::PrintableControl> GetParameters(const std::string& controlName) override
    {
        return {{nullptr, false, "from " + controlName}};
    }
    std::function<void()> duringInit;
    std::vector<std::string> ids;
    int releases = 0;
    bool failInit = false;
    bool refuseRelease = false;
};

inline const platform::FormTable& NestedForm()
{
    using namespace tolvane::PageRows;
    static const platform::FormTable form = {
        Bar(0, 0, 7575, 1500),
        {platform::ControlKind::UserControl, "ctlNestedA", -1, "", 0, 1600, 600, 300, {}, &FakeNested::Make},
        Param(0, 240, 720, 5775, kTagElement),
        Param(1, 240, 240, 5775, "UC012"),
        Param(2, 240, 1095, 5775, "WARMSTART/", {{"ControlType", platform::Variant(5)}}),
        {platform::ControlKind::UserControl,
         "ctlNestedB",
         -1,
         "",
         700,
         1600,
         600,
         300,
         {},
         &FakeNested::Make},
        ReadWrite("ctlReadWrite1", 480, 2000, 2055, 375),
        Help("ctlParamHelp1", 3240, 2000, 1095, 495),
        Site("ctlParamSite1"),
    };
    return form;
}

class NestedPage : public tolvane::WithPrint<tolvane::WithReadWrite<tolvane::DevicePage>> {
public:
    NestedPage() : WithPrint("NestedPage", NestedForm(), {.onlineOrder = true}) {}
    FakeNested& A() { return Controls().Get<FakeNested>("ctlNestedA"); }
    FakeNested& B() { return Controls().Get<FakeNested>("ctlNestedB"); }

    bool failLastStep = false;
    bool holdsLock = false;
    int lastSteps = 0;

protected:
    void LastSetUpStep() override
    {
        ++lastSteps;
        holdsLock = true;
        // The undo has to be registered before the throw below; a failure ahead of it would leave
        // holdsLock true with nothing to clear it.
        GiveBackOnFailure([this] { holdsLock = false; });
        if (failLastStep) throw std::runtime_error("last step failed");
    }
};

}  // namespace pagetest
