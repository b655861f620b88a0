#pragma once
// One step of the hardware questions that build an order code: the answer to the question on screen
// extends the code and names the next step.
#include <cstdint>
#include <string>

namespace runtime {
class DTMContext;
}

namespace tolvane::VeltrumIOConfigTableHelpers {

// `Step` 2 to 7 asks question 1 to 6 ("device_detect_cb_Question1" to 6). Returns the next step: 3 to 7
// for the next question, 8 when the code is complete, 0 (code unchanged) for an answer or step the
// questions do not know.
int16_t DeviceDetectStep(runtime::DTMContext& Context, int16_t Step, std::string& CNumber);

}  // namespace tolvane::VeltrumIOConfigTableHelpers
