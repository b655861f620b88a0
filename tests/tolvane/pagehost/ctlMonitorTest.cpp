// The communication monitor window on a DTM object with a data set.
#include <filesystem>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/RichTextBox.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/fdt/IFdtContainer.h"
#include "runtime/fdt/IFdtContainerNotifications.h"
#include "runtime/fdt/IFdtGuiRequests.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"
#include "tolvane/pagehost/ctlMonitor.h"

namespace {

using tolvane::ctlMonitor;
using tolvane::DTMMain;
namespace colors = tolvane::MonitorColors;

// Drives a ctlMonitor against a live DTMMain and compares the lines and colours that the DTM's
// calls leave in the monitor. One Bound, holding the fake services, the frame and the DTM, serves
// the whole MonitorWindow suite, so a change made to it lasts into later tests unless the
// fixture's constructor resets it. A test opens its monitors through Open, calls the DTM, and
// reads the result through Shown or the log text. The fixture's destructor then releases and
// unloads what Open recorded. The final test builds its own set because it has to destroy the DTM.
constexpr const char* kDeviceType =
    "<FDT><fdt:DtmDeviceType><fdt:DeviceIdentification protocol=\"HART\" manufacturerId=\"252\""
    " deviceTypeId=\"197\" deviceRevision=\"2\"/></fdt:DtmDeviceType></FDT>";

// Container that grants every lock, refuses to open controls and records only close requests,
// which are what the tests inspect.
class Frame : public fdt::IFdtContainer, public fdt::IFdtContainerNotifications, public fdt::IFdtGuiRequests {
public:
    bool LockDataSet(const std::string&) override { return true; }
    bool UnlockDataSet(const std::string&) override { return true; }
    void OnUploadFinished(const std::string&, bool) override {}
    void OnDownloadFinished(const std::string&, bool) override {}
    void OnPreparedToRelease(const std::string&) override {}
    void OnPreparedToReleaseCommunication(const std::string&) override {}
    void OnFunctionChanged(const std::string&) override {}
    void OnInvokedFunctionFinished(const std::string&, bool) override {}
    bool OpenActiveXControlRequest(const std::string&, const std::string&) override { return false; }
    bool CloseActiveXControlRequest(const std::string& invokeId) override
    {
        closeRequests.push_back(invokeId);
        return true;
    }
    std::vector<std::string> closeRequests;
};

// Members are built in declaration order, so the fake services exist before the DTM is created and
// outlive it on destruction. The constructor body uses EXPECT because the ASSERT macros return
// from the function, which a constructor does not allow.
struct Bound {
    Bound()
    {
        EXPECT_TRUE(dtm->Environment("Tag1", frame));
        EXPECT_TRUE(dtm->InitNew(kDeviceType));
    }
    platform::FakeServices services;
    std::shared_ptr<Frame> frame = std::make_shared<Frame>();
    std::shared_ptr<DTMMain> dtm = DTMMain::Create();
};

// Both arguments go into the XML unescaped, so they must not contain quotes or markup.
// Response("48", "00") yields commandNumber="48" and byteArray="00".
std::string Response(const std::string& command, const std::string& bytes)
{
    return "<FDT><DataExchangeResponse commandNumber=\"" + command +
           "\"><fdt:CommunicationData byteArray=\"" + bytes + "\"/></DataExchangeResponse></FDT>";
}

class MonitorWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared_ = std::make_unique<Bound>(); }
    static void TearDownTestSuite() { shared_.reset(); }

    // Undoes what an earlier test left on the shared set, such as private dialogs switched off by
    // the caption test. Only recorded calls are cleared, not scripted file dialog answers, so a
    // test should use up each answer it scripts. The frame's closeRequests are not cleared either.
    MonitorWindow()
    {
        Services().messageBox->calls.clear();
        Services().fileDialog->calls.clear();
        Context().SetPrivateDialogEnabled(true);
    }
    // Runs even when an ASSERT ends a test early. The DTM outlives the test, so a monitor left
    // bound would still be registered under its id when the next test opens "m1". All releases
    // come before the first unload.
    ~MonitorWindow() override
    {
        for (const auto& monitor : opened_)
            if (!monitor->InvokeId().empty()) monitor->PrepareToRelease();
        for (const auto& monitor : opened_) monitor->Unload();
    }

    static platform::FakeServices& Services() { return shared_->services; }
    static DTMMain& Dtm() { return *shared_->dtm; }
    static runtime::DTMContext& Context() { return *shared_->dtm->DTMContext(); }

    // Create comes before Init. A failed Init is reported but the monitor is still returned and
    // recorded for cleanup. Tests that open two monitors pass different ids, since the id is the
    // key in the GUI manager.
    std::shared_ptr<ctlMonitor> Open(const std::string& invokeId = "m1", QWidget* host = nullptr)
    {
        auto monitor = std::make_shared<ctlMonitor>();
        monitor->Create(host);
        EXPECT_TRUE(monitor->Init(invokeId, "<FDT><FunctionCall functionId=\"102\"/></FDT>", shared_->dtm));
        opened_.push_back(monitor);
        return monitor;
    }
    // Reading a colour moves the selection in the box. Text after the last line break is not
    // returned.
    static std::vector<std::pair<std::string, uint32_t>> Shown(const ctlMonitor& monitor)
    {
        // Each line with the colour of its first character, read back from the box.
        platform::RichTextBox& box = monitor.RichTextBoxComm();
        std::vector<std::pair<std::string, uint32_t>> lines;
        const std::string text = box.Text();
        size_t start = 0;
        for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
            // The offset found in the std::string counts UTF-8 bytes, while the selection is given
            // in QString units. Converting the prefix first keeps them aligned: an "é" before the
            // line is two bytes but one unit.
            box.SetSelStart(static_cast<int>(QString::fromStdString(text.substr(0, start)).size()));
            box.SetSelLength(1);
            lines.emplace_back(text.substr(start, end - start), box.SelColor());
            // Skips the two characters of the line break. For "a\r\nb\r\n" the breaks are found at
            // 1 and 4, start moves to 3 and then 6, and two lines result.
            start = end + 2;
        }
        return lines;
    }

    static inline std::unique_ptr<Bound> shared_;
    std::vector<std::shared_ptr<ctlMonitor>> opened_;
};

TEST_F(MonitorWindow, ShowsTheDtmsLinesInTheirColoursWhileItIsOpen)
{
    Dtm().GetParameters("");  // before the monitor: not shown
    auto monitor = Open();
    EXPECT_TRUE(Context().GUIManager().GUI("m1"));
    Dtm().GetParameters("");
    // The first five bytes are shown as a header: 0102 is 258 for ObjNr, then 03, 04 and 05 for
    // SubNr, Ctrl and Len. The rest, AABB, follows the "--". Len is shown as received, although
    // only two bytes follow.
    Dtm().OnTransactionResponse("x", Response("128", "0102030405AABB"));
    // Four characters, one of them not a hex digit, cannot give a five-byte header, so the data
    // line and the line after it are expected in the error colour.
    Dtm().OnTransactionResponse("x", Response("128", "01Z2"));
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"IDtmParameter_GetParameters()", colors::kInterface},
        {"IFdtCommunication_OnTransactionResponse()", colors::kEvent},
        {" CmdNr = 128", colors::kDetail},
        {" Data  = 0102030405--AABB", colors::kDetail},
        {" ObjNr = 258\t SubNr = 3\t Ctrl  = 4\t Len   = 5", colors::kDetail},
        {"IFdtCommunication_OnTransactionResponse()", colors::kEvent},
        {" CmdNr = 128", colors::kDetail},
        {" Data  = 01Z2--OBX Command Header incomplete", colors::kError},
        {"ByteArray contains less then 5 Bytes", colors::kError},
    };
    EXPECT_EQ(Shown(*monitor), expected);
    EXPECT_EQ(monitor->RichTextBoxComm().Text(), monitor->Log().Text());

    ASSERT_TRUE(monitor->PrepareToRelease());
    EXPECT_FALSE(Context().GUIManager().GUI("m1"));
    Dtm().GetParameters("");
    // Release stops new lines but leaves those already shown in the box.
    EXPECT_EQ(Shown(*monitor).size(), expected.size());
}

// The same two calls are made in two rounds with the check boxes swapped. Each expected line
// appears once, so a line let through in one round must be held back in the other. The first round
// relies on the interface box being checked from the start.
TEST_F(MonitorWindow, TheCheckBoxesFilterAndClearEmpties)
{
    auto monitor = Open();
    monitor->chkOBXProtocols().SetValue(platform::vbUnchecked);
    Dtm().GetParameters("");
    Dtm().OnTransactionResponse("x", Response("48", "00"));
    monitor->chkFDTInterface().SetValue(platform::vbUnchecked);
    monitor->chkOBXProtocols().SetValue(platform::vbChecked);
    Dtm().GetParameters("");
    Dtm().OnTransactionResponse("x", Response("48", "00"));
    EXPECT_EQ(monitor->RichTextBoxComm().Text(),
              "IDtmParameter_GetParameters()\r\nIFdtCommunication_OnTransactionResponse()\r\n CmdNr = 48\r\n"
              " Data  = 00\r\n");
    // Clear has to empty the log as well as the box, as they are separate copies of the text.
    monitor->btnClear().Click.Raise();
    EXPECT_EQ(monitor->RichTextBoxComm().Text(), "");
    EXPECT_EQ(monitor->Log().Text(), "");
}

TEST_F(MonitorWindow, SaveWritesTheLogAndAFailureIsReportedWithTheLogKept)
{
    auto monitor = Open();
    Dtm().GetParameters("");
    tolvane::test::TempFolder folder;
    const auto good = folder.Path() / "monitor.txt";
    // The folder "missing" is never created, so this path cannot be opened for writing.
    const auto bad = folder.Path() / "missing" / "monitor.txt";
    Services().fileDialog->Script(good.string());
    Services().fileDialog->Script(bad.string());
    // An empty answer stands for a cancelled dialog. The three clicks below take the answers in
    // the order they were scripted.
    Services().fileDialog->Script(std::nullopt);
    for (int i = 0; i < 3; ++i) monitor->btnSave().Click.Raise();
    // The file ends with one line break more than the log, which itself already ends in one.
    EXPECT_EQ(tolvane::test::ReadFile(good), "IDtmParameter_GetParameters()\r\n\r\n");
    // One message for three clicks: neither the successful save nor the cancelled one reports
    // anything.
    ASSERT_EQ(Services().messageBox->calls.size(), 1u);
    EXPECT_NE(Services().messageBox->calls[0].prompt.find(bad.string()), std::string::npos);
    EXPECT_EQ(Services().messageBox->calls[0].prompt.find("ctlMonitor_"), std::string::npos) << "a raw key";
    EXPECT_EQ(monitor->RichTextBoxComm().Text(), "IDtmParameter_GetParameters()\r\n");
    EXPECT_TRUE(Services().fileDialog->calls.at(0).options.overwritePrompt);
}

TEST_F(MonitorWindow, CaptionsComeFromTheDictionaryAndSaveNeedsPrivateDialogs)
{
    auto monitor = Open();
    EXPECT_EQ(monitor->chkFDTInterface().Caption(), "FDT interface calls");
    EXPECT_EQ(monitor->btnClear().Caption(), "Clear");
    EXPECT_TRUE(monitor->btnSave().Enabled());
    // Switched off before the second monitor opens, because the test checks the button only on a
    // monitor opened under the new setting.
    Context().SetPrivateDialogEnabled(false);
    auto second = Open("m2");
    EXPECT_FALSE(second->btnSave().Enabled());
}

// The first monitor gets nothing once the second is open. Releasing the first must not detach the
// second, which therefore collects the line from before the release and the one from after it.
TEST_F(MonitorWindow, ASecondMonitorTakesTheLinesAndKeepsThemWhenTheFirstCloses)
{
    auto first = Open("m1");
    auto second = Open("m2");
    Dtm().GetParameters("");
    EXPECT_EQ(first->Log().Text(), "");
    first->PrepareToRelease();
    Dtm().GetParameters("");
    EXPECT_EQ(second->Log().Text(), "IDtmParameter_GetParameters()\r\nIDtmParameter_GetParameters()\r\n");
}

// Each round spoils one argument and keeps the other valid. A refused Init still leaves InitDone
// true, and release still succeeds. These monitors bypass Open, so the loop unloads them itself.
TEST_F(MonitorWindow, InitNeedsAnInvokeIdAndADtm)
{
    for (const auto& [id, dtm] : std::vector<std::pair<std::string, std::shared_ptr<fdt::IDtm>>>{
             {"", shared_->dtm}, {"m1", nullptr}}) {
        ctlMonitor monitor;
        monitor.Create(nullptr);
        EXPECT_FALSE(monitor.Init(id, "", dtm));
        EXPECT_TRUE(monitor.InitDone());
        EXPECT_TRUE(monitor.PrepareToRelease()) << "nothing bound, nothing to release";
        monitor.Unload();
    }
}

// Registers the classes itself, so it does not depend on another test having done so.
TEST_F(MonitorWindow, IsCreatedByItsProgId)
{
    tolvane::registerPageHostClasses();
    const auto created = platform::ClassRegistry::Global().CreateAs<ctlMonitor>("Tolvane.ctlMonitor");
    EXPECT_TRUE(created);
}

TEST_F(MonitorWindow, CloseGuiAsksTheFrameToClose)
{
    auto monitor = Open("m7");
    EXPECT_TRUE(monitor->CloseGUI());
    // Compares the whole list on the shared frame, so another test in this suite that calls
    // CloseGUI on a bound monitor would break it.
    EXPECT_EQ(shared_->frame->closeRequests, std::vector<std::string>{"m7"});
}

// The monitor holds the DTM object without owning it: a DTM that goes leaves a monitor that writes
// nothing and calls nothing, and can still be closed.
TEST(MonitorWindowAlone, DoesNotKeepTheDtmAlive)
{
    platform::FakeServices services;
    // Held here as well as passed to the DTM, so its closeRequests can still be read after the DTM
    // is gone.
    auto frame = std::make_shared<Frame>();
    auto dtm = DTMMain::Create();
    ASSERT_TRUE(dtm->Environment("Tag1", frame));
    ASSERT_TRUE(dtm->InitNew(kDeviceType));
    auto monitor = std::make_shared<ctlMonitor>();
    monitor->Create(nullptr);
    ASSERT_TRUE(monitor->Init("m1", "", dtm));
    std::weak_ptr<DTMMain> watch = dtm;
    dtm.reset();
    // The test has just dropped its own reference, so expiry shows that neither the monitor nor
    // anything else still owns the DTM.
    EXPECT_TRUE(watch.expired());
    // Closing reports success without a DTM, but no request reaches the frame.
    EXPECT_TRUE(monitor->CloseGUI());
    EXPECT_TRUE(frame->closeRequests.empty());
    // A line written directly to the monitor needs no DTM and is still logged, with a line break
    // added.
    monitor->MessageLine("still here", colors::kDetail, false);
    EXPECT_EQ(monitor->Log().Text(), "still here\r\n");
    monitor->Unload();
}

}  // namespace
