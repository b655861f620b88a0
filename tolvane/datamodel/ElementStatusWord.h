#pragma once
// The status word of a data element. Every change of a bit that the state of the data set depends on
// moves one process-wide epoch on, so that a kept evaluation of that state knows when it is stale.
#include <cstdint>

namespace tolvane {

class ElementStatusWord {
public:
    ElementStatusWord() = default;
    ElementStatusWord(const ElementStatusWord&) = default;
    ElementStatusWord& operator=(const ElementStatusWord& other) { return *this = other.word_; }
    ElementStatusWord& operator=(int32_t word);
    ElementStatusWord& operator|=(int32_t bits) { return *this = word_ | bits; }
    ElementStatusWord& operator&=(int32_t bits) { return *this = word_ & bits; }
    operator int32_t() const { return word_; }

    // Moves on whenever a bit of StatusBits::DataSetStateMask changes on any element.
    static uint64_t DataSetStateEpoch();

private:
    int32_t word_ = 0;
};

}  // namespace tolvane
