#pragma once
// The functions of a DTM's function list (IDtm::GetFunctions), in list order, with the labels the DTM
// gives them in its language: the frame's one reader of that list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fdt {
class IDtm;
}

namespace frame {

// The DTM's main user interface.
constexpr int32_t kMainUserInterface = 10;

struct UserInterfaceFunction {
    int32_t id = 0;
    std::string label;
};

// Every Function and StandardFunction of the list, at any depth; nullopt when it cannot be read.
std::optional<std::vector<UserInterfaceFunction>> ParseFunctionList(const std::string& functions);

// The functions that have a user interface. False when the DTM offers no user interfaces or its
// function list cannot be read.
bool ReadUserInterfaceFunctions(const std::shared_ptr<fdt::IDtm>& dtm,
                                std::vector<UserInterfaceFunction>& functions);

}  // namespace frame
