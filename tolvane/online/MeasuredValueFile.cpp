#include "tolvane/online/MeasuredValueFile.h"

#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Cp1252.h"
#include "platform/core/VbConv.h"

namespace tolvane::MeasuredValueFile {

namespace {

constexpr const char* kHeader = "Time\tMeasured_Value_1\t\tMeasured_Value_2\r\n";

std::string TimeOfDay(double serial)
{
    const platform::DateParts p = platform::SplitDateSerial(serial);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", p.hour, p.minute, p.second);
    return text;
}

}  // namespace

std::string HeaderRecords()
{
    return std::string(kHeader) + "\r\n";
}

std::string LineRecord(double nowSerial, const std::string& value0, const std::string& unit0,
                       const std::string& value1, const std::string& unit1)
{
    const std::string line =
        TimeOfDay(nowSerial) + "\t" + value0 + "\t" + unit0 + "\t" + value1 + "\t" + unit1 + "\r\n";
    return platform::Utf8ToCp1252(line);
}

std::string DefaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return (std::filesystem::path(folder.toStdString()) / "datafile.csv").string();
}

bool IsWindowsPath(const std::string& path)
{
    const bool drive =
        path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    return drive || path.starts_with("\\\\");
}

bool MayOverwrite(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    if (std::filesystem::file_size(path, ec) == 0 && !ec) return true;
    std::ifstream in(path, std::ios::binary);
    std::string first(std::strlen(kHeader), '\0');
    in.read(first.data(), static_cast<std::streamsize>(first.size()));
    return in && first == kHeader;
}

bool Write(const std::string& path, const std::string& records, bool append, std::string& error)
{
    error.clear();
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (out) out.write(records.data(), static_cast<std::streamsize>(records.size()));
    if (out) out.close();
    if (out) return true;
    error = errno ? std::strerror(errno) : "write failed";
    return false;
}

}  // namespace tolvane::MeasuredValueFile
