/*
 * Declares a wizard page that joins three device exchanges, a delayed calibration and a kept copy
 * of the data set. Button clicks enter through OnStepButton and device answers through
 * OnRequestFinished, and both move the page on through ChangeState. Init defines the page's
 * elements before the base binds to them, InitMethod prepares the exchanges, and ExitMethod and
 * CleanUpElements undo the two.
 */
#pragma once
// The coil-temperature calibration: the coil temperature is entered or taken from the device's
// default, the coil resistance is measured by the device (a delayed calibration) or taken from the
// stored value, and both are written to the device.
#include <cstdint>
#include <memory>
#include <string>

#include "tolvane/methods/DelayedCalibration.h"
#include "tolvane/methods/KeptMethodDataSet.h"
#include "tolvane/methods/MethodExchange.h"
#include "tolvane/methods/MethodPage.h"
#include "tolvane/methods/PageObjects.h"

namespace tolvane {

class Calib_Coil_Temp final : public MethodPage {
public:
    static constexpr const char* kProgId = "Tolvane.Calib_Coil_Temp";
    static constexpr const char* kClsid = "{C41A7E93-5D2B-4B68-8F0C-93E1D6A24B35}";
    // A key that ends in "/" names a whole object and is what an exchange is given; a key with a
    // name behind the "/" selects one parameter.
    static constexpr const char* kTemperatureObject = "s42484_32_spulentemperatur_fuer_kalibrierun/";
    static constexpr const char* kTemperature =
        "s42484_32_spulentemperatur_fuer_kalibrierun/p33152_32_aktuelle_spulentemp";
    static constexpr const char* kTemperatureUnit =
        "s42484_32_spulentemperatur_fuer_kalibrierun/p42202_32_einheitxtemperatur";
    static constexpr const char* kDefaultObject = "p42485_32_spulentempxkalxdefault/";
    static constexpr const char* kDefault =
        "p42485_32_spulentempxkalxdefault/p42485_32_spulentempxkalxdefault";
    static constexpr const char* kResistanceObject = "p33159_32_aktueller_spulenwiderstand/";
    static constexpr const char* kResistance =
        "p33159_32_aktueller_spulenwiderstand/p33159_32_aktueller_spulenwiderstand";
    // CoilObjects() does not define this element, so it must be in the parameter collection before
    // Next() copies from it.
    static constexpr const char* kStoredResistance = "p33132_32_spulenwiderstand/p33132_32_spulenwiderstand";
    static constexpr const char* kTemperatureMode = "Coil_Temp_Calib_Mode_Temp";
    static constexpr const char* kResistanceMode = "Coil_Temp_Calib_Mode_Res";

    Calib_Coil_Temp();
    static std::shared_ptr<Calib_Coil_Temp> Make() { return std::make_shared<Calib_Coil_Temp>(); }

    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;
    void ChangeState(int16_t NewState) override;

    const DelayedCalibration& Calibration() const { return calibration_; }

protected:
    void OnStepButton(int16_t button) override;
    void InitMethod() override;
    void ExitMethod() override;
    void OnRequestFinished(const std::string& invokeId, const platform::Variant& extra) override;
    void CleanUpElements() override;
    std::vector<std::string> WrittenObjects() const override
    {
        // These are the objects WriteCoilValues() sends, in the same order; a change to one list
        // has to be made in the other.
        return {kResistanceObject, kTemperatureObject};
    }

private:
    void Next();
    void Start();
    void Cancel();
    void ReadCoilTemperature();
    void ReadDefaultCoilTemperature();
    void WriteCoilValues();
    void DefaultRead();
    int32_t Mode(const char* key) const;
    void CopyValue(const std::string& from, const std::string& to);
    bool Run(MethodExchange& exchange, const std::vector<ExchangeRequest>& requests, ExchangeOptions options);

    MethodExchange writeCoilValues_;
    MethodExchange readDefault_;
    MethodExchange readCoilTemp_;
    DelayedCalibration calibration_;
    // Built from the base's Changes(), which exists before this member and outlives it.
    KeptMethodDataSet kept_;
    PageObjects objects_;
};

}  // namespace tolvane
