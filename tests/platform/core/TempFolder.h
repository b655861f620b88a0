/*
 * Owns one directory on disk for the lifetime of the object: construction picks a unique path and
 * empties it, Write puts files below it, and destruction deletes the whole tree.
 */
#pragma once
// A fresh folder per test below CORVEX_TEST_TMP (or the system's temp folder), removed afterwards.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        const char* base = std::getenv("CORVEX_TEST_TMP");
        std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
        // The pid separates test processes running at once, the counter the folders within one
        // process.
        path_ = root / ("core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Pids are reused, so a folder left by an earlier run could have this very name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        // With an error_code a file error does not throw, which would end the process from a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    std::filesystem::path Write(const std::string& relative, const std::string& content) const
    {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
