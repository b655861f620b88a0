#pragma once
// The communication monitor's log without its window: the lines of the kinds switched on, each
// ended by CR LF and kept with its colour, the oldest 20 dropped when the log nears its maximum
// length.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "tolvane/dtm/IMonitorLines.h"

namespace tolvane {

class MonitorLog : public IMonitorLines {
public:
    static constexpr size_t kDefaultMaxLength = 5000000;

    explicit MonitorLog(size_t maxLength = kDefaultMaxLength) : maxLength_(maxLength) {}

    enum class Outcome { Rejected, Appended, OldestDropped };
    void MessageLine(const std::string& Textline, int32_t Color, bool IsInterfaceMsg) override;
    // As MessageLine, telling what it did to the log; `dropped` receives the text taken from its start.
    Outcome Take(const std::string& Textline, int32_t Color, bool IsInterfaceMsg,
                 std::string* dropped = nullptr);

    // The monitor's two check boxes: FDT-interface lines and protocol lines.
    bool ShowInterfaceLines = true;
    bool ShowProtocolLines = true;

    struct Line {
        std::string text;  // without its CR LF
        int32_t color = 0;
        bool isInterface = false;
    };
    const std::string& Text() const { return text_; }
    // The lines the log holds, oldest first; a line cut by the trimming keeps its remaining part.
    std::vector<Line> Lines() const;
    void Clear();
    size_t MaxLength() const { return maxLength_; }

    // Writes the plain text and one CR LF to the file (replaced when it exists), in Windows-1252.
    // False with the reason in `error` when it cannot be written; the log is unchanged either way.
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    bool DropOldest(std::string* dropped);

    // A line's place in the text counted from the log's first character ever, so that dropping the
    // oldest text moves no span.
    struct Span {
        size_t start = 0;
        size_t length = 0;  // with the CR LF
        int32_t color = 0;
        bool isInterface = false;
    };

    size_t maxLength_;
    std::string text_;
    std::deque<Span> spans_;
    size_t dropped_ = 0;
};

}  // namespace tolvane
