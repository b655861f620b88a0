/*
 * Keeps the device pages whose Init succeeded and manages how they leave.
 * PrepareToReleaseGUIControls asks the displayed pages and then either empties the list or starts
 * the agreeing ones again. CheckForDeferredRelease switches on a timer while a listed key is still
 * found in the GUI manager, and OnTimer thins out the list until it is empty or the tick limit is
 * reached; both ends go through EndWatch. While deferredPending_ is set, ClearItems leaves the
 * list alone, because the watch counts down on it.
 */
#include "tolvane/pagehost/ctlNavGUIControlsMan.h"

#include <QPainter>
#include <QWidget>

#include "platform/core/VbString.h"
#include "platform/forms/Timer.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/TraceFile.h"

namespace tolvane {
namespace {

using LanguageHelpers::GetLangText;

constexpr const char* kBusyKey = "ctlNavGUIControlsMan_Busy";
constexpr const char* kGiveUpKey = "ctlNavGUIControlsMan_ReleaseGivenUp";

// Null and controls of another kind both give null; const is dropped because callers need to call
// Init through the result.
fdt::IDtmActiveXControl* PageOf(const platform::Control* control)
{
    return dynamic_cast<fdt::IDtmActiveXControl*>(const_cast<platform::Control*>(control));
}

}  // namespace

ctlNavGUIControlsMan::ctlNavGUIControlsMan() : UserControl("ctlNavGUIControlsMan") {}

const platform::FormTable& ctlNavGUIControlsMan::Form() const
{
    static const platform::FormTable table = {
        {platform::ControlKind::Timer, "tmrTimer", -1, "", 0, 0, 0, 0, {{"Enabled", true}, {"Interval", 0}}},
    };
    return table;
}

platform::Timer& ctlNavGUIControlsMan::tmrTimer() const
{
    return dynamic_cast<platform::Timer&>(*UserControl::Controls().Find("tmrTimer"));
}

void ctlNavGUIControlsMan::Initialize()
{
    connections_.emplace_back(tmrTimer().Tick.Connect([this] { OnTimer(); }));
}

void ctlNavGUIControlsMan::Paint(QPainter& painter)
{
    const QRect r = Widget() ? Widget()->rect() : QRect();
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges just outside the given size, so an 80 x 32
    // widget needs 79 x 31.
    painter.drawRect(QRect(0, 0, r.width() - 1, r.height() - 1));
    painter.drawText(r, Qt::AlignCenter, QString::fromStdString(Name()));
}

void ctlNavGUIControlsMan::InitGUIControl(const std::shared_ptr<platform::Control>& ctlObject,
                                          const std::string& InvokeId, const std::string& functionCall,
                                          const std::shared_ptr<fdt::IDtm>& dtm)
{
    fdt::IDtmActiveXControl* page = PageOf(ctlObject.get());
    if (!page) return;
    // A refused Init leaves no entry, so the page is later neither restored nor watched.
    if (!page->Init(InvokeId, functionCall, dtm)) return;
    AddItem({InvokeId, ctlObject->Name(), functionCall, {}, false});
}

void ctlNavGUIControlsMan::ReleaseControl(const std::shared_ptr<platform::Control>& aControl)
{
    if (!aControl) return;
    for (tItem& item : items_) {
        // Entries hold no control until the page agrees, so the match is by name and ends at the
        // first hit.
        if (item.aName != aControl->Name()) continue;
        item.aControl = aControl;
        item.IsPrepared = true;
        return;
    }
}

bool ctlNavGUIControlsMan::PrepareToReleaseGUIControls(const std::shared_ptr<runtime::DTMContext>& context,
                                                       const std::shared_ptr<fdt::IDtm>& adtm,
                                                       const std::optional<Controls>& GUIControls)
{
    // The list is left as it is here, so CheckForDeferredRelease can still find pages that are
    // registered.
    if (!GUIControls) return true;
    bool result = true;
    for (const auto& control : *GUIControls) {
        // The container shows only pages; anything else has nothing to release.
        fdt::IDtmActiveXControl* page = PageOf(control.get());
        if (!page) continue;
        if (page->PrepareToRelease()) {
            ReleaseControl(control);
            continue;
        }
        if (context) context->ShowError(GetLangText(*context, kBusyKey));
        result = false;
        break;
    }
    if (items_.empty()) return result;
    if (result) {
        ClearItems();
    } else if (context) {
        // Every page stays listed: the ones not asked and the refusing one are still live, and those
        // that agreed are live again once initialised anew.
        RestorePreparedControls(adtm);
    }
    return result;
}

void ctlNavGUIControlsMan::ClearItems()
{
    if (deferredPending_) return;
    items_.clear();
}

void ctlNavGUIControlsMan::RestorePreparedControls(const std::shared_ptr<fdt::IDtm>& adtm)
{
    if (!adtm) return;
    for (tItem& item : items_) {
        if (!item.IsPrepared) continue;
        const auto control = item.aControl.lock();
        // A page may have hidden itself on agreeing, as ctlNavigContainer does in CompleteRelease.
        if (control && control->Widget()) control->Widget()->show();
        if (fdt::IDtmActiveXControl* page = PageOf(control.get()))
            page->Init(item.aKey, item.functionCall, adtm);
        // Initialised again, the page must be asked again at the next release.
        item.IsPrepared = false;
    }
}

bool ctlNavGUIControlsMan::IsRegistered(runtime::DTMContext& context, const std::string& invokeId) const
{
    const auto gui = context.GUIManager().GUI(invokeId);
    return dynamic_cast<fdt::IDtmActiveXControl*>(gui.get()) != nullptr;
}

bool ctlNavGUIControlsMan::CheckForDeferredRelease(const std::shared_ptr<runtime::DTMContext>& context)
{
    if (!context) return false;
    // Kept weakly, so the watch does not hold the context alive; once it is gone, OnTimer counts
    // the pages as gone too.
    keptContext_ = context;
    for (const tItem& item : items_) {
        if (!IsRegistered(*context, item.aKey)) continue;
        // A repeated call during a watch keeps the ticks counted so far, so it cannot stretch the
        // time limit.
        if (!deferredPending_) watchTicks_ = 0;
        tmrTimer().SetInterval(kWatchInterval);
        deferredPending_ = true;
        break;
    }
    tmrTimer().SetEnabled(deferredPending_);
    return deferredPending_;
}

void ctlNavGUIControlsMan::OnTimer()
{
    if (!deferredPending_) return;
    const auto context = keptContext_.lock();
    // Backwards, since erasing moves just the entries behind i, which are done already. The test
    // precedes the decrement, so index 0 is visited and the loop ends there.
    for (size_t i = items_.size(); i-- > 0;) {
        if (!context || !IsRegistered(*context, items_[i].aKey)) items_.erase(items_.begin() + i);
    }
    if (items_.empty()) {
        EndWatch();
        return;
    }
    // The context is alive here, as a lost one has emptied the list above. The 50th tick with a
    // page left gives up.
    if (++watchTicks_ >= kWatchTickLimit) GiveUpWatch(context.get());
}

void ctlNavGUIControlsMan::GiveUpWatch(runtime::DTMContext* context)
{
    std::vector<std::string> names;
    for (const tItem& item : items_) names.push_back(item.aName + " (" + item.aKey + ")");
    const std::string pages = platform::Join(names, ", ");
    WriteTrace("ctlNavGUIControlsMan-tmrTimer_Timer", "release given up, still registered: " + pages,
               context);
    if (context) {
        context->ShowError(GetLangText(*context, kGiveUpKey, platform::Variant(pages),
                                       platform::Variant(int32_t{kWatchTickLimit * kWatchInterval / 1000})));
    }
    items_.clear();
    EndWatch();
}

void ctlNavGUIControlsMan::EndWatch()
{
    // Reset before the event is raised, so that its handler finds the watch already over.
    deferredPending_ = false;
    watchTicks_ = 0;
    tmrTimer().SetEnabled(false);
    AllControlsReleased.Raise();
}

void ctlNavGUIControlsMan::Terminate()
{
    WriteTrace("ctlNavGUIControlsMan-UserControl_Terminate", "", nullptr);
    ClearItems();
    // ClearItems keeps the list during a watch, so it is cleared outright as well.
    // AllControlsReleased is not raised here: the container's Terminate completes a pending
    // release itself.
    items_.clear();
    tmrTimer().SetEnabled(false);
    connections_.clear();
}

}  // namespace tolvane
