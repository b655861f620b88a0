/*
 * Declares the CounterPage variant for counter A, adding only its identifiers, a constructor and a
 * factory returning shared ownership.
 */
#pragma once
// Counter 3 (internal counter A).
#include <memory>

#include "tolvane/pages/switching/CounterPage.h"

namespace tolvane {

class zaehler_3 final : public CounterPage {
public:
    static constexpr const char* kProgId = "Tolvane.zaehler_3";
    static constexpr const char* kClsid = "{8D4F6B53-AE74-4F50-C148-6C3D9EAFB004}";

    zaehler_3();
    static std::shared_ptr<zaehler_3> Make();
};

}  // namespace tolvane
