/*
 * Builds trace lines and appends them to a text file, opening and closing it for each line.
 * WriteTrace first checks the remembered switch, then puts together time, names and text, and
 * hands the line to AppendTraceLine. The switch is the only state kept between calls.
 */
#include "tolvane/dtm/TraceFile.h"

#include <fstream>

#include "platform/core/Cp1252.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/VeltrumReadWriteIniFiles.h"

namespace tolvane {

namespace {

constexpr char kTraceOn[] = "ExternalFile";
constexpr int kTagWidth = 8;

// Empty means not read yet. While the ini entry reads as empty, each trace call reads it again;
// the first non-empty text then stays until ResetTraceMode.
std::string& Mode()
{
    static std::string mode;
    return mode;
}

std::string TagField(runtime::DTMContext& context)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    if (parameters.Count() == 0) return "TAG N.A.: ";
    // A data set without the tag element counts as having none yet.
    const auto tagElement = parameters.Find("~/Tag");
    if (!tagElement) return "TAG N.A.: ";
    const std::string tag = platform::CStr(tagElement->GetTransientValue());
    if (tag.empty()) return "EMPTYTAG: ";
    const int32_t length = platform::Len(tag);
    // Pads short tags so that the following fields line up: a tag of 5 characters gets 3 spaces
    // before ": ". Longer tags are not cut.
    return tag + (length < kTagWidth ? platform::Space(kTagWidth - length) : std::string()) + ": ";
}

std::string SystemTagField(runtime::DTMContext& context)
{
    const std::string& systemTag = context.SystemTag();
    return systemTag.empty() ? std::string("EMPTY SYSTAG: ") : systemTag + ": ";
}

bool TracingOn()
{
    if (Mode().empty())
        Mode() = VeltrumReadWriteIniFiles::ReadIniString(DtmIniPath(), "TimeCritical", "Trace");
    return Mode() == kTraceOn;
}

std::string TraceLineBody(std::string_view label, std::string_view text, runtime::DTMContext* context)
{
    std::string line = TraceDTMName() + ": ";
    if (context == nullptr) {
        line += "TAG N.A.: ";
        line += "SYST. N.A.: ";
    } else {
        line += TagField(*context);
        line += SystemTagField(*context);
    }
    return line.append(label).append(": ").append(text);
}

}  // namespace

std::filesystem::path TraceFilePath()
{
    return TolvaneFolder() / "TraceInfoFile.txt";
}

const std::string& TraceMode()
{
    return Mode();
}

void ResetTraceMode()
{
    Mode().clear();
}

void WriteTrace(std::string_view label, std::string_view text, runtime::DTMContext* context)
{
    try {
        // Tested first, so that with tracing off neither the clock nor the context is touched.
        if (!TracingOn()) return;
        const std::string time =
            platform::CStr(platform::Variant::Date(platform::Services::Current().Clock().Now()));
        AppendTraceLine(time + " " + TraceLineBody(label, text, context));
    } catch (...) {
        // The trace must never disturb the caller; the line is lost.
    }
}

void WriteTrace(std::string_view label, std::string_view text, runtime::DTMContext& context)
{
    WriteTrace(label, text, &context);
}

bool AppendTraceLine(const std::string& line)
{
    try {
        // Binary mode keeps Windows from expanding the "\n" of the explicit CR LF into a second
        // CR.
        std::ofstream file(TraceFilePath(), std::ios::binary | std::ios::app);
        if (!file) return false;
        file << platform::Utf8ToCp1252(line) << "\r\n";
        // Output is buffered, so a write error may show up only on closing; fail() is therefore
        // asked afterwards.
        file.close();
        return !file.fail();
    } catch (...) {
        return false;
    }
}

}  // namespace tolvane
