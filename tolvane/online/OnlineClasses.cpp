#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace tolvane {

void registerOnlineClasses() {}

}  // namespace tolvane
