#pragma once
// Making and attaching the communication and process objects of a DTM context. The context only
// finds them (DTMContext::Communication, Processes); whoever creates them owns them (the DTM object).
#include <memory>

namespace runtime {

class CommunicationManager;
class DTMContext;
class ProcessManager;

namespace ContextServices {

// Creates the communication manager and the process manager of `context` (with the current
// platform dispatcher) unless they exist, and returns them. The context holds them without owning:
// the caller owns the result and keeps it as long as the context lives.
struct Objects {
    std::shared_ptr<CommunicationManager> communication;
    std::shared_ptr<ProcessManager> processes;
};
Objects Attach(DTMContext& context);
// Attaches objects made elsewhere (tests with their own dispatcher).
void Attach(DTMContext& context, const std::shared_ptr<CommunicationManager>& communication,
            const std::shared_ptr<ProcessManager>& processes);
void Detach(DTMContext& context);

// Null when none is attached or it has gone.
std::shared_ptr<CommunicationManager> Communication(const DTMContext& context);
std::shared_ptr<ProcessManager> Processes(const DTMContext& context);

}  // namespace ContextServices
}  // namespace runtime
