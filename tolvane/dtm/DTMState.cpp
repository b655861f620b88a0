#include "tolvane/dtm/DTMState.h"

#include "runtime/DTMContext.h"
#include "runtime/OperationPhaseInfo.h"
#include "tolvane/dtm/DTMArchive.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/dtm/clsDTMOptions.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/dtm/clsPersistMan.h"

namespace tolvane {

DTMState::DTMState() = default;
DTMState::~DTMState() = default;

void DTMState::Init(std::shared_ptr<runtime::DTMContext>& context)
{
    WriteTrace("DTMState-Init", "Begin", context.get());
    LastOpPhase = std::make_shared<runtime::OperationPhaseInfo>();
    Archive = std::make_shared<DTMArchive>();
    if (context) context->AddPersistObject(Archive, "DTMArchive");
    DTMOptions = std::make_shared<clsDTMOptions>();
    Navigation = std::make_shared<clsNavigation>();
    Navigation->AttachDTMContext(context);
    PersistMan = std::make_shared<clsPersistMan>();
    if (context) context->AddPersistObject(PersistMan, "clsPersistMan");
    m_UnitCollection.clear();
    WriteTrace("DTMState-Init", "End", context.get());
}

void DTMState::UpdateCurTreeStructure()
{
    if (Navigation) Navigation->UpdateCurTreeStructure();
}

bool DTMState::AutoSwitchOptionalParameters() const
{
    return DTMOptions ? DTMOptions->AutoSwitchOptionalParameters() : true;
}

DTMState* DTMStateOf(runtime::DTMContext& context)
{
    return dynamic_cast<DTMState*>(context.State().get());
}

const runtime::OperationPhaseInfo& LastOpPhaseOf(runtime::DTMContext& context)
{
    static const runtime::OperationPhaseInfo initial;
    const DTMState* state = DTMStateOf(context);
    return (state && state->LastOpPhase) ? *state->LastOpPhase : initial;
}

}  // namespace tolvane
