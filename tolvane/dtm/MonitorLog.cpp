#include "tolvane/dtm/MonitorLog.h"

namespace tolvane {

void MonitorLog::MessageLine(const std::string& Textline, int32_t Color, bool IsInterfaceMsg)
{
    if (IsInterfaceMsg ? !ShowInterfaceLines : !ShowProtocolLines) return;
    const size_t limit = maxLength_ > 1000 ? maxLength_ - 1000 : 0;
    if (text_.size() > limit) {
        // Drop the text up to and including its 20th line break.
        size_t at = 0;
        int breaks = 0;
        while (breaks < 20) {
            const size_t next = text_.find('\n', at);
            if (next == std::string::npos) break;
            at = next + 1;
            ++breaks;
        }
        text_.erase(0, breaks == 20 ? at : text_.size());
    }
    text_ += Textline;
    text_ += "\r\n";
    lines_.push_back({Textline, Color, IsInterfaceMsg});
}

}  // namespace tolvane
