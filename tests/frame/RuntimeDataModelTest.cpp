/*
 * Checks that the data model, running on the runtime, turns answers of a simulated HART device
 * into parameter values and status flags. The fixture wires context, services, model and channel
 * together and connects, so a test begins with an open link. A test then queues requests or starts
 * a transfer, runs the dispatcher, and reads the outcome from the recorded completion and the
 * parameters. Faults are put into the simulated device before the exchange that should meet them.
 * The last test sends nothing and only inspects the unit lists the model has built.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SimTestSupport.h"
#include "frame/host/HartChannel.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ContextServices.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateProcess.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"

namespace {

using namespace runtime;

class Completions : public IPrivateProcess {
public:
    void OnProcessProgress(const std::string&, int32_t, const platform::Variant&) override {}
    // Keeps the extra as a Variant because its type matters: a request list reports an int32 error
    // code, with 0 for success, while a transfer reports a bool.
    void OnProcessFinished(const std::string& id, const platform::Variant& extra) override
    {
        finished.emplace_back(id, extra);
    }
    std::vector<std::pair<std::string, platform::Variant>> finished;
};

// The DTM's own data model on the runtime and the frame's channel to the simulated Corvex.
class RuntimeDataModelTest : public ::testing::Test {
protected:
    RuntimeDataModelTest()
    {
        context.Init(nullptr, model, nullptr, nullptr);
        context.SetDataFolder(frametest::SourceDataFolder());
        // Has to come before CreateModel, which sets the retry count on the communication manager
        // attached here.
        objects = ContextServices::Attach(context);
        model->CreateModel(context);
        context.InitNewDataSet();  // object headers take their definition
        channel = frame::HartChannel::Create(device, services.dispatcher);
        objects.communication->SetCommunication(channel);
        objects.communication->Connect();
        // Connect only begins the work; running the dispatcher here completes it, so faults added
        // later by a test meet its own exchange and not the connecting.
        services.dispatcher->RunAll();
    }
    // The body runs before the members are destroyed, so the context is still whole when it is
    // detached.
    ~RuntimeDataModelTest() override { ContextServices::Detach(context); }

    // The result of Item is dereferenced unchecked, so the name has to be one the model has
    // created.
    platform::Variant Value(const std::string& name)
    {
        return context.Parameters().Item(name)->GetTransientValue();
    }
    // Two hex digits matter to the tests. Mask 0xF0000 holds the communication error, 0x10000
    // after a missing answer; mask 0xF00000 holds what the device itself reported, 0x200000 after
    // a busy answer.
    int32_t Status(const std::string& name) { return context.Parameters().Item(name)->GetStatusFlags(); }

    platform::FakeServices services;
    std::shared_ptr<frame::SimulatedDevice> device = std::make_shared<frame::SimulatedDevice>();
    std::shared_ptr<tolvane::clsDataModel> model = std::make_shared<tolvane::clsDataModel>();
    DTMContext context;
    ContextServices::Objects objects;
    std::shared_ptr<frame::HartChannel> channel;
    std::shared_ptr<Completions> completions = std::make_shared<Completions>();
};

TEST_F(RuntimeDataModelTest, TheIdentityCommandIsDecodedIntoItsMembers)
{
    ASSERT_TRUE(objects.communication->IsConnected()) << objects.communication->LastErrorText();
    EXPECT_EQ(objects.communication->RetryCount(), 3) << "set by the data model's CreateModel";
    RequestList list;
    list.Init(context);
    ASSERT_EQ(list.AddRequest(context.Parameters().Item("UC000/"), false), 0);
    // A return of 0 says only that the exchange was started; its result comes through the
    // completion.
    ASSERT_EQ(list.ExecuteDataExchangeRequests(completions, false, true), 0);
    services.dispatcher->RunAll(5000);
    // ASSERT and not EXPECT, since the next check indexes the first entry and would read past an
    // empty vector.
    ASSERT_EQ(completions->finished.size(), 1u);
    EXPECT_TRUE(completions->finished[0].second.SameAs(platform::Variant(int32_t{0})))
        << list.LastErrorText();
    EXPECT_EQ(platform::CLng(Value("UC000/ManuId")), 252);
    EXPECT_EQ(platform::CLng(Value("UC000/DevTypeId")), 197);
    EXPECT_EQ(platform::CLng(Value("UC000/SoftRev")), 2);
    // The mask spans both digits, so neither a link error nor a device response may be left on the
    // member.
    EXPECT_EQ(Status("UC000/ManuId") & 0xFF0000, 0);
}

TEST_F(RuntimeDataModelTest, BusyAnswersAreRepeatedByTheDataModelsCount)
{
    // The -1 keeps the fault going without a limit. A positive number there is used up, after
    // which the device answers normally.
    device->AddFault({frame::SimFaultKind::Busy, 12, -1});
    RequestList list;
    list.Init(context);
    list.AddRequest(context.Parameters().Item("UC012"), false);
    ASSERT_EQ(list.ExecuteDataExchangeRequests(completions, false, true), 0);
    services.dispatcher->RunAll(5000);
    ASSERT_EQ(completions->finished.size(), 1u);
    size_t sent = 0;
    for (const std::string& line : channel->Log()->Lines())
        if (line.rfind("TX 12", 0) == 0) ++sent;
    EXPECT_EQ(sent, 7u) << "six repeats, the seventh busy answer stands";
    // Busy is an answer of the device, so it lands in the device digit, and the communication
    // digit checked next stays 0.
    EXPECT_EQ(Status("UC012") & 0xF00000, 0x200000);
    EXPECT_EQ(Status("UC012") & 0xF0000, 0);
}

TEST_F(RuntimeDataModelTest, AnUploadOfTheDataSetRunsThroughTheProcessRunner)
{
    int32_t error = -1;
    ASSERT_TRUE(objects.processes->StartTransfer("UP", "", false, 0, true, true, completions, error));
    services.dispatcher->RunAll(20000);
    ASSERT_EQ(completions->finished.size(), 1u);
    // A transfer reports bool true, so comparing with the int32 0 of a request list would be wrong
    // here.
    EXPECT_TRUE(completions->finished[0].second.SameAs(platform::Variant(true)))
        << objects.processes->LastErrorText();
    EXPECT_EQ(platform::CLng(Value("UC000/ManuId")), 252);
    // Makes sure the reported success belongs to a transfer that had requests in it.
    EXPECT_FALSE(objects.processes->TransferRequests(false).empty());
}

TEST_F(RuntimeDataModelTest, ASilentDeviceLeavesACommunicationErrorInTheGroupAndItsMembers)
{
    // Replaces the 3 set by CreateModel, so the silent device is asked twice: the first attempt
    // and one repeat.
    objects.communication->SetRetryCount(1);
    device->AddFault({frame::SimFaultKind::NoAnswer, 0, -1});
    RequestList list;
    list.Init(context);
    list.AddRequest(context.Parameters().Item("UC000/"), false);
    ASSERT_EQ(list.ExecuteDataExchangeRequests(completions, false, true), 0);
    services.dispatcher->RunAll(5000);
    ASSERT_EQ(completions->finished.size(), 1u);
    EXPECT_TRUE(completions->finished[0].second.SameAs(platform::Variant(int32_t{ceNoAnswer})));
    EXPECT_EQ(Status("UC000/") & 0xF0000, 0x10000);
    EXPECT_NE(list.LastErrorText().find("\"Manufacturer ID\""), std::string::npos) << list.LastErrorText();
    EXPECT_EQ(list.LastErrorText().find("UC000/"), std::string::npos) << "named in words, not by its tag";
    EXPECT_EQ(Status("UC000/ManuId") & 0xF0000, 0x10000) << "the data model hands the group's error on";

    // The next answer clears the error in the group and its members again.
    device->ClearFaults();
    // The list still holds its request from the first run, so it is executed again without another
    // AddRequest.
    ASSERT_EQ(list.ExecuteDataExchangeRequests(completions, false, true), 0);
    services.dispatcher->RunAll(5000);
    // The recorder is shared by both runs and is not emptied, hence two entries.
    ASSERT_EQ(completions->finished.size(), 2u);
    EXPECT_EQ(Status("UC000/") & 0xF0000, 0);
    EXPECT_EQ(Status("UC000/ManuId") & 0xF0000, 0);
    EXPECT_EQ(platform::CLng(Value("UC000/ManuId")), 252);
}

}  // namespace

namespace {

TEST_F(RuntimeDataModelTest, EveryUnitElementListsItsUnitsByTheUnitTableTexts)
{
    model->SetLanguage(context, 9);
    size_t units = 0;
    for (const auto& e : context.Parameters().Elements()) {
        // The cast gives null for elements of other classes, which are skipped along with data
        // elements that hold no unit.
        const auto element = std::dynamic_pointer_cast<tolvane::clsDataElement>(e);
        if (!element || !element->IsUnit()) continue;
        ++units;
        // Adds the element's name to a failure message, which otherwise would not tell which pass
        // of the loop failed.
        SCOPED_TRACE(element->Name);
        ASSERT_FALSE(element->ValueList().empty());
        // Its starting unit is one of the list, and every entry names its unit.
        EXPECT_FALSE(element->GetStringFromValueList(platform::CLng(element->InitialValue)).empty());
        // The leading bar makes the first entry look like the others. With a made-up list
        // "32:a|33:b" the string becomes "|32:a|33:b", and the loop finds bars at 0 and 5.
        const std::string list = "|" + element->ValueList();
        for (size_t bar = list.find('|'); bar != std::string::npos; bar = list.find('|', bar + 1)) {
            const size_t colon = list.find(':', bar);
            const size_t end = list.find('|', bar + 1);
            ASSERT_NE(colon, std::string::npos);
            // The text must hold at least one character after the colon. In "|32:|33:b" the colon
            // is at 3 and the end at 4, and 4 is not greater than 4, so it fails. An entry without
            // a colon fails too, because the colon found lies beyond its end. For the last entry
            // the end is npos, and min puts the string's length in its place.
            EXPECT_GT(std::min(end, list.size()), colon + 1) << list.substr(bar + 1, end - bar - 1);
        }
    }
    // Without this count the loop would pass even if no element were recognised as a unit. It has
    // to be adjusted when the model gains or loses a unit element.
    EXPECT_EQ(units, 14u);
}

}  // namespace
