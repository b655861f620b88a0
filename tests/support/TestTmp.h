#pragma once
// The folder the tests write their pictures and files into: CORVEX_TEST_TMP (CTest sets it), else one of
// the process's own under the system's temporary folder. It is made when missing, so that a test finds it
// whatever ran before.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace testsupport {

inline std::filesystem::path TestTmp()
{
    const char* tmp = std::getenv("CORVEX_TEST_TMP");
    const std::filesystem::path folder =
        tmp && *tmp ? std::filesystem::path(tmp)
                    : std::filesystem::temp_directory_path() / ("corvex-tests-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// A file of that folder, as Qt takes a path.
inline std::string TestTmpFile(const std::string& name)
{
    return (TestTmp() / name).string();
}

}  // namespace testsupport
