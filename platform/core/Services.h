#pragma once
// The platform services of the process. Everything that needs a service gets it here, so tests can
// swap in fakes (FakeServices) and programs the Qt implementations. One set is current per process.
#include <memory>

#include "platform/core/IClock.h"
#include "platform/core/IDispatcher.h"
#include "platform/core/IFileDialog.h"
#include "platform/core/IMessageBox.h"
#include "platform/core/IShellOpen.h"
#include "platform/core/ISleep.h"
#include "platform/core/ITextMeasure.h"
#include "platform/core/ITimer.h"

namespace platform {

class Services {
public:
    std::shared_ptr<IDispatcher> dispatcher;
    std::shared_ptr<ITimerFactory> timers;
    std::shared_ptr<IClock> clock;
    std::shared_ptr<ISleep> sleep;
    std::shared_ptr<IMessageBox> messageBox;
    std::shared_ptr<IFileDialog> fileDialog;
    std::shared_ptr<IShellOpen> shellOpen;
    std::shared_ptr<ITextMeasure> textMeasure;

    // The current set. Before anything is installed it has the system clock and a real sleep;
    // the user-interface services come from whoever installs them (the Qt layer or a test).
    static Services& Current();

    // Accessors that throw std::logic_error naming the missing service instead of dereferencing null.
    IDispatcher& Dispatcher() const;
    ITimerFactory& Timers() const;
    IClock& Clock() const;
    ISleep& Sleep() const;
    IMessageBox& MessageBox() const;
    IFileDialog& FileDialog() const;
    IShellOpen& ShellOpen() const;
    ITextMeasure& TextMeasure() const;
};

// Makes `services` current for its lifetime and restores the previous set afterwards.
class ScopedServices {
public:
    explicit ScopedServices(Services services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services previous_;
};

}  // namespace platform
