#pragma once
// Calls into the displayed pages through the interfaces a page may implement. A page whose object
// cannot be reached or that lacks the interface is skipped.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "wayfell/container/DisplayedPages.h"

namespace wayfell::PageForwarding {

// The page of the entry as interface I; null when it cannot be asked or does not implement I.
template <typename I>
std::shared_ptr<I> Guarded(const DisplayedPages::Entry& entry)
{
    try {
        return std::dynamic_pointer_cast<I>(entry.page);
    } catch (...) {
        return nullptr;
    }
}

struct PageFailure {
    std::string page;  // the page's control name
    std::string description;
};

enum class Transfer { Read, Write };

// The description of a VbError, the message of any other error.
std::string Describe(const std::exception& e);

// Every page that offers reading (writing) is told to, in list order; a page that fails is listed and
// the later pages are still called.
std::vector<PageFailure> ReadOrWrite(const DisplayedPages& pages, Transfer transfer);
// frwRead and frwWrite OR-ed over the pages' options; other bits count for nothing.
int32_t GetReadWriteOptions(const DisplayedPages& pages);
void SetCyclicRefresh(const DisplayedPages& pages, int16_t value);
void SetCycleTime(const DisplayedPages& pages, int32_t interval);
// Hands the interval to every page with cyclic refresh; True when there was one.
bool OfferCycleTime(const DisplayedPages& pages, int32_t interval);

}  // namespace wayfell::PageForwarding
