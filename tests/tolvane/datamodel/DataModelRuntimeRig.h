#pragma once
// The runtime's communication and process objects for a ModelContext, on a scripted channel that
// never answers: a transfer started here stays running, so its process state can be seen.
#include <memory>

#include "runtime/CommunicationManager.h"
#include "runtime/ContextServices.h"
#include "runtime/ExchangeTestSupport.h"
#include "runtime/ProcessManager.h"
#include "tolvane/datamodel/DataModelTestSupport.h"

namespace tolvane::test {

struct RuntimeRig {
    explicit RuntimeRig(ModelContext& m) : model(m)
    {
        communication = runtime::CommunicationManager::Create(m.context, m.services.dispatcher);
        processes = runtime::ProcessManager::Create(m.context, communication);
        runtime::ContextServices::Attach(m.context, communication, processes);
        channel->answer = [](const fdt::HartRequest&) { return std::string(); };
        communication->SetCommunication(channel);
    }
    ~RuntimeRig() { runtime::ContextServices::Detach(model.context); }
    RuntimeRig(const RuntimeRig&) = delete;
    RuntimeRig& operator=(const RuntimeRig&) = delete;

    // Connects and starts an upload (or a download) that waits for its first answer.
    void StartTransfer(bool download)
    {
        communication->Connect();
        model.services.dispatcher->RunAll();
        int32_t error = 0;
        processes->StartTransfer("transfer", "", download, 0, false, false, recorder, error);
        model.services.dispatcher->RunAll();
    }

    ModelContext& model;
    std::shared_ptr<runtime::CommunicationManager> communication;
    std::shared_ptr<runtime::ProcessManager> processes;
    std::shared_ptr<runtime::exchangetest::ScriptedChannel> channel =
        std::make_shared<runtime::exchangetest::ScriptedChannel>(model.services.dispatcher);
    std::shared_ptr<runtime::exchangetest::Recorder> recorder =
        std::make_shared<runtime::exchangetest::Recorder>();
};

}  // namespace tolvane::test
