#pragma once
// Beside the catalogue builders: the DTM-local setting elements (with the trace-file size limit),
// the byte position of an object member, and the dictionary texts of one element.
#include <cstdint>

namespace platform {
class PropertyBag;
}

namespace runtime {
class DTMContext;
}

namespace tolvane {

class clsDataElement;

// Creates "IsMethodRunning", "VersionNr", "DeviceBusyRetries" and "UsedStyleGuide", then deletes the
// trace file when it is larger than [TimeCritical] TraceFileSizeInMB megabytes (at most 1000).
void CreateDtmSettingElements(runtime::DTMContext& Context);

// The methods' running flag "IsMethodRunning" is run-time state, no part of a project: it is taken out
// of a bag the data set was saved to, and cleared after a load (a project may still hold it).
void DropRunTimeState(platform::PropertyBag& bag);
void ResetRunTimeState(runtime::DTMContext& Context);

// Read and write command 128 and all three positions at `Position`.
void SetDeviceObjectPosition(clsDataElement& Element, int16_t Position);

// Label, help, description, value lists and command-error list of section "parameters" under the
// element's name with "/" replaced by ".".
void LoadElementTexts(runtime::DTMContext& Context, clsDataElement& Element);

// Deletes the trace file when it is larger than the configured limit; no limit is configured when the
// key is missing or no number. Never raises.
void LimitTraceFileSize();

}  // namespace tolvane
