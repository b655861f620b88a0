#pragma once
// The trim of a current output with two customer calibration points: the points found in the device
// are kept, both are reset to their defaults and the device warm-starts; the output is then held at
// 4.0 while the user enters point 1 and at 20.0 while the user enters point 2; both are written and
// the device warm-starts again. Cancel writes the kept points back. One page for outputs A, B and C.
#include <cstdint>
#include <memory>
#include <string>

#include "tolvane/methods/MethodExchange.h"
#include "tolvane/methods/MethodPage.h"

namespace tolvane {

class clsDataElement;

struct TrimOutputObjects {
    const char* page;
    const char* progId;
    const char* clsid;
    const char* testObject;  // group keys, ending in "/"
    const char* point1;
    const char* point2;
};

class Trim_Curr_Out : public MethodPage {
public:
    static const TrimOutputObjects kOutputA;
    static const TrimOutputObjects kOutputB;
    static const TrimOutputObjects kOutputC;
    static constexpr const char* kWarmStart = "WARMSTART/";

    explicit Trim_Curr_Out(const TrimOutputObjects& output);

    const TrimOutputObjects& Output() const { return output_; }
    // The points are being written back after Cancel (and the device warm-started); the method is
    // in process until then, and after a restore that failed, so the page does not close.
    bool Restoring() const { return restoring_; }

protected:
    void OnStepButton(int16_t button) override;
    void InitMethod() override;
    void ExitMethod() override;
    void OnRequestFinished(const std::string& invokeId, const platform::Variant& extra) override;
    std::vector<std::string> WrittenObjects() const override;

private:
    void StartTrim();
    void PointsRead(const platform::Variant& extra);
    void WriteTestCurrent(float value);
    // Holds the step's test current anew; Next waits until the device has taken it.
    void HoldTestCurrent();
    void TestCurrentFinished(const platform::Variant& extra);
    float StepCurrent() const;
    void WriteCustomerPoints();
    void SendWarmStart();
    void WarmStarted();
    void Cancel();
    void WriteFailed(const MethodExchange* refused, const platform::Variant& extra);
    bool Run(MethodExchange& exchange, const std::vector<ExchangeRequest>& requests, ExchangeOptions options);
    std::shared_ptr<clsDataElement> Element(const std::string& group) const;

    const TrimOutputObjects& output_;
    MethodExchange readPoints_;
    MethodExchange testCurrent_;
    MethodExchange customerPoints_;
    MethodExchange warmStart_;
    bool restoring_ = false;
    // The test current of the step: being written, taken by the device, or refused (Next holds it
    // again). A point is taken only while its current is held.
    enum class Hold { Pending, Held, Refused };
    Hold hold_ = Hold::Pending;
    float holding_ = 0;  // the value of the test-current write under way
    // The points or the warm start are being written; a Cancel meanwhile waits for them.
    bool writing_ = false;
    bool cancelPending_ = false;
    float savedPoint1_ = 0;
    float savedPoint2_ = 0;
};

}  // namespace tolvane
