/*
 * Keeps one count of holders per communication in a map shared by all RetriesOff objects, so that
 * nested holders save and restore the retry count just once.
 */
#include "tolvane/pages/service/RetriesOff.h"

#include <cstdint>
#include <map>

#include "runtime/CommunicationManager.h"

namespace tolvane {

namespace {

struct Held {
    int holders = 0;
    int32_t saved = 0;
};

// Everything runs on the user-interface thread.
std::map<const runtime::CommunicationManager*, Held>& HeldCounts()
{
    static std::map<const runtime::CommunicationManager*, Held> held;
    return held;
}

}  // namespace

RetriesOff::RetriesOff(const std::shared_ptr<runtime::CommunicationManager>& communication)
    : communication_(communication), key_(communication.get())
{
    if (!communication) return;
    Held& held = HeldCounts()[key_];
    // Only the first holder sees 0 here. With a count of 3 it saves 3; a second holder reading the
    // count would find the 0 set below.
    if (held.holders++ == 0) held.saved = communication->RetryCount();
    communication->SetRetryCount(0);
}

RetriesOff::~RetriesOff()
{
    if (!key_) return;
    auto found = HeldCounts().find(key_);
    if (found == HeldCounts().end()) return;
    // Copied out because the erase below destroys the entry.
    const int32_t saved = found->second.saved;
    if (--found->second.holders > 0) return;
    HeldCounts().erase(found);
    // If the communication is already gone, only the map entry had to be removed.
    if (const auto communication = communication_.lock()) communication->SetRetryCount(saved);
}

}  // namespace tolvane
