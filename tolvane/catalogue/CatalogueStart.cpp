/*
 * Creates the DTM-local setting elements from ini values and keeps the trace file within its
 * configured size. The running flag is handled at three points that share one name: it is created
 * with the settings, removed from a saved bag and cleared after a load. Two further helpers
 * complete a single element, one with its command and byte positions, the other with its
 * dictionary texts.
 */
#include "tolvane/catalogue/CatalogueStart.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/dtm/VeltrumReadWriteIniFiles.h"

namespace tolvane {

namespace {

using platform::Variant;

constexpr int32_t kMaxTraceMegabytes = 1000;
// Decimal megabytes, not 1048576 bytes.
constexpr int64_t kBytesPerMegabyte = 1000000;
constexpr int16_t kObxCommand = 128;
constexpr const char* kRunningFlag = "IsMethodRunning";

std::string ReadDtmIni(const std::string& section, const std::string& key)
{
    return VeltrumReadWriteIniFiles::ReadIniString(DtmIniPath(), section, key);
}

}  // namespace

void CreateDtmSettingElements(runtime::DTMContext& Context)
{
    runtime::ParameterCollection& p = Context.Parameters();

    // The variable e is reused for the four elements; each mode assignment has to follow its own
    // creation.
    auto e = DataModelHelpers::AddDataElement(p, kRunningFlag, Variant(false), ValueTypes::FlagByte, -1);
    e->ElementMode = 0;

    e = DataModelHelpers::AddDataElement(p, "VersionNr", Variant(TolvaneVersionText()), ValueTypes::Text, -1);
    e->ElementMode = ElementMode::FactoryDefault;

    // The ini text is handed over as text, without a numeric check here, although the element's
    // type is numeric.
    e = DataModelHelpers::AddDataElement(p, "DeviceBusyRetries",
                                         Variant(ReadDtmIni("TimeCritical", "DeviceBusyRetries")),
                                         ValueTypes::Unsigned24, -1);
    e->ElementMode = 0;

    // The setting is raised to upper case first, so its spelling in the ini may vary in case. Any
    // other text, an empty one included, selects 0.
    const bool makersStyle = platform::UCase(ReadDtmIni("DTMOptions", "DisplayStyleGuide")) == "VELTRUM";
    e = DataModelHelpers::AddDataElement(
        p, "UsedStyleGuide", Variant(static_cast<int16_t>(makersStyle ? 1 : 0)), ValueTypes::CodeByte, -1);
    e->ElementMode = ElementMode::FactoryDefault;
    e->ControlType(ctltList);

    LimitTraceFileSize();
}

void DropRunTimeState(platform::PropertyBag& bag)
{
    // The flag's unit and flags lie under keys of their own, so removing the bare name would leave
    // two entries behind.
    for (const std::string& key : {std::string(kRunningFlag), std::string(kRunningFlag) + ".Unit",
                                   std::string(kRunningFlag) + ".Flags"})
        bag.Remove(key);
}

void ResetRunTimeState(runtime::DTMContext& Context)
{
    // The element may not exist in this context; then there is nothing to clear.
    if (const auto flag = Context.Parameters().Find(kRunningFlag)) flag->LetTransientValue(Variant(false));
}

void LimitTraceFileSize()
{
    try {
        const std::string text = ReadDtmIni("TimeCritical", "TraceFileSizeInMB");
        // Without a configured number the file keeps growing rather than being deleted at every build.
        if (!platform::IsNumeric(Variant(text))) return;
        // The cap applies before the multiplication: 5 gives 5,000,000 bytes, 5000 is cut to 1000
        // and gives 1,000,000,000. The product is formed in 64 bits, so it cannot overflow.
        const int32_t megabytes = std::min(platform::CLng(Variant(text)), kMaxTraceMegabytes);
        const int64_t limit = static_cast<int64_t>(megabytes) * kBytesPerMegabyte;
        std::error_code ec;
        const std::filesystem::path file = TraceFilePath();
        // The error_code overload reports a missing file through ec instead of throwing, and the
        // function then ends quietly.
        const auto size = std::filesystem::file_size(file, ec);
        if (ec) return;
        // A file of exactly the limit stays. A failed removal is ignored.
        if (static_cast<int64_t>(size) > limit) std::filesystem::remove(file, ec);
    } catch (...) {
        // The limit is housekeeping: a failure leaves the file as it is.
    }
}

void SetDeviceObjectPosition(clsDataElement& Element, int16_t Position)
{
    Element.HARTParamReadCommand = kObxCommand;
    Element.ReadResponsePosition = Position;
    Element.HARTParamWriteCommand = kObxCommand;
    Element.WriteRequestPosition = Position;
    Element.WriteResponsePosition = Position;
}

void LoadElementTexts(runtime::DTMContext& Context, clsDataElement& Element)
{
    runtime::Dictionary& dictionary = Context.Dictionary();
    // Element tags separate group and member with a slash, dictionary keys with a dot:
    // "TC_volume_flow/observe_volume_flow" is looked up as "TC_volume_flow.observe_volume_flow".
    const std::string key = platform::Replace(Element.Name, "/", ".");
    const auto text = [&](const char* attribute) {
        return platform::CStr(dictionary.GetText("parameters", key, attribute));
    };
    Element.Label = text("label");
    LanguageHelpers::LabelSet(Context);
    Element.Help = text("help");
    Element.Description = text("description");
    Element.ValueList(text("valueList"));
    Element.ValueLists(&Context, text("valueLists"));
    Element.CmdErrList = text("cmdErrList");
}

}  // namespace tolvane
