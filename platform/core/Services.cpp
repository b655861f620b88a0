/*
 * Keeps the one current set of services and hands them out by reference, throwing when the wanted
 * one is not installed. ScopedServices exchanges the whole set and puts the old one back, so
 * nested scopes must end in reverse order.
 */
#include "platform/core/Services.h"

#include <stdexcept>

namespace platform {

namespace {

Services MakeDefaults()
{
    Services s;
    s.clock = std::make_shared<SystemClock>();
    s.sleep = std::make_shared<ThreadSleep>();
    return s;
}

// The reference does not keep the service alive: it is good only while some shared_ptr, such as
// the one in the set, holds it.
template <typename T>
T& Need(const std::shared_ptr<T>& service, const char* name)
{
    if (!service) throw std::logic_error(std::string("No ") + name + " service is installed");
    return *service;
}

}  // namespace

Services& Services::Current()
{
    static Services current = MakeDefaults();
    return current;
}

IDispatcher& Services::Dispatcher() const
{
    return Need(dispatcher, "dispatcher");
}
ITimerFactory& Services::Timers() const
{
    return Need(timers, "timer");
}
IClock& Services::Clock() const
{
    return Need(clock, "clock");
}
ISleep& Services::Sleep() const
{
    return Need(sleep, "sleep");
}
IMessageBox& Services::MessageBox() const
{
    return Need(messageBox, "message box");
}
IFileDialog& Services::FileDialog() const
{
    return Need(fileDialog, "file dialog");
}
IShellOpen& Services::ShellOpen() const
{
    return Need(shellOpen, "shell open");
}
ITextMeasure& Services::TextMeasure() const
{
    return Need(textMeasure, "text measure");
}

// Moving the old set out leaves the current pointers null until the body installs the new ones.
ScopedServices::ScopedServices(Services services) : previous_(std::move(Services::Current()))
{
    Services::Current() = std::move(services);
}

ScopedServices::~ScopedServices()
{
    Services::Current() = std::move(previous_);
}

}  // namespace platform
