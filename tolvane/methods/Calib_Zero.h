#pragma once
// The zero-point calibration wizard: the new zero point is measured by the device (a delayed
// calibration), reset to 0 or taken from the device's stored value, then edited and written to the
// device. The method holds the running flag from Next in the start step until it is back there.
#include <cstdint>
#include <memory>

#include "tolvane/methods/CalibrationWizard.h"
#include "tolvane/methods/DelayedCalibration.h"

namespace tolvane {

class Calib_Zero final : public CalibrationWizard {
public:
    static constexpr const char* kProgId = "Tolvane.Calib_Zero";
    static constexpr const char* kClsid = "{9A4E2C6B-1F37-4D85-B0A9-6C2D8E5F1B47}";
    static constexpr const char* kZeroObject = "s42401_32_kal_nullpunkt/";
    static constexpr const char* kZeroPoint = "s42401_32_kal_nullpunkt/p33131_32_externer_nullpunktgk";

    Calib_Zero();
    ~Calib_Zero() override;
    static std::shared_ptr<Calib_Zero> Make();
    // The zero-point object with its velocity unit, as the zero-point pages define it.
    static std::vector<PageObject> ZeroPointObject();

    const DelayedCalibration& Calibration() const { return calibration_; }

protected:
    void OnStepButton(int16_t button) override;
    void InitWizard() override;
    void ExitWizard() override;
    void OnListFinished(int list, const platform::Variant& extra) override;
    void CleanUpWizard() override;
    std::vector<std::string> WrittenObjects() const override { return {kZeroObject}; }

private:
    void Next();
    void StartMeasurement();
    void ResetZeroPoint();
    void EditStoredZeroPoint();
    void WriteZeroPoint();
    void Cancel();
    // `readBack`: the value shown stands for the device's; a read that fails is told.
    void ReadZeroPoint(bool readBack = false);

    DelayedCalibration calibration_;
    bool readBack_ = false;
};

}  // namespace tolvane
