/*
 * Runs whole frame sessions against a simulated device and checks what comes out: notifications,
 * wire log, project files, pictures, printed lines and exit status. Many tests follow one path:
 * fill the options, Open, start a transfer or a verb, look at the container, the log or the DTM's
 * context, then Close. Others call Run, whose result is 0 for success, 1 for a job that failed and
 * 2 for options that cannot be used. The last groups need no session and check the command-line
 * parser and the console message box with tables of cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/app/session/ConsoleMessageBox.h"
#include "frame/app/session/FrameSession.h"
#include "frame/host/FrameContainer.h"
#include "frame/host/HartChannel.h"
#include "frame/host/TransactionLog.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "platform/forms/QtTimer.h"
#include "runtime/DTMContext.h"
#include "runtime/DeviceTypeInfo.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/fdt/HartCommunicationXml.h"
#include "runtime/fdt/IFdtCommunicationEvents.h"
#include "tests/frame/ProgramRun.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMMain.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;

// Mask over bits 16 to 19 of an element's status flags. Flags of 0x20001, for example, leave
// 0x20000 after the mask and count as an error, while 0x00001 leaves 0 and does not.
constexpr int32_t kCommunicationErrors = 0xF0000;

// The verb matters to RunVerb and Run. Tests that call Transfer or the DTM's own requests choose
// the direction themselves and can keep the default.
SessionOptions Options(const std::string& verb = "upload")
{
    SessionOptions o;
    o.verb = verb;
    return o;
}

// Result of the last notification with this name, and with this invoke id if one is given. Nothing
// recorded gives an empty optional, which equals neither true nor false, so a comparison with
// either fails when the end was never reported.
std::optional<bool> Finished(const frame::FrameContainer& container, const std::string& name,
                             const std::string& invokeId = "")
{
    std::optional<bool> result;
    // The loop does not stop at the first match, so a later transfer's result replaces an earlier
    // one. A notification without a success flag is read as false.
    for (const auto& n : container.Notifications())
        if (n.name == name && (invokeId.empty() || n.argument == invokeId))
            result = n.success.value_or(false);
    return result;
}

// Number of places where the text occurs. The search goes on one character after each hit, so
// overlapping hits count too: "aa" occurs twice in "aaa". The patterns used here cannot overlap
// themselves.
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Equal as VB compares them (a number may come back as another numeric kind), or identical.
bool SameValue(const platform::Variant& a, const platform::Variant& b)
{
    if (a.SameAs(b)) return true;
    // The check of both kinds comes first, so differing values that are not numbers are unequal
    // without any conversion. An exception while comparing counts as a difference, which lets the
    // caller name the element instead of losing the test.
    try {
        return a.IsNumericType() && b.IsNumericType() && platform::VbEquals(a, b);
    } catch (const std::exception&) {
        return false;
    }
}

// gtest builds a new fixture for each test, so the folder and both streams start empty. Within one
// test the streams collect the text of every session given them, which is why tests with several
// sessions clear them in between. Sessions are locals of the test body and are gone before the
// services and streams are destroyed.
class FrameSessionTest : public ::testing::Test {
protected:
    platform::FakeServices services;
    runtime::test::TempFolder folder{"frame_session"};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FrameSessionTest, UploadReadsEveryUploadElementAndTellsTheFrame)
{
    FrameSession session(Options(), out, err);
    // ASSERT leaves the test when Open fails, since the lines after it dereference the container
    // and the DTM.
    ASSERT_TRUE(session.Open()) << err.str();
    // True asks for an upload, from device to data set, and false for a download. The call returns
    // when the transfer has ended, so the notification can be checked on the next line.
    ASSERT_TRUE(session.Transfer(true)) << err.str();
    EXPECT_EQ(Finished(*session.Container(), "OnUploadFinished"), true);
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    size_t uploaded = 0;
    for (const auto& e : context.Parameters().Elements()) {
        // Counts the elements by asking each one, independently of the session's own summary, and
        // the two numbers must agree further down. The check that the count is above zero keeps an
        // empty list from passing.
        if (!e->IsUploadParam(&context)) continue;
        ++uploaded;
        EXPECT_EQ(e->GetStatusFlags() & kCommunicationErrors, 0) << e->GetName();
    }
    EXPECT_GT(uploaded, 0u);
    EXPECT_EQ(session.Summary().elementsRead, uploaded);
    EXPECT_GT(session.Summary().transactions, 1u);
    EXPECT_GT(session.Summary().wireMilliseconds, 0.0);
    EXPECT_EQ(platform::CLng(context.Parameters().Item("DataStatus")->GetTransientValue()), 1);
    EXPECT_TRUE(session.Close());
}

TEST_F(FrameSessionTest, TheSessionKeepsTheClockOfTheProcess)
{
    const double moment = 47000.25;  // 2028-09-04 06:00, not the fake clock's default
    services.clock->SetNow(moment);
    {
        // The inner block ends this session before the services are exchanged below, so no session
        // sees its clock change while it runs.
        FrameSession session(Options(), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        // Compared exactly: 47000.25 has an exact binary form, and opening a session must neither
        // replace the installed clock nor set it to another time.
        EXPECT_EQ(platform::Services::Current().Clock().Now(), moment);
        EXPECT_TRUE(session.Close());
    }
    // The program installs nothing: its session runs on the system clock.
    platform::ScopedServices none{platform::Services{}};
    // The services just installed are empty, so the clock is put into them here, before the
    // session opens and can ask for the time.
    platform::Services::Current().clock = std::make_shared<platform::SystemClock>();
    FrameSession session(Options(), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    // Looks at the type of the clock and not at the time, which moves on between two readings. The
    // cast gives null for any other kind of clock.
    EXPECT_NE(dynamic_cast<platform::SystemClock*>(&platform::Services::Current().Clock()), nullptr);
    EXPECT_TRUE(session.Close());
}

TEST_F(FrameSessionTest, OnlyAskedForOrOnADisplayDoesTheDeviceAnswerAtTheWireTime)
{
    // Tests run headless: instant unless the line says otherwise.
    for (const auto& [pace, paced] :
         {std::pair{"", false}, std::pair{"instant", false}, std::pair{"real", true}}) {
        SCOPED_TRACE(pace);
        SessionOptions o = Options();
        // An empty pace leaves the choice to the session, which takes instant answers when there
        // is no display.
        o.pace = pace;
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        EXPECT_EQ(session.Channel()->Paced(), paced);
        EXPECT_TRUE(session.Close());
    }
}

// Counts the answers of the channel.
class Answers : public fdt::IFdtCommunicationEvents {
public:
    // An abort is no answer: it leaves the count at zero, so a wait for an answer does not take a
    // broken connection for a reply.
    void OnAbort(const std::string&) override {}
    void OnConnectResponse(const std::string&, const std::string&) override { ++count; }
    void OnDisconnectResponse(const std::string&, const std::string&) override { ++count; }
    void OnTransactionResponse(const std::string&, const std::string&) override { ++count; }
    int count = 0;
};

// On the event loop's own timers a paced answer is waited for asleep: the loop that waits for it looks
// a few times, not thousands, however long the wire takes, and gives up only when nothing is on it.
TEST_F(FrameSessionTest, APacedAnswerOnRealTimersIsWaitedForAsleep)
{
    // A copy of the current services in which the timers alone are exchanged, so the clock and the
    // rest stay as the fixture set them. The scope is declared before the session and so outlives
    // it.
    platform::Services real = platform::Services::Current();
    real.timers = std::make_shared<platform::QtTimerFactory>();
    platform::ScopedServices scope(real);
    SessionOptions o = Options();
    o.pace = "real";
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    const auto answers = std::make_shared<Answers>();
    // Command 0 in short frames: 332 ms on the wire.
    ASSERT_FALSE(session.Channel()
                     ->ConnectRequest(answers, "c", fdt::HartCommunicationXml::BuildConnectRequest({0}))
                     .empty());
    // The request has only been sent at this point. Its answer hangs on a timer, and the counter
    // can move only once RunUntil lets the event loop run.
    ASSERT_TRUE(session.Channel()->OnTheWire());
    int looks = 0;
    // RunUntil calls the condition each time it wakes, so the number of looks shows how it waits.
    // Asleep until the timer fires it looks a few times; spinning through 332 ms it would look
    // thousands of times. The limit of 50 leaves room for other events that wake the loop.
    EXPECT_TRUE(session.RunUntil([&] {
        ++looks;
        return answers->count > 0;
    }));
    EXPECT_EQ(answers->count, 1);
    EXPECT_LT(looks, 50) << "the wait returned before the answer's timer";
    EXPECT_FALSE(session.Channel()->OnTheWire());
    EXPECT_FALSE(session.WaitForTheWire()) << "nothing on the wire: nothing to wait for";
    EXPECT_TRUE(session.Close());
}

TEST_F(FrameSessionTest, DownloadWritesTheDataSet)
{
    // Without a project the values are the DTM's initial ones: written after a yes.
    SessionOptions o = Options("download");
    // Left unanswered, the question would take the answer that writes nothing, and there would be
    // no writes to count below.
    o.answers = {{"empty-project", platform::vbYes}};
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    ASSERT_TRUE(session.RunVerb()) << err.str();
    EXPECT_EQ(Finished(*session.Container(), "OnDownloadFinished"), true);
    size_t writes = 0;
    // A logged request with exactly five bytes after "TX 128 " is as long as the pattern and is
    // not counted; one that carries data after them is longer and is. The order-code read "TX 128
    // 7F 09 1D C0 00" has five bytes, so reads of that form do not pass for writes.
    for (const std::string& line : session.Log()->Lines())
        if (line.rfind("TX 128 ", 0) == 0 && line.size() > std::string("TX 128 00 00 00 00 00").size())
            ++writes;
    EXPECT_GT(writes, 0u);
    EXPECT_TRUE(session.Close());
}

// A verb that changes the project says on standard output what it did and where it kept it; one that
// failed says only why.
TEST_F(FrameSessionTest, AVerbThatChangesTheProjectSaysWhatItDidAndWhereItKeptIt)
{
    const std::string project = (folder.Path() / "p.xml").string();
    const std::string state = (folder.Path() / "device.mem").string();
    const std::string document = (folder.Path() / "damping.xml").string();
    // The stream is a temporary that closes at the end of the statement, so the whole document is
    // on disk before a session reads it.
    std::ofstream(document)
        << R"(<FDT xmlns="x-schema:DTMParameterSchema.xml" xmlns:fdt="x-schema:FDTDataTypesSchema.xml">
<DtmVariables><DtmVariable name="p33162_32_zeitkonstante/p33162_32_zeitkonstante">
<fdt:Value><fdt:Display string="2.5[s]"/></fdt:Value></DtmVariable></DtmVariables></FDT>)";
    struct Case {
        const char* verb;
        bool withProject;
        bool withState;
        int status;
        std::vector<std::string> said;  // the lines of standard output, each in part
    };
    const std::string made = "; the new project " + project + " was made";
    const std::string given = "set " + document + ": the file's values were given";
    const std::string newDevice = "is a new one in each run without --sim-state";
    // The order of the cases matters, since they share the project and the state file. The first
    // upload makes the project, the second finds nothing to change, set puts 2.5 s into it and
    // saves, and the download then gives that project to the device kept in the state file. Moved
    // or run alone, a case would find other files and print other words.
    const Case cases[] = {
        {"upload", true, true, 0, {"values read from the device in", made}},
        {"upload", true, true, 0, {"; the project " + project + " already stated that and is left as it is"}},
        {"set", true, false, 0, {given + "; the project " + project + " was saved"}},
        {"download", true, true, 0, {"download: the device took ", " already stated that"}},
        {"upload", false, false, 0, {"no --project was given, so they are kept nowhere", newDevice}},
        {"download", true, false, 0, {"download: the device took ", newDevice}},
        {"set", false, false, 0, {given, "no --project was given"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + (c.withProject ? " with" : " without") + " a project");
        SessionOptions o = Options(c.verb);
        if (c.withProject) o.project = project;
        if (c.withState) o.simState = state;
        // Only set reads a file, so the document is named for that verb alone.
        if (std::string(c.verb) == "set") o.verbFile = document;
        // Both streams are emptied for each case, so the line count and the texts below belong to
        // one run.
        out.str({});
        err.str({});
        // The session is a temporary and is gone after this statement. What one case leaves for
        // the next is in the files, as it would be between two runs of the program.
        EXPECT_EQ(FrameSession(o, out, err).Run(), c.status) << err.str();
        for (const std::string& part : c.said)
            EXPECT_NE(out.str().find(part), std::string::npos) << out.str();
        // One line says what the verb did. A second one, on the simulated device being new in each
        // run, comes when a transfer ran without a state file: upload without state gives 2 lines,
        // set without state gives 1, since it does not touch the device, and download with state
        // gives 1.
        EXPECT_EQ(Count(out.str(), "\n"), std::string(c.verb) != "set" && !c.withState ? 2u : 1u)
            << out.str();
    }
    // A run that fails says why on standard error and nothing on standard output.
    std::ofstream(document) << "<FDT/";
    // The document was just replaced by one that breaks off inside its first tag, so it cannot be
    // parsed as XML.
    SessionOptions o = Options("set");
    o.project = project;
    o.verbFile = document;
    out.str({});
    EXPECT_EQ(FrameSession(o, out, err).Run(), 1);
    EXPECT_EQ(out.str(), "");
}

TEST_F(FrameSessionTest, AnOrderCodeThatCannotBeTransferredRefusesTheUpload)
{
    SessionOptions o = Options();
    o.simOrderCode = "TX52061100";  // sensor and electronics option 6
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    // Transfer reports the refusal through its result, and the frame still gets an
    // OnUploadFinished with false, so a caller that waits for the notification is not left
    // waiting.
    EXPECT_FALSE(session.Transfer(true));
    EXPECT_EQ(Finished(*session.Container(), "OnUploadFinished"), false);
    // Each box the session shows is printed as a line that starts with MESSAGE, so this proves
    // that the refusal was explained to the user.
    EXPECT_NE(err.str().find("MESSAGE "), std::string::npos);
    // The refused request is gone: a new one may start.
    EXPECT_EQ(session.Dtm()->PendingUploadInvokeId(), "");
    EXPECT_TRUE(session.Close());
}

TEST_F(FrameSessionTest, ASecondRequestWhileOneIsPendingIsRefusedAndTheFirstEnds)
{
    FrameSession session(Options(), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    // The request is accepted and returns with the upload still pending. The event loop has not
    // run since, so both requests below arrive in the middle of it.
    ASSERT_TRUE(session.Dtm()->UploadRequest("first", ""));
    EXPECT_FALSE(session.Dtm()->DownloadRequest("second", ""));
    EXPECT_FALSE(session.Dtm()->UploadRequest("third", ""));
    EXPECT_EQ(session.Dtm()->PendingUploadInvokeId(), "first");
    // Waits for the end of this one invoke id. The refused upload has already recorded an
    // OnUploadFinished of its own, and a wait by name alone would stop at that one.
    EXPECT_TRUE(session.RunUntil(
        [&] { return Finished(*session.Container(), "OnUploadFinished", "first").has_value(); }));
    EXPECT_EQ(Finished(*session.Container(), "OnUploadFinished", "first"), true);
    // The ends of the refused requests were recorded before the loop ran, so the first upload's
    // end must be the last entry.
    EXPECT_EQ(session.Container()->Notifications().back().argument, "first");
    // The refused requests heard their end at once, so no frame waits for them.
    EXPECT_EQ(Finished(*session.Container(), "OnDownloadFinished", "second"), false);
    EXPECT_EQ(Finished(*session.Container(), "OnUploadFinished", "third"), false);
    EXPECT_TRUE(session.Transfer(true)) << err.str();  // a later request runs once the first has ended
    EXPECT_TRUE(session.Close());
}

TEST_F(FrameSessionTest, AnOrderCodeThatCouldNotBeReadIsNotCompared)
{
    SessionOptions o = Options("download");
    // The fault is written as kind, command and count. Here the device leaves command 128
    // unanswered, with * in place of a number, so repeating the request does not help.
    o.simFaults = {"noanswer:128:*"};
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    // The download has to stop at the order code: without an answer there is nothing to compare,
    // and the device must not be written on a guess.
    EXPECT_FALSE(session.Transfer(false));
    EXPECT_EQ(Finished(*session.Container(), "OnDownloadFinished"), false);
    EXPECT_EQ(session.Dtm()->PendingDownloadInvokeId(), "");
    // Nothing was written: the only OBX request on the wire is the order-code read.
    for (const std::string& line : session.Log()->Lines())
        if (line.rfind("TX 128 ", 0) == 0) {
            // Bytes 7F 09 are 32521 and 1D is 29, the object and index under which the simulated
            // device keeps its order code. Every request with command 128 is compared, so a
            // repeated read passes and any other request fails.
            EXPECT_EQ(line, "TX 128 7F 09 1D C0 00");
        }
    EXPECT_TRUE(session.Close());
}

TEST_F(FrameSessionTest, ParametersDocumentationFunctionsAndInformationReturnTheirXml)
{
    struct Case {
        const char* verb;
        const char* mustContain;
    };
    // Each verb gets a session of its own, so Output holds the XML of that verb alone. The second
    // string is a piece that this kind of document must contain.
    for (const Case c : {Case{"parameters", "<DtmVariables>"}, Case{"documentation", "DocumentVariables"},
                         Case{"functions", "functionId=\"10\""}, Case{"information", "DtmInfo"}}) {
        FrameSession session(Options(c.verb), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        ASSERT_TRUE(session.RunVerb()) << c.verb << ": " << err.str();
        EXPECT_NE(session.Output().find(c.mustContain), std::string::npos)
            << c.verb << ": " << session.Output();
        EXPECT_TRUE(session.Close());
    }
}

TEST_F(FrameSessionTest, TheFunctionListNamesTheOnlineFunctionsEnabledOnTheFramesChannel)
{
    FrameSession session(Options("functions"), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    ASSERT_TRUE(session.RunVerb()) << err.str();
    pugi::xml_document list;
    ASSERT_TRUE(list.load_string(session.Output().c_str())) << session.Output();
    for (const char* id : {"40", "41", "50", "60"}) {
        // Searches the whole tree at any depth for the first node with this id. In pugixml a
        // missing attribute reads as an empty string, so nodes without functionId simply do not
        // match.
        const pugi::xml_node function = list.find_node(
            [&](pugi::xml_node n) { return std::string(n.attribute("functionId").value()) == id; });
        ASSERT_TRUE(function) << "function " << id << " is not listed";
        // A missing Status element or attribute also reads as an empty string, and the comparison
        // reports it as a failure.
        EXPECT_STREQ(function.child("Status").attribute("enabled").value(), "1") << id;
    }
    EXPECT_TRUE(session.Close());
}

TEST_F(FrameSessionTest, TheProjectFileRoundTripsTheDataSet)
{
    const std::string project = (folder.Path() / "project.xml").string();
    std::vector<std::pair<std::string, platform::Variant>> uploaded;
    {
        // The first session is closed and destroyed before the second opens, so the values read
        // later can come from the project file alone.
        FrameSession session(Options(), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        ASSERT_TRUE(session.Transfer(true)) << err.str();
        ASSERT_TRUE(session.SaveProject(project)) << err.str();
        // Names and values are copied out while the session is open, since the elements belong to
        // its context.
        for (const auto& e : session.Dtm()->DTMContext()->Parameters().Elements())
            uploaded.emplace_back(e->GetName(), e->GetTransientValue());
        EXPECT_TRUE(session.Close());
    }
    SessionOptions o = Options("parameters");
    o.project = project;
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    std::vector<std::pair<std::string, platform::Variant>> loaded;
    for (const auto& e : session.Dtm()->DTMContext()->Parameters().Elements())
        loaded.emplace_back(e->GetName(), e->GetTransientValue());
    // The language and the communication state are the session's own, not the project's.
    const auto own = [](const std::string& name) { return name == "CommStatus" || name == "DataStatus"; };
    // Removed from both lists alike, so that the sizes and positions still correspond in the
    // comparison below.
    std::erase_if(uploaded, [&](const auto& p) { return own(p.first); });
    std::erase_if(loaded, [&](const auto& p) { return own(p.first); });
    // ASSERT, because the loop below uses one index for both lists. Elements are compared position
    // by position, so their order has to be the same in both sessions.
    ASSERT_EQ(loaded.size(), uploaded.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].first, uploaded[i].first);
        // Values pass through text in the project file, so a number may return as another numeric
        // type. The message prints both types, because two values can look the same as text and
        // still differ.
        EXPECT_TRUE(SameValue(loaded[i].second, uploaded[i].second))
            << loaded[i].first << ": " << platform::CStr(loaded[i].second) << " (type "
            << static_cast<int>(loaded[i].second.Type()) << ") after the upload "
            << platform::CStr(uploaded[i].second) << " (type " << static_cast<int>(uploaded[i].second.Type())
            << ")";
    }
    EXPECT_TRUE(session.Close());
}

// The program's run of its default session: the CTest corvex_frame_session is this test alone.
TEST_F(FrameSessionTest, TheDefaultSessionWritesItsFilesAndASummary)
{
    const std::filesystem::path written = folder.Path() / "session";
    // The person's files in the screens folder stay, those that only look like pictures too (a link
    // among them); only the names a run writes go.
    const std::filesystem::path screens = written / "screens";
    // Creates the session and screens folders on the way, so the run finds them already there with
    // files in them.
    std::filesystem::create_directories(screens / "album");
    std::ofstream(screens / "notes.txt") << "notes";
    std::ofstream(screens / "album" / "holiday.jpg") << "holiday";
    // Begins with node_ and ends in .png as the run's own pictures do, yet it is no name that a
    // run writes. Clearing the folder by that pattern alone would delete it.
    std::ofstream(screens / "node_mine.png") << "mine";
    std::filesystem::create_symlink("notes.txt", screens / "function_vacation.png");
    // Has the form of a real picture's name, like node_Node0.png, but belongs to no node of this
    // run. It must be gone afterwards, or the folder would mix two runs.
    std::ofstream(screens / "node_Node99999.png") << "an earlier run's picture";
    const frametest::ProgramRun run = frametest::RunProgram({"--out", written.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* file : {"project.xml", "transactions.log", "parameters.xml"})
        EXPECT_TRUE(std::filesystem::exists(written / file)) << file;
    EXPECT_NE(run.out.find("elements read: "), std::string::npos);
    EXPECT_NE(run.out.find("wire time: "), std::string::npos);
    EXPECT_NE(run.out.find("DTM time: "), std::string::npos);
    // Headless, every node and every function with a user interface is pictured, and the contact sheet
    // shows them all.
    EXPECT_NE(run.out.find("contact sheet: " + (written / "contact_sheet.png").string()), std::string::npos)
        << run.out;
    for (const char* file : {"contact_sheet.png", "screens/node_Node0.png", "screens/function_10.png"})
        EXPECT_TRUE(std::filesystem::exists(written / file)) << file;
    // The count the run stopped at the screens folder names as due (RunFilesTest) is this run's.
    EXPECT_NE(run.out.find("screenshots:   52 of 52 in " + screens.string()), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(screens / "node_Node99999.png"));
    // Asks about the link itself, where exists would follow it to notes.txt.
    EXPECT_TRUE(std::filesystem::is_symlink(screens / "function_vacation.png"));
    for (const auto& [file, text] :
         {std::pair{"notes.txt", "notes"}, std::pair{"album/holiday.jpg", "holiday"},
          std::pair{"node_mine.png", "mine"}}) {
        std::ifstream in(screens / file);
        // Reads the file to its end. A file that was deleted gives an empty string and one that
        // was overwritten gives other text, so both fail here.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << file;
    }
}

TEST_F(FrameSessionTest, OpenHeadlessWritesThePictureAndReleasesTheUserInterface)
{
    SessionOptions o = Options("open");
    o.screenshot = (folder.Path() / "ui.png").string();
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    EXPECT_TRUE(session.RunVerb()) << err.str();
    EXPECT_TRUE(std::filesystem::exists(o.screenshot));
    EXPECT_NE(out.str().find("screenshot: " + o.screenshot), std::string::npos) << out.str();
    // The user interface opened for the picture has to be closed again by the verb. An invoke id
    // left in the GUI manager would mean that it is still open.
    EXPECT_TRUE(session.Dtm()->DTMContext()->GUIManager().InvokeIds().empty());
    // The data set is locked under the DTM's system tag, so the lock is looked up by that tag. A
    // lock left behind would keep the next user interface from taking it.
    EXPECT_FALSE(session.Container()->IsLocked(session.Dtm()->DTMContext()->SystemTag()));
    EXPECT_TRUE(session.Close());
}

TEST_F(FrameSessionTest, OpenFailsClearlyForAUserInterfaceThatIsNotThereOrAnUnknownFunctionOrNode)
{
    struct Case {
        int32_t function;
        std::string node;
        std::string reason;
        std::string unregistered = {};  // a user interface taken out of the registry for the case
        int32_t userLevel = 4;
    };
    // The reasons tell apart what can stand in the way: a class that cannot be created, a function
    // not in the list, and a node that is unknown, behind the service code, above the user's level
    // or without its hardware. Node92 needs level 2, so its case runs with level 1 and an empty
    // fourth field to reach the last one.
    const Case cases[] = {
        {101, "", "Tolvane.device_detect cannot be created", "Tolvane.device_detect"},
        {4711, "", "is not in the DTM's function list"},
        {10, "NoSuchNode", "The navigation tree has no node \"NoSuchNode\"."},
        {10, "Node1430", "The node \"Node1430\" is hidden until the service access code is entered."},
        {10, "Node92", "The node \"Node92\" is hidden: it needs user level 2 (maintenance) or above.", "", 1},
        {10, "Node491",
         "The node \"Node491\" is hidden: the hardware of the device or its settings do not include it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        SessionOptions o = Options("open");
        o.userLevel = c.userLevel;
        o.functionId = c.function;
        o.node = c.node;
        o.screenshot = (folder.Path() / "ui.png").string();
        // Streams of its own for each case, so a reason found below was printed by this case and
        // not by an earlier one.
        std::ostringstream caseOut, caseErr;
        FrameSession session(o, caseOut, caseErr);
        ASSERT_TRUE(session.Open()) << caseErr.str();
        // The next session's Open registers it again.
        if (!c.unregistered.empty()) platform::ClassRegistry::Global().Unregister(c.unregistered);
        EXPECT_FALSE(session.RunVerb()) << c.function;
        EXPECT_NE(caseErr.str().find(c.reason), std::string::npos) << caseErr.str();
        // A failed open must leave nothing behind: no invoke id may stay registered, or Close
        // would meet a user interface that never appeared.
        EXPECT_TRUE(session.Dtm()->DTMContext()->GUIManager().InvokeIds().empty());
        EXPECT_TRUE(session.Close());
    }
}

TEST_F(FrameSessionTest, ParametersListEveryTransferredElementAndSetTakesThemBack)
{
    FrameSession session(Options("parameters"), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    ASSERT_TRUE(session.Transfer(true)) << err.str();
    ASSERT_TRUE(session.RunVerb()) << err.str();
    const std::string parameters = session.Output();
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    runtime::ParameterCollection& all = context.Parameters();
    // Accepts a null element, because the lookup of a group by name below may find none.
    const auto transferred = [&](const std::shared_ptr<runtime::IPrivateDataElement>& e) {
        return e && (e->IsUploadParam(&context) || e->IsDownloadParam(&context));
    };
    size_t expected = 0;
    for (const auto& e : all.Elements()) {
        const std::string name = e->GetName();
        // A name that ends in a slash is a group. Groups are not expected as variables themselves,
        // but they decide about their members.
        if (name.ends_with('/')) continue;
        // Splits a member's name from its group: for
        // p33162_32_zeitkonstante/p33162_32_zeitkonstante the part up to and including the slash,
        // p33162_32_zeitkonstante/, is the group that is looked up. A name without a slash has no
        // group and must be transferred in its own right.
        const size_t slash = name.rfind('/');
        // A member travels with its group.
        if (!transferred(e) &&
            (slash == std::string::npos || !transferred(all.Find(name.substr(0, slash + 1)))))
            continue;
        ++expected;
        // The closing quote is part of the search, so a name that is only the beginning of a
        // longer one does not count as found.
        EXPECT_NE(parameters.find("<DtmVariable name=\"" + name + "\""), std::string::npos) << name;
    }
    // A floor for the count: if the filter above let almost nothing through, the comparisons would
    // pass without proving much.
    EXPECT_GT(expected, 100u);
    // The space after the tag name keeps the enclosing <DtmVariables> out of the count. With every
    // expected name found above, an equal total means that the document lists nothing beyond them.
    EXPECT_EQ(Count(parameters, "<DtmVariable "), expected);
    // The frame hands the document back unchanged: every variable is taken.
    EXPECT_TRUE(session.Dtm()->SetParameters("", parameters)) << err.str();
    EXPECT_TRUE(session.Close());
}

TEST_F(FrameSessionTest, AStoredProjectKeepsItsDeviceTypeSoALaterConnectionAsksNothing)
{
    const std::string project = (folder.Path() / "project.xml").string();
    {
        SessionOptions o = Options();
        o.project = project;
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        ASSERT_TRUE(session.Transfer(true)) << err.str();
        EXPECT_TRUE(session.Close());  // saves the project
    }
    ASSERT_TRUE(std::filesystem::exists(project));
    // The upload's messages are dropped, so the searches in err below see the download session
    // alone.
    err.str("");
    SessionOptions o = Options("download");
    o.project = project;
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    // Read before any transfer in this session, so the two ids can come only from the stored
    // project. Without them the later connection would have to ask about the device type.
    const runtime::DeviceTypeInfo& type = session.Dtm()->DTMContext()->DeviceType();
    EXPECT_TRUE(type.ManufacturerId().SameAs(platform::Variant(int32_t{252})));
    EXPECT_TRUE(type.DeviceTypeId().SameAs(platform::Variant(int32_t{197})));
    EXPECT_TRUE(session.Transfer(false)) << err.str();
    EXPECT_EQ(Finished(*session.Container(), "OnDownloadFinished"), true);
    // The project as the upload made it: what it lacks is left out and said, nothing is asked.
    EXPECT_EQ(err.str().find("Yes/No"), std::string::npos) << err.str();
    EXPECT_NE(
        err.str().find(
            "Number of preambles in the device responses: left out, the device keeps its own value [OK]"),
        std::string::npos)
        << err.str();
    EXPECT_TRUE(session.Close());
}

TEST_F(FrameSessionTest, TheSimulatedDeviceIsBuiltAsTheOrderCodeSays)
{
    SessionOptions o = Options();
    o.simOrderCode = "TX52011d10";  // slots C and D and the platform name no hardware
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    // Looks into the simulated device itself and not at what the DTM read from it. The code must
    // be stored unchanged, lower-case d included.
    const auto* code = session.Device()->Objects().Find(32521, 29);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(std::string(code->data.begin(), code->data.end()), "TX52011d10");
    for (const char* object : {"39100", "42080", "42098", "42050", "42099"})
        EXPECT_NE(err.str().find("warning: the order code TX52011d10 names no hardware for object " +
                                 std::string(object)),
                  std::string::npos)
            << object << ": " << err.str();
    // Together with the five objects searched for above, a count of five means that there is no
    // further warning.
    EXPECT_EQ(Count(err.str(), "warning: "), 5u);
    EXPECT_TRUE(session.Close());

    // The first session's warnings are still in the stream and would fail the check that a
    // complete code gives none.
    err.str("");
    SessionOptions full = Options();
    full.simOrderCode = "TX52011D00";
    FrameSession built(full, out, err);
    ASSERT_TRUE(built.Open()) << err.str();
    EXPECT_EQ(err.str().find("warning: "), std::string::npos) << err.str();
    EXPECT_EQ(built.Device()->Objects().Find(42070, 33)->data, std::vector<uint8_t>{5});  // slot A detection
    EXPECT_TRUE(built.Close());
}

// A run that cannot do its job says what went wrong, naming the file, and ends with status 1.
TEST_F(FrameSessionTest, EveryVerbThatFailsSaysWhyAndEndsWithStatus1)
{
    // The file name has 5004 characters, more than Linux allows for a name or for a whole path, so
    // the system itself refuses it.
    const std::string longPath = (folder.Path() / std::string(5000, 'p')).string() + ".xml";
    struct Case {
        const char* what;
        std::function<void(SessionOptions&)> set;
        std::string said;
    };
    // The failures come from the system and need no special rights: nothing can be created below
    // /dev/null, which is no folder, and on Linux every write to /dev/full ends as on a full disk.
    // Each case changes the default upload options just as far as it needs.
    const Case cases[] = {
        {"an out folder below a file",
         [](SessionOptions& o) {
             o.verb = "";
             o.out = "/dev/null/x";
         },
         "/dev/null/x"},
        {"a project path too long", [&](SessionOptions& o) { o.project = longPath; }, "File name too long"},
        {"a log on a full disk", [](SessionOptions& o) { o.log = "/dev/full"; }, "/dev/full"},
        {"documentation of a function not listed",
         [](SessionOptions& o) {
             o.verb = "documentation";
             o.functionId = 99999;
         },
         "function 99999 is not in the DTM's function list"},
        {"documentation of a negative function",
         [](SessionOptions& o) {
             o.verb = "documentation";
             o.functionId = -7;
         },
         "function -7 is not in the DTM's function list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionOptions o = Options();
        c.set(o);
        err.str("");
        FrameSession session(o, out, err);
        // Run must return 1, not 2, which stands for options refused before anything starts.
        EXPECT_EQ(session.Run(), 1);
        EXPECT_NE(err.str().find("corvex-frame: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    }
}

// A transfer still running when the session closes ends on its own before communication is released.
TEST_F(FrameSessionTest, CommunicationIsNeverReleasedWhileATransferRuns)
{
    FrameSession session(Options(), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    // Only starts the upload. No event loop runs before Close, so the transfer is certainly
    // unfinished when the session is told to end.
    ASSERT_TRUE(session.Dtm()->UploadRequest("running", ""));
    EXPECT_TRUE(session.Close()) << err.str();
    const auto& all = session.Container()->Notifications();
    // Position of the first notification with this name, or the size of the list if there is none.
    // A smaller position means an earlier call, which is how the order is checked below.
    const auto at = [&](const std::string& name) {
        return std::find_if(all.begin(), all.end(), [&](const auto& n) { return n.name == name; }) -
               all.begin();
    };
    // Closing waits for the upload and does not break it off: it ends with success under its own
    // invoke id.
    EXPECT_EQ(Finished(*session.Container(), "OnUploadFinished", "running"), true);
    EXPECT_LT(at("OnUploadFinished"), at("OnPreparedToReleaseCommunication"));
    EXPECT_EQ(err.str().find("Communication is active"), std::string::npos) << err.str();
}

TEST_F(FrameSessionTest, AValueThatCannotBeUsedIsAnErrorOfTheCommandLineWithItsReason)
{
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // The order codes miss the rule in three ways: 9 characters, 11 characters, and 10 of which
    // one is a tab. The levels -1 and 6 lie just outside the accepted 0 to 5, and 99999 does not
    // fit the 16 bits of a Windows language id.
    const Case cases[] = {
        {{"--sim-order-code", "TX52011D0"}, "expected 10 printable ASCII characters"},
        {{"--sim-order-code", "TX52011D000"}, "expected 10 printable ASCII characters"},
        {{"--sim-order-code", "TX52011\tD0"}, "expected 10 printable ASCII characters"},
        {{"--sim-revision", "2"}, "expected R.S, each from 0 to 255"},
        {{"--sim-fault", "bogus"}, "expected noanswer, busy, error, short, obxbusy or nofinish"},
        {{"--sim-fault", "busy:0:0"}, "count is no number from 1 to"},
        {{"--sim-fault", "noanswer:0:1:5"}, "value is only for error"},
        {{"--user-level", "-1"}, "-1 is no user level; expected 0 (observer)"},
        {{"--user-level", "6"}, "6 is no user level"},
        {{"--language", "0"}, "0 is no Windows language id"},
        {{"--language", "-1"}, "-1 is no Windows language id"},
        {{"--language", "99999"}, "99999 is no Windows language id"},
        {{"--language", "1024"}, "1024 is no Windows language id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> line = c.args;
        // With a verb added the line is complete, so the value is the one thing left to complain
        // about.
        line.push_back("upload");
        SessionOptions parsed;
        std::string error;
        EXPECT_FALSE(frame::ParseCommandLine(line, parsed, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;

        // Options handed over whole are checked the same way before anything starts.
        SessionOptions o = Options();
        // The same value goes straight into the options, past the parser. Fields that the case
        // does not name are left empty or at their defaults, so one bad value is tested at a time.
        o.simOrderCode = c.args[0] == "--sim-order-code" ? c.args[1] : "";
        o.simRevision = c.args[0] == "--sim-revision" ? c.args[1] : "";
        if (c.args[0] == "--sim-fault") o.simFaults = {c.args[1]};
        if (c.args[0] == "--user-level") o.userLevel = std::stoi(c.args[1]);
        if (c.args[0] == "--language") o.language = std::stoi(c.args[1]);
        err.str("");
        FrameSession session(o, out, err);
        // Status 2 marks a mistake in the options, and the session must find it before it creates
        // the DTM, as the null pointer below shows.
        EXPECT_EQ(session.Run(), 2);
        EXPECT_NE(err.str().find("corvex-frame: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
        EXPECT_EQ(session.Dtm(), nullptr) << "nothing was started";
    }
    // The other side of the limits: levels 0 and 5 are both accepted, an error fault may carry a
    // value, and a language id may be given in decimal or in hexadecimal, where 0x0409 is 1033.
    for (const std::vector<std::string>& usable :
         {std::vector<std::string>{"--sim-order-code", "TX52011D00", "--sim-revision", "2.2"},
          {"--sim-fault", "error:0:1:16", "--user-level", "0", "--language", "1031"},
          {"--user-level", "5", "--language", "0x0409"}}) {
        SessionOptions parsed;
        std::string error;
        std::vector<std::string> line = usable;
        line.push_back("upload");
        EXPECT_TRUE(frame::ParseCommandLine(line, parsed, error)) << error;
    }
}

TEST(FrameCommandLine, VerbsOptionsAndMistakes)
{
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // An empty line is refused, yet --out alone is enough, since it asks for the default session
    // without a verb. Question names and answers are read without regard to case or to spaces
    // around the equals sign. Giving --node twice is refused even when both values are the same.
    const Case cases[] = {
        {{"upload"}, true},
        {{"set", "file.xml"}, true},
        {{"set"}, false},
        {{"documentation", "--function", "40"}, true},
        {{"--function", "x", "documentation"}, false},
        {{"--answers", "write-lacked=yes,Newer-Firmware = NO", "download"}, true},
        {{"--answers", "yes,no", "download"}, false},
        {{"--answers", "maybe", "download"}, false},
        {{"--out", "dir"}, true},
        {{}, false},
        {{"fly"}, false},
        {{"upload", "download"}, false},
        {{"--bogus", "upload"}, false},
        {{"open"}, true},
        {{"--node", "Node21", "open", "--screenshot", "ui.png", "--function", "10"}, true},
        {{"open", "--node"}, false},
        {{"open", "extra"}, false},
        {{"open", "--pace", "real"}, true},
        {{"--pace", "instant", "upload"}, true},
        {{"open", "--pace", "slow"}, false},
        {{"open", "--pace"}, false},
        {{"--sim-busy", "3", "upload"}, true},
        {{"--sim-busy", "-5", "upload"}, false},
        {{"--sim-busy", "2147483647", "upload"}, false},
        // A value given twice is refused; faults and answers add up.
        {{"--project", "a.xml", "parameters", "--project", "b.xml"}, false},
        {{"--node", "Node21", "open", "--node", "Node21"}, false},
        {{"--sim-fault", "busy:128:1", "upload", "--sim-fault", "busy:0:1"}, true},
        {{"--answers", "write-lacked=no", "download", "--answers", "write-initial=no"}, true},
    };
    for (const Case& c : cases) {
        SessionOptions o;
        std::string error;
        EXPECT_EQ(frame::ParseCommandLine(c.args, o, error), c.ok)
            << ::testing::PrintToString(c.args) << error;
        if (!c.ok) {
            // A refused line must always come with a reason, as the user would otherwise see only
            // the status.
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(FrameCommandLine, PaceIsTakenAsGiven)
{
    for (const char* pace : {"real", "instant"}) {
        SessionOptions o;
        std::string error;
        ASSERT_TRUE(frame::ParseCommandLine({"--pace", pace, "open"}, o, error)) << error;
        EXPECT_EQ(o.pace, pace);
    }
    SessionOptions o;
    std::string error;
    ASSERT_TRUE(frame::ParseCommandLine({"open"}, o, error));
    EXPECT_EQ(o.pace, "") << "left to the session: real on a display, instant headless";
}

TEST(FrameCommandLine, HelpAnywhereAsksForTheUsageOnly)
{
    // Help wins over everything else on the line: the unknown verb fly is refused on its own but
    // accepted beside --help.
    const std::vector<std::vector<std::string>> lines = {{"--help"}, {"upload", "-h"}, {"--help", "fly"}};
    for (const auto& line : lines) {
        SessionOptions o;
        std::string error;
        EXPECT_TRUE(frame::ParseCommandLine(line, o, error)) << ::testing::PrintToString(line) << error;
        EXPECT_TRUE(o.help) << ::testing::PrintToString(line);
    }
    EXPECT_NE(frame::Usage().find("open [--function N]"), std::string::npos);
}

TEST(FrameCommandLine, OptionsStandAnywhereAroundTheVerbAndItsFile)
{
    // Four orders of the same words must give the same options. In the second and fourth,
    // --project and its value stand between set and its file, so p.xml must not be taken for the
    // file.
    const std::vector<std::vector<std::string>> lines = {
        {"--project", "p.xml", "set", "in.xml", "--language", "1031"},
        {"set", "--project", "p.xml", "in.xml", "--language", "1031"},
        {"set", "in.xml", "--language", "1031", "--project", "p.xml"},
        {"--language", "1031", "set", "--project", "p.xml", "in.xml"},
    };
    for (const auto& line : lines) {
        SessionOptions o;
        std::string error;
        ASSERT_TRUE(frame::ParseCommandLine(line, o, error)) << ::testing::PrintToString(line) << error;
        EXPECT_EQ(o.verb, "set");
        EXPECT_EQ(o.verbFile, "in.xml");
        EXPECT_EQ(o.project, "p.xml");
        EXPECT_EQ(o.language, 1031);
    }
    SessionOptions o;
    std::string error;
    EXPECT_FALSE(frame::ParseCommandLine({"set", "--project", "p.xml"}, o, error));
    EXPECT_EQ(error, "set needs a file");
    EXPECT_FALSE(frame::ParseCommandLine({"set", "a.xml", "b.xml"}, o, error));
    EXPECT_EQ(error, "unexpected argument b.xml");
    // A fresh set of options, so the repeated --project is found within this one line and owes
    // nothing to the two lines refused before.
    SessionOptions twice;
    EXPECT_FALSE(
        frame::ParseCommandLine({"--project", "a.xml", "set", "in.xml", "--project", "b.xml"}, twice, error));
    EXPECT_EQ(error, "--project is given more than once: give it once");
}

TEST(FrameCommandLine, OpenTakesItsOptionsAnywhere)
{
    SessionOptions o;
    std::string error;
    ASSERT_TRUE(frame::ParseCommandLine({"--screenshot", "a.png", "open", "--node", "Node21"}, o, error))
        << error;
    EXPECT_EQ(o.verb, "open");
    // No --function was given: 10 is the function that open shows by default.
    EXPECT_EQ(o.functionId, 10);
    EXPECT_EQ(o.node, "Node21");
    EXPECT_EQ(o.screenshot, "a.png");
}

TEST(FrameMessageBox, OneLinePerBoxAQuestionWithItsName)
{
    std::ostringstream lines;
    frame::ConsoleMessageBox box(lines, {{"write-lacked", platform::vbYes}});
    // The second button, No, is the default here, as in a box where Enter must not start a write.
    const int yesNo = platform::vbYesNo | platform::vbDefaultButton2;
    EXPECT_EQ(box.Show("note", platform::vbOKOnly, "Tag"), platform::vbOK);
    // The line break inside the text is printed as a backslash and an n, so each box stays on one
    // line of output.
    EXPECT_EQ(box.ShowQuestion("write-lacked", "first\r\nsecond", yesNo, "Tag"), platform::vbYes);
    // Not among the answers given to the box, so it takes No.
    EXPECT_EQ(box.ShowQuestion("write-initial", "again", yesNo, "Tag"), platform::vbNo);
    // True because the one answer given was used. A question that went without an answer does not
    // change this result; it is only reported in a line of its own.
    EXPECT_TRUE(box.TellUnused());
    EXPECT_EQ(lines.str(),
              "MESSAGE Tag: note [OK] -> Ok\nMESSAGE Tag: first\\nsecond [write-lacked: Yes/No] -> Yes\n"
              "MESSAGE Tag: again [write-initial: Yes/No] -> No\n"
              "corvex-frame: write-initial was not answered: it took No, the answer that writes nothing "
              "(--answers write-initial=yes|no answers it)\n");
}

// An answer reaches only the question named in it, whatever comes before; a question without one takes
// the answer that writes nothing (not always its default button), one the frame does not know by name
// its default; every such box, and every answer whose question never came, is named.
TEST(FrameMessageBox, AnAnswerReachesOnlyItsOwnQuestion)
{
    const int yesNo = platform::vbYesNo | platform::vbDefaultButton2;
    // Without a default flag the first button is the default, here Yes. This separates taking the
    // default from taking the answer that writes nothing.
    const int yesNoFirst = platform::vbYesNo;
    const int save = platform::vbYesNoCancel;
    struct Box {
        const char* name;  // nullptr: a box without a name
        int buttons;
    };
    struct Case {
        const char* what;
        frame::ConsoleMessageBox::Answers answers;
        std::vector<Box> boxes;
        std::vector<int> given;
        std::vector<std::string> named;  // the lines that say what was taken or not used, in order
    };
    // Three rules are told apart. A known question without an answer takes the one that writes
    // nothing, so save-changes gives Cancel although its default is Yes. An unknown or unnamed
    // question takes the default of its box. An answer without a matching button, such as Yes for
    // Retry/Cancel, is not forced on the box, which again takes the answer that writes nothing.
    const Case cases[] = {
        {"each answer to its own question, in any order",
         {{"write-lacked", platform::vbYes}, {"hardware-mismatch", platform::vbYes}},
         {{"hardware-mismatch", yesNo}, {nullptr, platform::vbOKOnly}, {"write-lacked", yesNo}},
         {platform::vbYes, platform::vbOK, platform::vbYes},
         {}},
        {"an answer for another question is not taken, and is named at the end",
         {{"write-lacked", platform::vbYes}},
         {{"hardware-mismatch", yesNo}},
         {platform::vbNo},
         {"hardware-mismatch was not answered: it took No", "not used: write-lacked=yes"}},
        {"a connection question not answered is cancelled (its default too)",
         {},
         {{"newer-firmware", yesNoFirst}},
         {platform::vbYes},
         {"newer-firmware was not answered: it took Yes"}},
        {"a connection question answered No goes on",
         {{"newer-firmware", platform::vbNo}},
         {{"newer-firmware", yesNoFirst}},
         {platform::vbNo},
         {}},
        {"the save question not answered keeps the window: Cancel, not its default Yes",
         {},
         {{"save-changes", save}},
         {platform::vbCancel},
         {"save-changes was not answered: it took Cancel"}},
        {"a question that comes twice takes its answer twice",
         {{"empty-project", platform::vbYes}},
         {{"empty-project", yesNo}, {"empty-project", yesNo}},
         {platform::vbYes, platform::vbYes},
         {}},
        {"a name the frame does not know takes the default",
         {},
         {{"mystery", yesNoFirst}},
         {platform::vbYes},
         {"the question mystery is not one this frame answers by name: it took its default, Yes"}},
        {"a question without a name takes the default",
         {{"write-lacked", platform::vbYes}},
         {{nullptr, yesNo}},
         {platform::vbNo},
         {"this question has no name, so --answers cannot answer it: it took its default, No",
          "not used: write-lacked=yes"}},
        {"an answer its box has no button for takes the answer that writes nothing, not the default",
         {{"save-changes", platform::vbYes}},
         {{"save-changes", platform::vbRetryCancel}},
         {platform::vbCancel},
         {"the answer save-changes=yes of --answers fits no button of this box (Retry/Cancel): it took "
          "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream lines;
        frame::ConsoleMessageBox box(lines, c.answers);
        std::vector<int> given;
        // Boxes with a name go through ShowQuestion, where an answer can reach them, and the
        // others through Show, where none can.
        for (const Box& b : c.boxes)
            given.push_back(b.name ? box.ShowQuestion(b.name, "text", b.buttons)
                                   : box.Show("text", b.buttons));
        // TellUnused returns false when an answer was left over. Its lines come last, so looking
        // at the last expected line is enough; the test for an empty list comes first because
        // back() needs an element.
        EXPECT_EQ(box.TellUnused(), c.named.empty() || c.named.back().find("not used") == std::string::npos);
        EXPECT_EQ(given, c.given);
        std::vector<std::string> named;
        std::istringstream text(lines.str());
        // Keeps the frame's own remarks and drops the MESSAGE lines, which every box prints and
        // which would spoil the comparison by position.
        for (std::string line; std::getline(text, line);)
            if (line.rfind("corvex-frame: ", 0) == 0) named.push_back(line);
        // ASSERT, because the loop below uses the index of one list for the other. The numbers
        // must be equal, so an unexpected remark fails as well.
        ASSERT_EQ(named.size(), c.named.size()) << lines.str();
        for (size_t i = 0; i < named.size(); ++i)
            EXPECT_NE(named[i].find(c.named[i]), std::string::npos) << named[i];
    }
}

// Each answer names its question: an answer alone would reach whichever question came first.
TEST(FrameMessageBox, AnswersAreReadByQuestionName)
{
    struct Case {
        const char* list;
        frame::ConsoleMessageBox::Answers answers;  // when read
        const char* error;                          // else part of the error
    };
    // A null error marks a list that must be read; otherwise the text is a part of the expected
    // message. Which answers are allowed depends on the question: cancel is accepted for
    // save-changes and refused for write-lacked. An empty list is an error too, not a list without
    // answers.
    const Case cases[] = {
        {"write-lacked=yes,Newer-Firmware = NO",
         {{"write-lacked", platform::vbYes}, {"newer-firmware", platform::vbNo}},
         nullptr},
        {"save-changes=cancel", {{"save-changes", platform::vbCancel}}, nullptr},
        {"yes",
         {},
         "\"yes\" names no question; answer each question by its name, NAME=ANSWER, NAME one of "
         "other-device-type,"},
        {"write-lacked=yes,no", {}, "\"no\" names no question"},
        {"bogus=yes", {}, "\"bogus\" is no question's name; the names are other-device-type,"},
        {"hardware-mismatch=ok", {}, "hardware-mismatch takes yes|no, not \"ok\""},
        {"write-lacked=cancel", {}, "write-lacked takes yes|no, not \"cancel\""},
        {"write-lacked=", {}, "write-lacked takes yes|no, not \"\""},
        {"write-lacked=yes,write-lacked=no", {}, "write-lacked is answered twice"},
        {"", {}, "\"\" names no question"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // New for each case, so the comparison below cannot meet answers read from an earlier
        // list.
        frame::ConsoleMessageBox::Answers answers;
        std::string error;
        EXPECT_EQ(frame::ConsoleMessageBox::ParseAnswers(c.list, answers, error), c.error == nullptr);
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            EXPECT_EQ(answers, c.answers);
        }
    }
    // Every name of the table is in the usage, with the answer it takes unanswered.
    for (const frame::ConsoleMessageBox::Question& q : frame::ConsoleMessageBox::Questions())
        EXPECT_NE(frame::Usage().find("  " + std::string(q.name) + "="), std::string::npos) << q.name;
    // The loop above checks the names alone; this line also checks, for one question, that the
    // usage shows which answers it takes.
    EXPECT_NE(frame::Usage().find("  hardware-mismatch=yes|no"), std::string::npos);
}

}  // namespace
