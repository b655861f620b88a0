#pragma once
// What the failures of a finished exchange (RequestList::LastFailures) say about the device's answer.
#include "runtime/HartExchange.h"

namespace runtime {

// The device put the request off: its object answer carried the busy control byte 0x84.
bool IsBusyAnswer(const ExchangeFailure& failure);

}  // namespace runtime
