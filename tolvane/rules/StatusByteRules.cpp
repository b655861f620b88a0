// The additional device status of HART command 48 split into one element per status byte, each with
// its bit order reversed; read directly (25 bytes) or through the OBX object (13 bytes).
#include <optional>
#include <string>

#include "platform/core/VbError.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpers.h"
#include "tolvane/rules/ConfigurationRuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr int kNone = -1;

struct StatusByte {
    std::string_view Element;
    int Direct;  // byte of the direct response
    int Obx;     // byte of the OBX value, kNone where that form does not write the element
};

constexpr StatusByte kStatusBytes[] = {
    {"Cmd48_Byte00", 0, 0},     {"Cmd48_Byte01", 1, 1},      {"Cmd48_Byte02", 2, 2},
    {"Cmd48_Byte03", 3, 3},     {"Cmd48_Byte04", 4, 4},      {"Cmd48_Byte05", 5, 5},
    {"Cmd48_Byte08", 8, kNone}, {"Cmd48_Byte11", 11, kNone}, {"Cmd48_Byte14", 14, 6},
    {"Cmd48_Byte15", 15, 7},    {"Cmd48_Byte16", 16, 8},     {"Cmd48_Byte17", 17, 9},
    {"Cmd48_Byte18", 18, 10},
};

struct StatusForm {
    std::string_view Trigger;
    bool Direct;
};

constexpr StatusForm kForms[] = {
    {"CC048/Additional_Status", true},
    {"CC048_Over_OBX/Additional_Status", false},
};

// The byte at `position` counted from the first byte of the string, whatever its lower bound.
uint8_t ByteAt(const platform::Variant& value, int position)
{
    const auto* bytes = value.Get<platform::ByteArray>();
    if (!bytes) throw platform::VbError(platform::vbErrTypeMismatch, "VeltrumDataModel_2", "Type mismatch");
    if (static_cast<size_t>(position) >= bytes->data.size())
        throw platform::VbError(9, "VeltrumDataModel_2", "Subscript out of range");
    return bytes->data[static_cast<size_t>(position)];
}

void WriteStatusByte(const RuleRun& run, std::string_view tag, int position)
{
    ElementPtr element = run.Item(tag);
    element->TransientValue = platform::Variant(DTMHelpers::ReverseBitOrder(ByteAt(run.Value(), position)));
    run.Announce(element);
}

// Each byte on its own: a byte the value lacks leaves its element as it was, announced all the same.
void SplitDirect(const RuleRun& run)
{
    for (const StatusByte& row : kStatusBytes) {
        ElementPtr element;
        try {
            element = run.Item(row.Element);
            element->TransientValue =
                platform::Variant(DTMHelpers::ReverseBitOrder(ByteAt(run.Value(), row.Direct)));
        } catch (const platform::VbError&) {
        }
        try {
            if (element) run.Announce(element);
        } catch (const platform::VbError&) {
        }
    }
}

void SplitObx(const RuleRun& run)
{
    for (const StatusByte& row : kStatusBytes) {
        if (row.Obx != kNone) WriteStatusByte(run, row.Element, row.Obx);
    }
}

void RunStatus(const RuleRun& run, std::size_t row)
{
    if (!run.Parameters().IsOnline()) return;
    if (kForms[row].Direct) {
        SplitDirect(run);
    } else if (!run.Value().IsEmpty()) {
        SplitObx(run);
    }
}

}  // namespace

const RuleBlockList& StatusByteRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kForms, &RunStatus);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
