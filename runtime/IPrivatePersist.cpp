#include "runtime/IPrivatePersist.h"

namespace runtime {

// Out of line so that the type information lives in one library and dynamic_cast works across them.
IPrivatePersist::~IPrivatePersist() = default;

}  // namespace runtime
