// The electrode-factor and zero-point wizards and the simple zero-point page on the uploaded session
// of the simulated Corvex: each way through the steps with the requests sent, the running flag held
// for the whole method, the device's value back after Cancel, and the pages' own device objects.
#include <gtest/gtest.h>

#include <QImage>
#include <bit>
#include <cstdio>
#include <filesystem>

#include "frame/host/TransactionLog.h"
#include "frame/sim/SimFault.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeClock.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/forms/ComboBox.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/methods/Calib_EF_electr_factor.h"
#include "tolvane/methods/Calib_Zero.h"
#include "tolvane/methods/method_zeropoint_cal.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace methodtest {
namespace {

using pagetest::Session;
using tolvane::Calib_EF_electr_factor;
using tolvane::Calib_Zero;
using tolvane::method_zeropoint_cal;

// Runs two calibration wizards and a simple method page against a simulated device. A test opens a
// page, picks a mode in the data set and raises clicks on the step bar; requests are queued, so
// the session has to run before their effect shows. While the device measures, the fake clock,
// which the device shares, is moved on second by second. Results are read from the data set and
// from the log of sent requests, counted from a mark that is renewed before the step of interest.
// The running flag links the pages: one method holds it until it ends.
constexpr const char* kFactor = Calib_EF_electr_factor::kFactor;
constexpr const char* kZero = Calib_Zero::kZeroPoint;

// The measured conductivity in the data set. Tests compare its value with the bytes that go to the
// device.
constexpr const char* kActual = "p1105_32_aktuelle_leitfaehigkeit/p1105_32_aktuelle_leitfaehigkeit";

// A float as the device keeps it, least significant byte first.
std::vector<uint8_t> Bytes(double value)
{
    // The value is narrowed to a 32-bit float first, as that is what gets sent. 0.25 is 0x3E800000
    // and becomes 00 00 80 3E.
    const auto bits = std::bit_cast<uint32_t>(static_cast<float>(value));
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
            static_cast<uint8_t>(bits >> 24)};
}

// Writes the bytes as the transaction log does, so that the text can be joined to an expected
// request: 0.25 gives "00 00 80 3E".
std::string Hex(double value)
{
    std::string text;
    for (uint8_t b : Bytes(value)) {
        // Two digits and the closing zero need three characters.
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += (text.empty() ? "" : " ") + std::string(digits);
    }
    return text;
}

class SensorCalibrationWizardTest : public pagetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // The device takes its time from the fake clock, so a measurement advances with
        // Clock().Advance and not with real time.
        Session().Device().AttachClock(platform::Services::Current().clock);
        // Lets a minute pass and the session work off what has become due, before faults and modes
        // are reset.
        Clock().Advance(60'000);
        Session().RunUntil([] { return false; });
        Session().Device().ClearFaults();
        // The modes live in the session's data set, not in the page, so a test starts from 0
        // whatever was chosen before.
        Mode("EF_Calib_Mode", 0);
        Mode("Zero_Calib_Mode", 0);
        // Comes last, so that requests sent during the set-up do not appear in Sent().
        logStart_.Renew();
    }

    static platform::FakeClock& Clock()
    {
        // The cast is to a reference: if the current clock were not the fake one, it would throw
        // instead of yielding null.
        return dynamic_cast<platform::FakeClock&>(*platform::Services::Current().clock);
    }
    static runtime::DTMContext& Context() { return Session().Context(); }
    static bool FlagSet()
    {
        return platform::CBool(Context().Parameters().Item("IsMethodRunning")->GetTransientValue());
    }
    static bool Has(const std::string& name) { return Context().Parameters().Find(name) != nullptr; }
    static double Value(const std::string& name)
    {
        return platform::CDbl(Context().Parameters().Item(name)->GetTransientValue());
    }
    static void Set(const std::string& name, const platform::Variant& value)
    {
        Context().Parameters().Item(name)->LetTransientValue(value);
    }
    // The mode elements are given a 16-bit integer, hence the cast from int.
    static void Mode(const char* element, int mode) { Set(element, platform::Variant(int16_t(mode))); }
    static std::vector<std::string> Prompts()
    {
        std::vector<std::string> prompts;
        for (const auto& call : Session().Messages().calls) prompts.push_back(call.prompt);
        return prompts;
    }
    // The condition is never met, so the session works until it stops by itself. Tests call this
    // to let queued requests and their completions take effect.
    static void Run()
    {
        Session().RunUntil([] { return false; });
    }
    // Lets the device work and the clock run until `done` or half a minute has passed; the running
    // flag is sampled at every second.
    void RunFor(const std::function<bool()>& done)
    {
        // The condition is checked before the second begins, so a sample is taken after work was
        // done on a method that had not finished yet. The test can then claim that the flag was
        // held all along.
        for (int second = 0; second < 30 && !done(); ++second) {
            Run();
            flagSamples.push_back(FlagSet());
            Clock().Advance(1000);
        }
        // Works off what the last second has made due; otherwise a result that is just ready could
        // be missed.
        Run();
    }
    // The requests sent since the test began ("TX <command> <bytes>"), without the keep-alive reads
    // of other commands.
    std::vector<std::string> Sent(const std::string& prefix = "TX 1") const
    {
        // The default prefix takes in commands 128 and 131, which the calibrations use. Tests that
        // count requests exactly pass "TX 128" to leave out the polling.
        return logStart_.Lines(prefix);
    }
    void MarkLog() { logStart_.Renew(); }
    static void SavePicture(QWidget& widget, const std::string& name)
    {
        // The environment variable chooses the folder, with /tmp as the fallback; the folder is
        // created if needed.
        const char* folder = std::getenv("CORVEX_TEST_TMP");
        const std::filesystem::path dir(folder ? folder : "/tmp");
        std::filesystem::create_directories(dir);
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        widget.render(&image);
        EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string()))) << name;
    }

    std::vector<bool> flagSamples;

private:
    // Set when the fixture is constructed and renewed at the end of SetUp, so the first mark is
    // not the one the tests count from.
    testsupport::LogMark logStart_ = Session().MarkLog();
};

template <class Page>
struct OpenPage : pagetest::PlacedPage<Page> {
    explicit OpenPage(const std::string& id = "{page}")
    {
        // An ASSERT cannot be used in a constructor because it returns a value-less failure, so a
        // failed Init is recorded and the test goes on.
        EXPECT_TRUE(this->Init(id));
        // The page reads its value from the device on opening. That exchange is finished here, so
        // a test starts with the device's value in the data set.
        Session().RunUntil([] { return false; });
    }
    void Press(int16_t button) { this->page->StepBar()->CmdBtnClick.Raise(button); }
    int16_t State() const { return this->page->MethodState(); }
    bool Shown(const char* control) const { return this->page->Controls().Find(control)->Visible(); }
};

template <class Page>
void ExpectCreatedByProgId()
{
    // Names the ProgID in a failure message, as the same check runs for three classes.
    SCOPED_TRACE(Page::kProgId);
    const auto object = platform::ClassRegistry::Global().Create(Page::kProgId);
    // Checks the class of the object and not just that one was created, so a ProgID registered for
    // the wrong page is found.
    EXPECT_NE(std::dynamic_pointer_cast<Page>(object), nullptr);
}

// The navigation tree and the frame create the pages by their ProgIDs.
TEST_F(SensorCalibrationWizardTest, EachPageIsCreatedByItsProgId)
{
    ExpectCreatedByProgId<Calib_EF_electr_factor>();
    ExpectCreatedByProgId<Calib_Zero>();
    ExpectCreatedByProgId<method_zeropoint_cal>();
}

// ---- electrode factor ----

TEST_F(SensorCalibrationWizardTest, ElectrodeFactorMeasuredByTheDeviceIsWritten)
{
    OpenPage<Calib_EF_electr_factor> ef;
    EXPECT_EQ(Sent(), (std::vector<std::string>{"TX 128 81 79 21 C0 00"})) << "the factor is read at once";
    // Leaves the read made on opening out of the counts that follow.
    MarkLog();

    // SetUp left the mode at 0, in which the device measures the factor itself. State 1 and the
    // flag come with the click, before an answer from the device.
    ef.Press(1);
    EXPECT_EQ(ef.State(), 1);
    EXPECT_TRUE(FlagSet());
    EXPECT_TRUE(ef.Shown("picStep2"));
    // State 2 is reached by the page itself when the result is in, not by a click.
    RunFor([&] { return ef.State() == 2; });
    ASSERT_EQ(ef.State(), 2) << testing::PrintToString(Prompts());
    EXPECT_TRUE(ef.Shown("picStep3"));
    // The user interfaces are locked while the device measures and must be free again once the
    // result can be edited.
    EXPECT_FALSE(Context().GUIManager().IsLocked());

    const std::vector<std::string> sent = Sent("TX 128");
    // The order counts: the conductivity must be read before it can be written, and it must be
    // written before the calibration that uses it starts.
    ASSERT_EQ(sent.size(), 3u) << testing::PrintToString(sent);
    EXPECT_EQ(sent[0], "TX 128 04 51 21 C0 00") << "actual conductivity read";
    // The conductivity the device measured goes to the object the calibration uses.
    EXPECT_EQ(sent[1], "TX 128 04 51 05 C1 04 " + Hex(Value(kActual)));
    EXPECT_EQ(sent[2], "TX 128 04 51 0D C0 00") << "the calibration starts";
    EXPECT_FALSE(Sent("TX 131").empty()) << "the record is polled";
    // These three objects serve the measurement alone and must be gone from the data set once it
    // has ended.
    EXPECT_FALSE(Has("s1105_12_leitfaehigkeitkal/"));
    EXPECT_FALSE(Has("CAL_DELAYED/"));
    EXPECT_FALSE(Has("p1105_04_aktuelle_leitfaehigkeit/"));

    // The device's result, in mm, is what Next writes back in metres.
    const double measured = Value(kFactor);
    // Makes sure there is a real result, since a factor of 0 would let the comparison of the
    // written bytes pass without meaning.
    EXPECT_GT(measured, 0.1);
    MarkLog();
    ef.Press(1);
    // The write is only queued by the click. Next is disabled until the device has answered, and
    // the page moves to step 3 after that.
    EXPECT_EQ(ef.State(), 2) << "the last step waits for the device to take the factor";
    EXPECT_FALSE(ef.page->StepBar()->CmdNextEnabled());
    Run();
    EXPECT_EQ(ef.State(), 3);
    EXPECT_TRUE(ef.page->StepBar()->CmdNextEnabled());
    // The data set holds millimetres and the device metres, so a factor of 3 is sent as 0.003.
    EXPECT_EQ(Sent("TX 128"), (std::vector<std::string>{"TX 128 81 79 21 C1 04 " + Hex(measured / 1000)}));
    EXPECT_TRUE(FlagSet());
    // Next in the last step ends the method and gives the flag back.
    ef.Press(1);
    EXPECT_EQ(ef.State(), 0);
    EXPECT_FALSE(FlagSet());
    EXPECT_TRUE(Prompts().empty()) << testing::PrintToString(Prompts());
    for (bool held : flagSamples) EXPECT_TRUE(held) << "the flag is held while the device measures";
}

// The device's factory value and a hand-entered factor: both ways hold the flag from Next on.
TEST_F(SensorCalibrationWizardTest, ElectrodeFactorFromTheFactoryValueOrByHand)
{
    OpenPage<Calib_EF_electr_factor> ef;
    Mode("EF_Calib_Mode", 1);
    // A value unlike the factory factor, so that the 3.0 found later must have come from the
    // device.
    Set(kFactor, platform::Variant(9.0));
    MarkLog();
    ef.Press(1);
    EXPECT_TRUE(FlagSet());
    Run();
    // One read is enough in this mode; no measurement is started.
    EXPECT_EQ(Sent("TX 128"), (std::vector<std::string>{"TX 128 81 79 25 C0 00"}));
    EXPECT_EQ(ef.State(), 2);
    EXPECT_NEAR(Value(kFactor), 3.0, 1e-4) << "the factory factor, in mm";
    ef.Press(2);
    EXPECT_FALSE(FlagSet());

    Mode("EF_Calib_Mode", 2);
    MarkLog();
    ef.Press(1);
    // By hand there is nothing to wait for, so the page is at step 2 as soon as the click returns.
    EXPECT_EQ(ef.State(), 2);
    EXPECT_TRUE(FlagSet());
    EXPECT_TRUE(Sent("TX 128").empty()) << "no exchange before the write";

    ef.Press(2);  // gives back the mode the method started with
    // Has to follow the Cancel above, which would otherwise overwrite it with the earlier mode.
    Mode("EF_Calib_Mode", 3);
    ef.Press(1);
    EXPECT_EQ(ef.State(), 0) << "an unknown mode does nothing";
    EXPECT_FALSE(FlagSet());
}

// Mode 1 claims the flag while the page is still at its start; a release during the factory read
// gives that claim back, so other methods may start.
TEST_F(SensorCalibrationWizardTest, ReleaseDuringTheFactoryReadGivesTheFlagBack)
{
    {
        OpenPage<Calib_EF_electr_factor> ef;
        Mode("EF_Calib_Mode", 1);
        ef.Press(1);
        ASSERT_TRUE(FlagSet());
        // The page waits for the factory value in state 0, so the state alone does not tell that
        // it holds the flag.
        ASSERT_EQ(ef.State(), 0);
        // The release is granted because the state is 0; the claim has to be given back in the
        // same call.
        EXPECT_TRUE(ef.page->PrepareToRelease());
        EXPECT_FALSE(FlagSet());
        // The read is still on its way when the page is released. Its completion arrives here and
        // must do no harm.
        Run();
    }
    OpenPage<Calib_Zero> zero;
    Mode("Zero_Calib_Mode", 1);
    // Proves that the flag is really free: with a claim left over, the page would stay at 0 and
    // show a message.
    zero.Press(1);
    EXPECT_EQ(zero.State(), 2);
    EXPECT_TRUE(Prompts().empty());
    zero.Press(2);
    Run();
}

TEST_F(SensorCalibrationWizardTest, CancelBringsBackTheDevicesFactor)
{
    OpenPage<Calib_EF_electr_factor> ef;
    // The factor that was read from the device when the page opened.
    const double stored = Value(kFactor);
    Mode("EF_Calib_Mode", 2);
    ef.Press(1);
    // Stands for an edit by the user that has reached the data set but not the device.
    Set(kFactor, platform::Variant(7.5));
    MarkLog();
    ef.Press(2);
    Run();
    EXPECT_EQ(ef.State(), 0);
    EXPECT_FALSE(FlagSet());
    // Cancel reads the factor again instead of restoring a saved copy, so the data set ends up
    // with what the device holds.
    EXPECT_EQ(Sent("TX 128"), (std::vector<std::string>{"TX 128 81 79 21 C0 00"})) << "read, nothing written";
    EXPECT_DOUBLE_EQ(Value(kFactor), stored);
}

TEST_F(SensorCalibrationWizardTest, CancelWhileTheDeviceMeasuresUnlocksAndRemovesTheRecord)
{
    OpenPage<Calib_EF_electr_factor> ef;
    const double stored = Value(kFactor);
    // Stops in the middle of the measurement: the calibration has been started and the interfaces
    // are locked.
    ef.Press(1);
    Session().RunUntil(
        [&] { return ef.page->Calibration().CurrentPhase() == tolvane::DelayedCalibration::Phase::Waiting; });
    ASSERT_TRUE(Context().GUIManager().IsLocked());
    ef.Press(2);
    Run();
    EXPECT_EQ(ef.State(), 0);
    EXPECT_FALSE(FlagSet());
    EXPECT_FALSE(Context().GUIManager().IsLocked());
    // The record polled during the measurement must go with the cancelled method, or it would stay
    // behind in the data set.
    EXPECT_FALSE(Has("CAL_DELAYED/"));
    EXPECT_DOUBLE_EQ(Value(kFactor), stored);
    EXPECT_TRUE(ef.page->PrepareToRelease());
}

// A factor the device refuses to take is not passed over as written: the step stays.
TEST_F(SensorCalibrationWizardTest, ARefusedWriteOfTheFactorIsTold)
{
    OpenPage<Calib_EF_electr_factor> ef;
    Mode("EF_Calib_Mode", 2);
    ef.Press(1);
    // Added after step 2 is reached, which needs no exchange in this mode, so the fault hits the
    // write of the factor.
    Session().Device().AddFault({frame::SimFaultKind::CommandError, 128, -1});
    ef.Press(1);
    Run();
    // Cleared before Cancel, whose read of the factor uses the same command.
    Session().Device().ClearFaults();
    EXPECT_EQ(ef.State(), 2);
    // The expected text comes from the dictionary, so the test does not depend on the language.
    EXPECT_EQ(Prompts(), std::vector<std::string>{platform::CStr(Context().Dictionary().GetText(
                             "common_use", "error_during_communication", "text"))});
    // Next was disabled for the write. After the failure both buttons must work again, so that the
    // user can retry or give up.
    EXPECT_TRUE(ef.page->StepBar()->CmdNextEnabled());
    EXPECT_TRUE(ef.page->StepBar()->CmdCancelEnabled());
    ef.Press(2);
    Run();
    EXPECT_FALSE(FlagSet());
}

// ---- zero point ----

TEST_F(SensorCalibrationWizardTest, ZeroPointMeasuredByTheDeviceIsWritten)
{
    OpenPage<Calib_Zero> zero;
    EXPECT_EQ(Sent(), (std::vector<std::string>{"TX 128 A5 A1 21 C0 00"}))
        << "the zero point is read at once";
    MarkLog();

    // The mode is 0 from SetUp, so the device measures.
    zero.Press(1);
    EXPECT_EQ(zero.State(), 1);
    EXPECT_TRUE(FlagSet());
    RunFor([&] { return zero.State() == 2; });
    ASSERT_EQ(zero.State(), 2) << testing::PrintToString(Prompts());
    // Unlike the electrode factor, this calibration needs no value beforehand: one request starts
    // it, and the polling uses command 131.
    EXPECT_EQ(Sent("TX 128"), (std::vector<std::string>{"TX 128 04 4E 0D C0 00"}));
    EXPECT_FALSE(Sent("TX 131").empty());
    EXPECT_FALSE(Has("ZERO_CAL_DELAYED/"));

    // Replaces the measured zero point with a known one, so the bytes of the write can be given
    // exactly: 00 00 80 3E for 0.25, followed by one more byte.
    Set(kZero, platform::Variant(0.25));
    MarkLog();
    zero.Press(1);
    Run();
    EXPECT_EQ(zero.State(), 3);
    EXPECT_EQ(Sent("TX 128"), (std::vector<std::string>{"TX 128 A5 A1 21 C1 05 " + Hex(0.25) + " 15"}));
    zero.Press(1);
    EXPECT_EQ(zero.State(), 0);
    EXPECT_FALSE(FlagSet());
    EXPECT_TRUE(Prompts().empty()) << testing::PrintToString(Prompts());
    for (bool held : flagSamples) EXPECT_TRUE(held);
}

TEST_F(SensorCalibrationWizardTest, ZeroPointResetOrEditedAndCancelled)
{
    OpenPage<Calib_Zero> zero;
    const double stored = Value(kZero);
    Mode("Zero_Calib_Mode", 2);
    MarkLog();
    zero.Press(1);
    // In mode 2 the page moves on at once and the read runs behind it, in contrast to the factory
    // read of the electrode factor, which keeps its page at 0.
    EXPECT_EQ(zero.State(), 2) << "before the read has finished";
    EXPECT_TRUE(FlagSet());
    Run();
    EXPECT_EQ(Sent("TX 128"), (std::vector<std::string>{"TX 128 A5 A1 21 C0 00"}));
    // Edits the value after the read has finished; an earlier edit would be overwritten by it.
    Set(kZero, platform::Variant(0.5));
    zero.Press(2);
    Run();
    EXPECT_EQ(zero.State(), 0);
    EXPECT_FALSE(FlagSet());
    EXPECT_DOUBLE_EQ(Value(kZero), stored);

    Mode("Zero_Calib_Mode", 1);
    // Sets a value other than 0 first, so that the 0.0 below shows the reset made by mode 1.
    Set(kZero, platform::Variant(0.5));
    zero.Press(1);
    EXPECT_EQ(zero.State(), 2);
    // Checked without running the session: the reset happens in the data set within the click,
    // before the write that Next would send.
    EXPECT_DOUBLE_EQ(Value(kZero), 0.0);
    zero.Press(2);
    Run();
    EXPECT_FALSE(FlagSet());
}

// A device that is busy at the start: the user is told to try again, and the page is idle again with
// the flag given back and the record gone.
TEST_F(SensorCalibrationWizardTest, AStartTheDeviceRefusesEndsTheMethod)
{
    OpenPage<Calib_Zero> zero;
    // In place before the click, so the request that starts the calibration is the one refused.
    Session().Device().AddFault({frame::SimFaultKind::ObxBusy, 128, -1});
    zero.Press(1);
    Run();
    Session().Device().ClearFaults();
    // The page had gone to state 1 and claimed the flag on the click; the refusal must undo all of
    // that without a Cancel.
    EXPECT_EQ(zero.State(), 0);
    EXPECT_FALSE(FlagSet());
    EXPECT_FALSE(Context().GUIManager().IsLocked());
    EXPECT_FALSE(Has("ZERO_CAL_DELAYED/"));
    EXPECT_EQ(Prompts(), std::vector<std::string>{platform::CStr(
                             Context().Dictionary().GetText("common_use", "device_busy", "text"))});
    // The pointer shape is back at its default too.
    EXPECT_EQ(zero.page->MousePointer(), 0);
}

// ---- the pages' own objects ----

// Two pages on the same objects: the second shares them, neither adds a key twice, and the objects
// go with the last page that uses them.
TEST_F(SensorCalibrationWizardTest, APageOpenedTwiceDefinesItsObjectsOnce)
{
    {
        // Held by a pointer so that the page that defined the objects can be closed before the
        // ones that share them.
        auto first = std::make_unique<OpenPage<Calib_Zero>>("{first}");
        {
            OpenPage<method_zeropoint_cal> simple("{second}");
            OpenPage<Calib_Zero> again("{third}");
            // Adding a key a second time would bring up a message, so an empty list shows that the
            // objects were shared.
            EXPECT_TRUE(Prompts().empty()) << testing::PrintToString(Prompts());
            EXPECT_TRUE(Has(Calib_Zero::kZeroObject));
            // The page that added the objects goes first. They must stay, because the other two
            // pages still use them.
            first.reset();
            EXPECT_TRUE(Has(kZero)) << "still in use";
        }
        // The last users went at the end of the inner block, and the objects with them.
        EXPECT_FALSE(Has(Calib_Zero::kZeroObject));
    }
    // Released and opened again on the same page.
    OpenPage<Calib_EF_electr_factor> ef;
    ASSERT_TRUE(ef.page->PrepareToRelease());
    EXPECT_FALSE(Has(kFactor));
    // The same page object is initialised again under a new id, so the release must have left it
    // able to define its objects anew.
    EXPECT_TRUE(ef.Init("{again}"));
    Run();
    EXPECT_TRUE(Has(kFactor));
    EXPECT_TRUE(Prompts().empty()) << testing::PrintToString(Prompts());
}

// An element of the same key that someone else put into the data set is used, not added again,
// and stays when the page goes.
TEST_F(SensorCalibrationWizardTest, AnElementAlreadyInTheDataSetIsLeftToItsOwner)
{
    // Added before the page opens, so the page finds the key taken and is not its owner.
    tolvane::DataModelHelpers::AddDataElement(Context().Parameters(), kZero, platform::Variant(0.0f), 8, -1);
    {
        OpenPage<Calib_Zero> zero;
        EXPECT_TRUE(Prompts().empty()) << testing::PrintToString(Prompts());
        EXPECT_TRUE(Has(kZero)) << "open";
        EXPECT_TRUE(zero.page->PrepareToRelease());
        EXPECT_TRUE(Has(kZero)) << "released";
    }
    // The page's own device object goes with it, while the element it merely used stays.
    EXPECT_FALSE(Has(Calib_Zero::kZeroObject));
    EXPECT_TRUE(Has(kZero));
    // The test put the element there and so has to remove it; the page will not.
    Context().Parameters().Remove(kZero);
}

TEST_F(SensorCalibrationWizardTest, TheConductivityObjectIsOneTheDeviceTakesWritesFor)
{
    OpenPage<Calib_EF_electr_factor> ef;
    // Clears the conductivity in the device, so that the match below can come from the write made
    // by the calibration and not from an earlier value.
    Session().Device().Objects().Find(1105, 5)->data = {0, 0, 0, 0};
    ef.Press(1);
    RunFor([&] { return ef.State() == 2; });
    // Looked up again after the run instead of keeping a pointer from before it.
    const auto* given = Session().Device().Objects().Find(1105, 5);
    EXPECT_EQ(given->data, Bytes(Value(kActual)))
        << "the device has the conductivity the calibration starts from";
    ef.Press(2);
    Run();
}

// ---- simple zero-point page ----

TEST_F(SensorCalibrationWizardTest, SimpleZeroPointPageClaimsAndReleasesTheFlag)
{
    OpenPage<method_zeropoint_cal> simple;
    EXPECT_EQ(simple.State(), 0);
    EXPECT_FALSE(simple.Shown("cbSelection"));
    // Unlike the lock tests of the smaller pieces, opening this page leaves the data set unlocked.
    EXPECT_FALSE(Context().Parameters().HoldsLock()) << "no data-set lock";
    auto& selection = simple.page->Controls().Get<platform::ComboBox>("cbSelection");
    EXPECT_EQ(selection.ListCount(), 3);

    simple.Press(1);
    EXPECT_EQ(simple.State(), 1);
    EXPECT_TRUE(FlagSet());
    EXPECT_TRUE(simple.Shown("cbSelection"));
    simple.Press(1);
    EXPECT_EQ(simple.State(), 1) << "Next in state 1 changes nothing";
    // Selects the last of the three entries, so the return to the first one is visible.
    selection.SetListIndex(2);
    simple.page->SetLanguage(0x0409);
    EXPECT_EQ(selection.ListIndex(), 0) << "a language change selects the first entry again";
    // State 1 still counts as running, so the flag and the page stay until Cancel.
    EXPECT_FALSE(simple.page->PrepareToRelease()) << "refused while the method runs";
    simple.Press(2);
    EXPECT_EQ(simple.State(), 0);
    EXPECT_FALSE(FlagSet());
}

// A second method page cannot start while one runs.
TEST_F(SensorCalibrationWizardTest, AnotherRunningMethodKeepsTheWizardIdle)
{
    OpenPage<method_zeropoint_cal> simple("{simple}");
    OpenPage<Calib_Zero> zero("{zero}");
    simple.Press(1);
    // In this mode a start that is allowed goes straight to state 2, so state 0 after the click
    // means it was refused.
    Mode("Zero_Calib_Mode", 1);
    zero.Press(1);
    EXPECT_EQ(zero.State(), 0);
    EXPECT_FALSE(Prompts().empty()) << "the user is told";
    // Ends the method that holds the flag before the pages go.
    simple.Press(2);
}

// ---- pictures ----

TEST_F(SensorCalibrationWizardTest, PicturesOfOneStepOfEachPage)
{
    {
        OpenPage<Calib_EF_electr_factor> ef;
        Mode("EF_Calib_Mode", 2);
        ef.Press(1);
        // Lets pending work finish, so the picture shows the settled step.
        Run();
        SavePicture(ef.host, "calib_ef_edit.png");
        ef.Press(2);
        Run();
    }
    {
        OpenPage<Calib_Zero> zero;
        zero.Press(1);
        // Waits for the phase in which the device measures, as the picture is to show that step
        // and not its start.
        Session().RunUntil([&] {
            return zero.page->Calibration().CurrentPhase() == tolvane::DelayedCalibration::Phase::Waiting;
        });
        SavePicture(zero.host, "calib_zero_wait.png");
        // Cancels the measurement, so the page is idle again when it closes.
        zero.Press(2);
        Run();
    }
    OpenPage<method_zeropoint_cal> simple;
    simple.Press(1);
    SavePicture(simple.host, "method_zeropoint_cal_step1.png");
    simple.Press(2);
}

}  // namespace
}  // namespace methodtest
