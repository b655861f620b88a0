/*
 * Declares the CounterPage variant for counter D, adding only its identifiers, a constructor and a
 * factory returning shared ownership.
 */
#pragma once
// Counter 2 (internal counter D).
#include <memory>

#include "tolvane/pages/switching/CounterPage.h"

namespace tolvane {

class zaehler_2 final : public CounterPage {
public:
    static constexpr const char* kProgId = "Tolvane.zaehler_2";
    static constexpr const char* kClsid = "{8D4F6B53-AE74-4F50-C148-6C3D9EAFB003}";

    zaehler_2();
    static std::shared_ptr<zaehler_2> Make();
};

}  // namespace tolvane
