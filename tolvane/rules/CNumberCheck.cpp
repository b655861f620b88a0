#include "tolvane/rules/CNumberCheck.h"

#include "runtime/DTMContext.h"

namespace tolvane::VeltrumIOConfigTableHelpers {

// PENDING: the order-code tables come with the device rules; until then every transfer may start.
bool CheckCNumbersForDownload(runtime::DTMContext&, bool&)
{
    return true;
}

}  // namespace tolvane::VeltrumIOConfigTableHelpers
