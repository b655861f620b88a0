#pragma once
// Data elements a device page may change for as long as it is open (DevicePage::HoldWhileOpen), read
// and written through the page's DTM context at the time; without a context they read as no value and
// are left alone (the communication's retries have their own holder, RetriesOff):
//   HeldSetting<platform::Variant> special_ = HeldElement(*this, "p38017_.../p38017_...");
//   ... HoldWhileOpen(special_, platform::Variant(int16_t(1)));
#include <string>

#include "platform/core/Variant.h"
#include "tolvane/pages/common/HeldSetting.h"

namespace tolvane {

class DevicePage;

// The transient value of a data element (a special function); every write is announced to the open
// pages.
HeldSetting<platform::Variant> HeldElement(const DevicePage& page, std::string tag);

}  // namespace tolvane
