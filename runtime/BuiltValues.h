#pragma once
// What building requests puts into the data set (an object header takes the write control byte): the
// elements it changed, each with its value before the first build, so that they can be put back when
// the requests have no more use for them, however their exchange ends.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"

namespace runtime {

class DTMContext;
class IPrivateDataElement;
struct ExchangeRequest;

class BuiltValues {
public:
    BuiltValues() = default;
    ~BuiltValues();
    BuiltValues(const BuiltValues&) = delete;
    BuiltValues& operator=(const BuiltValues&) = delete;

    // True while an exchange holds the element's value as its requests built it (or as the device
    // answered into it): a value that goes back when the exchange ends, and so no change of the data.
    static bool Holds(const IPrivateDataElement& element);

    // The values the build of `request` may change: the element, or the members of a group.
    void Before(DTMContext& context, const ExchangeRequest& request);
    // Keeps every value the build changed since Before, with its value then (the first one for an
    // element built more than once).
    void After();
    // Every kept element gets its value back; then nothing is kept. The elements whose value changed.
    std::vector<std::shared_ptr<IPrivateDataElement>> PutBack();

private:
    void Release();

    using Held = std::pair<std::shared_ptr<IPrivateDataElement>, platform::Variant>;
    std::vector<Held> watched_;
    std::vector<Held> changed_;
};

}  // namespace runtime
