#pragma once
// Registration of the parameter control under its ProgID.
namespace platform {
class ClassRegistry;
}

namespace paramix {

// Registers "Paramix.ctlParameter".
void registerParameterControl(platform::ClassRegistry& registry);

}  // namespace paramix
