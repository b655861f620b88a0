#include "runtime/ContextServices.h"

#include <map>
#include <mutex>

#include "runtime/CommunicationManager.h"
#include "runtime/ProcessManager.h"

namespace runtime::ContextServices {
namespace {

struct Entry {
    std::weak_ptr<CommunicationManager> communication;
    std::weak_ptr<ProcessManager> processes;
};

std::mutex& Lock()
{
    static std::mutex mutex;
    return mutex;
}

std::map<const DTMContext*, Entry>& Table()
{
    static std::map<const DTMContext*, Entry> table;
    return table;
}

}  // namespace

Objects Attach(DTMContext& context)
{
    Objects objects{Communication(context), Processes(context)};
    if (!objects.communication) objects.communication = CommunicationManager::Create(context);
    if (!objects.processes) objects.processes = ProcessManager::Create(context, objects.communication);
    Attach(context, objects.communication, objects.processes);
    return objects;
}

void Attach(DTMContext& context, const std::shared_ptr<CommunicationManager>& communication,
            const std::shared_ptr<ProcessManager>& processes)
{
    std::lock_guard<std::mutex> guard(Lock());
    Table()[&context] = Entry{communication, processes};
}

void Detach(DTMContext& context)
{
    std::lock_guard<std::mutex> guard(Lock());
    Table().erase(&context);
}

std::shared_ptr<CommunicationManager> Communication(const DTMContext& context)
{
    std::lock_guard<std::mutex> guard(Lock());
    auto found = Table().find(&context);
    return found == Table().end() ? nullptr : found->second.communication.lock();
}

std::shared_ptr<ProcessManager> Processes(const DTMContext& context)
{
    std::lock_guard<std::mutex> guard(Lock());
    auto found = Table().find(&context);
    return found == Table().end() ? nullptr : found->second.processes.lock();
}

}  // namespace runtime::ContextServices
