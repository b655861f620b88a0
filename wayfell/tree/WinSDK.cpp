#include "wayfell/tree/WinSDK.h"

#include <QPointer>

#include "platform/core/Services.h"
#include "platform/forms/Control.h"

namespace wayfell::WinSDK {

void PostKeyStroke(platform::Control& window, int16_t keyCode)
{
    auto& dispatcher = platform::Services::Current().Dispatcher();
    const QPointer<QWidget> alive = window.Widget();
    platform::Control* target = &window;
    auto post = [&dispatcher, alive, target, keyCode](bool down) {
        dispatcher.Post([alive, target, keyCode, down] {
            // The widget goes with its control: a live widget means a live control.
            if (!alive) return;
            int code = keyCode;
            int shift = 0;
            if (down)
                target->KeyDown.Raise(code, shift);
            else
                target->KeyUp.Raise(code, shift);
        });
    };
    post(true);
    post(false);
}

bool ShellOpen(const std::string& pathOrLink)
{
    return platform::Services::Current().ShellOpen().Open(pathOrLink);
}

}  // namespace wayfell::WinSDK
