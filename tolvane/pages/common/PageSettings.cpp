/*
 * Ties a HeldSetting to a data element of a page's DTM context. Getter and setter share one lookup
 * that runs afresh at each call, so a context that comes or goes meanwhile is noticed.
 */
#include "tolvane/pages/common/PageSettings.h"

#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/pages/common/DevicePage.h"

namespace tolvane {

HeldSetting<platform::Variant> HeldElement(const DevicePage& page, std::string tag)
{
    // Both functions keep this pointer, so the page must outlive the returned holder, whose
    // destructor may still call the setter.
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
