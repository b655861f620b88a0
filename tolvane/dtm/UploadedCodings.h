#pragma once
// The end of an upload: what the project holds of the numbers it read with their device's coding, now
// that it has read the device's units and their definitions too, and what it names.
#include <vector>

#include "runtime/HartExchange.h"

namespace runtime {
class DTMContext;
}

namespace tolvane::UploadedCodings {

struct Settled {
    // The values the project cannot hold as the device holds them, grouped by why: their unit states
    // no size the project holds (a code that names no unit, one of another quantity or without a
    // conversion, a user unit whose factor is not above 0), or the number lies beyond what a 4-byte float
    // holds in that unit or nearer to 0. They are left lacked; the upload did not take them.
    std::vector<runtime::ExchangeFailure> notHeld;
    // The values the upload read that the project holds as the device does but that fail their check (a
    // unit code off its list, a number out of its range): a download is refused until they are corrected.
    std::vector<runtime::ExchangeFailure> failing;
};

// Every value the upload read with its coding takes the value the coding gives in the unit its family
// stands in now, with the definitions the device gave, whatever the upload met before it read them (the
// project's unit, factor or text): an upload is a copy of the device. Then the values read are judged.
// Called as the upload ends, before it is reported.
Settled Settle(runtime::DTMContext& context);

}  // namespace tolvane::UploadedCodings
