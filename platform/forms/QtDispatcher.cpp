/*
 * Tasks are queued calls bound to context_, so destroying it cancels them.
 */
#include "platform/forms/QtDispatcher.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

QtDispatcher::QtDispatcher() : context_(std::make_unique<QObject>()) {}

void QtDispatcher::Post(Task task)
{
    QMetaObject::invokeMethod(context_.get(), std::move(task), Qt::QueuedConnection);
}

size_t QtDispatcher::RunPending()
{
    // Handles other pending Qt events too.
    QCoreApplication::processEvents();
    return 0;
}

}  // namespace platform
