// The units, special functions, service parameters and service access pages on the uploaded session:
// what each lists, the unit change, the confirmed commands, the retries while the service page is
// open, the service nodes the access code opens; and a picture of each page.
#include <gtest/gtest.h>

#include <QPixmap>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <pugixml.hpp>

#include "frame/host/TransactionLog.h"
#include "frame/sim/SimFault.h"
#include "paramix/ctlParamSite.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TextBox.h"
#include "runtime/CommunicationManager.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "runtime/RequestList.h"
#include "runtime/UserInfo.h"
#include "tests/support/TestTmp.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/INavigContainer.h"
#include "tolvane/dtm/VeltrumReadWriteIniFiles.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/pages/service/Password.h"
#include "tolvane/pages/service/einheiten.h"
#include "tolvane/pages/service/service_parameters.h"
#include "tolvane/pages/service/sonderfunktionen.h"
#include "wayfell/frame/IPrivateGUIReadWriteSaveLoad.h"

namespace pagetest {
namespace {

using platform::Variant;

// Both names are element tags, with a slash between their parts. The full scale value is stored in
// the unit the first element selects, so changing that unit has to convert it.
constexpr const char* kVolumeFlowUnit =
    "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss";
constexpr const char* kFullScaleA =
    "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
// Codes of the volume flow unit. 1 m³/h is 1/3.6 l/s or 1000/60, about 16.67, l/min; the unit
// tests below depend on these factors.
constexpr int kCubicMetresPerHour = 19;
constexpr int kLitresPerSecond = 24;
constexpr int kLitresPerMinute = 17;

std::filesystem::path PictureFolder()
{
    return testsupport::TestTmp();
}

// An ASSERT that fails here leaves only this helper and not the calling test, which goes on; gtest
// allows ASSERT in it because it returns void.
template <typename Page>
void SavePicture(PlacedPage<Page>& p, const std::string& name)
{
    QPixmap picture = p.host.grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((PictureFolder() / (name + ".png")).string())));
}

// Every row of the page shows its element's label, never its tag or an empty label.
template <typename Page>
void ExpectLabelsFromTheDictionary(PlacedPage<Page>& p, std::initializer_list<int> rows)
{
    for (int i : rows) {
        const std::string label = p.Row(i).LabelText();
        EXPECT_FALSE(label.empty()) << i;
        EXPECT_NE(label, p.Row(i).ParameterTag()) << i;
    }
}

bool Visible(paramix::ctlParameter& row)
{
    return row.Visible();
}

// The user picks a value in a row, as the control reports it to its link.
void Choose(paramix::ctlParameter& row, const Variant& value)
{
    // The order is that of a real edit: opened, changed, ended. Tests go through this helper where
    // the model has to follow a choice, and write to the element directly where no edit should
    // take place.
    row.StartEdit.Raise();
    row.SetValue(value);
    row.EndEdit.Raise(true);
}

// Reads the model and not a row, so the result is the stored value in the unit now selected,
// whatever a page displays.
double Number(const std::string& element)
{
    return platform::CDbl(Session().Element(element)->TransientValue);
}

class ServicePages : public SessionTest {};

TEST_F(ServicePages, RegisteredByProgIdWithTheirInterfaces)
{
    struct Case {
        const char* progId;
        bool readWrite;
    };
    for (const Case c : {Case{"Tolvane.einheiten", true}, Case{"Tolvane.sonderfunktionen", true},
                         Case{"Tolvane.service_parameters", true}, Case{"Tolvane.Password", false}}) {
        const auto object = platform::ClassRegistry::Global().Create(c.progId);
        ASSERT_NE(object, nullptr) << c.progId;
        EXPECT_NE(std::dynamic_pointer_cast<fdt::IDtmActiveXControl>(object), nullptr) << c.progId;
        EXPECT_NE(std::dynamic_pointer_cast<tolvane::IPrivatePrint>(object), nullptr) << c.progId;
        EXPECT_EQ(std::dynamic_pointer_cast<wayfell::IPrivateGUIReadWriteSaveLoad>(object) != nullptr,
                  c.readWrite)
            << c.progId;
    }
}

// Before any binding (and so for a control that fails to bind) every row shows its design label, never
// its element tag.
TEST_F(ServicePages, EveryRowHasADesignLabelOfItsOwn)
{
    struct Case {
        const char* progId;
        int row;
        const char* label;
    };
    for (const Case c : {Case{"Tolvane.einheiten", 0, "VOLUME FLOW UNIT"},
                         Case{"Tolvane.sonderfunktionen", 1, "RESET CHANGED FLAG (CC038)"},
                         Case{"Tolvane.service_parameters", 6, "SEL DN INPUT"},
                         Case{"Tolvane.Password", 22, "SERVICE PWD"}}) {
        SCOPED_TRACE(c.progId);
        // There is no PlacedPage and no Init here: Create alone builds the controls, which leaves
        // the rows unbound, with the labels they were designed with.
        const auto page = std::dynamic_pointer_cast<platform::UserControl>(
            platform::ClassRegistry::Global().Create(c.progId));
        ASSERT_NE(page, nullptr);
        page->Create(nullptr);
        int rows = 0;
        // The collection can mix rows with other controls, so those that are not rows are passed
        // over. The count makes sure that the loop has checked something at all, as a page without
        // rows would otherwise pass.
        for (const auto& control : page->Controls()) {
            const auto* row = dynamic_cast<const paramix::ctlParameter*>(control.get());
            if (!row) continue;
            ++rows;
            EXPECT_FALSE(row->LabelText().empty()) << row->ParameterTag();
            EXPECT_NE(row->LabelText(), row->ParameterTag());
            if (control->Index() == c.row) {
                EXPECT_EQ(row->LabelText(), c.label);
            }
        }
        EXPECT_GT(rows, 0);
        page->Unload();
    }
}

// ---- units ----

TEST_F(ServicePages, TheUnitsPageListsDeviceUnitsFreeUnitsAndTheDtmUnits)
{
    PlacedPage<tolvane::einheiten> p(680, 600);
    ASSERT_TRUE(p.Init());
    // Rows 0 to 9 are the selections; 10 to 19 are five pairs of text and factor for free units.
    // All twenty are bound, also the pairs that stay hidden while the device uses fixed units.
    for (int i = 0; i <= 19; ++i) {
        auto link = std::dynamic_pointer_cast<tolvane::clsParamLink>(p.page->Site().GetParamLink(p.Row(i)));
        ASSERT_NE(link, nullptr) << i;
        EXPECT_EQ(link->Element(), Session().Element(p.Row(i).ParameterTag())) << i;
        EXPECT_FALSE(link->bOnlineMode) << i;
    }
    ExpectLabelsFromTheDictionary(p, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(p.Row(8).ParameterTag(), "Length_Unit");
    EXPECT_EQ(p.Row(9).ParameterTag(), "Time_Unit");
    EXPECT_NE(p.Row(8).ValueList().find("mm"), std::string::npos);
    EXPECT_NE(p.Row(9).ValueList().find("ms"), std::string::npos);
    EXPECT_EQ(p.page->Controls().Find("lblRemarkLenTimeUnit")->Caption(),
              "Length and time units apply to the DTM only; they are not sent to the device.");

    // The uploaded device holds fixed units: only the ten selections show.
    for (int i = 0; i <= 9; ++i) EXPECT_TRUE(Visible(p.Row(i))) << i;
    for (int i = 10; i <= 19; ++i) EXPECT_FALSE(Visible(p.Row(i))) << i;
}

TEST_F(ServicePages, EachFreeUnitShowsItsTextAndFactorOnlyWhileChosen)
{
    struct Case {
        int selection;
        int freeCode;
        int fixedCode;
        int text;
        int factor;
    };
    // Each line reads: selection row, code for the free unit, code for a fixed one, then the rows
    // for text and factor. In the first, choosing 245 in row 0 must show rows 10 and 11, and
    // choosing 24, litres per second, must hide them again.
    const Case cases[] = {{0, 245, 24, 10, 11},
                          {1, 247, 70, 12, 13},
                          {5, 242, 241, 14, 15},
                          {6, 244, 240, 16, 17},
                          {7, 248, 92, 18, 19}};
    PlacedPage<tolvane::einheiten> p(680, 600);
    ASSERT_TRUE(p.Init());
    const platform::Twips belowTop = p.Row(2).Top();
    for (const Case& c : cases) {
        auto selection = Session().Element(p.Row(c.selection).ParameterTag());
        const Variant saved = selection->TransientValue;
        Choose(p.Row(c.selection), Variant(int32_t(c.freeCode)));
        EXPECT_TRUE(Visible(p.Row(c.text))) << c.selection;
        EXPECT_TRUE(Visible(p.Row(c.factor))) << c.selection;
        EXPECT_EQ(p.Row(c.text).LabelText(), "Free unit");
        EXPECT_EQ(p.Row(c.factor).LabelText(), "Factor");
        EXPECT_FALSE(platform::Trim(platform::CStr(p.Row(c.text).Value())).empty()) << c.selection;
        EXPECT_GT(platform::CDbl(p.Row(c.factor).Value()), 0.0) << c.selection;
        // Each round puts its selection back before the next begins, so no other pair may be
        // visible now; one that is would belong to the wrong selection.
        for (const Case& other : cases) {
            if (other.selection != c.selection) {
                EXPECT_FALSE(Visible(p.Row(other.text))) << other.selection;
            }
        }

        Choose(p.Row(c.selection), Variant(int32_t(c.fixedCode)));
        EXPECT_FALSE(Visible(p.Row(c.text))) << c.selection;
        EXPECT_FALSE(Visible(p.Row(c.factor))) << c.selection;
        Choose(p.Row(c.selection), saved);
    }
    EXPECT_EQ(p.Row(2).Top(), belowTop) << "nothing moves up when a block hides";
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(ServicePages, AUnitChangeConvertsTheDependentValuesOnce)
{
    PlacedPage<tolvane::einheiten> p(680, 600);
    ASSERT_TRUE(p.Init());
    auto unit = Session().Element(kVolumeFlowUnit);
    // The factors below hold only from this starting unit, and a value of zero would survive any
    // conversion unchanged, so both are asserted first.
    ASSERT_EQ(platform::CLng(unit->TransientValue), kCubicMetresPerHour);
    const double before = Number(kFullScaleA);
    ASSERT_GT(before, 0.0);

    Choose(p.Row(0), Variant(int32_t(kLitresPerSecond)));
    EXPECT_EQ(platform::CLng(unit->TransientValue), kLitresPerSecond);
    // 1 m³/h is 1000 l in 3600 s. A full scale of 36 m³/h becomes 10 l/s; converting twice would
    // give about 2.78, far outside the tolerance of 0.00036. The tolerance grows with the value to
    // leave room for float rounding.
    EXPECT_NEAR(Number(kFullScaleA), before / 3.6, before * 1e-5) << "m³/h to l/s, converted once";
    p.page->ParameterSetChanged();
    EXPECT_NEAR(Number(kFullScaleA), before / 3.6, before * 1e-5) << "a refresh converts nothing again";

    Choose(p.Row(0), Variant(int32_t(kCubicMetresPerHour)));
    EXPECT_NEAR(Number(kFullScaleA), before, before * 1e-5);
}

// A unit that a value following it cannot be given in is refused with one box, also when the box ends
// the edit of the list it was chosen in (the focus goes to the box): that takes nothing again.
TEST_F(ServicePages, ARefusedUnitIsToldOnceWhateverEndsTheEditMeanwhile)
{
    PlacedPage<tolvane::einheiten> p(680, 600);
    ASSERT_TRUE(p.Init());
    auto unit = Session().Element(kVolumeFlowUnit);
    auto blocker = Session().Element(kFullScaleA);
    ASSERT_EQ(platform::CLng(unit->TransientValue), kCubicMetresPerHour);
    const Variant kept = blocker->TransientValue;
    // In a unit smaller than m³/h the largest float grows beyond every float.
    blocker->TransientValue = Variant(3.4e38f);
    auto& row = p.Row(0);
    auto& boxes = Session().Messages();
    boxes.calls.clear();
    struct Meanwhile {
        const char* name;
        std::function<void()> act;
    };
    // Each entry does, from inside the message box, something that could make the link take the
    // same choice a second time: end the edit, click the row, or have the GUI manager commit the
    // page.
    const Meanwhile meanwhile[] = {
        {"edit ended", [&] { row.EndEdit.Raise(true); }},
        {"clicked again", [&] { row.Click.Raise(); }},
        {"page committed", [&] { Session().Context().GUIManager().ValidateParameters(); }},
    };
    for (const Meanwhile& m : meanwhile) {
        SCOPED_TRACE(m.name);
        bool inside = false;
        // The hook runs while a box is shown. exchange returns the old flag, so only the first box
        // triggers the action; a second box would return here without starting it again, yet it
        // would still be counted in calls and fail the check for one.
        boxes.whileShown = [&](const platform::ScriptedMessageBox::Call&) {
            if (std::exchange(inside, true)) return;
            m.act();
        };
        // 3.4e38 m³/h would be about 5.7e39 l/min, while a float ends near 3.4028e38. The new unit
        // is therefore refused, and element and row both have to stay at 19.
        Choose(row, Variant(int32_t(kLitresPerMinute)));
        // The hook refers to inside and m, which end with this round, so it has to be taken off
        // before they do.
        boxes.whileShown = nullptr;
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_NE(boxes.calls[0].prompt.find("3.4"), std::string::npos) << boxes.calls[0].prompt;
        EXPECT_EQ(platform::CLng(unit->TransientValue), kCubicMetresPerHour);
        EXPECT_EQ(platform::CLng(row.Value()), kCubicMetresPerHour) << "the list shows the unit kept";
        boxes.calls.clear();
    }
    blocker->TransientValue = kept;
}

TEST_F(ServicePages, TheUnitsPageQueuesOnlyItsOwnElements)
{
    PlacedPage<tolvane::einheiten> p(680, 600);
    ASSERT_TRUE(p.Init());
    size_t requests = 0;
    platform::ScopedConnection c = p.page->ReadWrite()->CollectReadParameters.Connect(
        [&](runtime::RequestList& list, Variant&) { requests = list.RequestCount(); });
    EXPECT_TRUE(p.page->ReadParameter());
    EXPECT_TRUE(Session().RunUntil([&] { return !p.page->ReadWrite()->IsBusy(); }));
    EXPECT_GT(requests, 0u);
    EXPECT_LE(requests, 18u) << "at most the device rows, Length_Unit and Time_Unit are the DTM's own";
}

// ---- special functions ----

class SpecialFunctions : public ServicePages {
protected:
    // Runs after the test also when an ASSERT has left it early, so a lowered level does not reach
    // the tests that follow. The level to restore was read when the fixture was constructed,
    // before the test body.
    void TearDown() override { Session().Context().UserInfo().SetUserLevel(level_); }
    int32_t level_ = Session().Context().UserInfo().UserLevel();
};

// A button is locked while its command runs, so unlocking marks the end, for success and failure
// alike. Do not use it on a button locked by the user level: that lock does not end by waiting.
bool WaitForCommand(paramix::ctlParameter& button)
{
    return Session().RunUntil([&] { return !button.Locked(); });
}

TEST_F(SpecialFunctions, EachCommandAsksRunsOnYesOnlyAndShowsTheResult)
{
    struct Case {
        int row;
        const char* label;
    };
    PlacedPage<tolvane::sonderfunktionen> p(680, 560);
    ASSERT_TRUE(p.Init());
    for (const Case c : {Case{0, "Error reset"}, Case{1, "Reset changed flag"}, Case{5, "Copy parameters"}}) {
        paramix::ctlParameter& button = p.Row(c.row);
        EXPECT_EQ(button.LabelText(), c.label);
        auto link = std::dynamic_pointer_cast<tolvane::clsParamLink>(p.page->Site().GetParamLink(button));
        const testsupport::LogMark sent = Session().MarkLog();

        Session().Messages().calls.clear();
        Session().Messages().Script(platform::vbNo);
        button.Click.Raise();
        ASSERT_EQ(Session().Messages().calls.size(), 1u) << c.label;
        EXPECT_EQ(Session().Messages().calls[0].prompt,
                  std::string("Do you want to execute \"") + c.label + "\" now?");
        EXPECT_TRUE(link->CommandInvokeId().empty()) << "No runs nothing";
        EXPECT_FALSE(button.Locked());

        Session().Messages().Script(platform::vbYes);
        // The click returns with the command still running, so the lock can be seen here; it ends
        // while the session runs in WaitForCommand.
        button.Click.Raise();
        EXPECT_TRUE(button.Locked()) << "locked while it runs";
        ASSERT_TRUE(WaitForCommand(button)) << c.label;
        EXPECT_GT(sent.Count("TX "), 0u) << "the command went to the device";
        EXPECT_EQ(Session().Messages().calls.size(), 2u) << "a command that ran says nothing more";
    }
}

TEST_F(SpecialFunctions, ACommandTheDeviceRefusesIsReportedAsFailed)
{
    PlacedPage<tolvane::sonderfunktionen> p(680, 560);
    ASSERT_TRUE(p.Init());
    Session().Device().AddFault({.kind = frame::SimFaultKind::CommandError, .command = 129, .count = -1});
    Session().Messages().Script(platform::vbYes);
    // The first box is the question and the second the report, so the count of 2 below separates a
    // failure from a success, which would end with the question alone.
    p.Row(0).Click.Raise();
    ASSERT_TRUE(WaitForCommand(p.Row(0)));
    Session().Device().ClearFaults();
    ASSERT_EQ(Session().Messages().calls.size(), 2u);
    EXPECT_EQ(Session().Messages().calls[1].prompt,
              "The command \"Error reset\" failed. The device did not carry it out.");
}

TEST_F(SpecialFunctions, ALevelBelowMaintenanceLocksEveryCommand)
{
    Session().Context().UserInfo().SetUserLevel(1);
    PlacedPage<tolvane::sonderfunktionen> p(680, 560);
    ASSERT_TRUE(p.Init());
    EXPECT_TRUE(p.Row(1).Locked()) << "resetting the changed flag needs level 2";
    ASSERT_NE(p.Row(1).cmdValue(), nullptr);
    EXPECT_FALSE(p.Row(1).cmdValue()->Enabled()) << "a locked button cannot be pressed";
    auto link = std::dynamic_pointer_cast<tolvane::clsParamLink>(p.page->Site().GetParamLink(p.Row(1)));
    // A disabled button sends no click, so the link is called directly: it has to refuse by itself
    // and not rely on the button.
    link->HandleParameterChange();
    EXPECT_TRUE(link->CommandInvokeId().empty()) << "and runs nothing";

    // Every command of the special functions and service parameters pages needs the maintenance level.
    PlacedPage<tolvane::service_parameters> service(600, 460);
    ASSERT_TRUE(service.Init("{service}"));
    for (paramix::ctlParameter* button :
         {&p.Row(0), &p.Row(5), &service.Row(0), &service.Row(3), &service.Row(5)}) {
        EXPECT_TRUE(button->Locked()) << button->ParameterTag();
        int32_t error = 0;
        // Goes past page and link straight to the process manager, which has to refuse the command
        // too. The error starts at 0 in each round, so a code left from the round before cannot
        // satisfy the check.
        EXPECT_FALSE(
            Session().Context().Processes()->ExecuteCommand("{probe}", button->ParameterTag(), link, error))
            << button->ParameterTag();
        EXPECT_EQ(error, runtime::peNotACommand) << "the runner refuses it as well";
    }
}

TEST_F(SpecialFunctions, OpenedWhileLockedEveryRowAndButtonStaysDisabledUntilUnlocked)
{
    runtime::GUIManager& gui = Session().Context().GUIManager();
    // Locked before Init, so the page gets no notice about it and must take over the state itself.
    // This lock and the one by user level are separate states of a row: it shows in Enabled here,
    // the other in Locked above.
    gui.SetLockState(true);
    PlacedPage<tolvane::sonderfunktionen> p(680, 560);
    ASSERT_TRUE(p.Init());
    for (int i : {0, 1, 2, 3, 5, 7}) EXPECT_FALSE(p.Row(i).Enabled()) << i;
    EXPECT_FALSE(p.Row(0).cmdValue()->Enabled());
    EXPECT_FALSE(p.page->ReadWrite()->ControlEnabled());
    gui.SetLockState(false);
    for (int i : {0, 1, 2, 3, 5, 7}) EXPECT_TRUE(p.Row(i).Enabled()) << i;
    EXPECT_TRUE(p.Row(0).cmdValue()->Enabled());
    EXPECT_TRUE(p.page->ReadWrite()->ControlEnabled());
}

TEST_F(SpecialFunctions, TheCopyCommandWritesTheChosenBackupFunctionAndWriteRunsNoCommand)
{
    PlacedPage<tolvane::sonderfunktionen> p(680, 560);
    ASSERT_TRUE(p.Init());
    EXPECT_EQ(p.page->Controls().Find("lblReset")->Caption(), "Reset");
    EXPECT_EQ(p.Row(7).LabelText(), "Backup");
    // The choice has to arrive in the model element before anything is written to the device.
    Choose(p.Row(7), Variant(int32_t(3)));
    EXPECT_EQ(platform::CLng(Session()
                                 .Element("p32767_28_kopiere_parameterblock/p32767_28_kopiere_parameterblock")
                                 ->TransientValue),
              3);
    size_t queued = 0;
    platform::ScopedConnection c = p.page->ReadWrite()->CollectWriteParameters.Connect(
        [&](runtime::RequestList& list, Variant&) { queued = list.RequestCount(); });
    EXPECT_TRUE(p.page->WriteParameter());
    EXPECT_TRUE(Session().RunUntil([&] { return !p.page->ReadWrite()->IsBusy(); }));
    EXPECT_EQ(queued, 2u) << "the two passwords; the backup function is the DTM's own, no command is queued";
    Choose(p.Row(7), Variant(int32_t(2)));
    SavePicture(p, "h33-special-functions");
}

// ---- service parameters ----

TEST_F(ServicePages, TheRetriesAreOffWhileTheServicePageIsOpenAndComeBackAfter)
{
    auto communication = Session().Context().Communication();
    ASSERT_NE(communication, nullptr);
    const int32_t saved = communication->RetryCount();
    communication->SetRetryCount(5);
    {
        PlacedPage<tolvane::service_parameters> p(600, 460);
        ASSERT_TRUE(p.Init());
        EXPECT_EQ(communication->RetryCount(), 0);
        ExpectLabelsFromTheDictionary(p, {0, 3, 5});
        EXPECT_EQ(p.Row(0).LabelText(), "Warm start");
        EXPECT_EQ(p.Row(5).LabelText(), "Copy to factory set");
        SavePicture(p, "h33-service-parameters");
        ASSERT_TRUE(p.page->PrepareToRelease());
        EXPECT_EQ(communication->RetryCount(), 5) << "the count found, not a fixed one";
        // A second Init on the released page has to switch the retries off again; the scope then
        // ends without a release, and the count must still come back.
        ASSERT_TRUE(p.Init());
        EXPECT_EQ(communication->RetryCount(), 0);
    }
    EXPECT_EQ(communication->RetryCount(), 5);

    // A page that goes without its release, and two open pages, give back the first count too.
    {
        auto first = std::make_shared<PlacedPage<tolvane::service_parameters>>(600, 460);
        ASSERT_TRUE(first->Init("{first}"));
        PlacedPage<tolvane::service_parameters> second(600, 460);
        ASSERT_TRUE(second.Init("{second}"));
        // If each page kept the count it found, this would go wrong twice: the first would put 5
        // back while the second is open, and the second, having found 0, would leave 0 behind. The
        // first count has to be kept in common and returned with the last page.
        first->page->Unload();
        EXPECT_EQ(communication->RetryCount(), 0) << "the second page is still open";
    }
    EXPECT_EQ(communication->RetryCount(), 5);

    // A refused Init switches nothing.
    PlacedPage<tolvane::service_parameters> refused(600, 460);
    // The empty id makes Init fail, and a refused page must not touch the count, because it was
    // never opened and has nothing to give back.
    EXPECT_FALSE(refused.page->Init("", "", Session().Dtm()));
    EXPECT_EQ(communication->RetryCount(), 5);
    communication->SetRetryCount(saved);
}

TEST_F(ServicePages, ServiceCommandsAskFirstAndReadWriteRunNone)
{
    PlacedPage<tolvane::service_parameters> p(600, 460);
    ASSERT_TRUE(p.Init());
    Session().Messages().Script(platform::vbNo);
    p.Row(3).Click.Raise();
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_EQ(Session().Messages().calls[0].prompt, "Do you want to execute \"Cold start\" now?");
    EXPECT_FALSE(p.Row(3).Locked());
    size_t queued = 0;
    // Reading gathers requests for values only. The command rows 0, 3 and 5 must not be among
    // them, or a plain read could trigger a warm or cold start without its question.
    platform::ScopedConnection c = p.page->ReadWrite()->CollectReadParameters.Connect(
        [&](runtime::RequestList& list, Variant&) { queued = list.RequestCount(); });
    EXPECT_TRUE(p.page->ReadParameter());
    EXPECT_TRUE(Session().RunUntil([&] { return !p.page->ReadWrite()->IsBusy(); }));
    EXPECT_EQ(queued, 1u) << "only the DN input selection";
}

// ---- service access ----

// The main user interface as the navigation signals it.
class TreeWatcher : public runtime::IPrivateGUI, public tolvane::INavigContainer {
public:
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>&) override {}
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}
    // The tree text itself is dropped: the notice is only counted, and ServiceNodeShown asks the
    // navigation for the current tree.
    void GuiTreeStructure(const std::string&) override { ++updates; }
    int updates = 0;
};

// Finds the node by its key in the tree the navigation holds now. pugixml gives an empty text for
// an absent attribute, so a node without invisibleStatus counts as shown. A missing node is also
// answered with true, but has already failed the check before.
bool ServiceNodeShown(const std::string& key)
{
    const std::string tree = tolvane::DTMStateOf(Session().Context())->Navigation->CurTreeStructure();
    pugi::xml_document doc;
    // EXPECT and not ASSERT, as gtest's ASSERT does not compile in a function that returns a
    // value.
    EXPECT_TRUE(doc.load_string(tree.c_str()));
    const pugi::xml_node node = doc.select_node(("//node[@key='" + key + "']").c_str()).node();
    EXPECT_TRUE(node) << key;
    return std::string(node.attribute("invisibleStatus").value()) != "true";
}

TEST_F(ServicePages, TheRightCodeOpensTheServiceNodesAndAWrongOneDoesNot)
{
    // The code is taken from the DTM's ini file, so the test does not hold it and follows a change
    // of it, as long as it has four characters, the length the entry accepts.
    const std::string code = tolvane::VeltrumReadWriteIniFiles::ReadIniString(
        tolvane::DtmIniPath(), "TreeView", "ServiceAccessCode");
    ASSERT_EQ(code.size(), 4u) << "the delivered DTM.ini configures the code";
    auto watcher = std::make_shared<TreeWatcher>();
    runtime::GUIManager& gui = Session().Context().GUIManager();
    ASSERT_TRUE(gui.RegisterGUI("{main}", watcher, true));
    PlacedPage<tolvane::Password> p(600, 480);
    ASSERT_TRUE(p.Init());
    paramix::ctlParameter& entry = p.Row(22);
    EXPECT_TRUE(entry.ValuePassword()) << "the code is masked";
    EXPECT_EQ(entry.ValueMaxLength(), 4);
    EXPECT_EQ(entry.LabelText(), "Service code");
    EXPECT_EQ(p.page->Controls().Find("lblPwdQuestion")->Caption(), "Please enter the service access code:");
    EXPECT_FALSE(ServiceNodeShown("Node1430"));

    struct Case {
        std::string typed;
        bool opens;
    };
    // The wrong code must differ from the configured one, so 1111 steps in should that be 0000.
    const std::string wrong = code == "0000" ? "1111" : "0000";
    // The order matters: a wrong code on closed nodes, the right one, then an empty entry, which
    // has to close the opened nodes again and leaves them as they were at the start.
    for (const Case& c : {Case{wrong, false}, Case{code, true}, Case{"", false}}) {
        const int before = watcher->updates;
        Choose(entry, Variant(c.typed));
        EXPECT_GT(watcher->updates, before) << "the tree is pruned again on every new entry";
        // A failed check prints only the length of the entry, 4 or 0, and not the code.
        EXPECT_EQ(ServiceNodeShown("Node1430"), c.opens) << c.typed.size();
        EXPECT_EQ(ServiceNodeShown("Node1409"), c.opens) << c.typed.size();
        if (c.opens) SavePicture(p, "h33-service-access");
    }
    EXPECT_TRUE(Session().Messages().calls.empty());
    gui.UnregisterGUI("{main}");
}

TEST_F(ServicePages, TheTypedCodeShowsAsStars)
{
    PlacedPage<tolvane::Password> p(600, 480);
    ASSERT_TRUE(p.Init());
    ASSERT_NE(p.Row(22).txtValue(), nullptr);
    // The asterisk is checked on the text box inside the row, where the typing takes place, while
    // ValuePassword in the test above is the setting of the row.
    EXPECT_EQ(p.Row(22).txtValue()->PasswordChar(), "*");
    EXPECT_TRUE(p.Row(22).ValueUpperCase());
}

TEST_F(ServicePages, PictureOfTheUnitsPageWithAFreeUnit)
{
    PlacedPage<tolvane::einheiten> p(680, 600);
    ASSERT_TRUE(p.Init());
    auto unit = Session().Element(kVolumeFlowUnit);
    const Variant saved = unit->TransientValue;
    // 245 is the free unit of row 0, so the picture includes its text and factor, which are hidden
    // otherwise. The unit found at the start goes back in afterwards through a normal edit.
    Choose(p.Row(0), Variant(int32_t(245)));
    SavePicture(p, "h33-units");
    Choose(p.Row(0), saved);
}

}  // namespace
}  // namespace pagetest
