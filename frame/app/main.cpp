// corvex-frame: the frame stand-in that drives the Corvex DTM on the simulated device.
#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/app/session/PlatformLines.h"
#include "frame/host/FileReplace.h"
#include "platform/core/Services.h"
#include "platform/forms/GuardedApplication.h"
#include "platform/forms/QtServices.h"
#include "tolvane/dtm/DTMInformation.h"

namespace {

// A display the session may show windows and boxes on: one is named, and Qt is not told to draw
// offscreen.
bool DisplayAvailable()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && (std::string(platform) == "offscreen" || std::string(platform) == "minimal"))
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The documentation asks every page of the tree for its printable controls; without a display the
// windows are rendered offscreen.
void UseOffscreenWithoutDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!DisplayAvailable() && !(platform && *platform)) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

int main(int argc, char** argv)
{
    // A run ended by SIGTERM or SIGINT leaves no temporary file of a save beside the file.
    frame::FileReplace::RemoveTemporariesOnSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    frame::SessionOptions options;
    std::string error;
    if (!frame::ParseCommandLine(args, options, error)) {
        // One line says why; the usage scrolls only for a line without a verb.
        std::cerr << frame::Refusal(options, error);
        return 2;
    }
    if (options.help) {
        std::cout << frame::Usage();
        return 0;
    }
    std::unique_ptr<QApplication> app;
    std::unique_ptr<platform::ScopedServices> services;
    if (frame::FrameSession::NeedsApplication(options, DisplayAvailable())) {
        UseOffscreenWithoutDisplay();
        // Standard error holds the run's own lines: Qt's notes on the platform are dropped.
        frame::PlatformLines::DropPlatformNoise();
        app = std::make_unique<platform::GuardedApplication>(argc, argv);
        // The documents the DTM opens (its Help) lie beside its library.
        services =
            std::make_unique<platform::ScopedServices>(platform::MakeQtServices(tolvane::TolvaneFolder()));
    }
    frame::FrameSession session(options, std::cout, std::cerr);
    return session.Run();
}
