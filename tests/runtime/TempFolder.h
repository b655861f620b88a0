#pragma once
// A folder of its own for one test, below CORVEX_TEST_TMP (or the system's temporary folder), removed
// when the test ends. The process id keeps parallel runs of the same test apart.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace runtime::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& name)
    {
        const char* base = std::getenv("CORVEX_TEST_TMP");
        path_ =
            std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string()) /
            ("runtime_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace runtime::test
