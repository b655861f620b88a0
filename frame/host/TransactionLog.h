#pragma once
// The frame's log of HART traffic, one line per frame:
//   TX <command> <request bytes>
//   RX <command> <response code> <device status> <response bytes>
//   RX <command> NO ANSWER
//   NOTE <text>   (what a run that exchanges nothing keeps there, such as the values set left)
// The command in decimal, every byte as two upper-case hex digits, one blank between fields. The
// data of secret objects is written as "**" a byte behind their header.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/host/FileReplace.h"
#include "runtime/ObxMask.h"

namespace frame {

class TransactionLog {
public:
    TransactionLog() = default;
    ~TransactionLog();
    TransactionLog(const TransactionLog&) = delete;
    TransactionLog& operator=(const TransactionLog&) = delete;

    // Also writes every line to a file, which is created anew. False with `error` set when it
    // cannot be opened; the log then stays in memory only.
    bool OpenFile(const std::string& path, std::string& error);
    // The same for the file `name` inside `folder`, which is no link: a regular file with one link or a
    // new one (FileReplace::Folder::OpenEmptied); Failed with `error` set, or the refusal.
    FileReplace::Refusal OpenFileIn(const FileReplace::Folder& folder, const std::string& name,
                                    std::string& error);

    void Request(uint8_t command, const std::vector<uint8_t>& data);
    void Response(uint8_t command, uint8_t responseCode, uint8_t deviceStatus,
                  const std::vector<uint8_t>& data);
    void NoAnswer(uint8_t command);
    // A line of the run's own: "NOTE " and the text (one line; a line break in it becomes a blank).
    void Note(const std::string& text);
    // Why the log file lost lines (a full disk, a write error), naming the file; empty while it is whole.
    const std::string& FileError() const { return fileError_; }
    // The objects whose data the log hides.
    void HideObjects(runtime::ObxMask::ObjectSet objects) { hidden_ = std::move(objects); }

    // The lines in memory: every line until there are kLinesKept, then the latest ones (the file keeps
    // them all).
    const std::vector<std::string>& Lines() const { return lines_; }
    static constexpr size_t kLinesKept = 50000;
    // Every line logged so far, kept or not: a mark that LinesSince takes.
    size_t Logged() const { return dropped_ + lines_.size(); }
    // The lines logged after `mark` (an earlier Logged()) that are still kept.
    std::vector<std::string> LinesSince(size_t mark) const;

private:
    void Add(std::string line);
    std::string WithBytes(std::string line, uint8_t command, const std::vector<uint8_t>& data) const;

    std::vector<std::string> lines_;
    size_t dropped_ = 0;  // the oldest lines no longer kept
    runtime::ObxMask::ObjectSet hidden_;
    void CloseFile();

    int file_ = -1;
    std::string path_;
    std::string fileError_;
};

}  // namespace frame
