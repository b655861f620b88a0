/*
 * Builds a device's order code from the answers to a chain of questions. Each call handles one
 * step: it reads that step's answer from the data set, edits the code by the matching table row
 * and returns the step to ask next.
 */
#include "tolvane/rules/DeviceDetectStep.h"

#include <string_view>

#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/RuleRun.h"
#include "tolvane/rules/RulesElementAccess.h"

namespace tolvane::VeltrumIOConfigTableHelpers {

namespace {

enum class CodeEdit { Replace, Append, Keep };

// Answers 1, 1, 0 and 1 lead through steps 2, 6, 4 and 5 to 8 and extend kFamily by D, A and C to
// ten characters.
struct Answer {
    int16_t Step;
    int16_t Value;
    CodeEdit Edit;
    std::string_view Text;
    int16_t Next;
};

constexpr std::string_view kFamily = "TX52011";

// Question 1 starts the code afresh; the others extend it.
constexpr Answer kAnswers[] = {
    {2, 0, CodeEdit::Replace, "TX52011100", 8}, {2, 1, CodeEdit::Replace, "TX52011D", 6},
    {2, 2, CodeEdit::Replace, "TX52011E", 6},   {2, 3, CodeEdit::Replace, "TX52011F", 7},
    {2, 4, CodeEdit::Replace, kFamily, 3},      {3, 0, CodeEdit::Append, "200", 8},
    {3, 1, CodeEdit::Append, "210", 8},         {3, 2, CodeEdit::Append, "4", 4},
    {4, 0, CodeEdit::Append, "A", 5},           {4, 1, CodeEdit::Append, "C", 5},
    {4, 2, CodeEdit::Append, "K", 5},           {4, 3, CodeEdit::Append, "88", 8},
    {5, 0, CodeEdit::Append, "A", 8},           {5, 1, CodeEdit::Append, "C", 8},
    {5, 2, CodeEdit::Append, "K", 8},           {5, 3, CodeEdit::Append, "8", 8},
    {6, 0, CodeEdit::Append, "10", 8},          {6, 1, CodeEdit::Keep, "", 4},
    {6, 2, CodeEdit::Append, "00", 8},          {7, 0, CodeEdit::Append, "A0", 8},
    {7, 1, CodeEdit::Append, "C0", 8},          {7, 2, CodeEdit::Append, "K0", 8},
    {7, 3, CodeEdit::Append, "80", 8},
};

}  // namespace

// `CNumber` must hold the result of the step before, since steps after 2 extend it; repeating one
// would append its text twice. A return of 0 leaves the code unchanged.
int16_t DeviceDetectStep(runtime::DTMContext& Context, int16_t Step, std::string& CNumber)
{
    // Step 8, the end of each chain, has no question either and gives 0.
    if (Step < 2 || Step > 7) return 0;
    // Question numbers run one behind the steps: step 2 reads Question1, step 7 Question6.
    const std::string question = "device_detect_cb_Question" + std::to_string(Step - 1);
    const platform::Variant answer =
        VeltrumDataModel_2::RuleElement(Context.Parameters(), question)->TransientValue;
    for (const Answer& row : kAnswers) {
        if (row.Step != Step || !platform::VbEqualsTyped(answer, platform::Variant(row.Value))) continue;
        switch (row.Edit) {
            case CodeEdit::Replace:
                CNumber = std::string(row.Text);
                break;
            case CodeEdit::Append:
                CNumber += row.Text;
                break;
            case CodeEdit::Keep:
                break;
        }
        return row.Next;
    }
    return 0;
}

}  // namespace tolvane::VeltrumIOConfigTableHelpers
