/*
 * Counts, for the whole process, the assignments that change a masked status bit.
 */
#include "tolvane/datamodel/ElementStatusWord.h"

#include <atomic>

#include "tolvane/datamodel/ElementFlags.h"

namespace tolvane {

namespace {

std::atomic<uint64_t> g_DataSetStateEpoch{0};

}  // namespace

ElementStatusWord& ElementStatusWord::operator=(int32_t word)
{
    // XOR leaves only the differing bits, so rewriting the same word does not move the epoch.
    if (((word_ ^ word) & StatusBits::DataSetStateMask) != 0)
        g_DataSetStateEpoch.fetch_add(1, std::memory_order_relaxed);
    word_ = word;
    return *this;
}

uint64_t ElementStatusWord::DataSetStateEpoch()
{
    return g_DataSetStateEpoch.load(std::memory_order_relaxed);
}

}  // namespace tolvane
