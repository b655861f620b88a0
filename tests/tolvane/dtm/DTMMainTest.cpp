/*
 * Drives a whole DTMMain through the calls a frame application makes, with fake services, a
 * recording container and an idle channel around it. The usual path is Environment, then InitNew
 * or ReadProperties, then communication, saving and release; calls outside that order must return
 * their failure value. Results are read from four places: return values, the transient values of
 * data set elements, the events counted by the container, and the trace file. The validation tests
 * add scripted message box answers, which decide whether a connection goes on.
 */
#include <gtest/gtest.h>

#include "DtmTestSupport.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/ScriptedMessageBox.h"
#include "platform/core/VbConv.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ConnectionValidator.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/IPrivatePrint.h"
#include "tolvane/dtm/MonitorLog.h"
#include "tolvane/dtm/TolvaneClasses.h"

namespace {

using namespace tolvane;
using namespace tolvane::dtmtest;

// The external trace file is what Traced searches, and Validate=TRUE turns on the questions about
// device revisions.
constexpr const char* kTraceAndValidate =
    "[TimeCritical]\nTrace=ExternalFile\n[ValidateSoftwareVersion]\nValidate=TRUE\n";

std::string UserXml(int level)
{
    return "<FDT><UserInformation userName=\"t\" userLevel=\"" + std::to_string(level) + "\"/></FDT>";
}

// A page whose only behaviour is its answer to CloseGUI; with false it keeps the DTM from being
// released.
class OpenPage : public runtime::IPrivateGUI {
public:
    explicit OpenPage(bool closes) : closes_(closes) {}
    bool CloseGUI() override { return closes_; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>&) override {}
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}

private:
    bool closes_;
};

// Gives each test a fresh DTM with its own folder and settings. The DTM is created but not
// started, so tests of the call order can begin before Environment.
class DTMMainTest : public ::testing::Test {
protected:
    explicit DTMMainTest(const std::string& ini = kTraceAndValidate) : folder("main", ini) {}

    runtime::DTMContext& Context() { return *dtm->DTMContext(); }
    // Environment has to come before InitNew. The message box record is cleared so that tests
    // count only their own questions. A failed ASSERT leaves just this helper, not the test that
    // called it.
    void Start()
    {
        ASSERT_TRUE(dtm->Environment("Tag1", container));
        ASSERT_TRUE(dtm->InitNew(kDeviceType));
        services.messageBox->calls.clear();
    }
    // Reads the transient value and converts it to a Long, so elements of different numeric kinds
    // compare with plain numbers.
    int32_t Element(const std::string& name)
    {
        return platform::CLng(Context().Parameters().Item(name)->GetTransientValue());
    }
    // Searches the whole trace written so far, so a match does not tell when or how often the text
    // was written. A test that needs a particular call has to look for text that only this call
    // produces.
    bool Traced(const std::string& labelAndText)
    {
        return folder.Trace().find(labelAndText) != std::string::npos;
    }

    // The order of these members matters: the fake services and the folder with its settings must
    // exist before the DTM is created, and they are destroyed after it.
    platform::FakeServices services;
    DtmFolder folder;
    std::shared_ptr<DTMMain> dtm = DTMMain::Create();
    std::shared_ptr<RecordingContainer> container = std::make_shared<RecordingContainer>();
    std::shared_ptr<IdleChannel> channel = std::make_shared<IdleChannel>();
};

TEST_F(DTMMainTest, CreationBindsEveryPartAndIsRegisteredByProgId)
{
    ASSERT_TRUE(dtm->DTMContext());
    EXPECT_EQ(Context().Dtm(), dtm);
    EXPECT_TRUE(Context().DataModel());
    EXPECT_TRUE(Context().FunctionManager());
    EXPECT_TRUE(
        std::dynamic_pointer_cast<runtime::ConnectionValidator>(Context().ConnectionValidator())->Enabled());
    EXPECT_EQ(Context().PersistKeys(), (std::vector<std::string>{"DTMArchive", "clsPersistMan"}));
    EXPECT_TRUE(Traced("DTMMain-Class_Initialize: Begin"));
    EXPECT_TRUE(Traced("DTMMain-Class_Initialize: End"));

    // Several tests register the classes in the same process, so a repeated registration must
    // leave the class creatable.
    registerClasses();
    registerClasses();
    auto created = platform::ClassRegistry::Global().CreateAs<DTMMain>("tolvane.dtmmain");
    EXPECT_TRUE(created);
}

TEST_F(DTMMainTest, EnvironmentRefusesAnEmptyTagANullContainerAndABareOne)
{
    EXPECT_FALSE(dtm->Environment("", container));
    EXPECT_FALSE(dtm->Environment("Tag1", nullptr));
    EXPECT_FALSE(dtm->Environment("Tag1", std::make_shared<BareContainer>()));
    // The three refused calls must leave no trace in the context, neither tag nor container;
    // otherwise the valid call below could be taken for a second Environment and be refused.
    EXPECT_EQ(Context().SystemTag(), "");
    EXPECT_FALSE(Context().Container());
    EXPECT_TRUE(Traced("DTMMain-IDtm_Environment: RetValue = FALSE"));

    EXPECT_TRUE(dtm->Environment("Tag1", container));
    EXPECT_EQ(Context().SystemTag(), "Tag1");
    EXPECT_TRUE(Traced("DTMMain-IDtm_Environment: RetValue = TRUE"));
}

TEST_F(DTMMainTest, OutOfOrderCallsAreRefusedWithTheirFailureValue)
{
    EXPECT_FALSE(dtm->InitNew(kDeviceType));  // before Environment
    EXPECT_TRUE(Traced("DTMMain-IDtm_InitNew: RetValue = FALSE"));
    EXPECT_FALSE(dtm->SetCommunication(channel));
    EXPECT_EQ(dtm->GetFunctions(""), "");
    EXPECT_FALSE(dtm->UploadRequest("u1", ""));
    Start();
    EXPECT_FALSE(dtm->Environment("Tag2", container));  // once only
    EXPECT_FALSE(dtm->UploadRequest("u1", ""));         // no channel yet
    EXPECT_FALSE(dtm->ReleaseCommunication());
    // None of the refused calls may move the state: after Environment and InitNew it is still
    // Configured.
    EXPECT_EQ(dtm->FdtState().State(), runtime::FdtDtmState::Configured);
}

TEST_F(DTMMainTest, InitNewBuildsTheDataSetAndCommStatusFollowsEachMember)
{
    Start();
    ASSERT_TRUE(Context().Parameters().Find("CommStatus"));
    // A null channel is refused without using up the step, so the real channel is still accepted
    // afterwards.
    EXPECT_FALSE(dtm->SetCommunication(nullptr));
    EXPECT_TRUE(Traced("DTMMain-IDtm_SetCommunication: RetValue = FALSE"));
    ASSERT_TRUE(dtm->SetCommunication(channel));
    EXPECT_TRUE(Traced("DTMMain-IDtm_SetCommunication: RetValue = TRUE"));
    EXPECT_EQ(Element("CommStatus"), 1);

    // With no communication active there is nothing to wait for, so the container gets its event
    // before the call returns.
    ASSERT_TRUE(dtm->PrepareToReleaseCommunication());
    EXPECT_TRUE(Traced("Communication is not active"));
    EXPECT_TRUE(Traced("OnPreparedToReleaseCommunication sended"));
    EXPECT_EQ(container->Count("OnPreparedToReleaseCommunication"), 1u);
    EXPECT_EQ(Element("CommStatus"), 5);

    ASSERT_TRUE(dtm->ReleaseCommunication());
    EXPECT_EQ(Element("CommStatus"), 6);

    // An abort is noted even after the channel was released: CommStatus goes from 6 to 7.
    dtm->OnAbort("ref");
    EXPECT_EQ(Element("CommStatus"), 7);
}

TEST_F(DTMMainTest, PropertyBagRoundTripResetsDataStatus)
{
    Start();
    auto status = Context().Parameters().Item("DataStatus");
    // A value other than 0 is set so that the reset done by WriteProperties can be seen.
    status->LetTransientValue(platform::Variant(int16_t(2)));
    platform::PropertyBag bag;
    ASSERT_TRUE(dtm->WriteProperties(bag));
    EXPECT_EQ(Element("DataStatus"), 0);
    EXPECT_TRUE(bag.Contains("DataStatus"));

    // The second DTM gets its data set from the bag, with ReadProperties taking the place of
    // InitNew. It still needs Environment first.
    auto second = DTMMain::Create();
    ASSERT_TRUE(second->Environment("Tag2", container));
    ASSERT_TRUE(second->ReadProperties(bag));
    EXPECT_EQ(second->DTMContext()->Parameters().Count(), Context().Parameters().Count());
    // Only the second DTM has read properties, so this trace line can come from no other call.
    EXPECT_TRUE(Traced("DTMMain-Class_ReadProperties: "));
}

// The methods' running flag is run-time state: a project saved while a method runs does not hold it,
// and one that does (saved by an older version) opens with the flag free.
TEST_F(DTMMainTest, TheRunningFlagIsNoPartOfAProject)
{
    Start();
    Context().Parameters().Item("IsMethodRunning")->LetTransientValue(platform::Variant(true));
    platform::PropertyBag bag;
    ASSERT_TRUE(dtm->WriteProperties(bag));
    // The unit and the flags are separate keys in the bag, so all three have to be absent.
    for (const char* key : {"IsMethodRunning", "IsMethodRunning.Unit", "IsMethodRunning.Flags"})
        EXPECT_FALSE(bag.Contains(key)) << key;
    // Another element is present, which shows that the flag was left out on its own and the bag is
    // not simply empty.
    EXPECT_TRUE(bag.Contains("UsedStyleGuide"));

    bag.WriteProperty("IsMethodRunning", platform::Variant(true));
    auto second = DTMMain::Create();
    ASSERT_TRUE(second->Environment("Tag2", container));
    ASSERT_TRUE(second->ReadProperties(bag));
    EXPECT_FALSE(
        platform::CBool(second->DTMContext()->Parameters().Item("IsMethodRunning")->GetTransientValue()));
}

TEST_F(DTMMainTest, PrepareToReleaseStopsAtAPageThatWillNotClose)
{
    Start();
    auto page = std::make_shared<OpenPage>(false);
    Context().GUIManager().RegisterGUI("page-1", page, true);
    // The refusal of one page stops the whole release: the user is told, the data set is not
    // released and the container gets no event.
    EXPECT_FALSE(dtm->PrepareToRelease());
    ASSERT_FALSE(services.messageBox->calls.empty());
    EXPECT_EQ(services.messageBox->calls.back().prompt, "Error closing user interaces.");
    EXPECT_NE(Context().Parameters().DataSetState(), runtime::dssReleased);
    EXPECT_FALSE(dtm->PrepareToDelete());  // a user interface is open
    EXPECT_EQ(container->Count("OnPreparedToRelease"), 0u);
}

TEST_F(DTMMainTest, PrepareToReleaseAfterAChangeAsksToSaveOnce)
{
    Start();
    // Marks the data set as changed; this is what makes the release ask the container to save.
    Context().Parameters().SetModificationState(1);
    EXPECT_TRUE(dtm->PrepareToRelease());
    EXPECT_EQ(container->Count("SaveRequest"), 1u);
    EXPECT_EQ(Context().Parameters().DataSetState(), runtime::dssReleased);
    // The data set is already released by now, so the second call asks for no further save but
    // still reports to the container. The counts are therefore one SaveRequest and two
    // OnPreparedToRelease.
    EXPECT_TRUE(dtm->PrepareToRelease());
    EXPECT_EQ(container->Count("SaveRequest"), 1u);
    EXPECT_EQ(container->Count("OnPreparedToRelease"), 2u);
    EXPECT_TRUE(dtm->PrepareToDelete());
    EXPECT_TRUE(Traced("DTMMain-IDtm_PrepareToDelete: RetValue = TRUE"));
}

TEST_F(DTMMainTest, UserLevelZeroGetsNoDocumentationAndCannotSetParameters)
{
    Start();
    const std::string call = "<FDT><FunctionCall functionId=\"20\"/></FDT>";
    EXPECT_EQ(dtm->GetDocumentation(call), "");
    // Reading the parameters works at level 0 too. The same text is used for both attempts below,
    // so only the user level differs between refusal and success.
    const std::string parameters = dtm->GetParameters("");
    EXPECT_FALSE(dtm->SetParameters("", parameters));
    // The lock taken for the refused call is given back.
    EXPECT_FALSE(Context().Parameters().HoldsLock());
    EXPECT_EQ(container->Count("SaveRequest"), 0u);

    // Config carries the user level into the running DTM, and level 3 opens both the documentation
    // and the writing of parameters.
    ASSERT_TRUE(dtm->Config(UserXml(3)));
    EXPECT_NE(dtm->GetDocumentation(call), "");
    EXPECT_TRUE(dtm->SetParameters("", parameters));
    EXPECT_FALSE(Context().Parameters().HoldsLock());
    // The count is still one in total, so the save came from the accepted call and not from the
    // refused one.
    EXPECT_EQ(container->Count("SaveRequest"), 1u);
}

TEST_F(DTMMainTest, AFailedApplyIsNotSavedAndReleasesTheLock)
{
    Start();
    // Level 3 rules out the user level as the reason for the refusal, which must come from the
    // unreadable document.
    ASSERT_TRUE(dtm->Config(UserXml(3)));
    EXPECT_FALSE(dtm->SetParameters("", "<not xml"));
    EXPECT_FALSE(Context().Parameters().HoldsLock());
    EXPECT_EQ(container->Count("SaveRequest"), 0u);
}

TEST_F(DTMMainTest, ActiveXProgIdAndGuidByFunction)
{
    Start();
    registerClasses();
    EXPECT_EQ(dtm->GetActiveXProgId("<FDT><FunctionCall functionId=\"41\"/></FDT>"),
              "Tolvane.measured_values2");
    // Function 20 does have documentation but no control, so its ProgID is empty and, as checked
    // below, its GUID as well.
    EXPECT_EQ(dtm->GetActiveXProgId("<FDT><FunctionCall functionId=\"20\"/></FDT>"), "");
    // A ProgID nobody registered gives no GUID.
    EXPECT_EQ(dtm->GetActiveXGuid("<FDT><FunctionCall functionId=\"10\"/></FDT>"), "");
    EXPECT_EQ(dtm->GetActiveXGuid("<FDT><FunctionCall functionId=\"20\"/></FDT>"), "");
}

TEST_F(DTMMainTest, MonitorLinesOfInterfaceCallsAndResponses)
{
    Start();
    auto monitor = std::make_shared<MonitorLog>();
    dtm->CtlMonitorPointer(monitor);
    dtm->GetParameters("");
    // The five header bytes are split from the data by "--". 00FF is object 255, 1D is 29, C1 is
    // 193 and 08 is 8. The length is shown as the header states it, although only two bytes
    // follow.
    dtm->OnTransactionResponse("x",
                               "<FDT><DataExchangeResponse commandNumber=\"128\"><fdt:CommunicationData "
                               "byteArray=\"00FF1DC108AABB\"/></DataExchangeResponse></FDT>");
    // Four bytes are one short of a header, so the data line gets the incomplete mark and an error
    // line takes the place of the decoded numbers.
    dtm->OnTransactionResponse("x",
                               "<FDT><DataExchangeResponse commandNumber=\"128\"><fdt:CommunicationData "
                               "byteArray=\"00FF1DC1\"/></DataExchangeResponse></FDT>");
    dtm->OnTransactionResponse("x", "<FDT><fdt:CommunicationError communicationError=\"noResponse\"/></FDT>");
    dtm->OnTransactionResponse("x", "not xml");
    std::vector<std::pair<std::string, int32_t>> lines;
    for (const auto& line : monitor->Lines()) lines.emplace_back(line.text, line.color);
    // The order is checked as well as the text: each call writes its own name first and its
    // details after it. Errors carry the colour 0xFF and plain details 0.
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"IDtmParameter_GetParameters()", 0x9600},
        {"IFdtCommunication_OnTransactionResponse()", 0xFF0000},
        {" CmdNr = 128", 0},
        {" Data  = 00FF1DC108--AABB", 0},
        {" ObjNr = 255\t SubNr = 29\t Ctrl  = 193\t Len   = 8", 0},
        {"IFdtCommunication_OnTransactionResponse()", 0xFF0000},
        {" CmdNr = 128", 0},
        {" Data  = 00FF1DC1--OBX Command Header incomplete", 0xFF},
        {"ByteArray contains less then 5 Bytes", 0xFF},
        {"IFdtCommunication_OnTransactionResponse()", 0xFF0000},
        {" Error = noResponse", 0xFF},
        {"IFdtCommunication_OnTransactionResponse()", 0xFF0000},
        {"Response document not readable", 0xFF},
    };
    EXPECT_EQ(lines, expected);
    // After the monitor is detached a further call must add nothing, so the number of lines stays
    // the same.
    dtm->CtlMonitorPointer(nullptr);
    dtm->GetParameters("");
    EXPECT_EQ(monitor->Lines().size(), expected.size());
}

TEST_F(DTMMainTest, AResponseLetsTheWaitingWorkRunOnceWithoutNestingAnotherResponse)
{
    Start();
    auto monitor = std::make_shared<MonitorLog>();
    dtm->CtlMonitorPointer(monitor);
    const auto response = [](int command) {
        return "<FDT><DataExchangeResponse commandNumber=\"" + std::to_string(command) +
               "\"><fdt:CommunicationData byteArray=\"00\"/></DataExchangeResponse></FDT>";
    };
    // The command lines in the monitor show which responses have been processed so far, and in
    // which order.
    const auto commands = [&] {
        std::vector<std::string> seen;
        for (const auto& line : monitor->Lines())
            if (line.text.rfind(" CmdNr", 0) == 0) seen.push_back(line.text);
        return seen;
    };
    std::vector<std::string> ran;
    auto& queue = *services.dispatcher;
    // The queue holds two jobs before the first response arrives. The first job posts a further
    // one while it runs, and the second would deliver another response from within the first.
    queue.Post([&] {
        ran.push_back("waiting");
        queue.Post([&] { ran.push_back("posted meanwhile"); });
    });
    queue.Post([&] { dtm->OnTransactionResponse("second", response(3)); });

    // Handling the first response lets work that was already waiting run, but not what is posted
    // during that run. The job with the second response is held back, so the two are not handled
    // inside each other.
    dtm->OnTransactionResponse("first", response(48));
    EXPECT_EQ(ran, std::vector<std::string>{"waiting"});
    EXPECT_EQ(commands(), std::vector<std::string>{" CmdNr = 48"}) << "the second response waits";
    // Running the queue delivers what was held back, each job once. It must also happen before the
    // test ends, since the jobs hold references to its local variables.
    queue.RunAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"waiting", "posted meanwhile"}));
    EXPECT_EQ(commands(), (std::vector<std::string>{" CmdNr = 48", " CmdNr = 3"}));
    dtm->CtlMonitorPointer(nullptr);
}

TEST_F(DTMMainTest, FrameEventsReachTheDataSetAndUnlockTheUserInterfaces)
{
    Start();
    dtm->OnLockDataSet("Tag1", "other");
    EXPECT_TRUE(Context().Parameters().IsForeignLocked());
    EXPECT_TRUE(Traced("DTMMain-IFdtEvents_OnLockDataSet: IsForeignLocked = True"));
    // The user interface is locked by hand, so that the unlock event below has a lock to remove
    // besides the one on the data set.
    Context().GUIManager().SetLockState(true);
    EXPECT_TRUE(dtm->OnUnlockDataSet("Tag1", "other"));
    EXPECT_FALSE(Context().Parameters().IsForeignLocked());
    EXPECT_FALSE(Context().GUIManager().IsLocked());
    EXPECT_TRUE(Traced("DTMMain-IFdtEvents_OnUnlockDataSet: Extra Unlock GUI"));
}

// ---- connection validation ----

struct RevisionCase {
    int32_t r, s;
    const char* key;  // nullptr: accepted silently
    int buttons;
};

class ValidationTest : public DTMMainTest, public ::testing::WithParamInterface<RevisionCase> {};

TEST_P(ValidationTest, RevisionTableAsksWithItsKeyAndButtons)
{
    const RevisionCase c = GetParam();
    Start();
    auto validator = std::dynamic_pointer_cast<runtime::ConnectionValidator>(Context().ConnectionValidator());
    validator->SetIdentity(252, 197, c.r, c.s, 1);
    // No is the answer that lets the connection go on; Validate returns true when it is to be
    // cancelled.
    services.messageBox->Script(platform::vbNo);
    const bool cancel = validator->Validate();
    EXPECT_FALSE(cancel);
    EXPECT_EQ(Element("CommStatus"), 3);
    // For accepted revisions no box may appear, so the scripted answer stays unused and there is
    // no second round with Yes.
    if (!c.key) {
        EXPECT_TRUE(services.messageBox->calls.empty());
        return;
    }
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    // The expected prompt is looked up by its key with both numbers filled in, so the test does
    // not depend on the wording of the language texts.
    const std::string expected =
        LanguageHelpers::GetLangText(Context(), c.key, platform::Variant(c.r), platform::Variant(c.s));
    EXPECT_EQ(services.messageBox->calls[0].prompt, expected);
    EXPECT_EQ(services.messageBox->calls[0].buttons, c.buttons);
    // Any other answer cancels, although CommStatus said validated just before.
    services.messageBox->Script(platform::vbYes);
    EXPECT_TRUE(validator->Validate());
    EXPECT_EQ(Element("CommStatus"), 3);
}

// The two numbers are judged as a pair: 3 with 2 is accepted silently, while 3 with 1 asks. Pairs
// without a text of their own, such as 1 with 3 or 0 with 0, share the key for very strange
// versions.
INSTANTIATE_TEST_SUITE_P(Revisions, ValidationTest,
                         ::testing::Values(RevisionCase{2, 2, nullptr, 0}, RevisionCase{3, 2, nullptr, 0},
                                           RevisionCase{2, 5, nullptr, 0},
                                           RevisionCase{1, 1, "devicesoftware_not_supported", 20},
                                           RevisionCase{1, 2, "old_transmitter_version_not_supported", 52},
                                           RevisionCase{2, 1, "strange_old_version_not_supported", 20},
                                           RevisionCase{3, 1, "new_firmware_version_not_supported", 52},
                                           RevisionCase{1, 3, "very_strange_version_not_supported", 20},
                                           RevisionCase{2, 0, "very_strange_version_not_supported", 20},
                                           RevisionCase{0, 0, "very_strange_version_not_supported", 20}));

TEST_F(DTMMainTest, AnotherDeviceTypeIsCancelledUnlessTheUserSaysNo)
{
    Start();
    auto validator = std::dynamic_pointer_cast<runtime::ConnectionValidator>(Context().ConnectionValidator());
    // Only the second number differs from the revision tests, 198 instead of 197. The revisions 2
    // and 2 are accepted silently there, so the single question must come from the device type.
    validator->SetIdentity(252, 198, 2, 2, 1);
    services.messageBox->Script(platform::vbYes);
    EXPECT_TRUE(validator->Validate());
    EXPECT_EQ(Element("CommStatus"), 4);
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_EQ(services.messageBox->calls[0].buttons, 20);
    // The same identity is validated again with the other answer, and CommStatus moves from 4 back
    // to 3.
    services.messageBox->Script(platform::vbNo);
    EXPECT_FALSE(validator->Validate());
    EXPECT_EQ(Element("CommStatus"), 3);
}

// Runs with a setting of "yes", which is not the TRUE the check asks for. The section that turns
// on the external trace is left out, so Traced is not used here.
class NoRevisionCheckTest : public DTMMainTest {
protected:
    NoRevisionCheckTest() : DTMMainTest("[ValidateSoftwareVersion]\nValidate=yes\n") {}
};

TEST_F(NoRevisionCheckTest, ValidateOtherThanTrueAsksNothing)
{
    Start();
    auto validator = std::dynamic_pointer_cast<runtime::ConnectionValidator>(Context().ConnectionValidator());
    // With the check on, the revisions 0 and 0 bring up a question; here they must pass silently
    // and still count as validated.
    validator->SetIdentity(252, 197, 0, 0, 1);
    EXPECT_FALSE(validator->Validate());
    EXPECT_TRUE(services.messageBox->calls.empty());
    EXPECT_EQ(Element("CommStatus"), 3);
}

}  // namespace

// A NavTree "ctl" naming the DTM class must not make a second DTM to ask it for printable controls.
TEST(DTMMainClass, ItsRegistrationTellsItIsNoPageWithoutMakingOne)
{
    tolvane::registerClasses();
    const platform::ClassRegistry& registry = platform::ClassRegistry::Global();
    EXPECT_EQ(registry.Implements<tolvane::IPrivatePrint>(tolvane::DTMMain::kProgId), false);
    EXPECT_EQ(registry.Implements<fdt::IDtm>(tolvane::DTMMain::kProgId), true);
    std::string error;
    // Asking for an interface the class lacks gives a null pointer and a reason in the error text;
    // it does not throw.
    EXPECT_EQ(registry.CreateAs<tolvane::IPrivatePrint>(tolvane::DTMMain::kProgId, &error), nullptr);
    EXPECT_NE(error.find("lacks the requested interface"), std::string::npos) << error;
}
