/*
 * Runs a simulation by copying the value entered for a test into a member of a test object and
 * writing that object's group to the device until the run ends. A Start checks the user level, the
 * lock and the entered value, takes a snapshot of the data set, copies the value and begins the
 * first exchange; Completed then begins each further one. The buttons and the restore both follow
 * running_, so it changes before they are brought up to date. The snapshot in kept_ outlives Stop
 * while a write is still under way, and goes back once the request list is idle.
 */
#include "tolvane/online/simulation.h"

#include <cmath>
#include <exception>

#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/core/IMessageBox.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "runtime/UserInfo.h"
#include "tolvane/datamodel/HartTransactions.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/online/SimulationForm.h"
#include "tolvane/online/SimulationTerminals.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pagehost/clsParamLink.h"

namespace tolvane {

namespace {

namespace terminals = SimulationTerminals;

constexpr const char* kStartProcedure = "cmdStartCalibration_Click";
constexpr int32_t kStartLevel = 2;  // maintenance

}  // namespace

simulation::simulation() : OnlineWindow("simulation")
{
    SetFont({"Arial", 9});
    Move(0, 0, 9000, 5535);
}

const platform::FormTable& simulation::Form() const
{
    return SimulationForm();
}

void simulation::Initialize()
{
    for (int i = 0; i < terminals::kButtons; ++i) {
        // The index is captured by value, so each handler keeps the number of its own button after
        // the loop has moved on.
        StartButton(i).Click.Connect([this, i] { CmdStartSimulation_Click(i); });
        StopButton(i).Click.Connect([this, i] { CmdStopSimulation_Click(i); });
    }
}

platform::Control& simulation::StartButton(int index)
{
    return Controls().Get<platform::Control>("CmdStartSimulation", index);
}

platform::Control& simulation::StopButton(int index)
{
    return Controls().Get<platform::Control>("CmdStopSimulation", index);
}

bool simulation::Init(const std::string& invokeId, const std::string& functionCall,
                      std::shared_ptr<fdt::IDtm> dtm)
{
    const bool result = OnlineWindow::Init(invokeId, functionCall, std::move(dtm));
    // Set whatever the base Init returned: PrepareToRelease refuses only while an Init is still
    // under way, and a failed one must not block the release.
    initDone_ = true;
    Trace("-IDtmActiveXControl_Init", "ErrMark");
    return result;
}

bool simulation::PrepareToRelease()
{
    // A window that has its invoke id but has not come to the end of Init answers false; one
    // without an invoke id goes on to the base class.
    if (!InvokeId().empty() && !initDone_) return false;
    // Released half way: no exchange may go on, nor come back into a released window.
    EndRun();
    return OnlineWindow::PrepareToRelease();
}

bool simulation::CloseGUI()
{
    // Without an invoke id there is nothing to release, so the close counts as done.
    if (InvokeId().empty()) {
        Trace("-IPrivateGUI_CloseGUI", "failed");
        return true;
    }
    // Fetched ahead of the release because the trace line after it still needs it.
    runtime::DTMContext* context = Context();
    const bool released = PrepareToRelease();
    WriteTrace(WindowName() + "-IPrivateGUI_CloseGUI", "successful", context);
    return released;
}

void simulation::LockStateChanged(bool bLockState)
{
    OnlineWindow::LockStateChanged(bLockState);
    // The lock is part of StartAllowed, so a change of it enables or disables the Start buttons.
    if (!InvokeId().empty()) UpdateSimulationButtons();
}

void simulation::ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    if (!InvokeId().empty() && element) OnSimulationElementChanged(element->GetName());
    OnlineWindow::ParameterChanged(element);
}

wayfell::ReadWriteSaveLoadFunction simulation::ReadWriteSaveLoadOption()
{
    return static_cast<wayfell::ReadWriteSaveLoadFunction>(wayfell::frwRead | wayfell::frwWrite);
}

void simulation::InitControls()
{
    InitCommon(true);
    UpdateSimulationButtons();
    AlignSimulationRows();
}

// Gives one answer, none, for a missing element, an Empty or Null value and a value that CLng
// throws on, so callers have a single case to handle.
std::optional<int32_t> simulation::Whole(const std::string& tag) const
{
    const auto element = Element(tag);
    if (!element || element->TransientValue.IsEmpty() || element->TransientValue.IsNull())
        return std::nullopt;
    try {
        return platform::CLng(element->TransientValue);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool simulation::StartAllowed() const
{
    runtime::DTMContext* context = Context();
    // Without a context nobody may start; otherwise the level must be 2 or higher and the user
    // interfaces unlocked.
    return context && context->UserInfo().UserLevel() >= kStartLevel && !context->GUIManager().IsLocked();
}

bool simulation::TerminalStartOffered(int terminal) const
{
    return terminals::StartOffered(terminal, Whole(terminals::HardwareTag(terminal)),
                                   Whole(terminals::StatusFunctionTag(terminal)),
                                   Whole(terminals::kPhaseShiftB));
}

void simulation::UpdateSimulationButtons()
{
    runtime::DTMContext* context = Context();
    // Visibility asks for the user level but not for the lock: under a lock the Start buttons stay
    // in view, disabled through StartAllowed further down.
    const bool offered = context && context->UserInfo().UserLevel() >= kStartLevel;
    for (int i = 0; i < terminals::kButtons; ++i) {
        // Indices below kTerminals belong to terminals, whose Start also depends on their hardware
        // and status function; for the others the user level is enough.
        const bool terminal = i < terminals::kTerminals;
        StartButton(i).SetVisible(offered && (!terminal || TerminalStartOffered(i)));
        // Every Stop is hidden first, so that at most the one of the running index is shown again
        // below.
        StopButton(i).SetVisible(false);
    }
    // A running simulation keeps its Stop whatever else changed; no second Start meanwhile.
    const bool startsEnabled = !running_ && StartAllowed();
    for (int i = 0; i < terminals::kButtons; ++i) StartButton(i).SetEnabled(startsEnabled);
    if (running_) {
        // Stop takes the place of its Start, and is enabled without asking for the lock or the
        // level, so a run can be ended in either case.
        StartButton(*running_).SetVisible(false);
        StopButton(*running_).SetVisible(true);
        StopButton(*running_).SetEnabled(true);
    }
}

void simulation::AlignSimulationRows()
{
    for (int i = 0; i < terminals::kButtons; ++i) StopButton(i).SetTop(StartButton(i).Top());
    for (int t = 0; t < terminals::kTerminals; ++t) {
        // The value fields get a whole-number position, while Stop takes the exact one: a Start
        // button at 1200.4 puts its fields at 1200.
        const float top = std::round(StartButton(t).Top());
        for (const char* tag : terminals::ValueTags(t))
            FindControlByParameterTag(tag, Controls()).SetTop(top);
    }
}

void simulation::OnSimulationElementChanged(const std::string& name)
{
    // Only the phase shift element and the hardware and status function elements of the terminals
    // decide which Starts are offered; a change of any other element leaves the buttons alone.
    bool choosesStart = name == terminals::kPhaseShiftB;
    for (int t = 0; t < terminals::kTerminals; ++t)
        choosesStart =
            choosesStart || name == terminals::HardwareTag(t) || name == terminals::StatusFunctionTag(t);
    if (choosesStart) UpdateSimulationButtons();
}

std::optional<SimulationTerminals::TestObject> simulation::ChosenTestObject(int index) const
{
    // Indices from kTerminals on have no hardware code, so 0 is passed for them. A terminal whose
    // code cannot be read gets no test object.
    if (index >= terminals::kTerminals) return terminals::Choose(index, 0);
    const auto code = Whole(terminals::HardwareTag(index));
    return code ? terminals::Choose(index, *code) : std::nullopt;
}

void simulation::CmdStartSimulation_Click(int index)
{
    // The buttons may be stale: the user level and the lock are asked again, and one run at a time.
    if (running_ || !StartAllowed() || index < 0 || index >= terminals::kButtons) {
        UpdateSimulationButtons();
        return;
    }
    repeat_ = true;
    const auto object = ChosenTestObject(index);
    const auto value = object ? Element(object->valueTag) : nullptr;
    const auto member = object ? Element(terminals::MemberTag(*object)) : nullptr;
    const auto group = object ? Element(object->groupTag) : nullptr;
    // All three elements must exist before the snapshot is taken and the value copied, so giving
    // up here leaves the data set untouched.
    if (!value || !member || !group) {
        UpdateSimulationButtons();
        return;
    }
    if (RefusedValue(object->valueTag)) {
        UpdateSimulationButtons();
        return;
    }
    repeat_ = object->repeated;
    // After a Stop with a write still under way, the snapshot of the earlier run is still held.
    // Taking a new one then would record test values as the state to go back to.
    if (!kept_.Taken()) kept_.Take(*Context());
    // Must follow the snapshot, which has to hold the member as it was before the copy.
    member->TransientValue = value->TransientValue;
    if (List()->OpenConnection() != 0) {
        UpdateSimulationButtons();
        // The value is already copied into the test object, so a connection that does not open has
        // to undo that too.
        RestoreWhenIdle();
        return;
    }
    Trace(std::string("-") + kStartProcedure, "OpenConnection succeeded");
    List()->AddRequest(group, true);
    group_ = object->groupTag;
    // Set before the first exchange, so that StopSimulation finds a complete run to take back when
    // StartExchange returns false.
    running_ = index;
    UpdateSimulationButtons();
    if (!StartExchange(kStartProcedure)) StopSimulation();
}

// A test value its field warns about is not simulated: the element still holds the last valid value,
// and a test of another value than the one shown would mislead.
bool simulation::RefusedValue(const std::string& valueTag)
{
    // The first field with a fault decides and ends the search. A field whose link is no
    // clsParamLink counts as having none.
    for (const auto& control : Site().GetParameterControl(valueTag)) {
        const auto link = std::dynamic_pointer_cast<clsParamLink>(Site().GetParamLink(*control));
        const std::string fault = link ? link->InputFault() : std::string();
        if (fault.empty()) continue;
        const auto* field = dynamic_cast<const paramix::ctlParameter*>(control.get());
        std::string text = platform::Replace(KeyText("simulation_value_fails_check"), "%1",
                                             field ? field->LabelText() : valueTag);
        text = platform::Replace(text, "%2", fault);
        Trace(std::string("-") + kStartProcedure, "Value fails its check");
        if (runtime::DTMContext* context = Context())
            context->MessageBox(text, platform::vbOKOnly | platform::vbExclamation);
        return true;
    }
    return false;
}

void simulation::CmdStopSimulation_Click(int)
{
    StopSimulation();
}

// Unlike StopSimulation, this does not wait for a write under way: the exchanges are abandoned
// first, and then the data set is restored without asking whether the list is busy.
void simulation::EndRun()
{
    if (running_) StopSimulation();
    if (List()) List()->AbandonExchanges();
    RestoreDataSet();
}

void simulation::EndRuns(runtime::DTMContext& context)
{
    for (const auto& gui : context.GUIManager().GUIs())
        if (const auto window = std::dynamic_pointer_cast<simulation>(gui)) window->EndRun();
}

std::vector<std::string> simulation::RunState(runtime::DTMContext& context)
{
    std::vector<std::string> names;
    for (const auto& gui : context.GUIManager().GUIs()) {
        const auto window = std::dynamic_pointer_cast<simulation>(gui);
        // Only a window that still holds a snapshot has something to put back, be it running or
        // waiting for its last write.
        if (!window || !window->kept_.Taken()) continue;
        for (const std::string& name : context.Parameters().Names())
            if (PutBackByRun(name)) names.push_back(name);
        // The names come from the parameters of the context, not from the window, so a second
        // window would only add the same ones again.
        break;
    }
    return names;
}

bool simulation::PutBackByRun(const std::string& name)
{
    return name == HartTransactions::kDeviceStatusElement || terminals::OfTestObject(name);
}

void simulation::StopSimulation()
{
    // Cleared first, because both the button update and RestoreWhenIdle read it; still set, it
    // would keep Stop visible and hold back the restore.
    running_.reset();
    EndCycle();
    if (!InvokeId().empty()) UpdateSimulationButtons();
    RestoreWhenIdle();
}

void simulation::RestoreWhenIdle()
{
    // While a write is under way the snapshot stays, and Dropped calls here again when that write
    // has come back. A missing request list counts as idle.
    if (!running_ && !(List() && List()->IsBusy())) RestoreDataSet();
}

// The value the person set for a test stays; what Start copied into the test object and what the
// device answered to its writes go back.
void simulation::RestoreDataSet()
{
    if (runtime::DTMContext* context = Context()) kept_.Restore(*context, PutBackByRun);
}

// Destroyed without its release: no run goes on, and the data set is left as the runs found it.
void simulation::Terminate()
{
    running_.reset();
    // Comes before the base Terminate because the restore needs the context.
    RestoreDataSet();
    OnlineWindow::Terminate();
}

void simulation::Completed(const std::string& invokeId, bool good)
{
    // A refused or unanswered test write ends the run: repeating it would only be refused again.
    if (!good) {
        // The run is ended before the text is shown, so the window no longer offers a Stop for it
        // meanwhile.
        StopSimulation();
        Trace(std::string("-") + kStartProcedure, invokeId + " Communication error while simulating");
        ShowCommonText("error_during_communication");
        return;
    }
    // A pulse test is over after its first good write.
    if (!repeat_) {
        StopSimulation();
        return;
    }
    // Posted by the runtime: the next write starts from the event loop, not from inside this one.
    if (!StartExchange(kStartProcedure)) StopSimulation();
}

}  // namespace tolvane
