#pragma once
// The simple zero-point page: an instruction per step, the choice of the way to a new zero point and
// the stored zero point. Next starts the method and shows the choice; Cancel leads back to idle.
#include <cstdint>
#include <memory>

#include "tolvane/methods/CalibrationWizard.h"

namespace tolvane {

class method_zeropoint_cal final : public CalibrationWizard {
public:
    static constexpr const char* kProgId = "Tolvane.method_zeropoint_cal";
    static constexpr const char* kClsid = "{5D8F1A3E-7B26-4C94-8E1F-2A6B9D4C0E53}";

    method_zeropoint_cal();
    ~method_zeropoint_cal() override;
    static std::shared_ptr<method_zeropoint_cal> Make();

    void ChangeState(int16_t NewState) override;
    void SetLanguage(int32_t languageId) override;

protected:
    void OnStepButton(int16_t button) override;
    void InitWizard() override;
    void OnListFinished(int list, const platform::Variant& extra) override;

private:
    void Start();
    void ShowStepText(int16_t state);
    void FillSelection();
    void SendReadCmd(const std::string& key);
    std::string KeyText(const std::string& key) const;
};

}  // namespace tolvane
