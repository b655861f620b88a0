/*
 * Turns each request, answer and note into one line of text and hands it to Add, which writes it
 * to the open file, if there is one, and then keeps it in memory. Hidden data is masked in
 * WithBytes, before Add, so the file and the memory get the same text. A write error ends the
 * writing to the file only; lines still collect in memory.
 */
#include "frame/host/TransactionLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
    // Data of five bytes or fewer is all header and is written in full. Seven bytes of a hidden
    // object give five hex pairs and then " ** **", so the length can still be read from the log.
    if (!runtime::ObxMask::Hides(hidden_, command, data) || data.size() <= kHeaderLength)
        return line + " " + SimBytes::ToSpacedHex(data);
    line += " " + SimBytes::ToSpacedHex({data.begin(), data.begin() + kHeaderLength});
    for (size_t i = kHeaderLength; i < data.size(); ++i) line += " **";
    return line;
}

TransactionLog::~TransactionLog()
{
    CloseFile();
}

void TransactionLog::CloseFile()
{
    if (file_ >= 0) ::close(file_);
    file_ = -1;
    // Add skips the file while an error is set, so the error must go before another file can take
    // lines.
    fileError_.clear();
}

bool TransactionLog::OpenFile(const std::string& path, std::string& error)
{
    CloseFile();
    path_ = path;
    file_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file_ < 0) {
        error = "cannot write the log file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

FileReplace::Refusal TransactionLog::OpenFileIn(const FileReplace::Folder& folder, const std::string& name,
                                                std::string& error)
{
    CloseFile();
    path_ = folder.PathOf(name);
    FileReplace::Refusal refusal = FileReplace::Refusal::None;
    std::string why;
    file_ = folder.OpenEmptied(name, refusal, why);
    // Only Failed fills `error`; the caller must tell the other refusals from the returned value.
    if (refusal == FileReplace::Refusal::Failed) error = "cannot write the log file " + path_ + ": " + why;
    return refusal;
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

void TransactionLog::Note(const std::string& text)
{
    std::string line = "NOTE " + text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    Add(std::move(line));
}

void TransactionLog::Add(std::string line)
{
    if (file_ >= 0 && fileError_.empty()) {
        const std::string text = line + '\n';
        for (size_t done = 0; done < text.size();) {
            // A write may take only part of the line, so the loop goes on from `done`; an
            // interrupted call is simply repeated.
            const ssize_t n = ::write(file_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // The error stays set, so no later line is written after the gap.
                fileError_ =
                    "cannot write the log file " + path_ + ": " + std::strerror(n == 0 ? ENOSPC : errno);
                break;
            }
            done += static_cast<size_t>(n);
        }
    }
    // A long session would otherwise keep every line it ever exchanged; the oldest tenth goes at once so
    // that trimming stays rare.
    if (lines_.size() >= kLinesKept) {
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(kLinesKept / 10));
        // Trimming at 50000 lines removes 5000 and adds 5000 here, so Logged() does not change and
        // earlier marks still fit.
        dropped_ += kLinesKept / 10;
    }
    lines_.push_back(std::move(line));
}

std::vector<std::string> TransactionLog::LinesSince(size_t mark) const
{
    // With 5000 lines dropped, mark 5200 starts at index 200; a mark of 5000 or less starts at the
    // oldest kept line.
    const size_t from = mark > dropped_ ? std::min(mark - dropped_, lines_.size()) : 0;
    return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

}  // namespace frame
