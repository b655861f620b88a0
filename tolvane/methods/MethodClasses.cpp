#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace tolvane {

void registerMethodClasses() {}

}  // namespace tolvane
