/*
 * Walks the displayed pages in list order and calls those that offer the wanted interface, to
 * transfer parameters or to hand on cyclic refresh settings. Errors are gathered per page for
 * reading and writing; in the other calls an error goes on to the caller and ends the walk.
 */
#include "wayfell/container/PageForwarding.h"

#include <exception>

#include "platform/core/VbError.h"
#include "wayfell/frame/IPrivateGUICycle.h"
#include "wayfell/frame/IPrivateGUIReadWriteSaveLoad.h"

namespace wayfell::PageForwarding {

std::string Describe(const std::exception& e)
{
    if (const auto* vb = dynamic_cast<const platform::VbError*>(&e)) return vb->Description();
    return e.what();
}

std::vector<PageFailure> ReadOrWrite(const DisplayedPages& pages, Transfer transfer)
{
    std::vector<PageFailure> failures;
    for (const auto& entry : pages.Entries()) {
        const auto page = Guarded<IPrivateGUIReadWriteSaveLoad>(entry);
        if (!page) continue;
        try {
            if (transfer == Transfer::Read)
                page->ReadParameter();
            else
                page->WriteParameter();
        } catch (const std::exception& e) {
            // The name comes from the list entry, because page is held here as the transfer
            // interface.
            failures.push_back({entry.page->Name(), Describe(e)});
        } catch (...) {
            failures.push_back({entry.page->Name(), "Unknown error"});
        }
    }
    return failures;
}

int32_t GetReadWriteOptions(const DisplayedPages& pages)
{
    int32_t options = frwNone;
    for (const auto& entry : pages.Entries()) {
        const auto page = Guarded<IPrivateGUIReadWriteSaveLoad>(entry);
        if (!page) continue;
        options |= page->ReadWriteSaveLoadOption() & (frwRead | frwWrite);
        // Once one page has given frwRead and another frwWrite, the mask is full and the remaining
        // pages cannot change it.
        if (options == (frwRead | frwWrite)) break;
    }
    return options;
}

void SetCyclicRefresh(const DisplayedPages& pages, int16_t value)
{
    for (const auto& entry : pages.Entries()) {
        if (const auto page = Guarded<IPrivateGUICycle>(entry)) page->SetCyclicRefresh(value);
    }
}

void SetCycleTime(const DisplayedPages& pages, int32_t interval)
{
    OfferCycleTime(pages, interval);
}

bool OfferCycleTime(const DisplayedPages& pages, int32_t interval)
{
    bool offered = false;
    for (const auto& entry : pages.Entries()) {
        const auto page = Guarded<IPrivateGUICycle>(entry);
        if (!page) continue;
        page->SetCycleTime(interval);
        // Set by the first page that takes the interval; an empty list gives false.
        offered = true;
    }
    return offered;
}

}  // namespace wayfell::PageForwarding
