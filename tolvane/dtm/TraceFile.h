#pragma once
// The DTM's trace: one line per call into TraceInfoFile.txt beside the library while
// Resources/DTM.ini [TimeCritical] Trace is exactly "ExternalFile".
#include <filesystem>
#include <string>
#include <string_view>

namespace runtime {
class DTMContext;
}

namespace tolvane {

// Appends one trace line when tracing is on: time, " ", DTM name, ": ", tag field, system-tag field,
// label, ": ", text. Never raises: a failure to read the context or write the file loses the line.
// `context` may be null (the caller has none yet).
void WriteTrace(std::string_view label, std::string_view text, runtime::DTMContext* context);
void WriteTrace(std::string_view label, std::string_view text, runtime::DTMContext& context);

// Appends the line and CR LF to the trace file in the Windows code page; False on any failure.
bool AppendTraceLine(const std::string& line);

// TolvaneFolder()/TraceInfoFile.txt
std::filesystem::path TraceFilePath();

// The remembered trace switch (read once it is non-empty, then kept). ResetTraceMode forgets it, as
// loading the library afresh would.
const std::string& TraceMode();
void ResetTraceMode();

}  // namespace tolvane
