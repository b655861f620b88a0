#pragma once
// What a method changed in the data set, given back after Cancel. Exchanges still under way at Cancel
// are answered first (their answers would change the data set again); the values the device has
// taken meanwhile stay as the device holds them.
#include <string>
#include <vector>

#include "tolvane/datamodel/OwnChanges.h"

namespace runtime {
class DTMContext;
}

namespace tolvane {

class KeptMethodDataSet {
public:
    // What the method changes, put back by Cancel.
    explicit KeptMethodDataSet(OwnChanges& changes) : changes_(changes) {}

    // The method starts: a Cancel still waiting for answers gives the data set back first, then the
    // data set as it is now is kept.
    void Take(runtime::DTMContext& context);
    // The device has taken the elements `names`: a restore leaves them as they are now.
    void KeepWritten(runtime::DTMContext& context, const std::vector<std::string>& names);
    // Cancel: the data set goes back now, or, with exchanges still under way, when the last is answered.
    void Cancel(runtime::DTMContext& context, bool underWay);
    bool Cancelling() const { return cancelling_; }
    // An exchange under way at Cancel was answered; `lastOne`: none is left.
    void Answered(runtime::DTMContext& context, bool lastOne);
    // What the method changed goes back as it was taken; a Cancel waiting for answers ends.
    void Restore(runtime::DTMContext& context);
    // A Cancel still waiting for answers gives the data set back now.
    void FinishCancel(runtime::DTMContext& context);

private:
    OwnChanges& changes_;
    bool cancelling_ = false;
};

}  // namespace tolvane
