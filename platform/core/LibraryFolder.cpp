/*
 * Asks the dynamic loader which file an address belongs to and returns that file's folder, with
 * symbolic links resolved where possible.
 */
#include "platform/core/LibraryFolder.h"

#include <dlfcn.h>

#include <system_error>

namespace platform {

std::filesystem::path LibraryFolder(const void* symbolInLibrary)
{
    Dl_info info{};
    if (symbolInLibrary == nullptr || dladdr(symbolInLibrary, &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::error_code ec;
    std::filesystem::path file = std::filesystem::canonical(info.dli_fname, ec);
    // Unlike canonical, absolute does not need the file to exist.
    if (ec) file = std::filesystem::absolute(info.dli_fname, ec);
    if (ec) return {};
    return file.parent_path();
}

}  // namespace platform
