// The hardware page: its fixed read list, the value lists that follow the detected variants, the tree
// that follows a completed read, and a write that carries the module codes only.
#include <gtest/gtest.h>

#include <regex>

#include "frame/host/TransactionLog.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateGUI.h"
#include "tolvane/dtm/INavigContainer.h"
#include "tolvane/pages/setup/SetupPageSupport.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace pagetest {
namespace {

// Stands in for an open main user interface: counts the trees the navigation model hands it.
class TreeWatcher : public runtime::IPrivateGUI, public tolvane::INavigContainer {
public:
    // CloseGUI agrees and the other notices are ignored, so a handed-over tree is the one thing
    // that leaves a trace in the watcher.
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>&) override {}
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}
    void GuiTreeStructure(const std::string&) override { ++trees; }

    int trees = 0;
};

// Object numbers of the object commands since `from`, with the control byte 0xC0 (read) or 0xC1 (write).
std::vector<int> ObjectsSent(const testsupport::LogMark& from, const char* control)
{
    // The two groups are the object number in hex, high byte first: A4 and 70 give 0xA4 * 256 +
    // 0x70 = 42096.
    const std::regex line(std::string("TX 128 ([0-9A-F]{2}) ([0-9A-F]{2}) 21 ") + control + ".*");
    std::vector<int> objects;
    for (const std::string& sent : from.Lines("TX 128 ")) {
        std::smatch m;
        // The whole line has to fit, so object commands with the other control byte drop out while
        // the order of sending is kept.
        if (std::regex_match(sent, m, line))
            objects.push_back(std::stoi(m[1].str(), nullptr, 16) * 256 + std::stoi(m[2].str(), nullptr, 16));
    }
    return objects;
}

class HardwarePage : public SessionTest {
protected:
    void SetUp() override
    {
        // The page is created after the base set-up because its Init takes the session's DTM.
        SessionTest::SetUp();
        page = std::make_unique<RegisteredPage>("Tolvane.hardware");
        ASSERT_TRUE(p().Init());
    }
    RegisteredPage& p() { return *page; }
    // ReadParameter starts the exchange and the wait lets it finish. If the start is refused, the
    // wait is skipped and the result is false.
    bool Read() { return p().page->ReadWrite()->ReadParameter() && p().WaitForReadWrite(); }

    // Held by pointer because it is made in SetUp; googletest destroys it with the fixture, after
    // TearDown.
    std::unique_ptr<RegisteredPage> page;
};

TEST_F(HardwarePage, AReadFetchesPlatformDetectedVariantsAndModuleCodesInTerminalOrder)
{
    const testsupport::LogMark start = Session().MarkLog();
    ASSERT_TRUE(Read());
    // Comparing whole vectors makes an extra, missing or reordered object fail the test.
    EXPECT_EQ(ObjectsSent(start, "C0"),
              (std::vector<int>{39100, 42070, 42060, 42080, 42050, 42096, 42097, 42098, 42099}));
}

TEST_F(HardwarePage, ACompletedReadHandsEveryOpenMainUserInterfaceANewTree)
{
    auto watcher = std::make_shared<TreeWatcher>();
    runtime::GUIManager& gui = Session().Context().GUIManager();
    ASSERT_TRUE(gui.RegisterGUI("{main}", watcher, true));
    ASSERT_TRUE(Read());
    // At least one, because the test does not fix how many trees a read hands over.
    EXPECT_GE(watcher->trees, 1) << "also when no module code changed";
    gui.UnregisterGUI("{main}");
}

TEST_F(HardwarePage, ARowOffersTheListOfTheVariantJustReadWithoutALanguageChange)
{
    // Writing through this pointer changes what the device answers to the next read; the page
    // learns of it no earlier.
    frame::ObjectStore::Object* detected = Session().Device().Objects().Find(42060, 33);
    ASSERT_NE(detected, nullptr);
    const std::vector<uint8_t> before = detected->data;
    EXPECT_EQ(p().Row(17).ValueList(), "2:Frequency output|3:Pulse output|4:Status output|5:Limit switch");

    // With variant byte 0x07 the list loses entry 2, Frequency output, and keeps 3 to 5.
    detected->data = {0x07};
    ASSERT_TRUE(Read());
    EXPECT_EQ(p().Row(17).ValueList(), "3:Pulse output|4:Status output|5:Limit switch");

    // The second read brings the project back in line with the restored device and shows that the
    // list can grow again.
    detected->data = before;
    ASSERT_TRUE(Read());
    EXPECT_EQ(p().Row(17).ValueList(), "2:Frequency output|3:Pulse output|4:Status output|5:Limit switch");
}

TEST_F(HardwarePage, AWriteCarriesTheModuleCodesOnly)
{
    const testsupport::LogMark start = Session().MarkLog();
    ASSERT_TRUE(p().page->ReadWrite()->WriteParameter());
    ASSERT_TRUE(p().WaitForReadWrite());
    // Reads, with control byte C0, are filtered out here. The platform object and the detected
    // variants must be absent from the writes.
    EXPECT_EQ(ObjectsSent(start, "C1"), (std::vector<int>{42096, 42097, 42098, 42099}));
}

}  // namespace
}  // namespace pagetest
