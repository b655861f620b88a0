/*
 * Runs uploads, downloads and parameter calls against a simulated device, injects faults into
 * chosen commands, and checks what the run reports and what it leaves in the data set, the device
 * and the log. The suite uploads a device once and saves it as a project; downloads start from
 * that project or from a copy of it. A fault test opens a session, adds its fault, runs the verb,
 * and only then reads the notifications, the failure list and standard error. The error stream
 * belongs to the fixture and gathers the text of successive sessions, so the loops empty it before
 * each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/host/FrameContainer.h"
#include "frame/host/ProjectStorage.h"
#include "frame/host/TransactionLog.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/IMessageBox.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ObxMask.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/ConvStr.h"
#include "tolvane/dtm/DTMMain.h"

// Transfers under every fault the simulated device can show: a transfer whose elements did not all go
// through ends as failed, names them, and changes nothing it did not get.
namespace {

using frame::FrameSession;
using frame::SessionOptions;
using frame::SimFault;
using frame::SimFaultKind;
using Memory = std::map<std::pair<uint16_t, uint8_t>, std::vector<uint8_t>>;

// The trailing slash marks a group name: the object's elements are named by the group followed by
// their own part, and failures are reported under the group.
constexpr const char* kOrderCodeObject = "TC_C_Number_Detected_For_Downl_Req/";
// The device's number for the same object; Invert leaves it alone so that the order code still
// fits the data set.
constexpr uint16_t kOrderCodeNumber = 32521;

// The outcome of the last matching notification; an empty invokeId matches any. No match gives
// nullopt, which does not compare equal to false, so a check against false also fails when the
// notification never came. A notification without a success value counts as a failure.
std::optional<bool> Finished(const frame::FrameContainer& container, const std::string& name,
                             const std::string& invokeId = "")
{
    std::optional<bool> result;
    for (const auto& n : container.Notifications())
        if (n.name == name && (invokeId.empty() || n.argument == invokeId))
            result = n.success.value_or(false);
    return result;
}

// Copies the data of each object under its number and sub-index, so that two snapshots taken at
// different times can be compared as a whole.
Memory Snapshot(const frame::SimulatedDevice& device)
{
    Memory memory;
    for (const auto* object : device.Objects().All())
        memory[{object->def.number, object->def.sub}] = object->data;
    return memory;
}

// Every object but the order code then differs from what the data set holds, so any value taken
// from the device, or written to it, shows.
void Invert(frame::SimulatedDevice& device)
{
    // All() hands out const objects, so each one is looked up again through Find to get at its
    // writable data. Inverting the bits changes every byte, whatever it held: 0x0F becomes 0xF0.
    for (const auto* object : device.Objects().All()) {
        if (object->def.number == kOrderCodeNumber) continue;
        for (uint8_t& byte : device.Objects().Find(object->def.number, object->def.sub)->data) byte = ~byte;
    }
}

// Taken before a transfer, this is the reference that later element values are compared with, by
// element name.
std::map<std::string, platform::Variant> Values(runtime::DTMContext& context)
{
    std::map<std::string, platform::Variant> values;
    for (const auto& e : context.Parameters().Elements()) values[e->GetName()] = e->GetTransientValue();
    return values;
}

// The same value; a number may have changed its type only.
bool SameValue(const platform::Variant& now, const platform::Variant& before)
{
    if (now.SameAs(before)) return true;
    // VbEquals is asked only when both sides are numeric, so a text that merely reads like a
    // number does not pass as the same value.
    return now.IsNumericType() && before.IsNumericType() && platform::VbEquals(now, before);
}

// "name" -> reason, of the last transfer's failures; each reason stands on standard error, without the
// frame's own words for a failure.
std::map<std::string, std::string> FailedElements(FrameSession& session, const std::string& err)
{
    // Call this after the run, with the standard error of that run alone: text left from an
    // earlier session could satisfy the search for a reason. The map keeps one entry per element,
    // so its size counts different elements and not failures.
    std::map<std::string, std::string> failed;
    for (const runtime::ExchangeFailure& failure : session.Dtm()->LastTransferFailures()) {
        failed[failure.element] = failure.reason;
        EXPECT_NE(err.find(failure.reason), std::string::npos) << failure.reason;
    }
    EXPECT_EQ(err.find("failed:"), std::string::npos) << err.substr(0, 2000);
    EXPECT_EQ(err.find("Finished"), std::string::npos) << err.substr(0, 2000);
    return failed;
}

// The transfer's OBX objects on command 128, by group name.
std::vector<std::string> ObxRequests(FrameSession& session, bool download)
{
    // Keeps the order of the transfer's requests, so the first name is the first object to fail
    // when a fault ends the transfer at once. The command compared is the write command for a
    // download and the read command for an upload.
    std::vector<std::string> names;
    for (const auto& request : session.Dtm()->Processes()->TransferRequests(download)) {
        const auto* e = dynamic_cast<const tolvane::clsDataElement*>(request.element.get());
        const int command = download ? e->HARTParamWriteCommand : e->HARTParamReadCommand;
        if (command == 128 && e->Name.ends_with('/')) names.push_back(e->Name);
    }
    return names;
}

// The folder, the project and its untouched copy are static and serve the whole suite, since the
// upload that makes them is needed only once. The two streams are ordinary members, so each test
// starts with empty ones.
class TransferFaultTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder has to exist first, because MakeProject builds its path inside it.
        folder_ = std::make_unique<runtime::test::TempFolder>("transfer_fault");
        project_ = MakeProject("TX52011100", "project.xml");
        // The upload as it was, before any download of a test has written the project.
        uploaded_ = (folder_->Path() / "uploaded.xml").string();
        std::filesystem::copy_file(project_, uploaded_);
    }
    static void TearDownTestSuite() { folder_.reset(); }

    // Uploads a device of the order code and saves the data set.
    static std::string MakeProject(const std::string& code, const std::string& file)
    {
        const std::string path = (folder_->Path() / file).string();
        // Local streams, as this runs before any fixture object exists.
        std::ostringstream out, err;
        SessionOptions o;
        o.verb = "upload";
        o.simOrderCode = code;
        FrameSession session(o, out, err);
        // The order matters and the chain stops at the first step that fails: the data set is
        // filled by the upload, then completed with the preambles, and only then saved.
        EXPECT_TRUE(session.Open() && session.Transfer(true) &&
                    frametest::UploadedProject::StatePreambles(session) && session.SaveProject(path))
            << err.str();
        EXPECT_TRUE(session.Close());
        return path;
    }

    // The default project is evaluated at each call, so it is the path that SetUpTestSuite stored.
    static SessionOptions Options(const std::string& verb, const std::string& project = project_)
    {
        SessionOptions o;
        o.verb = verb;
        // Only a download opens a project; for other verbs the argument is ignored, which lets
        // callers pass one regardless of direction.
        o.project = verb == "download" ? project : "";
        return o;
    }

    // A copy of the upload as it was: a download that fails after writing saves what it wrote into it.
    static std::string FreshCopy()
    {
        // Every call overwrites the same file, so a copy must not be expected to survive the next
        // call.
        const std::string path = (folder_->Path() / "written.xml").string();
        std::filesystem::copy_file(uploaded_, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    static std::unique_ptr<runtime::test::TempFolder> folder_;
    // Downloads that use the default project work on this file itself; a test that needs the
    // original upload copies uploaded_ instead.
    static std::string project_;
    static std::string uploaded_;
    std::ostringstream out;
    std::ostringstream err;
};

std::unique_ptr<runtime::test::TempFolder> TransferFaultTest::folder_;
std::string TransferFaultTest::project_;
std::string TransferFaultTest::uploaded_;

// Runs each fault in both directions, except where a case is for uploads only: seven uploads and
// six downloads. The device is inverted first, so a value that slipped through in either direction
// would differ from the snapshots taken before the run.
TEST_F(TransferFaultTest, EveryInjectedFailureEndsAsFailedNamesTheElementsAndChangesNothingNotReceived)
{
    struct Case {
        const char* what;
        SimFaultKind kind;
        // Matters for CommandError only; the other kinds leave it 0.
        uint8_t code;
        // The number of data bytes left in a ShortResponse. An object header is five bytes long,
        // so 5 leaves the header without a value and 3 cuts into the header itself.
        size_t keep;
        const char* reason;  // a part of the reason given for each element
        bool stops;          // the transfer ends at the first failure
        bool executes;       // the device runs the command before the answer is spoiled
        bool uploadOnly;     // a write is answered by the header alone
    };
    const Case cases[] = {
        {"access restricted", SimFaultKind::CommandError, 16, 0, "response code 16 (Access restricted)",
         false, false, false},
        {"not implemented", SimFaultKind::CommandError, 64, 0, "response code 64 (Command not implemented)",
         false, false, false},
        {"always busy", SimFaultKind::Busy, 0, 0, "the device stayed busy (command 128)", false, false,
         false},
        {"object busy", SimFaultKind::ObxBusy, 0, 0, "the device stayed busy (command 128)", false, false,
         false},
        {"header only", SimFaultKind::ShortResponse, 0, 5, "does not hold what was asked", false, true, true},
        {"header cut", SimFaultKind::ShortResponse, 0, 3, "is too short (data bytes: 3)", true, true, false},
        {"no answer", SimFaultKind::NoAnswer, 0, 0, "the device did not answer (command 128)", true, false,
         false},
    };
    for (const bool download : {false, true}) {
        for (const Case& c : cases) {
            if (download && c.uploadOnly) continue;
            SCOPED_TRACE(std::string(download ? "download, " : "upload, ") + c.what);
            // The stream is shared by all rounds; without this, messages of the previous round
            // would satisfy the searches below.
            err.str("");
            FrameSession session(Options(download ? "download" : "upload", FreshCopy()), out, err);
            ASSERT_TRUE(session.Open()) << err.str();
            runtime::DTMContext& context = *session.Dtm()->DTMContext();
            Invert(*session.Device());
            // The order-code read before the transfer goes through; every object after it fails.
            SimFault fault;
            fault.kind = c.kind;
            fault.command = 128;
            // With -1 the fault does not wear off, so repeating a request cannot get it through.
            fault.count = -1;
            fault.responseCode = c.code;
            fault.keepBytes = c.keep;
            // Lets the first command 128 pass, which is the order-code read; otherwise the
            // transfer would be refused before it started and no object would be tried.
            fault.skip = 1;
            session.Device()->AddFault(fault);
            // Taken after the inversion and before the run, so that it holds the inverted bytes
            // the device must still have afterwards.
            const Memory device = Snapshot(*session.Device());
            const auto values = Values(context);
            const std::vector<std::string> objects = ObxRequests(session, download);
            // Keeps the checks below from passing on an empty or nearly empty list, and guarantees
            // that objects[0] exists.
            ASSERT_GT(objects.size(), 100u);

            EXPECT_FALSE(session.RunVerb());
            EXPECT_EQ(Finished(*session.Container(), download ? "OnDownloadFinished" : "OnUploadFinished"),
                      false);
            EXPECT_NE(platform::CLng(context.Parameters().Item("DataStatus")->GetTransientValue()), 1);

            const auto failed = FailedElements(session, err.str());
            EXPECT_NE(err.str().find(download ? "corvex-frame: The download did not write every value:"
                                              : "corvex-frame: The upload did not read every value:"),
                      std::string::npos)
                << err.str().substr(0, 2000);
            // A fault that ends the transfer leaves one failure, that of the first object
            // requested; the others are recorded for each object while the transfer goes on.
            const size_t named = c.stops ? 1 : objects.size();
            EXPECT_EQ(failed.size(), named) << err.str().substr(0, 2000);
            // The second bound keeps the index inside the list when the expected count is larger
            // than what was requested.
            for (size_t i = 0; i < named && i < objects.size(); ++i) {
                // Stops the test here, because the at() below would throw on a missing name.
                ASSERT_TRUE(failed.contains(objects[i])) << objects[i];
                EXPECT_NE(failed.at(objects[i]).find(c.reason), std::string::npos) << failed.at(objects[i]);
            }
            // Nothing was received: no value of a failed object moved (an object header takes the busy
            // header the device did send), and the device wrote nothing it refused.
            size_t compared = 0;
            for (const auto& [group, reason] : failed) {
                if (group == kOrderCodeObject) continue;  // read before the transfer
                for (const auto& e : context.Parameters().GetGroupMembers(group)) {
                    const auto* element = dynamic_cast<const tolvane::clsDataElement*>(e.get());
                    // Left out for downloads only; an upload compares internal elements as well.
                    if (download && element && element->Internal()) continue;
                    ++compared;
                    // The lookup throws for an element that was not there before the transfer, so
                    // a new element fails the test too.
                    EXPECT_TRUE(SameValue(e->GetTransientValue(), values.at(e->GetName()))) << e->GetName();
                }
            }
            // Shows that the loop really compared values, at least as many as there are failed
            // objects, instead of skipping its way to success.
            EXPECT_GE(compared, failed.size());
            // Where the device runs the command before its answer is spoiled, a write may have
            // reached its memory although the transfer counts it as failed, so an unchanged device
            // cannot be demanded.
            if (!c.executes) {
                EXPECT_TRUE(Snapshot(*session.Device()) == device);
            }
            EXPECT_TRUE(session.Close());
        }
    }
}

// A single failed read of the order code must end the download, not let it go on without the
// hardware check. Unlike a busy answer, neither of the two faults used here is made good by a
// repeat.
TEST_F(TransferFaultTest, OneTransientFaultOnTheOrderCodeReadRefusesTheDownload)
{
    // The device's hardware does not fit the data set: a clean run asks, and No refuses.
    const std::string project = (folder_->Path() / "project_bypass.xml").string();
    std::filesystem::copy_file(uploaded_, project, std::filesystem::copy_options::overwrite_existing);
    SimFault faults[2];
    faults[0].kind = SimFaultKind::CommandError;
    faults[0].responseCode = 16;
    faults[1].kind = SimFaultKind::ShortResponse;
    faults[1].keepBytes = 5;
    for (SimFault fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault.kind));
        fault.command = 128;
        // One fault without a skip hits the first command 128, the order-code read; everything
        // after it would be answered normally, so a download that went on would write.
        fault.count = 1;
        err.str("");
        SessionOptions o = Options("download", project);
        // The project was uploaded from a TX52011100, so this device is the wrong hardware for it.
        o.simOrderCode = "TX52011A00";
        o.answers = {
            {"hardware-mismatch", platform::vbYes}};  // a question would be answered Yes: none may come
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        session.Device()->AddFault(fault);
        const Memory before = Snapshot(*session.Device());
        EXPECT_FALSE(session.RunVerb());
        EXPECT_EQ(Finished(*session.Container(), "OnDownloadFinished"), false);
        EXPECT_TRUE(Snapshot(*session.Device()) == before) << "nothing written";
        // A question shown to the user would leave such a line on standard error.
        EXPECT_EQ(err.str().find("MESSAGE "), std::string::npos) << err.str();
        EXPECT_TRUE(FailedElements(session, err.str()).contains(kOrderCodeObject)) << err.str();
        EXPECT_TRUE(session.Close());
    }
}

// A busy answer is a busy answer, by response code 32 or by the object's control byte 0x84: the
// request is repeated, and one such answer on the order-code read or on an object fails nothing.
TEST_F(TransferFaultTest, OneBusyAnswerOfEitherKindIsRepeatedAndTheTransferGoesThrough)
{
    // Eight runs: two kinds of busy answer, two places, two directions. A skip of 0 hits the
    // order-code read, a skip of 5 the sixth command 128, which is an object of the transfer.
    for (const SimFaultKind kind : {SimFaultKind::Busy, SimFaultKind::ObxBusy}) {
        for (const int skip : {0, 5}) {
            for (const bool download : {false, true}) {
                SCOPED_TRACE(std::string(kind == SimFaultKind::Busy ? "code 32" : "control byte 0x84") +
                             (skip == 0 ? ", order code" : ", an object") +
                             (download ? ", download" : ", upload"));
                err.str("");
                FrameSession session(Options(download ? "download" : "upload"), out, err);
                ASSERT_TRUE(session.Open()) << err.str();
                SimFault fault;
                fault.kind = kind;
                fault.command = 128;
                fault.skip = skip;
                session.Device()->AddFault(fault);
                EXPECT_TRUE(session.RunVerb()) << err.str();
                EXPECT_TRUE(FailedElements(session, err.str()).empty()) << err.str();
                EXPECT_TRUE(session.Close());
            }
        }
    }
}

// A failed download says whether any of its values went through: one that ends at its first write
// got none confirmed, one with a refused write among written values did not write every one; the
// writes that went through are kept in the project and counted.
TEST_F(TransferFaultTest, AFailedDownloadSaysWhetherAnyValueWentThrough)
{
    // Both faults hit command 59. The unanswered write ends the download before anything is
    // confirmed; the refused one is recorded and the remaining writes go on.
    const struct {
        const char* what;
        SimFaultKind kind;
        uint8_t command;
        const char* heading;
    } cases[] = {
        {"the preambles' write unanswered", SimFaultKind::NoAnswer, 59,
         "corvex-frame: The download wrote no value that the device confirmed:"},
        {"the preambles' write refused", SimFaultKind::CommandError, 59,
         "corvex-frame: The download did not write every value: Number of preambles in the device responses: "
         "the device refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        err.str("");
        FrameSession session(Options("download", FreshCopy()), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        SimFault fault;
        fault.kind = c.kind;
        fault.command = c.command;
        fault.count = -1;
        // Used by the refused case only; an unanswered command carries no response code.
        fault.responseCode = 16;
        session.Device()->AddFault(fault);
        EXPECT_FALSE(session.RunVerb());
        EXPECT_NE(err.str().find(c.heading), std::string::npos) << err.str();
        // Compares two truth values: the wording must be absent when there was no answer and
        // present when the write was refused.
        EXPECT_EQ(err.str().find("did not write every value") == std::string::npos,
                  c.kind == SimFaultKind::NoAnswer)
            << err.str();
        EXPECT_TRUE(session.Close());
        // Read after Close. The count is above zero exactly in the refused case, and the line
        // about the writes the device took must appear in that case alone, with the same number.
        EXPECT_EQ(session.Summary().requestsWritten > 0, c.kind != SimFaultKind::NoAnswer);
        EXPECT_EQ(err.str().find("corvex-frame: The device took " +
                                 std::to_string(session.Summary().requestsWritten) +
                                 " of the download's write requests; the project ") == std::string::npos,
                  c.kind == SimFaultKind::NoAnswer)
            << err.str();
    }
}

// An order code the device stays busy for: the run says once, in words and with the value's label,
// that the transfer was not started and why (the label shared with the order code a Read fetches comes
// with its tag); no call of the frame.
TEST_F(TransferFaultTest, AnOrderCodeReadThatFailsIsSaidOnceInWords)
{
    for (const bool download : {false, true}) {
        SCOPED_TRACE(download ? "download" : "upload");
        err.str("");
        FrameSession session(Options(download ? "download" : "upload"), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        SimFault fault;
        fault.kind = SimFaultKind::Busy;
        fault.command = 128;
        // Seven busy answers in a row outlast the repeats of the read, whereas a single one is
        // made good by repeating the request.
        fault.count = 7;
        session.Device()->AddFault(fault);
        EXPECT_FALSE(session.RunVerb());
        // Compares the whole of standard error, so a second message or any extra line fails the
        // test, not only a wrong wording.
        EXPECT_EQ(err.str(),
                  std::string(download ? "corvex-frame: The download was not started, nothing was "
                                         "written to the device:"
                                       : "corvex-frame: The upload was not started:") +
                      " the order code of the device was not read. Order code (C number) the device reports "
                      "before a transfer "
                      "(TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED): the device stayed busy "
                      "(command 128)\n");
        EXPECT_TRUE(session.Close());
    }
}

// A refused request returns false at once and still gets its own finished notification with
// success false. The running upload must not be disturbed by it and has to end well.
TEST_F(TransferFaultTest, ASecondUploadRequestWhileATransferRunsIsRefusedAndFinishes)
{
    FrameSession session(Options("upload"), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    tolvane::DTMMain& dtm = *session.Dtm();
    ASSERT_TRUE(dtm.UploadRequest("first", ""));
    // The second request has to arrive while the upload is under way. The state is tested by its
    // bit, so other bits may be set at the same time.
    ASSERT_TRUE(session.RunUntil([&] { return (dtm.Processes()->State() & runtime::psUpload) != 0; }));
    for (const char* second : {"second-upload", "second-download"}) {
        const bool upload = std::string(second) == "second-upload";
        EXPECT_FALSE(upload ? dtm.UploadRequest(second, "") : dtm.DownloadRequest(second, ""));
        const char* finished = upload ? "OnUploadFinished" : "OnDownloadFinished";
        // The invoke id is needed to tell the requests apart, because the refused second upload
        // and the first one both end in OnUploadFinished.
        EXPECT_TRUE(
            session.RunUntil([&] { return Finished(*session.Container(), finished, second).has_value(); }));
        EXPECT_EQ(Finished(*session.Container(), finished, second), false);
    }
    EXPECT_TRUE(session.RunUntil(
        [&] { return Finished(*session.Container(), "OnUploadFinished", "first").has_value(); }));
    EXPECT_EQ(Finished(*session.Container(), "OnUploadFinished", "first"), true);
    EXPECT_TRUE(session.Close());
}

// Three failed answers to command 0 are survived and the upload goes through; a fault that does
// not wear off ends the run before the transfer, with a cause that depends on the kind of fault.
TEST_F(TransferFaultTest, ConnectingTriesCommandZeroAgainBeforeTheTransferFails)
{
    struct Case {
        SimFaultKind kind;
        int count;
        bool uploads;
    };
    const Case cases[] = {
        {SimFaultKind::NoAnswer, 3, true},
        {SimFaultKind::Busy, 3, true},
        {SimFaultKind::NoAnswer, -1, false},
        {SimFaultKind::Busy, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " x" + std::to_string(c.count));
        err.str("");
        FrameSession session(Options("upload"), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        SimFault fault;
        fault.kind = c.kind;
        fault.command = 0;
        fault.count = c.count;
        session.Device()->AddFault(fault);
        EXPECT_EQ(session.RunVerb(), c.uploads) << err.str();
        if (!c.uploads) {
            const char* cause = c.kind == SimFaultKind::Busy ? "the device was not identified in 4 tries"
                                                             : "no device answers at polling address 0";
            EXPECT_NE(err.str().find("corvex-frame: The upload was not started: the device could not be "
                                     "connected: " +
                                     std::string(cause)),
                      std::string::npos)
                << err.str();
        }
        EXPECT_TRUE(session.Close());
    }
}

// Two elements of one group: the object's header, which says what object a request addresses, and
// the value sent with it.
constexpr const char* kSetupHeader = "p43161_32_passwort_setup/header";
constexpr const char* kSetupPassword = "p43161_32_passwort_setup/p43161_32_passwort_setup";

// Gives two digits per byte without separators, so a header of five bytes reads as ten digits, of
// which the first six name the object.
std::string HeaderHex(runtime::DTMContext& context, const std::string& name)
{
    return tolvane::ConvStr::BytesToHex(context.Parameters().Item(name)->GetTransientValue());
}

// Builds the smallest document that sets one variable. Name and value are inserted as they are, so
// they must not contain characters that are special in XML.
std::string ParameterDocument(const std::string& name, const std::string& value)
{
    return "<FDT><DtmParameter><DtmVariables><DtmVariable name=\"" + name +
           "\"><fdt:Value><fdt:Display string=\"" + value +
           "\"/></fdt:Value></DtmVariable></DtmVariables></DtmParameter></FDT>";
}

TEST_F(TransferFaultTest, ObjectHeadersAreExportedReadOnlyAndNoDocumentSetsThem)
{
    FrameSession session(Options("parameters"), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    tolvane::DTMMain& dtm = *session.Dtm();
    runtime::DTMContext& context = *dtm.DTMContext();
    const std::string exported = dtm.GetParameters("");
    // The quotes belong to the search, so that a longer name containing this one does not match.
    const size_t at = exported.find(std::string("name=\"") + kSetupHeader + "\"");
    ASSERT_NE(at, std::string::npos);
    // Cut off at the end of this variable, so that a writeAccess of the next one cannot satisfy
    // the check.
    const std::string variable = exported.substr(at, exported.find("</DtmVariable>", at) - at);
    EXPECT_NE(variable.find("writeAccess=\"false\""), std::string::npos) << variable;

    // The cases are derived from the header as it stands: eight digits are four bytes, one too
    // few, and six digits plus 0102 keep the object but change the control byte.
    const std::string own = HeaderHex(context, kSetupHeader);
    struct Case {
        const char* what;
        std::string value;
        bool taken;
    };
    const Case cases[] = {
        {"the setup password object sent to the quick-setup object", "A89821C102", false},
        {"a header of three hexadecimal digits", "ABC", false},
        {"four bytes", own.substr(0, 8), false},
        {"no header", "", false},
        {"the header as exported: no request", own, true},
        {"its own object with another control byte: a read-only value given otherwise",
         own.substr(0, 6) + "0102", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dtm.SetParameters("", ParameterDocument(kSetupHeader, c.value)), c.taken);
        // Holds for the accepted case too: it is taken because it asks for no change.
        EXPECT_EQ(HeaderHex(context, kSetupHeader), own);
        if (!c.taken) {
            EXPECT_FALSE(dtm.LastSetParametersError().empty());
        }
    }
    // A byte string that cannot be coded is refused like any bad value.
    EXPECT_FALSE(dtm.SetParameters("", ParameterDocument(kSetupPassword, "ABC")));
    EXPECT_TRUE(session.Close());
}

// A stored header could steer a value to a different object. Loading has to put the element's own
// header back, list it in ResetHeaders and say so on standard error.
TEST_F(TransferFaultTest, AProjectHeaderNamingAnotherObjectIsResetOnLoadAndReported)
{
    frame::ProjectInstance project;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(project_, project, error)) << error;
    // A898 is 43160 and 21 is sub-index 33, while this element's own object is 43161, which is
    // A899.
    project.bag.WriteProperty(kSetupHeader, platform::Variant(std::string("A89821C102")));
    // Saved under another name, so the suite's project keeps its header.
    const std::string path = (folder_->Path() / "project_redirected.xml").string();
    ASSERT_TRUE(frame::ProjectStorage::Save(project, path, error)) << error;

    SessionOptions o = Options("download", path);
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    EXPECT_EQ(session.Dtm()->ResetHeaders(), std::vector<std::string>{kSetupHeader});
    EXPECT_NE(err.str().find(std::string("corvex-frame: project: ") + kSetupHeader), std::string::npos)
        << err.str();
    // Only the three bytes that name the object are compared, not the control byte and what
    // follows.
    EXPECT_EQ(HeaderHex(context, kSetupHeader).substr(0, 6), "A89921");
    // The download sends the setup password to its own object only.
    ASSERT_TRUE(session.RunVerb()) << err.str();
    // Counts writes per object from the log. After the seven characters of "TX 128 " each byte
    // takes three, so the object stands at 7 to 14 and the control byte at 16. A line longer than
    // 22 characters has a sixth byte, that is, data after the five of the header.
    std::map<std::string, int> writes;
    for (const std::string& line : session.Log()->Lines())
        if (line.rfind("TX 128 ", 0) == 0 && line.size() > 22 && line.substr(16, 2) == "C1")
            ++writes[line.substr(7, 8)];
    // Without the reset both passwords would go to A8 98 21, giving 2 here and 0 below; a key
    // never logged reads as 0.
    EXPECT_EQ(writes["A8 98 21"], 1);
    EXPECT_EQ(writes["A8 99 21"], 1);
    EXPECT_TRUE(session.Close());
}

TEST_F(TransferFaultTest, AHeaderThatCannotBeBuiltIsAFailedElement)
{
    FrameSession session(Options("download"), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    // Two bytes in place of five, set after Open so that it is the transfer and not the loading of
    // the project that meets the bad header.
    context.Parameters().Item(kSetupHeader)->LetTransientValue(platform::Variant::Bytes({0xA8, 0x99}));
    EXPECT_FALSE(session.RunVerb());
    const auto failed = FailedElements(session, err.str());
    // The failure is listed under the group, not under the header element that caused it.
    ASSERT_TRUE(failed.contains("p43161_32_passwort_setup/")) << err.str();
    EXPECT_NE(failed.at("p43161_32_passwort_setup/").find("could not be built"), std::string::npos);
    EXPECT_TRUE(session.Close());
}

TEST_F(TransferFaultTest, TheLogShowsNoMenuPassword)
{
    FrameSession session(Options("upload"), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    // Objects 43160 and 43161 with sub-index 33 appear in the log as A8 98 21 and A8 99 21. The
    // bytes D2 04 are 1234 with the low byte first: 0x04D2.
    for (const uint16_t object : {43160, 43161})
        session.Device()->Objects().Find(object, 33)->data = {0xD2, 0x04};
    ASSERT_TRUE(session.RunVerb()) << err.str();
    size_t seen = 0;
    for (const std::string& line : session.Log()->Lines()) {
        if (line.find(" A8 98 21 ") == std::string::npos && line.find(" A8 99 21 ") == std::string::npos)
            continue;
        // Applies to lines sent and received; the masked bytes are demanded only of the answers,
        // which carry the value in an upload.
        EXPECT_EQ(line.find("D2 04"), std::string::npos) << line;
        if (line.rfind("RX ", 0) != 0) continue;
        ++seen;
        EXPECT_NE(line.find("** **"), std::string::npos) << line;
    }
    // One answer for each of the two objects; without the count a log that lacked them would pass.
    EXPECT_EQ(seen, 2u);
    // The documentation does not show them either; the data set keeps them.
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    // The masking concerns the log only: the value itself arrived and is stored.
    EXPECT_EQ(platform::CLng(context.Parameters().Item(kSetupPassword)->GetTransientValue()), 1234);
    const std::string documentation = session.Dtm()->GetDocumentation(
        "<FDT><FunctionCall functionId=\"10\" operationPhase=\"engineering\"/></FDT>");
    EXPECT_EQ(documentation.find("1234"), std::string::npos);
    EXPECT_TRUE(session.Close());
}

}  // namespace
