#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "platform/core/FakeServices.h"
#include "platform/core/IMessageBox.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMMain.h"

// The order-code check seen from the frame: the DTM asks before a download to a device whose
// hardware does not fit the data set, and refuses an upload from a device it cannot transfer.
namespace {

using frame::FrameSession;
using frame::SessionOptions;
using Memory = std::map<std::pair<uint16_t, uint8_t>, std::vector<uint8_t>>;

constexpr const char* kOrderCodeRead = "TX 128 7F 09 1D C0 00";

std::optional<bool> Finished(const frame::FrameContainer& container, const std::string& name)
{
    std::optional<bool> result;
    for (const auto& n : container.Notifications())
        if (n.name == name) result = n.success.value_or(false);
    return result;
}

Memory Snapshot(const frame::SimulatedDevice& device)
{
    Memory memory;
    for (const auto* object : device.Objects().All())
        memory[{object->def.number, object->def.sub}] = object->data;
    return memory;
}

std::string Text(runtime::DTMContext& context, const std::string& key)
{
    return platform::CStr(context.Dictionary().GetText("keys", key, "text"));
}

std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The message line corvex-frame prints for one box (line breaks shown as \n).
std::string MessageLine(const std::string& title, const std::string& prompt, const std::string& buttons,
                        const std::string& answer)
{
    return "MESSAGE " + title + ": " + Replace(prompt, "\r\n", "\\n") + " [" + buttons + "] -> " + answer +
           "\n";
}

std::string DeviceTag(runtime::DTMContext& context)
{
    return platform::CStr(context.Parameters().Item("~/Tag")->GetTransientValue());
}

std::string FitQuestion(runtime::DTMContext& context, const std::string& dataSet, const std::string& device)
{
    std::string parts[7];
    for (int i = 1; i <= 6; ++i)
        parts[i] = Text(context, "error_cnumbers_does_not_fit_part" + std::to_string(i));
    parts[2] = Replace(parts[2], "DATASET", dataSet);
    parts[3] = Replace(parts[3], "DEVICE", device);
    return parts[1] + "\r\n\r\n" + parts[2] + "\r\n" + parts[3] + "\r\n\r\n" + parts[4] + "\r\n" + parts[5] +
           "\r\n\r\n" + parts[6];
}

std::string OptionWarning(runtime::DTMContext& context)
{
    const std::string key = "error_cnumbers_Sensor_Electronic_Option_part";
    return Text(context, key + "1") + "\r\n" + Text(context, key + "2") + "\r\n\r\n" +
           Text(context, key + "3");
}

// Makes every object but the order code differ from what any other device holds.
void Invert(frame::SimulatedDevice& device)
{
    for (const auto* object : device.Objects().All()) {
        if (object->def.number == 32521 && object->def.sub == 29) continue;
        for (uint8_t& byte : device.Objects().Find(object->def.number, object->def.sub)->data) byte = ~byte;
    }
}

// The objects a download wrote, with the number of bytes written, from the wire log
// ("TX 128 HH LL SS C1 LEN DATA...").
std::map<std::pair<uint16_t, uint8_t>, size_t> WrittenObjects(const FrameSession& session)
{
    std::map<std::pair<uint16_t, uint8_t>, size_t> written;
    for (const std::string& line : session.Log()->Lines()) {
        if (line.rfind("TX 128 ", 0) != 0) continue;
        std::istringstream fields(line.substr(7));
        unsigned hi = 0, lo = 0, sub = 0, op = 0, length = 0;
        fields >> std::hex >> hi >> lo >> sub >> op >> length;
        if (!fields || op != 0xC1) continue;
        written[{static_cast<uint16_t>(hi << 8 | lo), static_cast<uint8_t>(sub)}] = length;
    }
    return written;
}

// Only the order code was read: no element travelled.
void ExpectOnlyTheOrderCodeRead(const FrameSession& session)
{
    for (const std::string& line : session.Log()->Lines())
        if (line.rfind("TX 128 ", 0) == 0) {
            EXPECT_EQ(line, kOrderCodeRead);
        }
}

class OrderCodeTransferTest : public ::testing::Test {
protected:
    platform::FakeServices services;
    // Uploads from a device built with `code` and saves the data set; the device's memory in `memory`.
    std::string MakeProject(const std::string& code, Memory& memory)
    {
        const std::string project = (folder.Path() / ("project_" + code + ".xml")).string();
        SessionOptions o;
        o.verb = "upload";
        o.simOrderCode = code;
        FrameSession session(o, out, err);
        EXPECT_TRUE(session.Open()) << err.str();
        EXPECT_TRUE(session.Transfer(true)) << err.str();
        EXPECT_TRUE(frametest::UploadedProject::StatePreambles(session));
        EXPECT_TRUE(session.SaveProject(project)) << err.str();
        memory = Snapshot(*session.Device());
        EXPECT_TRUE(session.Close());
        err.str("");
        return project;
    }

    runtime::test::TempFolder folder{"order_code_transfer"};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(OrderCodeTransferTest, ADownloadToHardwareThatDoesNotFitAsksAndWritesOnlyOnYes)
{
    struct Case {
        const char* dataSet;
        const char* device;
        const char* why;
    };
    const Case cases[] = {
        {"TX52011100", "TX52011200", "position 8: 1 and 2"},
        {"TX52011D00", "TX52011D88", "positions 9 and 10: 0 and 8"},
        {"TX52011100", "TX520e1100", "position 6: 1 and e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Memory source;
        const std::string project = MakeProject(c.dataSet, source);
        if (HasFatalFailure()) return;
        for (const int answer : {platform::vbNo, platform::vbYes}) {
            const bool yes = answer == platform::vbYes;
            SCOPED_TRACE(yes ? "answer Yes" : "answer No");
            SessionOptions o;
            o.verb = "download";
            o.project = project;
            o.simOrderCode = c.device;
            o.answers = {{"hardware-mismatch", answer}};
            err.str("");
            FrameSession session(o, out, err);
            ASSERT_TRUE(session.Open()) << err.str();
            runtime::DTMContext& context = *session.Dtm()->DTMContext();
            if (yes) Invert(*session.Device());
            const Memory before = Snapshot(*session.Device());
            EXPECT_EQ(session.RunVerb(), yes) << err.str();
            EXPECT_EQ(Finished(*session.Container(), "OnDownloadFinished"), yes);

            const std::string expected =
                MessageLine(DeviceTag(context), FitQuestion(context, c.dataSet, c.device),
                            "hardware-mismatch: Yes/No", yes ? "Yes" : "No");
            EXPECT_NE(err.str().find(expected), std::string::npos) << "expected " << expected << "in\n"
                                                                   << err.str();
            EXPECT_EQ(err.str().find("MESSAGE "), err.str().rfind("MESSAGE "))
                << "one question only: " << err.str();

            const Memory after = Snapshot(*session.Device());
            if (!yes) {
                EXPECT_TRUE(after == before) << "nothing written";
                ExpectOnlyTheOrderCodeRead(session);
            } else {
                // Every object written now holds what the data set's device held, none of the
                // inverted bytes.
                const auto written = WrittenObjects(session);
                EXPECT_GT(written.size(), 100u);
                for (const auto& [key, length] : written) {
                    ASSERT_TRUE(after.contains(key)) << key.first << "/" << int(key.second);
                    const std::vector<uint8_t>& now = after.at(key);
                    const std::vector<uint8_t>& held = source.at(key);
                    ASSERT_LE(length, now.size());
                    EXPECT_TRUE(std::equal(now.begin(), now.begin() + length, held.begin()))
                        << "object " << key.first << "/" << int(key.second);
                }
            }
            EXPECT_TRUE(session.Close());
        }
    }
}

// The order code the device gives goes into the project: a download to hardware that does not fit, agreed
// to, is refused when the project cannot take that code, after the code's read and the question and
// before its first write; a project that can is saved with it.
TEST_F(OrderCodeTransferTest, TheOrderCodeReadIsPartOfWhatTheDownloadSaves)
{
    constexpr const char* kDetected = "TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED";
    Memory source;
    const std::string project = MakeProject("TX52011100", source);
    if (HasFatalFailure()) return;
    const auto fileText = [&project] {
        std::ifstream in(project, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const auto storedCode = [&project, kDetected] {
        frame::ProjectInstance stored;
        std::string error;
        EXPECT_TRUE(frame::ProjectStorage::Load(project, stored, error)) << error;
        return platform::CStr(stored.bag.ReadProperty(kDetected));
    };
    for (const bool writable : {false, true}) {
        SCOPED_TRACE(writable ? "writable" : "read-only");
        ASSERT_EQ(::chmod(project.c_str(), writable ? 0644 : 0444), 0);
        const std::string before = fileText();
        SessionOptions o;
        o.verb = "download";
        o.project = project;
        o.simOrderCode = "TX52011200";
        o.answers = {{"hardware-mismatch", platform::vbYes}};
        err.str("");
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        Invert(*session.Device());
        const Memory memory = Snapshot(*session.Device());
        EXPECT_EQ(session.RunVerb(), writable) << err.str();
        EXPECT_EQ(Finished(*session.Container(), "OnDownloadFinished"), writable);
        EXPECT_NE(err.str().find("hardware-mismatch: Yes/No"), std::string::npos) << err.str();
        EXPECT_TRUE(session.Close()) << err.str();
        if (writable) {
            EXPECT_FALSE(Snapshot(*session.Device()) == memory);
            EXPECT_EQ(storedCode(), "TX52011200");
            continue;
        }
        EXPECT_NE(err.str().find("corvex-frame: The download was not started: " + project +
                                 " is read-only; it is left as it is"),
                  std::string::npos)
            << err.str();
        for (const std::string& line : session.Log()->Lines())
            if (line.starts_with("TX ")) {
                EXPECT_TRUE(line == "TX 0" || line == kOrderCodeRead) << line;
            }
        EXPECT_TRUE(Snapshot(*session.Device()) == memory) << "nothing written";
        EXPECT_EQ(fileText(), before);
        EXPECT_NE(storedCode(), "TX52011200");
    }
    ::chmod(project.c_str(), 0644);
}

TEST_F(OrderCodeTransferTest, AnUploadFromADeviceWithOptionEIsRefusedWithTheWarning)
{
    SessionOptions o;
    o.verb = "upload";
    o.simOrderCode = "TX520E1100";
    o.answers = {
        {"hardware-mismatch", platform::vbYes}};  // the warning asks nothing: no answer lets it through
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    Invert(*session.Device());  // a read would change the data set
    const Memory before = Snapshot(*session.Device());
    std::vector<platform::Variant> values;
    for (const auto& e : context.Parameters().Elements()) values.push_back(e->GetTransientValue());
    EXPECT_FALSE(session.RunVerb());
    EXPECT_EQ(Finished(*session.Container(), "OnUploadFinished"), false);
    EXPECT_EQ(session.Summary().elementsRead, 0u);  // a refused upload reads nothing
    const std::string expected = MessageLine(DeviceTag(context), OptionWarning(context), "OK", "Ok");
    EXPECT_NE(err.str().find(expected), std::string::npos) << "expected " << expected << "in\n" << err.str();
    EXPECT_EQ(err.str().find("MESSAGE "), err.str().rfind("MESSAGE ")) << err.str();
    // No element was read: every upload element is as it was, the wire carried only the order-code read.
    size_t i = 0, compared = 0;
    for (const auto& e : context.Parameters().Elements()) {
        if (e->IsUploadParam(&context) && !e->GetName().starts_with("TC_C_Number_Detected_For_Downl_Req/")) {
            ++compared;
            EXPECT_TRUE(e->GetTransientValue().SameAs(values[i])) << e->GetName();
        }
        ++i;
    }
    EXPECT_GT(compared, 100u);
    ExpectOnlyTheOrderCodeRead(session);
    EXPECT_TRUE(Snapshot(*session.Device()) == before);
    EXPECT_TRUE(session.Close());
}

}  // namespace

namespace lowercase {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The project's order code line set to `code` (a text), as the hardware detection's typed code leaves it.
void StoreOrderCode(const std::string& project, const std::string& code)
{
    std::string text = ReadAll(project);
    const std::string line = "name=\"TC_C_Number_Detected/C_NUMBER_DETECTED\" type=\"String\" value=\"";
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + line.size(), 10, code);
    std::ofstream(project, std::ios::binary | std::ios::trunc) << text;
}

struct Case {
    const char* what;
    const char* stored;  // the project's order code; empty: as the upload from the device left it
    const char* device;  // the device's order code in the download
    int status;
    std::vector<std::string> said;     // parts of standard error
    std::vector<std::string> notSaid;  // nor these
};

// A device whose order code no project can hold (small letters): the upload takes it, so a download is
// refused; the refusal does not send the person round to an upload that brings the same code back, but
// names the way that works (the hardware detection's typed code, in capitals) and says that there is none
// without a display. A project that holds the code in capitals downloads into that device.
TEST_F(OrderCodeTransferTest, ARefusalForAnOrderCodeNamesAWayOutThatWorksOrSaysThereIsNone)
{
    const std::string memory = (folder.Path() / "device.mem").string();
    const std::string uploaded = (folder.Path() / "uploaded.xml").string();
    {
        SessionOptions o;
        o.verb = "upload";
        o.project = uploaded;
        o.simState = memory;
        o.simOrderCode = "tx52011100";
        ASSERT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
    }
    const std::string both =
        "the order code the project holds (\"tx52011100\") cannot be read: an order code has 10 capital "
        "letters "
        "and digits. The device gives \"tx52011100\", which is none either, so an upload would bring no "
        "other: "
        "type the device's order code in capital letters with the function \"Hardware detection\", then "
        "download again.\n";
    const std::string none =
        "corvex-frame: Without a display that function cannot open (it has a window), and an upload brings "
        "back "
        "the device's order code \"tx52011100\", which a project cannot hold: without a display no download "
        "into this device can be made (the simulated device takes another order code with --sim-order-code "
        "CODE).\n";
    const std::string upload = "upload the device into the project (corvex-frame --project FILE upload)";
    const Case cases[] = {
        {"as the upload left it", "", "", 1, {both, none}, {upload}},
        {"in capitals, as the hardware detection types it", "TX52011100", "", 0, {}, {both, none, upload}},
        {"a device with a code in capitals", "", "TX52011100", 1, {"with an upload", upload}, {both, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string project = (folder.Path() / "project.xml").string();
        const std::string state = (folder.Path() / "run.mem").string();
        std::filesystem::copy_file(uploaded, project, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(memory, state, std::filesystem::copy_options::overwrite_existing);
        if (*c.stored) StoreOrderCode(project, c.stored);
        SessionOptions o;
        o.verb = "download";
        o.project = project;
        o.simState = state;
        o.simOrderCode = c.device;
        err.str("");
        out.str("");
        EXPECT_EQ(FrameSession(o, out, err).Run(), c.status) << err.str();
        for (const std::string& part : c.said)
            EXPECT_NE(err.str().find(part), std::string::npos) << part << err.str();
        for (const std::string& part : c.notSaid)
            EXPECT_EQ(err.str().find(part), std::string::npos) << part << err.str();
    }

    // The upload the first refusal once named brings the same code back: it is named no more.
    SessionOptions o;
    o.verb = "upload";
    o.project = uploaded;
    o.simState = memory;
    err.str("");
    ASSERT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
    EXPECT_NE(ReadAll(uploaded).find("name=\"TC_C_Number_Detected/C_NUMBER_DETECTED\" type=\"String\" "
                                     "value=\"tx52011100\""),
              std::string::npos);
}

}  // namespace lowercase
