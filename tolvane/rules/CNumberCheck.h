#pragma once
// The order-code check before an upload (bUpload True) or a download.
namespace runtime {
class DTMContext;
}

namespace tolvane::VeltrumIOConfigTableHelpers {

// True when the transfer may start.
bool CheckCNumbersForDownload(runtime::DTMContext& Context, bool& bUpload);

}  // namespace tolvane::VeltrumIOConfigTableHelpers
