#pragma once
// A setting a page changes for as long as it is open (the communication retries, a special
// function): the value it found is written back when the page is released or its Init fails, not a
// fixed value. The page takes it with DevicePage::HoldWhileOpen.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Variant.h"

namespace runtime {
class DTMContext;
}

namespace tolvane {

class HeldSetting {
public:
    using Read = std::function<platform::Variant()>;
    using Write = std::function<void(const platform::Variant&)>;

    HeldSetting(Read read, Write write);

    // `CommunicationManager.RetryCount` of the context.
    static HeldSetting RetryCount(runtime::DTMContext& context);
    // The transient value of a data element; every write is announced to the open pages. The
    // setting must not outlive the context (a page gives it back before it lets the context go).
    static HeldSetting Element(runtime::DTMContext& context, const std::string& tag);

    // Keeps the value found (only the first time, until it is given back) and sets `value`.
    void Set(const platform::Variant& value);
    // Writes the kept value back; nothing when none is kept.
    void GiveBack();
    bool Held() const { return kept_.has_value(); }

private:
    Read read_;
    Write write_;
    std::optional<platform::Variant> kept_;
};

}  // namespace tolvane
