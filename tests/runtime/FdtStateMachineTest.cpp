/*
 * Checks which calls an FDT frame may make in which state of a DTM. A call is announced with
 * Begin, which accepts or refuses it, and closed with End, whose flag says whether it succeeded; a
 * failed call must leave the state alone. The tests walk through one complete life from
 * Environment to deletion, then try single calls from a table after a given prelude, and last look
 * at calls that fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/FdtStateMachine.h"

namespace {

using runtime::FdtCall;
using runtime::FdtDtmState;
using runtime::FdtStateMachine;

// Drives the machine through `calls`, each succeeding.
FdtStateMachine After(std::initializer_list<FdtCall> calls)
{
    // EXPECT is used because GoogleTest's ASSERT macros need a function that returns void. A
    // refusal is reported and the remaining calls are still made.
    FdtStateMachine m;
    for (FdtCall c : calls) {
        EXPECT_TRUE(m.Begin(c)) << FdtStateMachine::Name(c) << ": " << m.RefusalText();
        m.End(c, true);
    }
    return m;
}

TEST(FdtStateMachineTest, TheStandardOrderIsAccepted)
{
    FdtStateMachine m =
        After({FdtCall::Environment, FdtCall::InitNew, FdtCall::SetLanguage, FdtCall::Config,
               FdtCall::SetCommunication, FdtCall::GetFunctions, FdtCall::UploadRequest,
               FdtCall::CommunicationEvent, FdtCall::Save, FdtCall::PrepareToReleaseCommunication});
    // PrepareToReleaseCommunication only begins the release. The machine waits in
    // ReleasingCommunication until CommunicationReleased() reports the end, and then returns to
    // Configured, where the data set is still there.
    EXPECT_EQ(m.State(), FdtDtmState::ReleasingCommunication);
    m.CommunicationReleased();
    EXPECT_EQ(m.State(), FdtDtmState::Configured);
    for (FdtCall c : {FdtCall::PrepareToRelease, FdtCall::Save, FdtCall::PrepareToDelete}) {
        EXPECT_TRUE(m.Begin(c)) << FdtStateMachine::Name(c);
        m.End(c, true);
    }
    // Deletion is noted separately from the state: after PrepareToDelete the state is still
    // PreparedToRelease and Deleted() is true.
    EXPECT_EQ(m.State(), FdtDtmState::PreparedToRelease);
    EXPECT_TRUE(m.Deleted());
}

// The name becomes part of the test's name, so it must be unique and consist of letters, digits
// and underscores.
struct OrderCase {
    const char* name;
    std::vector<FdtCall> before;
    FdtCall call;
    bool allowed;
};

class FdtOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FdtOrderTest, OutOfOrderCallsAreRefused)
{
    const OrderCase& c = GetParam();
    FdtStateMachine m;
    for (FdtCall b : c.before) {
        // Stops at once if the prelude is refused, since the verdict on the call under test would
        // then refer to the wrong state.
        ASSERT_TRUE(m.Begin(b)) << m.RefusalText();
        m.End(b, true);
    }
    // Taken before Begin, both for the message and to show that a refusal does not move the
    // machine.
    const FdtDtmState state = m.State();
    EXPECT_EQ(m.Begin(c.call), c.allowed)
        << FdtStateMachine::Name(c.call) << " in " << FdtStateMachine::Name(state);
    if (!c.allowed) {
        EXPECT_NE(m.RefusalText().find(FdtStateMachine::Name(c.call)), std::string::npos) << m.RefusalText();
        EXPECT_EQ(m.State(), state) << "a refused call changes nothing";
    }
}

const std::vector<FdtCall> kInitialized{FdtCall::Environment};
// Configured is reached through Load here and through InitNew in the lists below; either one
// supplies the data set that SetCommunication needs.
const std::vector<FdtCall> kConfigured{FdtCall::Environment, FdtCall::Load};
const std::vector<FdtCall> kOnline{FdtCall::Environment, FdtCall::InitNew, FdtCall::SetCommunication};
const std::vector<FdtCall> kReleasing{FdtCall::Environment, FdtCall::InitNew, FdtCall::SetCommunication,
                                      FdtCall::PrepareToReleaseCommunication};
const std::vector<FdtCall> kPrepared{FdtCall::Environment, FdtCall::InitNew, FdtCall::PrepareToRelease};

INSTANTIATE_TEST_SUITE_P(
    Cases, FdtOrderTest,
    ::testing::Values(
        OrderCase{"InitNewBeforeEnvironment", {}, FdtCall::InitNew, false},
        OrderCase{"LoadBeforeEnvironment", {}, FdtCall::Load, false},
        OrderCase{"ConfigBeforeEnvironment", {}, FdtCall::Config, false},
        OrderCase{"InformationAtOnce", {}, FdtCall::GetInformation, true},
        OrderCase{"EnvironmentTwice", kInitialized, FdtCall::Environment, false},
        OrderCase{"CommunicationBeforeDataSet", kInitialized, FdtCall::SetCommunication, false},
        OrderCase{"InitNewAfterLoad", kConfigured, FdtCall::InitNew, false},
        OrderCase{"UploadWithoutChannel", kConfigured, FdtCall::UploadRequest, false},
        OrderCase{"ReleaseCommunicationWithoutChannel", kConfigured, FdtCall::PrepareToReleaseCommunication,
                  false},
        OrderCase{"SetCommunicationTwice", kOnline, FdtCall::SetCommunication, false},
        OrderCase{"DownloadOnline", kOnline, FdtCall::DownloadRequest, true},
        OrderCase{"UploadWhileReleasing", kReleasing, FdtCall::UploadRequest, false},
        OrderCase{"CancelWhileReleasing", kReleasing, FdtCall::CancelAction, true},
        OrderCase{"ReleaseCommunicationWhileReleasing", kReleasing, FdtCall::ReleaseCommunication, true},
        OrderCase{"FunctionAfterPrepareToRelease", kPrepared, FdtCall::InvokeFunctionRequest, false},
        OrderCase{"SetParametersAfterPrepareToRelease", kPrepared, FdtCall::SetParameters, false},
        OrderCase{"SaveAfterPrepareToRelease", kPrepared, FdtCall::Save, true},
        OrderCase{"SecondPrepareToRelease", kPrepared, FdtCall::PrepareToRelease, true}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Environment fails, so the machine stays in Created and InitNew is still refused, as it would be
// without that call.
TEST(FdtStateMachineTest, AFailedCallDoesNotMoveTheState)
{
    FdtStateMachine m;
    ASSERT_TRUE(m.Begin(FdtCall::Environment));
    m.End(FdtCall::Environment, false);  // an empty system tag, say
    EXPECT_EQ(m.State(), FdtDtmState::Created);
    EXPECT_FALSE(m.Begin(FdtCall::InitNew));

    FdtStateMachine online = After({FdtCall::Environment, FdtCall::InitNew, FdtCall::SetCommunication});
    // End is called without Begin here, since the change of state hangs on End and its flag. After
    // the failure the channel stays set; after the success the machine is back in Configured and
    // accepts a new channel.
    online.End(FdtCall::ReleaseCommunication, false);  // communication still active
    EXPECT_EQ(online.State(), FdtDtmState::CommunicationSet);
    online.End(FdtCall::ReleaseCommunication, true);
    EXPECT_EQ(online.State(), FdtDtmState::Configured);
    EXPECT_TRUE(online.Begin(FdtCall::SetCommunication));
}

}  // namespace
