#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace tolvane {

void registerPageHostClasses() {}

}  // namespace tolvane
