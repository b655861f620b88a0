#include "runtime/IPrivateGUI.h"

namespace runtime {

// Out of line so that the type information lives in one library and dynamic_cast works across them.
IPrivateGUI::~IPrivateGUI() = default;

}  // namespace runtime
