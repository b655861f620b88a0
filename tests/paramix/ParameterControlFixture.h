#pragma once
// A parameter control on its own, with fake services whose font has a blank 4 pixels wide and a "|"
// 13 pixels high, the library's classes registered and a scripted popup menu.
#include <gtest/gtest.h>

#include <QPixmap>
#include <memory>

#include "paramix/ParamixClasses.h"
#include "paramix/ctlParameter.h"
#include "paramix/ctlParameterClass.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/PopupMenuPresenter.h"

namespace paramix::test {

inline platform::Services WithMetrics()
{
    platform::Services s = platform::Services::Current();
    s.textMeasure = std::make_shared<platform::FakeTextMeasure>(60, 195);
    return s;
}

inline QPixmap Icon(int width, int height, Qt::GlobalColor color = Qt::red)
{
    QPixmap p(width, height);
    p.fill(color);
    return p;
}

class ParameterControlTest : public ::testing::Test {
protected:
    ParameterControlTest()
    {
        paramix::registerClasses();
        paramix::registerParameterControl(platform::ClassRegistry::Global());
        platform::SetPopupMenuPresenter(menus);
    }
    ~ParameterControlTest() override
    {
        if (ctl) ctl->Unload();
        platform::SetPopupMenuPresenter(nullptr);
    }

    // A new control of widthPx x heightPx pixels, created without a property bag.
    ctlParameter& Make(int widthPx = 300, int heightPx = 21, const platform::PropertyBag* bag = nullptr)
    {
        if (ctl) ctl->Unload();
        ctl = std::make_shared<ctlParameter>();
        ctl->Move(0, 0, platform::PxToTwips(widthPx), platform::PxToTwips(heightPx));
        ctl->Create(nullptr, bag);
        return *ctl;
    }

    platform::FakeServices services;
    platform::ScopedServices metrics{WithMetrics()};
    std::shared_ptr<platform::ScriptedPopupMenuPresenter> menus =
        std::make_shared<platform::ScriptedPopupMenuPresenter>();
    std::shared_ptr<ctlParameter> ctl;
};

// A part's place in pixels, as floats (the model keeps twips).
struct PxRect {
    float left, top, width, height;
};

inline PxRect PlaceOf(const platform::Control& c)
{
    return {c.Left() / 15.0f, c.Top() / 15.0f, c.Width() / 15.0f, c.Height() / 15.0f};
}

}  // namespace paramix::test
