#pragma once
// The Qt implementations of the user-interface services, for programs:
//   ScopedServices scope(MakeQtServices(installFolder));
// Clock and sleep are taken from the current set.
#include <filesystem>

#include "platform/core/Services.h"

namespace platform {

Services MakeQtServices(const std::filesystem::path& installFolder,
                        const std::string& applicationTitle = "Corvex");

}  // namespace platform
