#pragma once
// The register of the DTM's open user interfaces by invoke id. It does not own them: a page that
// is gone is skipped and no longer counts. Broadcasts walk a snapshot and skip pages unregistered
// meanwhile; every page is called even when one fails, and the first error is raised afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace runtime {

class DTMContext;
class IPrivateDataElement;
class IPrivateGUI;

class GUIManager {
public:
    explicit GUIManager(DTMContext& context);
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    // False for an empty invoke id, no page, or an id already registered for another page
    // (registering the same page again only updates its top-level flag).
    bool RegisterGUI(const std::string& invokeId, const std::shared_ptr<IPrivateGUI>& gui, bool isTopLevel);
    bool UnregisterGUI(const std::string& invokeId);
    // The page of that id, or nullptr.
    std::shared_ptr<IPrivateGUI> GUI(const std::string& invokeId) const;
    // The live pages in registration order.
    std::vector<std::shared_ptr<IPrivateGUI>> GUIs() const;
    std::vector<std::string> InvokeIds() const;
    bool IsTopLevel(const std::string& invokeId) const;
    bool IsAnyGUIActive() const { return !GUIs().empty(); }

    bool IsLocked() const { return locked_; }
    // Stores the state and tells every page (LockStateChanged).
    void SetLockState(bool locked);

    // The language of the user interfaces (an LCID); English (0x0409) until the frame sets one.
    int32_t LanguageId() const { return languageId_; }
    // Stores the language, has the data model translate the data set and tells every page.
    void SetLanguage(int32_t languageId);

    void EnterFocus(const std::string& invokeId);
    void ExitFocus(const std::string& invokeId);
    // The invoke id of the page that has the focus; empty when none.
    const std::string& FocusedInvokeId() const { return focused_; }

    // Every page commits its pending edits.
    void ValidateParameters();
    // Asks every page to close (CloseGUI); True when all agreed.
    bool CloseAllGUIs();
    void NotifyParameterChanged(const std::shared_ptr<IPrivateDataElement>& element,
                                const std::string& senderInvokeId);
    void NotifyParameterSetChanged(const std::string& senderInvokeId);

private:
    struct Registration {
        std::string invokeId;
        std::weak_ptr<IPrivateGUI> gui;
        bool isTopLevel = true;
        uint64_t serial = 0;
    };
    void Broadcast(const std::function<void(IPrivateGUI&)>& call);
    bool StillRegistered(const Registration& r) const;

    DTMContext& context_;
    std::vector<Registration> registrations_;
    uint64_t nextSerial_ = 1;
    bool locked_ = false;
    int32_t languageId_ = 0x0409;
    std::string focused_;
};

}  // namespace runtime
