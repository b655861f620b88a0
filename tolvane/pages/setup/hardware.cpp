/*
 * Lets the user choose the module of each terminal and keeps the page in step with what the device
 * reports. Initialize subscribes to the end of a read, and CollectReadRequests names the
 * parameters that the read fetches. When it completes, OnReadCompleted refreshes the
 * language-dependent controls, the parameter display and the navigation tree, in that order.
 * BeforeLanguage selects the value lists ahead of the texts.
 */
#include "tolvane/pages/setup/hardware.h"

#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/setup/SetupRows.h"
#include "tolvane/rules/HardwareValueLists.h"

namespace tolvane {

namespace {

constexpr unsigned kModule = kUpper | kTextColor;

// Top to bottom: terminals A, B, C and D.
constexpr SetupRow kRows[] = {
    {0, 360, "p42096_32_hardware_a/p42096_32_hardware_a", kList, 0, false, kModule},
    {17, 720, "p42097_32_hardware_b/p42097_32_hardware_b", kList, 0, false, kModule},
    {16, 1080, "p42098_32_hardware_c/p42098_32_hardware_c", kList, 0, false, kModule},
    {15, 1440, "p42099_32_hardware_d/p42099_32_hardware_d", kList, 0, false, kModule},
};

// The platform, then per terminal the detected variant, then per terminal the module code.
constexpr const char* kReadList[] = {
    "p39100_32_hardware_platform/", "p42070_32_hardware_detekt_a/", "p42060_32_hardware_detekt_b/",
    "p42080_32_hardware_detekt_c/", "p42050_32_hardware_detekt_d/", "p42096_32_hardware_a/",
    "p42097_32_hardware_b/",        "p42098_32_hardware_c/",        "p42099_32_hardware_d/",
};

platform::FormTable MakeForm()
{
    using namespace PageRows;
    platform::FormTable form = {Bar(0, 120, 9615, 6495)};
    // The indices 0, 17, 16 and 15 only identify the controls; the order on the page comes from
    // the tops, 360 to 1440.
    AppendSetupRows(form, kRows, {.left = 360, .width = 4005, .labelWidth = -43});
    form.push_back(ReadWrite("ctlReadWrite1", 2400, 5880, 3015, 495));
    form.push_back(Help("ctlParamHelp1", 7200, 6000, 2415, 495));
    form.push_back(Site("ctlParamSite1"));
    return form;
}

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = MakeForm();
    return form;
}

}  // namespace

hardware::hardware() : WithPrint("hardware", PageForm(), {.onlineOrder = true, .layoutAtSetUp = false})
{
    SetFont({"Arial", 9});
    Move(0, 0, 9900, 8700);
}

void hardware::Initialize()
{
    WithPrint::Initialize();
    // Without a read/write control nothing is connected. The handler captures this, so the
    // connection is held in a member and ends with the page.
    if (ctlReadWrite* rw = ReadWrite())
        readCompleted_ = rw->ReadCompleted.Connect(
            [this](const std::string&, const platform::Variant&) { OnReadCompleted(); });
}

void hardware::BeforeLanguage(runtime::DTMContext& context)
{
    VeltrumReadWriteIniFiles::SelectHardwareValueLists(context);
}

void hardware::CollectReadRequests(runtime::RequestList& requests)
{
    runtime::DTMContext* context = Context();
    // Without a context no request is added and the list stays as it was passed in.
    if (!context) return;
    int32_t error = 0;
    for (const char* tag : kReadList) requests.AddRequest(context->Parameters().Item(tag), false, error);
}

// The rows offer the lists of the variants just read, and the tree shows the modules just read.
void hardware::OnReadCompleted()
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    // Runs the language step again although the language is unchanged, because the lists on offer
    // depend on the variants that have just arrived.
    InitLanguageDependedControls(context->GUIManager().LanguageId());
    ParameterSetChanged();
    // The tree is updated only if the DTM has both a state and a navigation; the rows above are
    // refreshed either way.
    if (DTMState* state = DTMStateOf(*context); state && state->Navigation)
        state->Navigation->UpdateCurTreeStructure();
}

}  // namespace tolvane
