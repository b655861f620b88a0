#pragma once
// The communication monitor's log without its window: the lines of the kinds switched on, each
// ended by CR LF, the oldest 20 dropped when the log nears its maximum length.
#include <cstdint>
#include <string>
#include <vector>

#include "tolvane/dtm/IMonitorLines.h"

namespace tolvane {

class MonitorLog : public IMonitorLines {
public:
    static constexpr size_t kDefaultMaxLength = 65535;

    explicit MonitorLog(size_t maxLength = kDefaultMaxLength) : maxLength_(maxLength) {}

    void MessageLine(const std::string& Textline, int32_t Color, bool IsInterfaceMsg) override;

    // The monitor's two check boxes: FDT-interface lines and protocol lines.
    bool ShowInterfaceLines = true;
    bool ShowProtocolLines = true;

    struct Line {
        std::string text;
        int32_t color = 0;
        bool isInterface = false;
    };
    const std::string& Text() const { return text_; }
    // Every line taken, in order (not trimmed with the text).
    const std::vector<Line>& Lines() const { return lines_; }

private:
    size_t maxLength_;
    std::string text_;
    std::vector<Line> lines_;
};

}  // namespace tolvane
