/*
 * Builds the fakes and installs them as the current services in one step. The timers and the sleep
 * share one clock, so a fake sleep moves the time the timers count against.
 */
#include "platform/core/FakeServices.h"

namespace platform {

FakeServices::FakeServices(std::filesystem::path installFolder)
    : dispatcher(std::make_shared<ManualDispatcher>()),
      clock(std::make_shared<FakeClock>()),
      timers(std::make_shared<FakeTimerFactory>(clock)),
      sleep(std::make_shared<FakeSleep>(clock)),
      messageBox(std::make_shared<ScriptedMessageBox>()),
      fileDialog(std::make_shared<FakeFileDialog>()),
      shellOpen(std::make_shared<RecordingShellOpen>(ShellOpenPolicy(std::move(installFolder)))),
      textMeasure(std::make_shared<FakeTextMeasure>())
{
    // Comes after the initializer list because Make copies the finished members. scope_ is
    // declared last, so it is destroyed before them.
    scope_ = std::make_unique<ScopedServices>(Make());
}

Services FakeServices::Make() const
{
    Services s;
    s.dispatcher = dispatcher;
    s.timers = timers;
    s.clock = clock;
    s.sleep = sleep;
    s.messageBox = messageBox;
    s.fileDialog = fileDialog;
    s.shellOpen = shellOpen;
    s.textMeasure = textMeasure;
    return s;
}

}  // namespace platform
