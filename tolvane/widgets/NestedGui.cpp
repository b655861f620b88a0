/*
 * Ties a widget to the GUI manager of a runtime context under an invoke id. Bind registers the
 * widget and stores the DTM and the id, which the focus calls and Release then use. While no DTM
 * is held, Context returns null: focus calls do nothing, traces go out without a context, and Text
 * throws.
 */
#include "tolvane/widgets/NestedGui.h"

#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/TraceFile.h"

namespace tolvane {

NestedGui::NestedGui(std::string name) : name_(std::move(name)) {}

NestedGui::~NestedGui()
{
    ReleaseQuietly();
}

bool NestedGui::Bind(const std::string& invokeId, const std::shared_ptr<fdt::IDtm>& dtm,
                     const std::shared_ptr<runtime::IPrivateGUI>& gui)
{
    auto main = std::dynamic_pointer_cast<DTMMain>(dtm);
    if (invokeId.empty() || !main || !main->DTMContext()) return false;
    // An id ending in "$" is registered as not top level; the empty check above is what allows
    // back() here.
    const bool topLevel = invokeId.back() != '$';
    if (!main->DTMContext()->GUIManager().RegisterGUI(invokeId, gui, topLevel)) return false;
    // Members change only once registration has succeeded, so a refused Bind leaves them as they
    // were.
    dtm_ = std::move(main);
    invokeId_ = invokeId;
    return true;
}

void NestedGui::Release()
{
    // Must come before the resets, because it needs both the context and the id.
    if (auto* context = Context()) context->GUIManager().UnregisterGUI(invokeId_);
    dtm_.reset();
    invokeId_.clear();
}

void NestedGui::ReleaseQuietly() noexcept
{
    try {
        if (Initialised()) Release();
    } catch (...) {
        // A runtime that fails here cannot be helped; the widget lets go all the same.
    }
    // Repeated here because Release may throw before it reaches its own resets.
    dtm_.reset();
    invokeId_.clear();
}

runtime::DTMContext* NestedGui::Context() const
{
    return dtm_ ? dtm_->DTMContext().get() : nullptr;
}

runtime::DTMContext& NestedGui::RequireContext() const
{
    runtime::DTMContext* context = Context();
    if (!context) throw platform::VbError(91, name_, "Object variable or With block variable not set");
    return *context;
}

void NestedGui::Trace(const std::string& suffix, const std::string& text) const
{
    WriteTrace(name_ + suffix, text, Context());
}

void NestedGui::TraceWithoutContext(const std::string& suffix, const std::string& text) const
{
    WriteTrace(name_ + suffix, text, nullptr);
}

std::string NestedGui::Text(const std::string& key) const
{
    runtime::Dictionary& dictionary = RequireContext().Dictionary();
    const platform::Variant text = dictionary.GetText(dictionary.Section("keys"), key, "text");
    const auto* s = text.Get<std::string>();
    // A dictionary entry that holds no string gives an empty text.
    return s ? *s : std::string();
}

void NestedGui::EnterFocus() const
{
    if (auto* context = Context()) context->GUIManager().EnterFocus(invokeId_);
}

void NestedGui::ExitFocus() const
{
    if (auto* context = Context()) context->GUIManager().ExitFocus(invokeId_);
}

}  // namespace tolvane
