#pragma once
// How many values of a data set go by each name a message gives them, counted once and kept with the
// data model: the count holds while the collection keeps its elements and no label is set anew (a
// language or the catalogue's texts); it goes with the data model.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/ParameterCollection.h"

namespace tolvane {

class NameCounts {
public:
    using Counts = std::map<std::string, int32_t>;

    // The kept count of `parameters`, counted by `count` when there is none that holds.
    std::shared_ptr<const Counts> Get(const runtime::ParameterCollection& parameters,
                                      const std::function<Counts()>& count)
    {
        if (!counts_ || collection_ != &parameters || revision_ != parameters.Revision()) {
            counts_.reset();
            auto counted = std::make_shared<const Counts>(count());
            collection_ = &parameters;
            revision_ = parameters.Revision();
            counts_ = std::move(counted);
        }
        return counts_;
    }
    // A label was set: the next Get counts again.
    void Forget() { counts_.reset(); }

private:
    const runtime::ParameterCollection* collection_ = nullptr;
    uint64_t revision_ = 0;
    std::shared_ptr<const Counts> counts_;
};

}  // namespace tolvane
