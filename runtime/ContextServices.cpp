/*
 * Supplies a context with its communication and process managers, reusing those it still finds and
 * creating the rest. The context keeps only weak references, so whoever calls Attach has to hold
 * the returned pair.
 */
#include "runtime/ContextServices.h"

#include "runtime/CommunicationManager.h"
#include "runtime/DTMContext.h"
#include "runtime/ProcessManager.h"

namespace runtime::ContextServices {

Objects Attach(DTMContext& context)
{
    Objects objects{context.Communication(), context.Processes()};
    if (!objects.communication) objects.communication = CommunicationManager::Create(context);
    // Comes second because a new process manager is built on the communication manager settled
    // just above.
    if (!objects.processes) objects.processes = ProcessManager::Create(context, objects.communication);
    Attach(context, objects.communication, objects.processes);
    return objects;
}

void Attach(DTMContext& context, const std::shared_ptr<CommunicationManager>& communication,
            const std::shared_ptr<ProcessManager>& processes)
{
    context.SetCommunication(communication);
    context.SetProcesses(processes);
}

void Detach(DTMContext& context)
{
    context.SetCommunication(nullptr);
    context.SetProcesses(nullptr);
}

std::shared_ptr<CommunicationManager> Communication(const DTMContext& context)
{
    return context.Communication();
}

std::shared_ptr<ProcessManager> Processes(const DTMContext& context)
{
    return context.Processes();
}

}  // namespace runtime::ContextServices
