/*
 * Reserves one Qt event type on first use, shared by later calls.
 */
#include "platform/forms/WindowMessage.h"

namespace platform {

QEvent::Type WindowMessageEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace platform
