#pragma once
// Volume or mass: which low-flow, preset, set-value and totalizer elements a counter shows.
namespace runtime {
class ParameterCollection;
}

namespace tolvane {
class clsDataElement;
}

namespace tolvane::VeltrumDataModel_2 {

// The counters that have a quantity choice. Counter C's control also governs the objects of the
// device's counter B.
enum class Counter { C, D, A };

// `measuredValue` is the counter's measured-value element (21 volume, 22 mass).
void SelectCounterQuantity(runtime::ParameterCollection& parameters, Counter counter,
                           const clsDataElement& measuredValue);

}  // namespace tolvane::VeltrumDataModel_2
