#pragma once
// The measured-value table (function 41): the device's measured values, the counters it has, the
// fitted current outputs and diagnosis values, read back to back from opening to closing.
#include <memory>
#include <string>

#include "tolvane/online/OnlineWindow.h"

namespace tolvane {

class measured_values2 : public OnlineWindow {
public:
    static constexpr const char* kProgId = "Tolvane.measured_values2";
    static constexpr const char* kClsid = "{6C1E2A57-93B4-4F0D-A8E6-2D7B51C4F902}";

    measured_values2();
    static platform::ComObjectPtr Make() { return std::make_shared<measured_values2>(); }

    bool FirstCycle() const { return firstCycle_; }

protected:
    const platform::FormTable& Form() const override;
    void InitControls() override;
    void PlaceControls() override;
    void Completed(const std::string& invokeId, bool good) override;
    std::string CheckElementTag() const override;

private:
    void StartReadingValues();
    void AddCounterRequests();
    void AddCurrentOutputRequests();
    void AlignCounterRows();
    bool ValueIs(const std::string& tag, int32_t value) const;

    bool firstCycle_ = false;
};

}  // namespace tolvane
