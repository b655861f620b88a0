#include "tolvane/pages/common/PageSettings.h"

#include "platform/core/VbConv.h"
#include "runtime/CommunicationManager.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/pages/common/DevicePage.h"

namespace tolvane {

namespace {

std::shared_ptr<runtime::CommunicationManager> CommunicationOf(const DevicePage& page)
{
    runtime::DTMContext* context = page.Context();
    return context ? context->Communication() : nullptr;
}

}  // namespace

HeldSetting<int32_t> HeldRetryCount(const DevicePage& page)
{
    const DevicePage* p = &page;
    return {[p]() -> std::optional<int32_t> {
                const auto communication = CommunicationOf(*p);
                if (!communication) return std::nullopt;
                return communication->RetryCount();
            },
            [p](const int32_t& count) {
                if (const auto communication = CommunicationOf(*p)) communication->SetRetryCount(count);
            }};
}

HeldSetting<platform::Variant> HeldElement(const DevicePage& page, std::string tag)
{
    const DevicePage* p = &page;
    const auto element = [p, tag]() -> std::shared_ptr<runtime::IPrivateDataElement> {
        runtime::DTMContext* context = p->Context();
        return context ? context->Parameters().Item(tag) : nullptr;
    };
    return {[element]() -> std::optional<platform::Variant> {
                const auto e = element();
                if (!e) return std::nullopt;
                return e->GetTransientValue();
            },
            [p, element](const platform::Variant& value) {
                const auto e = element();
                if (!e) return;
                e->LetTransientValue(value);
                p->Context()->Parameters().NotifyChanged(e, "");
            }};
}

}  // namespace tolvane
