// corvex-frame: the frame stand-in that drives the Corvex DTM on the simulated device.
#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "platform/core/Services.h"
#include "platform/forms/GuardedApplication.h"
#include "platform/forms/QtServices.h"
#include "tolvane/dtm/DTMInformation.h"

namespace {

// The open verb and the default session show user interfaces, and the documentation asks every page
// of the tree for its printable controls; without a display they are rendered offscreen.
bool NeedsWindows(const frame::SessionOptions& options)
{
    return options.verb == "open" || options.verb == "documentation" || options.verb.empty() ||
           options.pace == "real";  // paced answers come on the event loop's timers
}

void UseOffscreenWithoutDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool display = (x11 && *x11) || (wayland && *wayland);
    if (!display && !(platform && *platform)) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    frame::SessionOptions options;
    std::string error;
    if (!frame::ParseCommandLine(args, options, error)) {
        std::cerr << "corvex-frame: " << error << "\n" << frame::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << frame::Usage();
        return 0;
    }
    std::unique_ptr<QApplication> app;
    std::unique_ptr<platform::ScopedServices> services;
    if (NeedsWindows(options)) {
        UseOffscreenWithoutDisplay();
        app = std::make_unique<platform::GuardedApplication>(argc, argv);
        // The documents the DTM opens (its Help) lie beside its library.
        services =
            std::make_unique<platform::ScopedServices>(platform::MakeQtServices(tolvane::TolvaneFolder()));
    }
    frame::FrameSession session(options, std::cout, std::cerr);
    return session.Run();
}
