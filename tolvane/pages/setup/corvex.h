#pragma once
// The page of the device's root node: the start picture with the version of the library in it.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"

namespace tolvane {

class corvex final : public WithPrint<DevicePage> {
public:
    static constexpr const char* kProgId = "Tolvane.corvex";
    static constexpr const char* kClsid = "{6B0D2E31-4C7A-4E55-9A1B-3D2F8C1E7A07}";

    corvex();
    static std::shared_ptr<corvex> Make() { return std::make_shared<corvex>(); }

protected:
    // The start picture beside the library, if it can be loaded.
    void LastSetUpStep() override;
    void AfterLanguage(runtime::DTMContext& context) override;
};

}  // namespace tolvane
