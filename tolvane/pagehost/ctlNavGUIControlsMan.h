#pragma once
// The list of the device pages the main user interface has initialised. It asks the displayed pages
// whether they may go, initialises again those that agreed when one refuses, and, when pages are still
// registered with the GUI manager as the main user interface goes, watches them with a 100 ms timer
// until they have left (AllControlsReleased) or the watch gives up after a bounded time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/forms/UserControl.h"

namespace fdt {
class IDtm;
}
namespace platform {
class Timer;
}
namespace runtime {
class DTMContext;
}

namespace tolvane {

class ctlNavGUIControlsMan : public platform::UserControl {
public:
    static constexpr const char* kProgId = "Tolvane.ctlNavGUIControlsMan";
    static constexpr const char* kClsid = "{89439D51-7A40-4397-96B8-9A30551E7EF4}";
    static constexpr const char* kIid = "{5CF953DF-37D3-43D6-95B0-7B01D1FA555D}";
    static constexpr int kWatchInterval = 100;
    // The watch gives up after this many ticks (5 s) and reports the pages that did not leave.
    static constexpr int kWatchTickLimit = 50;

    struct tItem {
        std::string aKey;
        std::string aName;
        std::string functionCall;
        std::weak_ptr<platform::Control> aControl;
        bool IsPrepared = false;
    };
    using Controls = std::vector<std::shared_ptr<platform::Control>>;

    ctlNavGUIControlsMan();
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<ctlNavGUIControlsMan>(); }

    // Initialises the page through its IDtmActiveXControl and lists it when its Init agrees.
    void InitGUIControl(const std::shared_ptr<platform::Control>& ctlObject, const std::string& InvokeId,
                        const std::string& functionCall, const std::shared_ptr<fdt::IDtm>& dtm);
    void ReleaseControl(const std::shared_ptr<platform::Control>& aControl);
    // No collection (nullopt): True without asking. A refusal shows the busy message, stops the walk,
    // initialises again the pages that had agreed and keeps every page listed.
    bool PrepareToReleaseGUIControls(const std::shared_ptr<runtime::DTMContext>& context,
                                     const std::shared_ptr<fdt::IDtm>& adtm,
                                     const std::optional<Controls>& GUIControls);
    // True when a listed page is still registered: the watch runs until AllControlsReleased.
    bool CheckForDeferredRelease(const std::shared_ptr<runtime::DTMContext>& context);

    // Raised once the watch found no listed page registered any more, or gave up on them.
    platform::Event<> AllControlsReleased;

    const std::vector<tItem>& Items() const { return items_; }
    bool DeferredPending() const { return deferredPending_; }
    platform::Timer& tmrTimer() const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void Paint(QPainter& painter) override;
    void Terminate() override;

private:
    void AddItem(tItem item) { items_.push_back(std::move(item)); }
    void ClearItems();
    void RestorePreparedControls(const std::shared_ptr<fdt::IDtm>& adtm);
    bool IsRegistered(runtime::DTMContext& context, const std::string& invokeId) const;
    void OnTimer();
    void GiveUpWatch(runtime::DTMContext* context);
    void EndWatch();

    std::vector<tItem> items_;
    std::weak_ptr<runtime::DTMContext> keptContext_;
    std::vector<platform::ScopedConnection> connections_;
    bool deferredPending_ = false;
    int watchTicks_ = 0;
};

}  // namespace tolvane
