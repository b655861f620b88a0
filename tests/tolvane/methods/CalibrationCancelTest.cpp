// Cancel in the calibration wizards on the uploaded session of the simulated Corvex: whatever step a
// method has reached, the data set is left as the method found it (values with their types, changed
// markers, data state), but for what the device has taken and keeps, which stays as the device has it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/sim/SimDeviceState.h"
#include "frame/sim/SimFault.h"
#include "platform/core/FakeClock.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "runtime/IPrivateProcess.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/StoredDataSet.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/methods/Calib_Coil_Temp.h"
#include "tolvane/methods/Calib_Curr_out.h"
#include "tolvane/methods/Calib_EF_electr_factor.h"
#include "tolvane/methods/Calib_Zero.h"
#include "tolvane/methods/Trim_Curr_Out.h"
#include "tolvane/methods/method_zeropoint_cal.h"
#include "tolvane/online/DIAGNOSIS.h"
#include "tolvane/online/device_detect.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/pages/setup/kalibrierung.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace methodtest {
namespace {

using pagetest::Session;
using platform::Variant;
using tolvane::Calib_Coil_Temp;
using tolvane::Calib_EF_electr_factor;
using tolvane::Calib_Zero;

struct CurrOutA : tolvane::Calib_Curr_out {
    CurrOutA() : Calib_Curr_out(kOutputA) {}
};
struct TrimA : tolvane::Trim_Curr_Out {
    TrimA() : Trim_Curr_Out(kOutputA) {}
};

constexpr const char* kDeviceStatus = "DevState";
constexpr const char* kGk = "p33129_32_geberkonstante/p33129_32_geberkonstante";
constexpr const char* kDataFile = "PathToMeasuredValueFile";
constexpr const char* kCode = "TC_C_Number_Detected/C_NUMBER_DETECTED";

// Every element of the data set, temporary ones included, with its value (of its own type), unit and
// status word; the connection and the data state are left to StoredDataSet, and the outcome of an
// element's last exchange (a read after Cancel that the device did not answer) to the communication.
struct ElementState {
    Variant value;
    int unit = 0;
    int32_t statusWord = 0;
};
using DataSetNow = std::map<std::string, ElementState>;

DataSetNow ElementsNow(runtime::DTMContext& context)
{
    DataSetNow now;
    for (const auto& item : context.Parameters().Elements()) {
        const auto element = std::dynamic_pointer_cast<tolvane::clsDataElement>(item);
        if (!element || element->Name == "CommStatus" || element->Name == "DataStatus") continue;
        now[element->Name] = {element->TransientValue, element->nUnit,
                              element->StatusWord() & ~tolvane::StatusBits::CommErrorMask};
    }
    return now;
}

std::string Differences(const DataSetNow& before, const DataSetNow& after)
{
    std::string text;
    for (const auto& [name, was] : before) {
        const auto found = after.find(name);
        if (found == after.end())
            text += name + " gone; ";
        else if (!found->second.value.SameAs(was.value) || found->second.unit != was.unit ||
                 found->second.statusWord != was.statusWord)
            text += name + " differs; ";
    }
    for (const auto& [name, is] : after)
        if (!before.contains(name)) text += name + " added; ";
    return text;
}

// What another window of the DTM does while a function runs: the person types `value` into `element`
// there (on the sensor page, whose row shows it), and with Write the window writes it to the device; with
// Read the device has taken `value` by itself and the window reads it.
enum class Exchange { None, Write, Read };
struct Edit {
    const char* what;
    const char* element;
    Variant value;
    Exchange exchange;
};

class CalibrationCancelTest : public pagetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        Session().Device().AttachClock(platform::Services::Current().clock);
        Clock().Advance(60'000);
        Run();
        Session().Device().ClearFaults();
    }
    static platform::FakeClock& Clock()
    {
        return dynamic_cast<platform::FakeClock&>(*platform::Services::Current().clock);
    }
    static runtime::DTMContext& Context() { return Session().Context(); }
    static void Set(const std::string& key, const Variant& value)
    {
        Context().Parameters().Item(key)->LetTransientValue(value);
    }
    static void Mode(const char* key, int mode) { Set(key, Variant(static_cast<int16_t>(mode))); }
    // A choice made in the page's list control: the data set counts it as a change.
    static void Choose(const char* key, int mode)
    {
        Mode(key, mode);
        Context().Parameters().NotifyChanged(Context().Parameters().Item(key), "");
    }
    template <class Page>
    static void Press(Page& page, int16_t button)
    {
        page.StepBar()->CmdBtnClick.Raise(button);
    }
    static void Run()
    {
        Session().RunUntil([] { return false; });
    }
    // Lets the device work and the clock run until `done` (a keep-alive never lets the work run dry).
    static void RunFor(const std::function<bool()>& done)
    {
        for (int second = 0; second < 40 && !done(); ++second) {
            Session().RunUntil(done);
            if (!done()) Clock().Advance(1000);
        }
    }

    // Opens `Page`, lets `choose` pick the way, `go` take the method as far as it goes, then Cancel.
    // Afterwards the data set is as before `go`, except `deviceTook`: values the device has taken and
    // keeps, which stay as they were at Cancel.
    template <class Page>
    void ExpectCancelLeavesTheDataSet(const std::function<void()>& choose,
                                      const std::function<void(Page&)>& go,
                                      const std::vector<std::string>& deviceTook = {})
    {
        pagetest::PlacedPage<Page> placed;
        ASSERT_TRUE(placed.Init());
        Run();
        // A status the device tells once (the cold start after another test's warm start) is taken
        // before the function starts: its answers then bring the status the data set holds.
        Transfer(kGk, false);
        Transfer(kGk, false);
        auto& page = *placed.page;
        choose();
        Set("DataStatus", Variant(int16_t{0}));  // as loaded from the project
        tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Context());
        DataSetNow elementsBefore = ElementsNow(Context());
        go(page);
        ASSERT_NE(page.MethodState(), 0);
        const DataSetNow elementsAtCancel = ElementsNow(Context());
        ASSERT_NE(Differences(elementsBefore, elementsAtCancel), "") << "nothing to undo";
        Press(page, 2);
        RunFor([] { return false; });  // every answer in, every timer run out
        EXPECT_EQ(page.MethodState(), 0);
        tolvanetest::StoredDataSet after = tolvanetest::StoredNow(Context());
        DataSetNow elementsAfter = ElementsNow(Context());
        for (const std::string& key : deviceTook) {
            // In the type the device answered with.
            EXPECT_NEAR(platform::CDbl(elementsAfter[key].value),
                        platform::CDbl(elementsAtCancel.at(key).value), 1e-6)
                << key;
            elementsBefore.erase(key);
            elementsAfter.erase(key);
            for (const std::string& entry : {key, key + ".Unit", key + ".Flags"}) {
                before.bag.Remove(entry);
                after.bag.Remove(entry);
            }
        }
        EXPECT_EQ(Differences(elementsBefore, elementsAfter), "");
        EXPECT_EQ(tolvanetest::Differences(before, after), "");
    }

    // The coil temperature taken to its last step: the temperature typed in step 1, the way to the
    // resistance chosen in step 2 (a change of the data set, undone by Cancel too), the resistance typed.
    static void CoilToStep4(Calib_Coil_Temp& page, int resistanceMode)
    {
        Press(page, 1);
        RunFor([&] { return page.MethodState() == 1 || page.MethodState() == 2; });
        if (page.MethodState() == 1) {
            Set(Calib_Coil_Temp::kTemperature, Variant(300.0));
            Press(page, 1);
        }
        Choose(Calib_Coil_Temp::kResistanceMode, resistanceMode);
        ASSERT_EQ(platform::CLng(Context().Parameters().Item("DataStatus")->GetTransientValue()), 2);
        Press(page, 1);
        RunFor([&] { return page.MethodState() == 4; });
        Set(Calib_Coil_Temp::kResistance, Variant(66.0));
    }

    // The wizard started and at its second step, where the person types `value` into `element`.
    template <class Page>
    static void EditInStep2(Page& page, const char* element, const Variant& value)
    {
        Press(page, 1);
        RunFor([&] { return page.MethodState() == 2; });
        Set(element, value);
    }

    // Another window of the DTM: the person types `value` into `element`, into its row where `page`
    // shows one.
    static void Type(const std::string& element, const Variant& value, tolvane::DevicePage* page = nullptr)
    {
        const auto rows = page ? page->Controls().Array("ctlParameter") : std::vector<platform::Control*>{};
        for (platform::Control* control : rows) {
            auto* row = dynamic_cast<paramix::ctlParameter*>(control);
            if (!row || row->ParameterTag() != element) continue;
            row->StartEdit.Raise();
            row->txtValue()->SetText(platform::CStr(value));
            row->EndEdit.Raise(true);
            return;
        }
        Set(element, value);
        Context().Parameters().NotifyChanged(Context().Parameters().Item(element), "");
    }
    // The device holds `value` in the sensor constant, set there by other means than this DTM.
    static void DeviceHoldsGk(float value)
    {
        std::vector<uint8_t>& bytes = Session().Device().Objects().Find(33129, 33)->data;
        bytes.resize(sizeof value);
        std::memcpy(bytes.data(), &value, sizeof value);
    }
    // Another window of the DTM writes `element` to the device, or with `write` false reads it.
    static void Transfer(const std::string& element, bool write)
    {
        struct OtherWindow : runtime::IPrivateProcess {
            bool done = false;
            void OnProcessProgress(const std::string&, int32_t, const Variant&) override {}
            void OnProcessFinished(const std::string&, const Variant&) override { done = true; }
        };
        const auto other = std::make_shared<OtherWindow>();
        runtime::RequestList list;
        list.Init(Context());
        ASSERT_EQ(list.OpenConnection(), 0);
        list.AddRequest(Context().Parameters().Item(element.substr(0, element.find('/') + 1)), write);
        ASSERT_EQ(list.ExecuteDataExchangeRequests(other, false, true), 0);
        ASSERT_TRUE(Session().RunUntil([&] { return other->done; }));
        ASSERT_TRUE(list.LastFailures().empty());
        list.CloseConnection();
    }

    // Opens `Page`; `start` takes the function as far as a step with changes of its own (or into its
    // read), the edit elsewhere follows, `proceed` goes on, then Cancel. Afterwards the edit and
    // whatever it caused stand, the data state says changed, and everything else is as `start` found
    // it but for `deviceTook`: values the device has taken and keeps.
    template <class Page>
    void ExpectCancelKeepsAnEditElsewhere(const Edit& edit, const std::function<void(Page&)>& start,
                                          const std::function<void(Page&)>& proceed = {},
                                          const std::vector<std::string>& deviceTook = {})
    {
        const std::string element = edit.element;
        const Variant& value = edit.value;
        // The other window shows the sensor constant.
        pagetest::PlacedPage<tolvane::kalibrierung> other;
        ASSERT_TRUE(other.Init("{other}"));
        pagetest::PlacedPage<Page> placed;
        ASSERT_TRUE(placed.Init());
        Run();
        auto& page = *placed.page;
        Set("DataStatus", Variant(int16_t{0}));  // as loaded from the project
        DataSetNow before = ElementsNow(Context());
        start(page);
        // What the other window does and what the rules derive from it.
        std::set<std::string> footprint{element, kDeviceStatus};
        if (edit.exchange == Exchange::Read) {
            DeviceHoldsGk(platform::CSng(value));
            Transfer(element, false);
        } else {
            const DataSetNow beforeEdit = ElementsNow(Context());
            Type(element, value, other.page.get());
            for (const auto& [name, is] : ElementsNow(Context()))
                if (beforeEdit.contains(name) &&
                    !Differences({{name, beforeEdit.at(name)}}, {{name, is}}).empty())
                    footprint.insert(name);
            if (edit.exchange == Exchange::Write) Transfer(element, true);
        }
        if (proceed) proceed(page);
        ASSERT_NE(page.MethodState(), 0);
        DataSetNow atCancel = ElementsNow(Context());
        const Variant dataStatus = Context().Parameters().Item("DataStatus")->GetTransientValue();
        Press(page, 2);
        RunFor([] { return false; });  // every answer in, every timer run out
        EXPECT_EQ(page.MethodState(), 0);
        DataSetNow after = ElementsNow(Context());
        EXPECT_TRUE(after[element].value.SameAs(value)) << platform::CStr(after[element].value);
        if (edit.exchange != Exchange::None) {
            EXPECT_TRUE(Context().Parameters().Item(element)->GetDeviceValue().SameAs(value));
        }
        // The data state as the other window left it: its value differs from the project.
        EXPECT_EQ(platform::CLng(dataStatus), 2);
        EXPECT_TRUE(Context().Parameters().Item("DataStatus")->GetTransientValue().SameAs(dataStatus));
        EXPECT_EQ(Context().Parameters().ModificationState(), 1);
        for (const std::string& name : footprint) {
            // Value, unit and status word as the other window left them.
            if (name != kDeviceStatus) {
                EXPECT_EQ(Differences({{name, atCancel[name]}}, {{name, after[name]}}), "")
                    << std::hex << atCancel[name].statusWord << " -> " << after[name].statusWord;
            }
            for (DataSetNow* set : {&before, &after, &atCancel}) set->erase(name);
        }
        for (const std::string& name : deviceTook) {
            EXPECT_TRUE(after[name].value.SameAs(atCancel[name].value)) << name;
            before.erase(name);
            after.erase(name);
            atCancel.erase(name);
        }
        ASSERT_NE(Differences(before, atCancel), "") << "nothing of its own to undo";
        EXPECT_EQ(Differences(before, after), "");
    }
};

// The device objects a page defines for its exchanges live while it is open; a project never holds
// them, so an open page is no change to save.
TEST_F(CalibrationCancelTest, AnOpenPageChangesNothingAProjectStores)
{
    const auto expectNothingStored = [&]<class Page>(const std::string& object) {
        SCOPED_TRACE(object);
        Set("DataStatus", Variant(int16_t{0}));
        const tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Context());
        pagetest::PlacedPage<Page> placed;
        ASSERT_TRUE(placed.Init());
        Run();
        ASSERT_TRUE(Context().Parameters().Find(object));
        const tolvanetest::StoredDataSet open = tolvanetest::StoredNow(Context());
        EXPECT_TRUE(open.bag == before.bag);
        EXPECT_TRUE(open.dataStatus.SameAs(before.dataStatus));
    };
    expectNothingStored.operator()<CurrOutA>("p23561_4_cal_function/p23561_4_cal_function");
    expectNothingStored.operator()<Calib_Zero>(Calib_Zero::kZeroPoint);
    expectNothingStored.operator()<tolvane::method_zeropoint_cal>(Calib_Zero::kZeroPoint);
    expectNothingStored.operator()<Calib_EF_electr_factor>(Calib_EF_electr_factor::kFactor);
    expectNothingStored.operator()<Calib_Coil_Temp>(Calib_Coil_Temp::kResistance);
}

TEST_F(CalibrationCancelTest, CurrentOutputKeepsOnlyThePointTheDeviceHasTaken)
{
    CurrOutA names;
    const std::string point1 = names.Member(0), point2 = names.Member(1), function = names.Member(4);
    // Step 1: point 1 read and entered, the calibration function kept alive (each value written stays in
    // the device).
    ExpectCancelLeavesTheDataSet<CurrOutA>(
        [] {},
        [&](CurrOutA& page) {
            Press(page, 1);
            RunFor([&] { return page.MethodState() == 1 && page.StepBar()->CmdNextEnabled(); });
            Set(point1, Variant(4.1f));
            int passes = 0;
            Session().RunUntil([&] { return ++passes > 3000; });  // the keep-alive goes round
        },
        {function});
    // Step 2: point 1 written (it stays in the device), point 2 read and entered.
    ExpectCancelLeavesTheDataSet<CurrOutA>(
        [] {},
        [&](CurrOutA& page) {
            Press(page, 1);
            RunFor([&] { return page.MethodState() == 1 && page.StepBar()->CmdNextEnabled(); });
            Set(point1, Variant(4.1f));
            Press(page, 1);
            RunFor([&] { return page.MethodState() == 2 && page.StepBar()->CmdNextEnabled(); });
            Set(point2, Variant(20.1f));
        },
        {point1});
    // Cancel while point 1 is being written: the device has it once the write is answered.
    ExpectCancelLeavesTheDataSet<CurrOutA>(
        [] {},
        [&](CurrOutA& page) {
            Press(page, 1);
            RunFor([&] { return page.MethodState() == 1 && page.StepBar()->CmdNextEnabled(); });
            Set(point1, Variant(4.2f));
            Press(page, 1);
        },
        {point1});
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(CalibrationCancelTest, ZeroPointGoesBackAsTheMethodFoundIt)
{
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        ExpectCancelLeavesTheDataSet<Calib_Zero>([&] { Mode("Zero_Calib_Mode", mode); },
                                                 [&](Calib_Zero& page) {
                                                     Press(page, 1);
                                                     RunFor([&] { return page.MethodState() == 2; });
                                                     Set(Calib_Zero::kZeroPoint, Variant(0.0123));
                                                 });
    }
    EXPECT_TRUE(Session().Messages().calls.empty());

    // The device does not answer the read after Cancel: the value is still the one found, not the edit.
    ExpectCancelLeavesTheDataSet<Calib_Zero>(
        [] { Mode("Zero_Calib_Mode", 1); },
        [&](Calib_Zero& page) {
            Press(page, 1);
            Set(Calib_Zero::kZeroPoint, Variant(0.0123));
            for (int i = 0; i < 8; ++i) Session().Device().AddFault({frame::SimFaultKind::NoAnswer, 128});
        });
    Session().Device().ClearFaults();
    EXPECT_EQ(Session().Messages().calls.size(), 1u) << "the value was not read back";
    Session().Messages().calls.clear();

    // The simple page: the zero point edited while the method runs.
    ExpectCancelLeavesTheDataSet<tolvane::method_zeropoint_cal>([] {},
                                                                [&](tolvane::method_zeropoint_cal& page) {
                                                                    Press(page, 1);
                                                                    Set(Calib_Zero::kZeroPoint,
                                                                        Variant(0.0123));
                                                                });
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// The measurement gives the device the actual conductivity; its answers say so from then on.
TEST_F(CalibrationCancelTest, ElectrodeFactorGoesBackAsTheMethodFoundIt)
{
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        ExpectCancelLeavesTheDataSet<Calib_EF_electr_factor>(
            [&] { Mode("EF_Calib_Mode", mode); },
            [&](Calib_EF_electr_factor& page) {
                Press(page, 1);
                RunFor([&] { return page.MethodState() == 2; });
                Set(Calib_EF_electr_factor::kFactor, Variant(0.0042));
            },
            mode == 0 ? std::vector<std::string>{kDeviceStatus} : std::vector<std::string>{});
    }
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(CalibrationCancelTest, CoilTemperatureGoesBackButForTheValuesTheDeviceHasTaken)
{
    const auto toStep4 = CoilToStep4;
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        ExpectCancelLeavesTheDataSet<Calib_Coil_Temp>(
            [&] {
                Mode(Calib_Coil_Temp::kTemperatureMode, mode);
                Mode(Calib_Coil_Temp::kResistanceMode, 1 - mode);
            },
            [&](Calib_Coil_Temp& page) { toStep4(page, mode); });
    }
    // Cancel while the values are being written: the device has them once the write is answered.
    ExpectCancelLeavesTheDataSet<Calib_Coil_Temp>(
        [&] {
            Mode(Calib_Coil_Temp::kTemperatureMode, 1);
            Mode(Calib_Coil_Temp::kResistanceMode, 0);
        },
        [&](Calib_Coil_Temp& page) {
            toStep4(page, 1);
            Press(page, 1);
        },
        {Calib_Coil_Temp::kResistance, Calib_Coil_Temp::kTemperature, Calib_Coil_Temp::kTemperatureUnit});
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// An edit made in another window of the DTM while a function runs (the sensor constant typed on the
// sensor page, or written to the device from there, or read from there after the device took another;
// the trend's data-file path) stays through the function's Cancel, with the status the page's row gave
// it and the changed data state it brought; what the function changed goes back. The hardware detection
// and the diagnosis get the edit while their read runs.
TEST_F(CalibrationCancelTest, CancelPutsBackOnlyWhatTheFunctionChanged)
{
    const Edit edits[] = {
        {"GK typed on the sensor page", kGk, Variant(7.0f), Exchange::None},
        {"GK written to the device from the sensor page", kGk, Variant(7.0f), Exchange::Write},
        {"GK read from the device by the sensor page", kGk, Variant(7.0f), Exchange::Read},
        {"the trend's data-file path", kDataFile, Variant(std::string("D:\\flow.csv")), Exchange::None},
    };
    CurrOutA names;
    const std::string point1 = names.Member(0), function = names.Member(4);
    const std::string code = platform::CStr(Context().Parameters().Item(kCode)->GetTransientValue());
    frame::SimDeviceState& device = Session().Device().State();
    const std::vector<uint8_t> status = device.additionalStatus;
    struct Function {
        const char* what;
        std::function<void(const Edit&)> run;
    };
    const Function functions[] = {
        {"zero point",
         [&](const Edit& e) {
             Mode("Zero_Calib_Mode", 2);
             ExpectCancelKeepsAnEditElsewhere<Calib_Zero>(
                 e, [](Calib_Zero& page) { EditInStep2(page, Calib_Zero::kZeroPoint, Variant(0.0123)); });
         }},
        {"zero-point page",
         [&](const Edit& e) {
             ExpectCancelKeepsAnEditElsewhere<tolvane::method_zeropoint_cal>(
                 e, [](tolvane::method_zeropoint_cal& page) {
                     Press(page, 1);
                     Set(Calib_Zero::kZeroPoint, Variant(0.0123));
                 });
         }},
        {"electrode factor",
         [&](const Edit& e) {
             Mode("EF_Calib_Mode", 2);
             ExpectCancelKeepsAnEditElsewhere<Calib_EF_electr_factor>(e, [](Calib_EF_electr_factor& page) {
                 EditInStep2(page, Calib_EF_electr_factor::kFactor, Variant(0.0042));
             });
         }},
        {"current output",
         [&](const Edit& e) {
             ExpectCancelKeepsAnEditElsewhere<CurrOutA>(
                 e,
                 [&](CurrOutA& page) {
                     Press(page, 1);
                     RunFor([&] { return page.MethodState() == 1 && page.StepBar()->CmdNextEnabled(); });
                     Set(point1, Variant(4.1f));
                 },
                 {}, {function});
         }},
        {"coil temperature",
         [&](const Edit& e) {
             Mode(Calib_Coil_Temp::kTemperatureMode, 0);
             Mode(Calib_Coil_Temp::kResistanceMode, 1);
             ExpectCancelKeepsAnEditElsewhere<Calib_Coil_Temp>(
                 e, [](Calib_Coil_Temp& page) { CoilToStep4(page, 0); });
         }},
        {"trim",
         [&](const Edit& e) {
             ExpectCancelKeepsAnEditElsewhere<TrimA>(e, [](TrimA& page) {
                 Press(page, 1);
                 RunFor([&] { return page.MethodState() == 1; });
             });
         }},
        {"hardware detection",
         [&](const Edit& e) {
             ASSERT_TRUE(Session().Device().SetOrderCode(code == "TX52031100" ? "TX52011D10" : "TX52031100"));
             ExpectCancelKeepsAnEditElsewhere<tolvane::device_detect>(
                 e,
                 [](tolvane::device_detect& page) {
                     Press(page, 1);
                     page.Controls().Get<platform::OptionButton>("lblOption1").SetValue(true);
                     Press(page, 1);
                     ASSERT_TRUE(page.Reading());
                 },
                 [](tolvane::device_detect& page) { RunFor([&] { return !page.Reading(); }); });
             Session().Device().SetOrderCode(code);
         }},
        {"diagnosis",
         [&](const Edit& e) {
             // Status bytes that differ from what the data set holds.
             device.additionalStatus[0] = 0x05;
             Mode("ReadOverOBXOrHART", 0);
             ExpectCancelKeepsAnEditElsewhere<tolvane::DIAGNOSIS>(
                 e,
                 [](tolvane::DIAGNOSIS& page) {
                     Press(page, 1);
                     ASSERT_TRUE(page.ExchangeAwaited());
                 },
                 [](tolvane::DIAGNOSIS& page) { RunFor([&] { return !page.ExchangeAwaited(); }); });
             device.additionalStatus = status;
         }},
    };
    for (const Edit& e : edits) {
        const Variant was = Context().Parameters().Item(e.element)->GetTransientValue();
        const std::vector<uint8_t> gkInDevice = Session().Device().Objects().Find(33129, 33)->data;
        for (const Function& f : functions) {
            SCOPED_TRACE(std::string(f.what) + ", " + e.what);
            f.run(e);
            Session().Device().Objects().Find(33129, 33)->data = gkInDevice;
            Type(e.element, was);
            if (e.exchange != Exchange::None) Transfer(e.element, e.exchange == Exchange::Write);
        }
    }
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// A save while a function runs stores what the function has done so far. Its Cancel then puts that
// back, so the data set differs from the saved project, and the data state says so; a function that
// changed nothing the project stores leaves the data state as the save made it.
TEST_F(CalibrationCancelTest, AfterASaveDuringAFunctionItsCancelLeavesTheDataStateAsTheProjectIs)
{
    constexpr const char* kTrimPoint1 =
        "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
    platform::PropertyBag saved;
    const auto saveThenCancel = [&]<class Page>(const std::function<void(Page&)>& start) {
        // As a project loaded from its file: every stored value is the project's.
        ASSERT_TRUE(Session().Dtm()->WriteProperties(saved, true));
        pagetest::PlacedPage<Page> placed;
        ASSERT_TRUE(placed.Init());
        Run();
        auto& page = *placed.page;
        start(page);
        saved = platform::PropertyBag();
        ASSERT_TRUE(Session().Dtm()->WriteProperties(saved, true));
        ASSERT_EQ(platform::CLng(Context().Parameters().Item("DataStatus")->GetTransientValue()), 0);
        Press(page, 2);
        RunFor([] { return false; });
        EXPECT_EQ(page.MethodState(), 0);
    };
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* changedAgain;  // the function's value the project now holds and the Cancel took back
    };
    const Case cases[] = {
        {"trim, its first point typed",
         [&] {
             saveThenCancel.operator()<TrimA>([](TrimA& page) {
                 Press(page, 1);
                 RunFor([&] { return page.MethodState() == 1 && page.StepBar()->CmdNextEnabled(); });
                 Type(kTrimPoint1, Variant(4.05f));
             });
         },
         kTrimPoint1},
        {"zero point, its own value typed",
         [&] {
             Mode("Zero_Calib_Mode", 2);
             saveThenCancel.operator()<Calib_Zero>(
                 [](Calib_Zero& page) { EditInStep2(page, Calib_Zero::kZeroPoint, Variant(0.0123)); });
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("DataStatus", Variant(int16_t{0}));
        c.run();
        platform::PropertyBag now;
        ASSERT_TRUE(Session().Dtm()->WriteProperties(now, false));  // a look: nothing is saved
        const bool differs =
            c.changedAgain && !now.ReadProperty(c.changedAgain).SameAs(saved.ReadProperty(c.changedAgain));
        EXPECT_EQ(differs, c.changedAgain != nullptr);
        EXPECT_EQ(platform::CLng(Context().Parameters().Item("DataStatus")->GetTransientValue()),
                  differs ? 2 : 0);
        EXPECT_EQ(Context().Parameters().ModificationState(), differs ? 1 : 0);
    }
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// Values the project lacked (marked on load) stay marked through the Cancel of a function that read
// them: the restore puts back an element's whole state, its mark included.
TEST_F(CalibrationCancelTest, AValueTheProjectLacksIsStillMarkedAfterTheCancelOfAFunctionThatReadIt)
{
    const auto markAll = [](bool on) {
        for (const auto& item : Context().Parameters().Elements()) {
            const auto e = std::dynamic_pointer_cast<tolvane::clsDataElement>(item);
            if (!e || e->ValueType == 0 || e->Internal() || e->Temporary() || e->HARTParamReadCommand < 0)
                continue;
            if (on)
                e->SetStatusFlag(tolvane::StatusBits::Needed);
            else
                e->ClearStatusFlag(tolvane::StatusBits::Needed);
        }
    };
    const auto marked = [&] { markAll(true); };
    CurrOutA names;
    const std::string code = platform::CStr(Context().Parameters().Item(kCode)->GetTransientValue());
    frame::SimDeviceState& device = Session().Device().State();
    const std::vector<uint8_t> status = device.additionalStatus;

    ExpectCancelLeavesTheDataSet<TrimA>(marked, [](TrimA& page) {
        Press(page, 1);
        RunFor([&] { return page.MethodState() == 1; });
    });
    ExpectCancelLeavesTheDataSet<CurrOutA>(
        marked,
        [&](CurrOutA& page) {
            Press(page, 1);
            RunFor([&] { return page.MethodState() == 1 && page.StepBar()->CmdNextEnabled(); });
        },
        {names.Member(4)});
    ExpectCancelLeavesTheDataSet<Calib_Coil_Temp>(
        [&] {
            Mode(Calib_Coil_Temp::kTemperatureMode, 0);
            Mode(Calib_Coil_Temp::kResistanceMode, 1);
            marked();
        },
        [](Calib_Coil_Temp& page) { CoilToStep4(page, 0); });
    ASSERT_TRUE(Session().Device().SetOrderCode(code == "TX52031100" ? "TX52011D10" : "TX52031100"));
    ExpectCancelLeavesTheDataSet<tolvane::device_detect>(marked, [](tolvane::device_detect& page) {
        Press(page, 1);
        page.Controls().Get<platform::OptionButton>("lblOption1").SetValue(true);
        Press(page, 1);
        RunFor([&] { return !page.Reading(); });
    });
    Session().Device().SetOrderCode(code);
    device.additionalStatus[0] = 0x05;
    ExpectCancelLeavesTheDataSet<tolvane::DIAGNOSIS>(
        [&] {
            Mode("ReadOverOBXOrHART", 0);
            marked();
        },
        [](tolvane::DIAGNOSIS& page) {
            Press(page, 1);
            RunFor([&] { return !page.ExchangeAwaited(); });
        });
    device.additionalStatus = status;
    markAll(false);
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// A function run to Finish keeps its work, but what it used for itself goes back: its test object, the
// headers of its objects, the status of the device's last answer and a wizard's questions; and no value
// the project stores changes its type, whoever set it.
TEST_F(CalibrationCancelTest, FinishPutsBackWhatTheFunctionUsedForItself)
{
    constexpr const char* kTestObject = "p5140_16_stromausgang_a_test_harware/";
    constexpr const char* kTrimPoint1 =
        "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
    constexpr const char* kTrimPoint2 =
        "p23558_32_customer_calibration_point_2/p23558_32_customer_calibration_point_2";
    const std::string code = platform::CStr(Context().Parameters().Item(kCode)->GetTransientValue());
    const auto nextUntilTheEnd = [](auto& page) {
        for (int press = 0; press < 12 && page.MethodState() != 0; ++press) {
            Press(page, 1);
            RunFor([&] { return page.StepBar()->CmdNextEnabled(); });
        }
    };
    struct Function {
        const char* what;
        std::function<void()> run;
    };
    const Function functions[] = {
        {"trim",
         [&] {
             pagetest::PlacedPage<TrimA> placed;
             ASSERT_TRUE(placed.Init());
             auto& page = *placed.page;
             Press(page, 1);
             RunFor([&] { return page.MethodState() == 1 && page.StepBar()->CmdNextEnabled(); });
             Set(kTrimPoint1, Variant(4.05f));
             Press(page, 1);
             RunFor([&] { return page.MethodState() == 2 && page.StepBar()->CmdNextEnabled(); });
             Set(kTrimPoint2, Variant(19.9f));
             Press(page, 1);
             RunFor([&] { return page.MethodState() == 3; });
             Press(page, 1);
             ASSERT_EQ(page.MethodState(), 0);
         }},
        {"current output",
         [&] {
             pagetest::PlacedPage<CurrOutA> placed;
             ASSERT_TRUE(placed.Init());
             auto& page = *placed.page;
             Press(page, 1);
             RunFor([&] { return page.MethodState() == 1 && page.StepBar()->CmdNextEnabled(); });
             Set(page.Member(0), Variant(4.1f));
             Press(page, 1);
             RunFor([&] { return page.MethodState() == 2 && page.StepBar()->CmdNextEnabled(); });
             Set(page.Member(1), Variant(20.2f));
             Press(page, 1);
             RunFor([&] { return page.MethodState() == 3; });
             Press(page, 1);
             RunFor([] { return false; });
             ASSERT_EQ(page.MethodState(), 0);
         }},
        {"coil temperature",
         [&] {
             Mode(Calib_Coil_Temp::kTemperatureMode, 0);
             Mode(Calib_Coil_Temp::kResistanceMode, 1);
             pagetest::PlacedPage<Calib_Coil_Temp> placed;
             ASSERT_TRUE(placed.Init());
             auto& page = *placed.page;
             // The temperature read and the resistance measured go back to the device as they are:
             // the device the later tests use keeps values in its range.
             Press(page, 1);
             RunFor([&] { return page.MethodState() == 1; });
             Press(page, 1);
             Choose(Calib_Coil_Temp::kResistanceMode, 0);
             Press(page, 1);
             RunFor([&] { return page.MethodState() == 4; });
             nextUntilTheEnd(page);
             ASSERT_EQ(page.MethodState(), 0);
         }},
        {"zero point",
         [&] {
             Mode("Zero_Calib_Mode", 2);
             pagetest::PlacedPage<Calib_Zero> placed;
             ASSERT_TRUE(placed.Init());
             auto& page = *placed.page;
             EditInStep2(page, Calib_Zero::kZeroPoint, Variant(0.0123));
             nextUntilTheEnd(page);
             ASSERT_EQ(page.MethodState(), 0);
         }},
        {"electrode factor",
         [&] {
             Mode("EF_Calib_Mode", 2);
             pagetest::PlacedPage<Calib_EF_electr_factor> placed;
             ASSERT_TRUE(placed.Init());
             auto& page = *placed.page;
             EditInStep2(page, Calib_EF_electr_factor::kFactor, Variant(0.0042));
             nextUntilTheEnd(page);
             ASSERT_EQ(page.MethodState(), 0);
         }},
        {"hardware detection by reading",
         [&] {
             pagetest::PlacedPage<tolvane::device_detect> placed;
             ASSERT_TRUE(placed.Init());
             auto& page = *placed.page;
             Press(page, 1);
             page.Controls().Get<platform::OptionButton>("lblOption1").SetValue(true);
             Press(page, 1);
             RunFor([&] { return !page.Reading(); });
             nextUntilTheEnd(page);
             ASSERT_EQ(page.MethodState(), 0);
         }},
        {"hardware detection by answering questions",
         [&] {
             pagetest::PlacedPage<tolvane::device_detect> placed;
             ASSERT_TRUE(placed.Init());
             auto& page = *placed.page;
             Press(page, 1);
             page.Controls().Get<platform::OptionButton>("lblOption3").SetValue(true);
             nextUntilTheEnd(page);
             ASSERT_EQ(page.MethodState(), 0);
         }},
        {"style guide",
         [&] {
             // The page sets the choice as the byte its list holds.
             const auto e = Context().Parameters().Item("UsedStyleGuide");
             e->LetTransientValue(Variant(static_cast<uint8_t>(platform::CLng(e->GetTransientValue()))));
             Context().Parameters().NotifyChanged(e, "");
         }},
        {"diagnosis",
         [&] {
             Mode("ReadOverOBXOrHART", 1);
             pagetest::PlacedPage<tolvane::DIAGNOSIS> placed;
             ASSERT_TRUE(placed.Init());
             auto& page = *placed.page;
             Press(page, 1);
             RunFor([&] { return !page.ExchangeAwaited(); });
             nextUntilTheEnd(page);
             ASSERT_EQ(page.MethodState(), 0);
         }},
    };
    for (const Function& f : functions) {
        SCOPED_TRACE(f.what);
        // As a project saved or loaded now holds the data set.
        const tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Context());
        f.run();
        const tolvanetest::StoredDataSet after = tolvanetest::StoredNow(Context());
        // The hardware found as it was, the same choice: nothing to save, no question on close.
        const std::string what = f.what;
        if (what.starts_with("hardware detection") || what == "style guide") {
            EXPECT_EQ(tolvanetest::Differences(before, after), "");
        }
        for (const std::string& name : before.bag.Names()) {
            const Variant was = before.bag.ReadProperty(name);
            const Variant now = after.bag.ReadProperty(name);
            EXPECT_EQ(static_cast<int>(now.Type()), static_cast<int>(was.Type()))
                << name << " changed its type";
            const bool forItself = name.starts_with(kDeviceStatus) || name.starts_with(kTestObject) ||
                                   name.find("header") != std::string::npos;
            if (forItself) {
                EXPECT_TRUE(now.SameAs(was)) << name;
            }
        }
        ASSERT_TRUE(Session().Device().SetOrderCode(code));
    }
}

}  // namespace
}  // namespace methodtest
