#pragma once
// The functions of a DTM's function list (IDtm::GetFunctions) that have a user interface, in list
// order, with the labels the DTM gives them in its language.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fdt {
class IDtm;
}

namespace frame {

struct UserInterfaceFunction {
    int32_t id = 0;
    std::string label;
};

// False when the DTM offers no user interfaces or its function list cannot be read.
bool ReadUserInterfaceFunctions(const std::shared_ptr<fdt::IDtm>& dtm,
                                std::vector<UserInterfaceFunction>& functions);

}  // namespace frame
