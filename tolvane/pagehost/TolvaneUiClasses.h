#pragma once
// Registration of the DTM's user controls (main user interface, panes, widgets, pages, online
// functions and methods) with the class registry. Each area registers its own classes.

namespace tolvane {

void registerUiClasses();

void registerPageHostClasses();
void registerWidgetClasses();
void registerPageClasses();
void registerOnlineClasses();
void registerMethodClasses();

}  // namespace tolvane
