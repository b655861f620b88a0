// The order code split into the position elements of the hardware page: the family match of
// positions 1 to 4 and the digit values of positions 5 to 10.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/core/VbString.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpers.h"
#include "tolvane/rules/CNumberCheck.h"
#include "tolvane/rules/ConfigurationRuleBlocks.h"
#include "tolvane/rules/RuleRun.h"
#include "tolvane/rules/RulesElementAccess.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

struct PositionRule {
    std::string_view Trigger;
};

constexpr PositionRule kOrderCode[] = {{VeltrumIOConfigTableHelpers::kDataSetCNumber}};

constexpr std::string_view kFamilyMatch = "cbCNumberDetectPos1";
constexpr std::string_view kPositions[] = {"cbCNumberDetectPos5", "cbCNumberDetectPos6",
                                           "cbCNumberDetectPos7", "cbCNumberDetectPos8",
                                           "cbCNumberDetectPos9", "cbCNumberDetectPos10"};

void Write(const RuleRun& run, std::string_view tag, int16_t value)
{
    ElementPtr element = run.Item(tag);
    element->TransientValue = platform::Variant(value);
    run.Announce(element);
}

// An order code the transfers cannot compare fails its check for that reason, however it came (a
// project, a read).
void CheckReadable(const RuleRun& run, const std::string& code)
{
    constexpr int32_t kUnreadable = StatusBits::InputCharOutOfRange;
    const ElementPtr element = run.Item(VeltrumIOConfigTableHelpers::kDataSetCNumber);
    const int32_t error = element->StatusFlags() & StatusBits::InputErrorMask;
    const bool readable = VeltrumIOConfigTableHelpers::IsReadableCNumber(code);
    if (!readable) element->StatusFlags((element->StatusFlags() & ~StatusBits::InputErrorMask) | kUnreadable);
    if (readable && error == kUnreadable) element->ClearStatusFlag(StatusBits::InputErrorMask);
}

void RunOrderCode(const RuleRun& run, std::size_t)
{
    const std::string code = ValueAsText(run.Value());
    CheckReadable(run, code);
    Write(run, kFamilyMatch, platform::UCase(platform::Left(code, 4)) == "TX52" ? int16_t(1) : int16_t(0));
    int32_t position = 5;
    for (std::string_view tag : kPositions) {
        const std::string character = platform::Mid(code, position++, 1);
        // A code shorter than ten characters has no more positions: the rest keep their values.
        if (character.empty()) return;
        Write(run, tag, DTMHelpers::HexDigitValue(character));
    }
}

}  // namespace

bool SplitFromOrderCode(std::string_view name)
{
    return name == kFamilyMatch ||
           std::find(std::begin(kPositions), std::end(kPositions), name) != std::end(kPositions);
}

const RuleBlockList& OrderCodePositionRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kOrderCode, &RunOrderCode);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
