/*
 * Keeps track of the open pages by invoke id and passes lock, language and parameter events on to
 * them. The register holds weak references, so each access has to lock a page and skip it if it is
 * gone. All events go through Broadcast, which allows pages to register or unregister during the
 * calls. Lock state, language and focus are stored here as well, so that they can be asked for
 * between events.
 */
#include "runtime/GUIManager.h"

#include <algorithm>
#include <exception>

#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataModel.h"
#include "runtime/IPrivateGUI.h"

namespace runtime {

GUIManager::GUIManager(DTMContext& context) : context_(context) {}

bool GUIManager::RegisterGUI(const std::string& invokeId, const std::shared_ptr<IPrivateGUI>& gui,
                             bool isTopLevel)
{
    if (invokeId.empty() || !gui) return false;
    for (auto& r : registrations_) {
        if (r.invokeId != invokeId) continue;
        const auto existing = r.gui.lock();
        // An id whose page is gone can be taken over by a new page; a living page keeps its id
        // against any other.
        if (existing && existing != gui) return false;
        r.gui = gui;
        r.isTopLevel = isTopLevel;
        return true;
    }
    // The serial is never reused, so a page registered again after being removed differs from its
    // former entry.
    registrations_.push_back(Registration{invokeId, gui, isTopLevel, nextSerial_++});
    return true;
}

bool GUIManager::UnregisterGUI(const std::string& invokeId)
{
    const auto removed =
        std::erase_if(registrations_, [&](const Registration& r) { return r.invokeId == invokeId; });
    // The focus must not name an id that has left the register.
    if (focused_ == invokeId) focused_.clear();
    return removed != 0;
}

std::shared_ptr<IPrivateGUI> GUIManager::GUI(const std::string& invokeId) const
{
    for (const auto& r : registrations_) {
        // Gives nullptr as well when the id is registered but its page no longer exists.
        if (r.invokeId == invokeId) return r.gui.lock();
    }
    return nullptr;
}

std::vector<std::shared_ptr<IPrivateGUI>> GUIManager::GUIs() const
{
    std::vector<std::shared_ptr<IPrivateGUI>> out;
    for (const auto& r : registrations_) {
        if (auto g = r.gui.lock()) out.push_back(std::move(g));
    }
    return out;
}

std::vector<std::string> GUIManager::InvokeIds() const
{
    std::vector<std::string> out;
    for (const auto& r : registrations_) {
        if (!r.gui.expired()) out.push_back(r.invokeId);
    }
    return out;
}

bool GUIManager::IsTopLevel(const std::string& invokeId) const
{
    for (const auto& r : registrations_) {
        if (r.invokeId == invokeId) return r.isTopLevel;
    }
    return false;
}

// Compares the serial, not the id: an id removed and registered again during a broadcast counts as
// a new entry, and the old one is skipped.
bool GUIManager::StillRegistered(const Registration& r) const
{
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const Registration& x) { return x.serial == r.serial; });
}

void GUIManager::Broadcast(const std::function<void(IPrivateGUI&)>& call)
{
    // A page may change the register while it is being called, which would invalidate iterators
    // over the live vector. Pages added meanwhile are not in the copy and miss this event.
    const std::vector<Registration> snapshot = registrations_;
    std::exception_ptr first;
    for (const auto& r : snapshot) {
        if (!StillRegistered(r)) continue;
        // The shared pointer keeps the page alive during its call, even if the page unregisters
        // itself there.
        const auto gui = r.gui.lock();
        if (!gui) continue;
        try {
            call(*gui);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

void GUIManager::SetLockState(bool locked)
{
    // Stored before the broadcast, so a page that asks IsLocked from its handler sees the new
    // state.
    locked_ = locked;
    Broadcast([locked](IPrivateGUI& g) { g.LockStateChanged(locked); });
}

void GUIManager::SetLanguage(int32_t languageId)
{
    languageId_ = languageId;
    std::exception_ptr first;
    // The data model comes first, so that pages refresh after the data set was translated. Its
    // failure does not keep the pages from being told, and its error takes precedence over theirs.
    if (auto model = context_.DataModel()) {
        try {
            model->SetLanguage(context_, languageId);
        } catch (...) {
            first = std::current_exception();
        }
    }
    try {
        Broadcast([languageId](IPrivateGUI& g) { g.SetLanguage(languageId); });
    } catch (...) {
        if (!first) first = std::current_exception();
    }
    if (first) std::rethrow_exception(first);
}

void GUIManager::EnterFocus(const std::string& invokeId)
{
    focused_ = invokeId;
}

void GUIManager::ExitFocus(const std::string& invokeId)
{
    // Ignores an exit from a page that no longer has the focus: if B enters before A exits, B
    // keeps it.
    if (focused_ == invokeId) focused_.clear();
}

void GUIManager::ValidateParameters()
{
    Broadcast([](IPrivateGUI& g) { g.ValidateParameters(); });
}

bool GUIManager::CloseAllGUIs()
{
    // Stays true when no page is open. A refusal does not stop the round, so the other pages are
    // still asked.
    bool all = true;
    try {
        Broadcast([&all](IPrivateGUI& g) {
            if (!g.CloseGUI()) all = false;
        });
    } catch (...) {
        return false;  // a page that fails to close has not closed
    }
    return all;
}

void GUIManager::NotifyParameterChanged(const std::shared_ptr<IPrivateDataElement>& element,
                                        const std::string& senderInvokeId)
{
    Broadcast([&element](IPrivateGUI& g) { g.ParameterChanged(element); });
}

void GUIManager::NotifyParameterSetChanged(const std::string& senderInvokeId)
{
    Broadcast([](IPrivateGUI& g) { g.ParameterSetChanged(); });
}

}  // namespace runtime
