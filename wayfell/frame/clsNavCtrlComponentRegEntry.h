#pragma once
// One entry of the component register: a control registered under a category for the browser with
// a given window handle, and the FRAME that loads the control's page. The register holds the
// control and the frame weakly: an entry never keeps a released pane alive.
#include <QWidget>
#include <memory>
#include <string>

#include "platform/core/ComObject.h"
#include "platform/html/HtmlElement.h"

namespace wayfell {

struct clsNavCtrlComponentRegEntry {
    std::weak_ptr<platform::ComObject> aCtl;
    // Only compared, never used as a window.
    const QWidget* RootHWND = nullptr;
    std::string aCategory;
    std::weak_ptr<platform::HtmlElement> Frame;
};

}  // namespace wayfell
