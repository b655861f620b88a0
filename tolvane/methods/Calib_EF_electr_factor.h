#pragma once
// The electrode-factor calibration wizard: the new factor is measured by the device (a delayed
// calibration on the actual conductivity), taken from the factory value or entered by hand, then
// edited and written to the device. The method holds the running flag from Next in the start step
// until it is back there.
#include <cstdint>
#include <memory>

#include "tolvane/methods/CalibrationWizard.h"
#include "tolvane/methods/DelayedCalibration.h"

namespace tolvane {

class Calib_EF_electr_factor final : public CalibrationWizard {
public:
    static constexpr const char* kProgId = "Tolvane.Calib_EF_electr_factor";
    static constexpr const char* kClsid = "{3C0B7D21-8E44-4F6A-A1D2-5B9E0C7F3A81}";
    static constexpr const char* kFactor = "p33145_32_elektrodenfaktor/p33145_32_elektrodenfaktor";

    Calib_EF_electr_factor();
    ~Calib_EF_electr_factor() override;
    static std::shared_ptr<Calib_EF_electr_factor> Make();

    const DelayedCalibration& Calibration() const { return calibration_; }

protected:
    void OnStepButton(int16_t button) override;
    void InitWizard() override;
    void ExitWizard() override;
    void OnListFinished(int list, const platform::Variant& extra) override;
    void CleanUpWizard() override;
    std::vector<std::string> WrittenObjects() const override;

private:
    void Next();
    void StartMeasurement();
    void StartFromFactoryValue();
    void StartManualEntry();
    void SaveFactor();
    void Cancel();
    // `readBack`: the factor shown stands for the device's; a read that fails is told.
    void ReadFactor(bool readBack = false);
    void ConductivityRead(const platform::Variant& extra);
    void ConductivityWritten(const platform::Variant& extra);
    void FactoryFactorRead(const platform::Variant& extra);
    void MeasurementFailed(const char* messageKey);
    void RemoveDelayedCalibrationElements();

    DelayedCalibration calibration_;
    PageObjects conductivityObject_;
    bool readBack_ = false;
};

}  // namespace tolvane
