#pragma once
// The data-set lock of a method page: taken at the end of its Init, given back at its release when
// no other user interface is left. A lock the frame refuses puts the user interfaces into their
// locked state instead; the release puts back the lock state from before, not simply "unlocked".
#include <memory>
#include <string>

#include "tolvane/pages/common/HeldSetting.h"

namespace runtime {
class DTMContext;
}

namespace tolvane {

class MethodDataSetLock {
public:
    // `traceLabel`: the page's name and the release member's label.
    explicit MethodDataSetLock(std::string traceLabel);

    void Take(const std::shared_ptr<runtime::DTMContext>& context);
    // After the page has unregistered itself: the data set is unlocked when no user interface is
    // left and nobody else locks it; the lock state the page set is put back in any case.
    void GiveBack();

private:
    void UnlockDataSet(runtime::DTMContext& context) const;

    std::string traceLabel_;
    std::weak_ptr<runtime::DTMContext> context_;
    HeldSetting<bool> lockState_;
};

}  // namespace tolvane
