/*
 * Keeps the log as one string plus a queue of spans that mark each line's place, colour and kind.
 * Take filters a line by the two switches, makes room when needed, then appends the span and the
 * text. Since span starts count from the first character ever logged, a position in text_ is start
 * minus dropped_, and code that removes text from the front must raise dropped_ by the same
 * amount.
 */
#include "tolvane/dtm/MonitorLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/Cp1252.h"

namespace tolvane {
namespace {

constexpr int kLinesDropped = 20;
constexpr size_t kHeadroom = 1000;

}  // namespace

void MonitorLog::MessageLine(const std::string& Textline, int32_t Color, bool IsInterfaceMsg)
{
    Take(Textline, Color, IsInterfaceMsg);
}

MonitorLog::Outcome MonitorLog::Take(const std::string& Textline, int32_t Color, bool IsInterfaceMsg,
                                     std::string* dropped)
{
    if (IsInterfaceMsg ? !ShowInterfaceLines : !ShowProtocolLines) return Outcome::Rejected;
    // Trimming begins 1000 characters early: the default maximum of 5000000 gives 4999000. A
    // maximum of 1000 or less gives 0, so any non-empty log is trimmed before a line is added.
    const size_t limit = maxLength_ > kHeadroom ? maxLength_ - kHeadroom : 0;
    const bool trimmed = text_.size() > limit && DropOldest(dropped);
    // Recorded before the text is appended, while text_.size() is still the place where the line
    // begins; the 2 is its CR LF.
    spans_.push_back({dropped_ + text_.size(), Textline.size() + 2, Color, IsInterfaceMsg});
    text_ += Textline;
    text_ += "\r\n";
    return trimmed ? Outcome::OldestDropped : Outcome::Appended;
}

// Removes the text up to and including its 20th CR LF, searched from the second character on; a
// text with fewer goes whole.
bool MonitorLog::DropOldest(std::string* dropped)
{
    size_t at = 1;
    size_t cut = text_.size();
    for (int found = 0; found < kLinesDropped; ++found) {
        const size_t next = text_.find("\r\n", at);
        if (next == std::string::npos) break;
        at = next + 2;
        if (found + 1 == kLinesDropped) cut = at;
    }
    if (dropped) dropped->assign(text_, 0, cut);
    text_.erase(0, cut);
    dropped_ += cut;
    while (!spans_.empty() && spans_.front().start + spans_.front().length <= dropped_) spans_.pop_front();
    // A line with CR LF inside it counts as several, so the cut can fall within a span. With start
    // 90, length 30 and dropped_ 100, it becomes start 100, length 20.
    if (!spans_.empty() && spans_.front().start < dropped_) {
        Span& first = spans_.front();
        first.length -= dropped_ - first.start;
        first.start = dropped_;
    }
    return cut > 0;
}

std::vector<MonitorLog::Line> MonitorLog::Lines() const
{
    std::vector<Line> lines;
    lines.reserve(spans_.size());
    for (const Span& span : spans_) {
        std::string text = text_.substr(span.start - dropped_, span.length);
        text.resize(text.size() >= 2 ? text.size() - 2 : 0);
        lines.push_back({std::move(text), span.color, span.isInterface});
    }
    return lines;
}

void MonitorLog::Clear()
{
    // The count goes on across a clear, so the next span starts at dropped_ and the offsets still
    // agree.
    dropped_ += text_.size();
    text_.clear();
    spans_.clear();
}

bool MonitorLog::Save(const std::filesystem::path& file, std::string* error) const
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) {
        const std::string bytes = platform::Utf8ToCp1252(text_) + "\r\n";
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
    }
    // Tested after close, so that a failure to flush the last bytes is reported as well.
    if (out) return true;
    if (error) *error = file.string() + ": " + std::strerror(errno);
    return false;
}

}  // namespace tolvane
