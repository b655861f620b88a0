#pragma once
// Registration of the page site and the help panel with the class registry.
namespace platform {
class ClassRegistry;
}

namespace paramix {

void registerSiteClasses(platform::ClassRegistry& registry);

}  // namespace paramix
