#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace tolvane {

void registerWidgetClasses() {}

}  // namespace tolvane
