#pragma once
// The calibration of a current output at its two points, 4 mA and 20 mA: the user enters the
// current measured at the output, the page writes it to the device. While the user measures, the
// page keeps the device's calibration function supplied (read the point's DAC code, write it to the
// calibration function, again and again). One page for outputs A, B and C.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tolvane/methods/KeptMethodDataSet.h"
#include "tolvane/methods/MethodExchange.h"
#include "tolvane/methods/MethodPage.h"
#include "tolvane/methods/PageObjects.h"

namespace tolvane {

struct CurrentOutputObjects {
    const char* page;
    const char* progId;
    const char* clsid;
    int32_t firstObject;  // point-1 current; the four objects behind it follow in number order
};

class Calib_Curr_out : public MethodPage {
public:
    static const CurrentOutputObjects kOutputA;
    static const CurrentOutputObjects kOutputB;
    static const CurrentOutputObjects kOutputC;

    explicit Calib_Curr_out(const CurrentOutputObjects& output);

    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;

    // The member key (tag/tag) of a role: 0 point-1 current, 1 point-2 current, 2 point-1 binary,
    // 3 point-2 binary, 4 calibration function.
    std::string Member(int role) const;
    std::string Group(int role) const;

protected:
    void OnStepButton(int16_t button) override;
    void InitMethod() override;
    void ExitMethod() override;
    void OnRequestFinished(const std::string& invokeId, const platform::Variant& extra) override;
    void CleanUpElements() override;
    std::vector<std::string> WrittenObjects() const override;

private:
    // False when the read could not be started (the user has been told).
    bool ReadCalibrationCurrent();
    void WriteCalibrationCurrent();
    void ReadCalibrationBinary();
    void WriteCalFunction();
    bool Run(MethodExchange& exchange, int role, bool write, ExchangeOptions options);
    void CurrentRead();
    void CurrentWritten();
    void BinaryRead();
    // An exchange the device refused or did not answer: the error is told and the step stays.
    void Refused(int16_t step, const MethodExchange& exchange, const platform::Variant& extra);
    void KeepAliveRefused(const MethodExchange& exchange, const platform::Variant& extra);
    // The point of the step: 0 in step 1, 1 in step 2, -1 elsewhere.
    int StepPoint() const;
    void Cancel();
    // An answer to an exchange that was under way at Cancel.
    void CancelledAnswer(const std::string& invokeId, const platform::Variant& extra);
    // The device has taken the member of `role`: the data set keeps agreeing with it after Cancel.
    void KeepWritten(int role);

    const CurrentOutputObjects& output_;
    MethodExchange readCurrent_;
    MethodExchange writeCurrent_;
    MethodExchange readBinary_;
    MethodExchange calFunction_;
    bool stopCalFunction_ = false;
    // Point 1 and point 2 hold what the device answered: Next writes a point only once it was read.
    std::array<bool, 2> pointRead_{};
    int writing_ = 0;  // the role of the current being written
    KeptMethodDataSet kept_;
    PageObjects objects_;
};

}  // namespace tolvane
