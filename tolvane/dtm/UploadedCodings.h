#pragma once
// The end of an upload: what the project holds of the numbers it read with their device's coding, now
// that it has read the device's units and their definitions too, and what it names.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "runtime/HartExchange.h"

namespace runtime {
class DTMContext;
}

namespace tolvane::UploadedCodings {

// What the project held, before the upload, of the numbers that follow a unit family: a value the upload
// does not read keeps its size through the device's unit, where the project can hold it there.
struct Before {
    struct Value {
        platform::Variant value;
        uint8_t unit = 0;
        std::string shown;  // as the messages name it then: "200 [#242 "hl"]"
        bool lacked = false;
        std::optional<double> size;  // in the element's own unit (its family's base), where it converts
    };
    std::map<std::string, Value> held;
};
Before Keep(runtime::DTMContext& context);

struct Settled {
    // The values the project cannot hold as the device holds them, grouped by why: their unit states
    // no size the project holds (a code that names no unit, one of another quantity or without a
    // conversion, a user unit whose factor is not above 0), or the number lies beyond what a 4-byte float
    // holds in that unit or nearer to 0. They are left lacked; the upload did not take them.
    std::vector<runtime::ExchangeFailure> notHeld;
    // The values the upload read that the project holds as the device does but that fail their check (a
    // unit code off its list, a number out of its range): a download is refused until they are corrected.
    std::vector<runtime::ExchangeFailure> failing;
    // The values of the project that the upload did not read and that cannot stand at their size in the
    // unit the device gives their family (beyond a 4-byte float there, or no number of it at all): they take
    // their initial values, marked as lacked.
    std::vector<runtime::ExchangeFailure> leftLacked;
};

// Every value the upload read with its coding takes the value the coding gives in the unit its family
// stands in now, with the definitions the device gave, whatever the upload met before it read them (the
// project's unit, factor or text): an upload is a copy of the device. Then the values read are judged, and
// those of `kept` (Keep as the upload started) it did not read. Called as the upload ends, before it is
// reported.
Settled Settle(runtime::DTMContext& context, const Before& kept = {});

}  // namespace tolvane::UploadedCodings
