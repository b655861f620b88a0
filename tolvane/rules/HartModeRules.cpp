// HART operating mode: which range structures of current outputs A and C apply, and whether the HART
// identity elements are shown.
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr std::string_view kTrigger = "P14021_32_hart_op_mode/P14021_32_hart_op_mode";
constexpr std::string_view kCommunicationSelect =
    "p43333_32_communication_select/p43333_32_communication_select";

// Union of the four lists below, four entries each. RunHartMode hides this list before showing a
// choice, so a tag added to one of the four must be added here too, or it would stay visible after
// a switch.
const TagList kCurrentRanges = {
    "s42466_32_0x100x_strom_a_non_hart/p38050_32_stromausgang_a_0x_strom_non_hart",
    "s42466_32_0x100x_strom_a_non_hart/p38031_32_stromausgang_a_100x_strom",
    "s42400_32_0x100x_strom_a/p38049_32_stromausgang_a_0x_strom",
    "s42400_32_0x100x_strom_a/p38031_32_stromausgang_a_100x_strom",
    "s42407_32_uexbereich_strom_a/p38040_32_stromausgang_a_minimalstrom",
    "s42407_32_uexbereich_strom_a/p38032_32_stromausgang_a_maximalstrom",
    "s42467_32_uexbereich_strom_a_non_hart/p38042_32_stromausgang_a_minimalstrom_non_hart",
    "s42467_32_uexbereich_strom_a_non_hart/p38032_32_stromausgang_a_maximalstrom",
    "s42465_32_0x100x_strom_c_non_hart/p38143_32_stromausgang_c_0x_strom_non_hart",
    "s42465_32_0x100x_strom_c_non_hart/p38131_32_stromausgang_c_100x_strom",
    "s42450_32_0x100x_strom_c/p38142_32_stromausgang_c_0x_strom",
    "s42450_32_0x100x_strom_c/p38131_32_stromausgang_c_100x_strom",
    "s42451_32_uexbereich_strom_c/p38140_32_stromausgang_c_minimalstrom",
    "s42451_32_uexbereich_strom_c/p38132_32_stromausgang_c_maximalstrom",
    "s42468_32_uexbereich_strom_c_non_hart/p38145_32_strom_c_minimalstrom_non_hart",
    "s42468_32_uexbereich_strom_c_non_hart/p38132_32_stromausgang_c_maximalstrom",
};

// Differs from kAHart in the structure and in the 0x and minimum elements (p38050, p38042). The
// 100x and maximum elements, p38031 and p38032, occur in both lists under different structures, so
// the full tag decides which one is meant.
const TagList kANonHart = {
    "s42466_32_0x100x_strom_a_non_hart/p38050_32_stromausgang_a_0x_strom_non_hart",
    "s42466_32_0x100x_strom_a_non_hart/p38031_32_stromausgang_a_100x_strom",
    "s42467_32_uexbereich_strom_a_non_hart/p38042_32_stromausgang_a_minimalstrom_non_hart",
    "s42467_32_uexbereich_strom_a_non_hart/p38032_32_stromausgang_a_maximalstrom",
};

const TagList kAHart = {
    "s42400_32_0x100x_strom_a/p38049_32_stromausgang_a_0x_strom",
    "s42400_32_0x100x_strom_a/p38031_32_stromausgang_a_100x_strom",
    "s42407_32_uexbereich_strom_a/p38040_32_stromausgang_a_minimalstrom",
    "s42407_32_uexbereich_strom_a/p38032_32_stromausgang_a_maximalstrom",
};

// Built like the lists for output A: p38131 and p38132 appear under both the HART and the non-HART
// structures of output C.
const TagList kCNonHart = {
    "s42465_32_0x100x_strom_c_non_hart/p38143_32_stromausgang_c_0x_strom_non_hart",
    "s42465_32_0x100x_strom_c_non_hart/p38131_32_stromausgang_c_100x_strom",
    "s42468_32_uexbereich_strom_c_non_hart/p38145_32_strom_c_minimalstrom_non_hart",
    "s42468_32_uexbereich_strom_c_non_hart/p38132_32_stromausgang_c_maximalstrom",
};

const TagList kCHart = {
    "s42450_32_0x100x_strom_c/p38142_32_stromausgang_c_0x_strom",
    "s42450_32_0x100x_strom_c/p38131_32_stromausgang_c_100x_strom",
    "s42451_32_uexbereich_strom_c/p38140_32_stromausgang_c_minimalstrom",
    "s42451_32_uexbereich_strom_c/p38132_32_stromausgang_c_maximalstrom",
};

// Shown in mode 1 and hidden in mode 0; the communication selection has no influence on it.
const TagList kHartIdentity = {
    "p14003_32_hart_polling_address/p14003_32_hart_polling_address",
    "UC000/ManuId",
    "UC000/DevTypeId",
    "UC000/Preambles",
    "UC000/UCRev",
    "UC000/SCRev",
    "UC000/SoftRev",
    "UC000/HardRev",
    "UC000/DevIdNum",
    "UC012",
    "p14004_32_hart_tag/p14004_32_hart_tag",
    "p14006_32_hart_description/p14006_32_hart_description",
    "p14008_32_hart_date/p14008_32_hart_date",
    "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr",
    "CC059",
};

// The range structures shown for a communication selection in HART mode; nullptr shows none.
struct RangeChoice {
    // Both pointers refer to the constant lists above and own nothing.
    const TagList* A;
    const TagList* C;
};

// At most one output gets its HART ranges: A for selection 1, C for selection 2, neither for 3 to
// 6. For any other selection both pointers are null, and the caller leaves all ranges hidden.
RangeChoice RangesForSelection(const platform::Variant& selection)
{
    if (ValueEquals(selection, 1)) return {&kAHart, &kCNonHart};
    if (ValueEquals(selection, 2)) return {&kANonHart, &kCHart};
    if (ValueIn(selection, {3, 4, 5, 6})) return {&kANonHart, &kCNonHart};
    return {nullptr, nullptr};
}

void RunHartMode(const RuleRun& run, std::size_t)
{
    run.RefreshNavigationTreeIfInitialized();
    // The branches below only ever show ranges, so everything has to be hidden first. Without
    // this, going from selection 1 to 2 would leave the HART ranges of A visible beside its
    // non-HART ones.
    run.SetValidity(kCurrentRanges, false);
    const platform::Variant mode = run.Value();
    // A mode other than 0 or 1 matches neither branch: the ranges stay hidden and the identity
    // elements keep the visibility they had.
    if (ValueEquals(mode, 0)) {
        run.SetValidity(kANonHart, true);
        run.SetValidity(kCNonHart, true);
        run.SetValidity(kHartIdentity, false);
    } else if (ValueEquals(mode, 1)) {
        // Read only in mode 1, as mode 0 uses the non-HART ranges whatever is selected. With mode
        // 1 and selection 2, for example, kANonHart and kCHart are shown.
        const RangeChoice ranges = RangesForSelection(run.ValueOf(kCommunicationSelect));
        if (ranges.A) run.SetValidity(*ranges.A, true);
        if (ranges.C) run.SetValidity(*ranges.C, true);
        run.SetValidity(kHartIdentity, true);
    }
}

}  // namespace

const RuleBlockList& HartModeRuleBlocks()
{
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // returned reference.
    static const RuleBlockList blocks = SingleBlock(kTrigger, &RunHartMode);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
