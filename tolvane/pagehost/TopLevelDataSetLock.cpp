/*
 * Ties the data-set lock to the lock state of the user interfaces: a refusal is noted there and
 * read again on release.
 */
#include "tolvane/pagehost/TopLevelDataSetLock.h"

#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"

namespace tolvane {

void TakeDataSetLock(runtime::DTMContext& context)
{
    if (!context.Parameters().LockDataSet()) context.GUIManager().SetLockState(true);
}

void GiveBackDataSetLockIfLast(runtime::DTMContext& context,
                               const std::function<void(const std::string&)>& trace)
{
    runtime::GUIManager& guis = context.GUIManager();
    if (!guis.GUIs().empty()) return;
    if (!context.Parameters().IsForeignLocked() && !guis.IsLocked()) {
        context.Parameters().UnlockDataSet();
        trace("UnlockDataSet called");
    } else {
        trace("UnlockDataSet NOT called, because of foreign lock");
    }
    // Has to follow the test above, which reads this state; cleared earlier, a refused lock would
    // pass for one to give back.
    guis.SetLockState(false);
}

}  // namespace tolvane
