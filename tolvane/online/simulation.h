#pragma once
// The output simulation (function 60): the user sets a test value for a terminal's output or input,
// the flow speed or the volume flow and presses Start; the window writes it to the device's test
// object again after each write until Stop (a pulse test once). It opens like a device page: no
// data-set lock, and CloseGUI releases it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvane/datamodel/DataSetSnapshot.h"
#include "tolvane/online/OnlineWindow.h"
#include "tolvane/online/SimulationTerminals.h"
#include "wayfell/frame/IPrivateGUIReadWriteSaveLoad.h"

namespace tolvane {

class simulation : public OnlineWindow, public wayfell::IPrivateGUIReadWriteSaveLoad {
public:
    static constexpr const char* kProgId = "Tolvane.simulation";
    static constexpr const char* kClsid = "{DB49946C-2DDC-4D3B-8DEE-B34226BF1CB2}";

    simulation();
    static platform::ComObjectPtr Make() { return std::make_shared<simulation>(); }

    // --- IDtmActiveXControl ---
    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;
    bool PrepareToRelease() override;
    // --- IPrivateGUI ---
    bool CloseGUI() override;
    void LockStateChanged(bool bLockState) override;
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element) override;
    // --- IPrivateGUIReadWriteSaveLoad: the window has nothing to read or write ---
    wayfell::ReadWriteSaveLoadFunction ReadWriteSaveLoadOption() override;
    bool ReadParameter() override { return false; }
    bool WriteParameter() override { return false; }

    // The Click of CmdStartSimulation(index) and CmdStopSimulation(index).
    void CmdStartSimulation_Click(int index);
    void CmdStopSimulation_Click(int index);
    // Ends the run at once and puts back what the runs changed: a write still under way is abandoned,
    // its answer changes nothing.
    void EndRun();
    // EndRun of every simulation window open on the DTM of `context`: before the project is saved or
    // compared, no test value may be in it.
    static void EndRuns(runtime::DTMContext& context);
    // The elements that the runs of the simulation windows open on the DTM of `context` will put back
    // (a test object and the status of the device's last answer); none while no run left anything.
    // Until then they are the run's state, no work to keep.
    static std::vector<std::string> RunState(runtime::DTMContext& context);

    bool InitDone() const { return initDone_; }
    // The index whose simulation runs, none while idle.
    std::optional<int> Running() const { return running_; }
    bool Repeats() const { return repeat_; }

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitControls() override;
    void Completed(const std::string& invokeId, bool good) override;
    // A disconnect the user asked for ends the run without a message.
    void Disconnected() override { StopSimulation(); }
    // A write that was under way at Stop has come back.
    void Dropped(const std::string&) override { RestoreWhenIdle(); }
    std::string CheckElementTag() const override { return group_; }
    bool TakesDataSetLock() const override { return false; }
    std::string BackPanelName() const override { return "BackPanel"; }
    void Terminate() override;

private:
    void StopSimulation();
    // Once no simulation runs and no write is under way, what the runs changed goes back: the test
    // objects and the device status of their answers, and the data state when nothing else changed.
    void RestoreWhenIdle();
    void RestoreDataSet();
    static bool PutBackByRun(const std::string& name);
    bool StartAllowed() const;
    void UpdateSimulationButtons();
    void AlignSimulationRows();
    void OnSimulationElementChanged(const std::string& name);
    bool TerminalStartOffered(int terminal) const;
    // What Start(index) writes for the terminal's present hardware; none when nothing fits.
    std::optional<SimulationTerminals::TestObject> ChosenTestObject(int index) const;
    std::optional<int32_t> Whole(const std::string& tag) const;
    // True when the field of `valueTag` shows a value that fails its check; the person is told why.
    bool RefusedValue(const std::string& valueTag);
    platform::Control& StartButton(int index);
    platform::Control& StopButton(int index);

    bool initDone_ = false;
    // Write again after each completion; false for a pulse test. Start sets it, Stop leaves it.
    bool repeat_ = false;
    std::optional<int> running_;
    std::string group_;  // the test object being written
    // The data set as the first Start found it, until the runs' writes are over.
    DataSetSnapshot kept_;
};

}  // namespace tolvane
