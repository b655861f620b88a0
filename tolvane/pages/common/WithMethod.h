#pragma once
// A guided method page keeps its state and its claim on the running flag here; the page itself
// supplies ChangeState, which claims the flag on its way from 0 to 1 and gives it back on its way
// to 0:
//   class Calib_Zero final : public WithPrint<WithMethod<DevicePage>> { void ChangeState(int16_t) override;
//   };
#include <cstdint>

#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/IDDMethod.h"
#include "tolvane/pagehost/MethodRunningFlag.h"
#include "tolvane/pages/common/DevicePage.h"

namespace tolvane {

template <class Page>
class WithMethod : public Page, public IDDMethod {
public:
    using Page::Page;

    int16_t MethodState() const override { return flag_.State(); }
    void SetMethodState(int16_t value) override { flag_.SetState(value); }
    bool IsMethodRunning() const override { return flag_.IsRunning(); }
    // False without a DTM, or when another method holds the flag (the user is told).
    bool SetRunningFlag() override
    {
        const auto& dtm = this->Dtm();
        return dtm && flag_.Claim(dtm->DTMContext());
    }
    void ResetRunningFlag() override { flag_.Release(); }

private:
    MethodRunningFlag flag_;
};

}  // namespace tolvane
