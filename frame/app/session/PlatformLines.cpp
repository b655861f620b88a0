#include "frame/app/session/PlatformLines.h"

#include <QMessageLogContext>

namespace frame::PlatformLines {
namespace {

QtMessageHandler previous = nullptr;

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (IsPlatformNoise(type, message)) return;
    if (previous) previous(type, context, message);
}

}  // namespace

bool IsPlatformNoise(QtMsgType type, const QString& message)
{
    if (type != QtWarningMsg) return false;
    // QStandardPaths falls back to a runtime folder of its own; the offscreen platform has no window
    // manager to pass size hints to; a desktop without a browser cannot open the Help, which the DTM's
    // own box says.
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ")) ||
           message == QLatin1String("This plugin does not support propagateSizeHints()") ||
           message.startsWith(QLatin1String("Unable to detect a launcher for '")) ||
           message.startsWith(QLatin1String("Launch failed ("));
}

void DropPlatformNoise()
{
    static const bool installed = [] {
        previous = qInstallMessageHandler(Handler);
        return true;
    }();
    (void)installed;
}

}  // namespace frame::PlatformLines
