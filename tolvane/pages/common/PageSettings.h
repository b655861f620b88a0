#pragma once
// Settings a device page may change for as long as it is open (DevicePage::HoldWhileOpen), read and
// written through the page's DTM context at the time; without a context they read as no value and
// are left alone:
//   HeldSetting<int32_t> retries_ = HeldRetryCount(*this);
//   ... HoldWhileOpen(retries_, 0);
#include <cstdint>
#include <string>

#include "platform/core/Variant.h"
#include "tolvane/methods/HeldSetting.h"

namespace tolvane {

class DevicePage;

// `CommunicationManager.RetryCount`.
HeldSetting<int32_t> HeldRetryCount(const DevicePage& page);
// The transient value of a data element (a special function); every write is announced to the open
// pages.
HeldSetting<platform::Variant> HeldElement(const DevicePage& page, std::string tag);

}  // namespace tolvane
