/*
 * Assembles a working DTM context without a device: model, state, options, communication and
 * process manager, with a scripted channel at the far end. The constructor wires the services
 * before it creates the model, then sets the language, fills a new data set and marks it as
 * initialized. Tests reach elements by name and can script the channel's side of an exchange.
 */
#pragma once
// The built Corvex data set in a DTM context with the DTM's own state object, the dictionary beside
// the libraries and a process runner on a scripted channel.
#include <memory>

#include <gtest/gtest.h>

#include "runtime/CommunicationManager.h"
#include "runtime/ContextServices.h"
#include "runtime/ExchangeTestSupport.h"
#include "runtime/ProcessManager.h"
#include "runtime/UserInfo.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsDTMOptions.h"

namespace paramlinktest {

struct ModelRig {
    ModelRig()
    {
        // The options come from the ini file in the temporary folder and are set before the
        // context receives the state.
        state->DTMOptions = std::make_shared<tolvane::clsDTMOptions>(folder.Path() / "Resources" / "DTM.ini");
        context.Init(nullptr, model, nullptr, nullptr);
        context.SetState(state);
        communication = runtime::CommunicationManager::Create(context, services.dispatcher);
        processes = runtime::ProcessManager::Create(context, communication);
        runtime::ContextServices::Attach(context, communication, processes);
        communication->SetCommunication(channel);
        model->CreateModel(context);
        model->SetLanguage(context, 9);
        context.InitNewDataSet();
        context.Parameters().SetInitialized(true);
        context.UserInfo().SetUserLevel(2);
    }
    // Runs before the members are destroyed, so the context is still alive when its services are
    // detached.
    ~ModelRig() { runtime::ContextServices::Detach(context); }
    // A copy would detach the same services a second time.
    ModelRig(const ModelRig&) = delete;
    ModelRig& operator=(const ModelRig&) = delete;

    std::shared_ptr<tolvane::clsDataElement> Element(const std::string& name)
    {
        // Yields null when the element is not a clsDataElement.
        return std::dynamic_pointer_cast<tolvane::clsDataElement>(context.Parameters().Item(name));
    }
    tolvane::clsDTMOptions& Options() { return *state->DTMOptions; }

    tolvane::test::ScopedDtmFolder folder{"[TimeCritical]\nTrace=Off\n"};
    // Must stay above channel, whose initializer already uses the dispatcher.
    platform::FakeServices services;
    std::shared_ptr<tolvane::clsDataModel> model = std::make_shared<tolvane::clsDataModel>();
    std::shared_ptr<tolvane::DTMState> state = std::make_shared<tolvane::DTMState>();
    runtime::DTMContext context;
    std::shared_ptr<runtime::CommunicationManager> communication;
    std::shared_ptr<runtime::ProcessManager> processes;
    std::shared_ptr<runtime::exchangetest::ScriptedChannel> channel =
        std::make_shared<runtime::exchangetest::ScriptedChannel>(services.dispatcher);
};

}  // namespace paramlinktest
