#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace tolvane {

void registerPageClasses() {}

}  // namespace tolvane
