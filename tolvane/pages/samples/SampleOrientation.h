#pragma once
// The signal chain the sample pages show in their orientation area.
namespace tolvane {

class ctlOrientationArea;

// `selfTestFirst`: the self test is the highlighted block in the chain's input part (ctlSimulation),
// else the one behind the scaling (ctlExample2).
void ConfigureSampleArea(ctlOrientationArea& area, bool selfTestFirst);

}  // namespace tolvane
