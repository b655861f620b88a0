#pragma once
// A bare user control that holds the value controls under test, as the parameter control does, and
// the services they need (fake services, the library's classes registered).
#include <QApplication>
#include <memory>

#include "paramix/ParamixClasses.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/UserControl.h"

namespace paramix::test {

class Host : public platform::UserControl {
public:
    Host() : UserControl("ctlHost") {}
};

// Creates a shown host of `widthPx` x `heightPx` and adds the control of `progId` as `name`, filling
// the host.
template <typename T>
struct HostedControl {
    std::shared_ptr<Host> host = std::make_shared<Host>();
    T* control = nullptr;

    HostedControl(const std::string& progId, const std::string& name, int widthPx, int heightPx)
    {
        paramix::registerClasses();
        host->Move(0, 0, platform::PxToTwips(widthPx + 20), platform::PxToTwips(heightPx + 20));
        host->Create(nullptr);
        control = &dynamic_cast<T&>(host->AddControl(progId, name));
        control->Move(platform::PxToTwips(10), platform::PxToTwips(10), platform::PxToTwips(widthPx),
                      platform::PxToTwips(heightPx));
        host->SetShown(true);
        host->Widget()->show();
        QApplication::processEvents();
    }
    ~HostedControl() { host->Unload(); }
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    T& operator*() const { return *control; }
    T* operator->() const { return control; }
};

}  // namespace paramix::test
