#include "frame/host/TransactionLog.h"

#include <cerrno>
#include <cstring>

#include "frame/sim/SimBytes.h"

namespace frame {
namespace {

constexpr size_t kHeaderLength = 5;

}  // namespace

std::string TransactionLog::WithBytes(std::string line, uint8_t command,
                                      const std::vector<uint8_t>& data) const
{
    if (data.empty()) return line;
    if (!runtime::ObxMask::Hides(hidden_, command, data) || data.size() <= kHeaderLength)
        return line + " " + SimBytes::ToSpacedHex(data);
    line += " " + SimBytes::ToSpacedHex({data.begin(), data.begin() + kHeaderLength});
    for (size_t i = kHeaderLength; i < data.size(); ++i) line += " **";
    return line;
}

bool TransactionLog::OpenFile(const std::string& path, std::string& error)
{
    file_.close();
    file_.clear();
    fileError_.clear();
    path_ = path;
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) {
        error = "cannot write the log file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void TransactionLog::Request(uint8_t command, const std::vector<uint8_t>& data)
{
    Add(WithBytes("TX " + std::to_string(command), command, data));
}

void TransactionLog::Response(uint8_t command, uint8_t responseCode, uint8_t deviceStatus,
                              const std::vector<uint8_t>& data)
{
    Add(WithBytes("RX " + std::to_string(command) + " " + SimBytes::ToSpacedHex({responseCode, deviceStatus}),
                  command, data));
}

void TransactionLog::NoAnswer(uint8_t command)
{
    Add("RX " + std::to_string(command) + " NO ANSWER");
}

void TransactionLog::Add(std::string line)
{
    if (file_.is_open()) {
        errno = 0;
        file_ << line << '\n' << std::flush;
        if (!file_ && fileError_.empty())
            fileError_ = "cannot write the log file " + path_ +
                         (errno ? ": " + std::string(std::strerror(errno)) : "");
    }
    // A long session would otherwise keep every line it ever exchanged; the oldest tenth goes at once so
    // that trimming stays rare.
    if (lines_.size() >= kLinesKept)
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(kLinesKept / 10));
    lines_.push_back(std::move(line));
}

}  // namespace frame
