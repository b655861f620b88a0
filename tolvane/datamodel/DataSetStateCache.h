#pragma once
// What the state of a data set depends on, kept between evaluations: whether an element is needed and
// which elements carry an input error. It holds while no element changes one of those status bits and
// the collection keeps its elements; the write commands of the elements in error are read each time.
#include <cstdint>
#include <vector>

namespace runtime {
class ParameterCollection;
}

namespace tolvane {

class clsDataElement;

class DataSetStateCache {
public:
    // True when an element is needed, or a writable element has an input error.
    bool IsInvalid(const runtime::ParameterCollection& parameters);

private:
    bool Holds(const runtime::ParameterCollection& parameters) const;
    void Rebuild(const runtime::ParameterCollection& parameters);

    const runtime::ParameterCollection* collection_ = nullptr;
    uint64_t revision_ = 0;
    uint64_t epoch_ = 0;
    bool anyNeeded_ = false;
    std::vector<const clsDataElement*> inputErrors_;
};

}  // namespace tolvane
