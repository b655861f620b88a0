#pragma once
// The measured-value data file of the trend window: tab-separated records in the ANSI code page,
// each ending in CR LF; a header (and an empty line) at every start, one line per reading.
#include <string>

namespace tolvane::MeasuredValueFile {

// The header record and the empty line after it.
std::string HeaderRecords();
// One reading: the time of day of `nowSerial` (a date serial) as hh:mm:ss, then both curves' value
// and unit texts as the window shows them (UTF-8 in, code page 1252 out).
std::string LineRecord(double nowSerial, const std::string& value0, const std::string& unit0,
                       const std::string& value1, const std::string& unit1);

// The file used when the element still holds the Windows default (a file in a drive's root):
// "datafile.csv" in the user's documents folder, or the data folder when there is none.
std::string DefaultPath();
// Makes the folder of the default file when it is missing; when it cannot be made, `path` becomes
// "datafile.csv" in the data folder, made as well. False with `error` when neither folder can be made.
bool PrepareDefaultPath(std::string& path, std::string& error);
// A path of the Windows form ("C:\..." or "\\server\...") that means nothing here.
bool IsWindowsPath(const std::string& path);

// True when writing a header may empty the file: it does not exist, is empty, or starts with our
// header record. A symbolic link is never taken for a file of ours.
bool MayOverwrite(const std::string& path);
// The reason a path cannot take the data file (a symbolic link, no plain file), or "".
std::string Unusable(const std::string& path);

// Replaces (header) or extends (line) the file, a plain file of its own name only (a symbolic link is
// not followed); false with the reason in `error` on failure.
bool Write(const std::string& path, const std::string& records, bool append, std::string& error);

}  // namespace tolvane::MeasuredValueFile
