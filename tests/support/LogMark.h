#pragma once
// A place in a transaction log and the lines logged after it. It counts every line logged, so it still
// points at the same place once a long shared session has trimmed the oldest lines away.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "frame/host/TransactionLog.h"

namespace testsupport {

class LogMark {
public:
    // At the end of `log`, or after its first `mark` lines logged.
    explicit LogMark(const frame::TransactionLog& log) : LogMark(log, log.Logged()) {}
    LogMark(const frame::TransactionLog& log, size_t mark) : log_(&log), mark_(mark) {}

    // The lines logged since the mark that start with one of `starts` (all of them when it is empty).
    std::vector<std::string> Lines(std::initializer_list<std::string_view> starts) const
    {
        std::vector<std::string> lines = log_->LinesSince(mark_);
        if (starts.size() == 0) return lines;
        std::erase_if(lines, [&](const std::string& line) {
            return std::none_of(starts.begin(), starts.end(),
                                [&](std::string_view start) { return line.starts_with(start); });
        });
        return lines;
    }
    std::vector<std::string> Lines(std::string_view start = {}) const { return Lines({start}); }
    size_t Count(std::initializer_list<std::string_view> starts) const { return Lines(starts).size(); }
    size_t Count(std::string_view start = {}) const { return Lines({start}).size(); }
    // The requests of `command` logged since the mark ("TX <command>", with its bytes or none).
    size_t Requests(int command) const
    {
        const std::string request = "TX " + std::to_string(command);
        size_t count = 0;
        for (const std::string& line : Lines(request))
            if (line.size() == request.size() || line[request.size()] == ' ') ++count;
        return count;
    }
    // How many lines were logged since the mark, those trimmed meanwhile too.
    size_t Logged() const { return log_->Logged() - mark_; }
    // The mark moved to the end of the log.
    void Renew() { mark_ = log_->Logged(); }

private:
    const frame::TransactionLog* log_;
    size_t mark_;
};

}  // namespace testsupport
