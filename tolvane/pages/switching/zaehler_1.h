#pragma once
// Counter 1 with the commands and set value of internal counter C.
#include <memory>

#include "tolvane/pages/switching/CounterPage.h"

namespace tolvane {

class zaehler_1 final : public CounterPage {
public:
    static constexpr const char* kProgId = "Tolvane.zaehler_1";
    static constexpr const char* kClsid = "{8D4F6B53-AE74-4F50-C148-6C3D9EAFB001}";

    zaehler_1();
    static std::shared_ptr<zaehler_1> Make();
};

}  // namespace tolvane
