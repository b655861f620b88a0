#pragma once
// The method state of one guided method page and its claim on the DTM-wide running flag (element
// "IsMethodRunning"). The page that claimed the flag is recorded, so that only it gives the flag back;
// a page that goes away while it holds the claim gives it back then.
#include <cstdint>
#include <memory>

namespace runtime {
class DTMContext;
}

namespace tolvane {

class MethodRunningFlag {
public:
    MethodRunningFlag() = default;
    ~MethodRunningFlag();
    MethodRunningFlag(const MethodRunningFlag&) = delete;
    MethodRunningFlag& operator=(const MethodRunningFlag&) = delete;

    int16_t State() const { return state_; }
    // A negative value is stored as 0.
    void SetState(int16_t value) { state_ = value < 0 ? 0 : value; }
    bool IsRunning() const { return state_ > 0; }

    // Sets the flag and records this page as its holder. When the flag is set already (by this page
    // or another) the user is told "unable_to_start_method" and False returned.
    bool Claim(const std::shared_ptr<runtime::DTMContext>& context);
    // Clears the flag when this page holds it; otherwise nothing changes.
    void Release();
    bool Holds() const;
    // True, after telling the user "err_cant_terminate_method_in_process", when a live method page
    // holds the flag of `context`.
    static bool TellIfHeld(runtime::DTMContext& context);

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    std::weak_ptr<runtime::DTMContext> claimedIn_;
    int16_t state_ = 0;
};

}  // namespace tolvane
