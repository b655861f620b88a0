/*
 * Changes a runtime value for a time through a pair of read and write functions. RetryCount and
 * Element build the pair, Set keeps the value found before it writes, and GiveBack writes that
 * value back.
 */
#include "tolvane/pages/common/HeldSetting.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/CommunicationManager.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"

namespace tolvane {

HeldSetting::HeldSetting(Read read, Write write) : read_(std::move(read)), write_(std::move(write)) {}

HeldSetting HeldSetting::RetryCount(runtime::DTMContext& context)
{
    const std::shared_ptr<runtime::CommunicationManager> communication = context.Communication();
    if (!communication) throw platform::VbError(91, "HeldSetting", "No communication object");
    // Held weakly, so the setting does not keep the object alive; once it is gone, reading gives
    // Empty and writing does nothing.
    const std::weak_ptr<runtime::CommunicationManager> weak = communication;
    return {[weak] {
                const auto c = weak.lock();
                return c ? platform::Variant(c->RetryCount()) : platform::Variant();
            },
            [weak](const platform::Variant& value) {
                if (const auto c = weak.lock(); c && !value.IsEmpty())
                    c->SetRetryCount(platform::CLng(value));
            }};
}

HeldSetting HeldSetting::Element(runtime::DTMContext& context, const std::string& tag)
{
    const auto element = context.Parameters().Item(tag);
    if (!element) throw platform::VbError(91, "HeldSetting", "No data element " + tag);
    // A bare pointer: the collection must outlive the setting.
    runtime::ParameterCollection* parameters = &context.Parameters();
    return {[element] { return element->GetTransientValue(); },
            [element, parameters](const platform::Variant& value) {
                element->LetTransientValue(value);
                parameters->NotifyChanged(element, "");
            }};
}

void HeldSetting::Set(const platform::Variant& value)
{
    // Only the first value is kept: found 3, then Set to 5 and 7, GiveBack writes 3.
    if (!kept_) kept_ = read_();
    write_(value);
}

void HeldSetting::GiveBack()
{
    if (!kept_) return;
    const platform::Variant value = std::move(*kept_);
    // Cleared before the write, so a second call does nothing.
    kept_.reset();
    write_(value);
}

}  // namespace tolvane
