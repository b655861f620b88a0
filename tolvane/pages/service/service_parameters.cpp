/*
 * Describes the service parameters page and ties a RetriesOff holder to its life. Init sets the
 * page up through the base and then takes the holder; PrepareToRelease and Terminate let it go,
 * whichever comes first. The optional member is the only state: while it holds a value, this page
 * is counted as a holder of the communication.
 */
#include "tolvane/pages/service/service_parameters.h"

#include "platform/forms/OleColor.h"
#include "runtime/DTMContext.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/service/ServiceRows.h"

namespace tolvane {

namespace {

using platform::Variant;

platform::FormTable MakeForm()
{
    using namespace ServiceRows;
    // The numbers 0, 3, 5 and 6 are control indices, not positions, so the gaps between them are
    // harmless to the layout, which follows the tops.
    return {Bar(0, 120, 8655, 6255),
            Text("txtWarmColdStartWarning", 480, 600, 6495, 615),
            Command(0, 480, 1320, 4095, "WARMSTART/", "Warmstart"),
            Command(3, 480, 1680, 4095, "COLDSTART/", "Coldstart"),
            Command(5, 480, 2400, 4095, "p32767_28_copy_data_active_to_factory/", "PARAM_TRANS"),
            Row(6, 480, 3120, 4095, "p33018_32_auswahl_nennweiteneingabe/p33018_32_auswahl_nennweiteneingabe",
                "SEL DN INPUT", -50, 3,
                {{"UnitText", Variant("Unit")}, {"BackColor", Variant(int32_t{platform::vbWhite})}}),
            PageRows::ReadWrite("ctlReadWrite1", 3000, 5640, 2055, 375),
            PageRows::Help("ctlParamHelp", 5520, 5640, 2415, 495),
            PageRows::Site("ctlParamSite")};
}

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = MakeForm();
    return form;
}

}  // namespace

service_parameters::service_parameters() : WithPrint("service_parameters", PageForm())
{
    SetFont({"Arial", 9});
    Move(0, 0, 8940, 6705);
}

service_parameters::~service_parameters() = default;

std::shared_ptr<service_parameters> service_parameters::Make()
{
    return std::make_shared<service_parameters>();
}

// The retries go off only once the page is set up; a second Init keeps the count found first.
bool service_parameters::Init(const std::string& invokeId, const std::string& functionCall,
                              std::shared_ptr<fdt::IDtm> dtm)
{
    const bool result = WithPrint::Init(invokeId, functionCall, std::move(dtm));
    // After a failed setup or without a context the optional stays empty, so a later Init can
    // still take the holder.
    if (result && !retriesOff_ && Context()) retriesOff_.emplace(Context()->Communication());
    return result;
}

bool service_parameters::PrepareToRelease()
{
    const bool result = WithPrint::PrepareToRelease();
    // A page that refuses the release stays open, so it keeps its holder.
    if (result) retriesOff_.reset();
    return result;
}

void service_parameters::Terminate()
{
    // Unconditional, unlike in PrepareToRelease, and harmless when that has already emptied the
    // optional. It runs before the base terminates.
    retriesOff_.reset();
    WithPrint::Terminate();
}

}  // namespace tolvane
