#pragma once
// The complete set of fake services, installed as current for the lifetime of this object.
// Tests reach the fakes through the typed members.
#include <memory>

#include "platform/core/FakeClock.h"
#include "platform/core/FakeFileDialog.h"
#include "platform/core/FakeSleep.h"
#include "platform/core/FakeTextMeasure.h"
#include "platform/core/FakeTimer.h"
#include "platform/core/ManualDispatcher.h"
#include "platform/core/RecordingShellOpen.h"
#include "platform/core/ScriptedMessageBox.h"
#include "platform/core/Services.h"

namespace platform {

class FakeServices {
public:
    // `installFolder` is the folder shell open allows documents from.
    explicit FakeServices(std::filesystem::path installFolder = {});

    std::shared_ptr<ManualDispatcher> dispatcher;
    std::shared_ptr<FakeClock> clock;
    std::shared_ptr<FakeTimerFactory> timers;
    std::shared_ptr<FakeSleep> sleep;
    std::shared_ptr<ScriptedMessageBox> messageBox;
    std::shared_ptr<FakeFileDialog> fileDialog;
    std::shared_ptr<RecordingShellOpen> shellOpen;
    std::shared_ptr<FakeTextMeasure> textMeasure;

private:
    Services Make() const;
    std::unique_ptr<ScopedServices> scope_;
};

}  // namespace platform
