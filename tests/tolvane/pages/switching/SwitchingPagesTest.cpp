// The status output, limit switch, control input and counter pages on the uploaded session: opened by
// ProgID, the mirrored row by the tied terminal's module, threshold and hysteresis by the measurand,
// the counter rows by function, measurement and counter-1 selection, settings written and read as the
// catalogue codes them, and the counter commands: asked first, refused below their level, sent with
// their coded bytes and reported when the device does not carry them out.
#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdlib>
#include <filesystem>

#include "frame/host/TransactionLog.h"
#include "paramix/ctlParamSite.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "runtime/UserInfo.h"
#include "tolvane/StoredDataSet.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/ObxCoding.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/pages/outputs/OutputPageTestSupport.h"
#include "tolvane/pages/switching/grenzwertschalter_a.h"
#include "tolvane/pages/switching/grenzwertschalter_d.h"
#include "tolvane/pages/switching/statusausgang_a.h"
#include "tolvane/pages/switching/statusausgang_c.h"
#include "tolvane/pages/switching/statusausgang_d.h"
#include "tolvane/pages/switching/steuereingang_b.h"
#include "tolvane/pages/switching/zaehler_1.h"
#include "tolvane/pages/switching/zaehler_2.h"
#include "tolvane/pages/switching/zaehler__1.h"
#include "tolvane/widgets/ctlOrientationArea.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace pagetest {
namespace {

using platform::Variant;

constexpr const char* kHardwareA = "p42096_32_hardware_a/p42096_32_hardware_a";
constexpr const char* kHardwareB = "p42097_32_hardware_b/p42097_32_hardware_b";
constexpr const char* kHardwareC = "p42098_32_hardware_c/p42098_32_hardware_c";
constexpr const char* kHardwareD = "p42099_32_hardware_d/p42099_32_hardware_d";
constexpr const char* kModeA = "p42499_32_funktion_statusausgang_a/p42499_32_funktion_statusausgang_a";
constexpr const char* kModeC = "p42497_32_funktion_statusausgang_c/p42497_32_funktion_statusausgang_c";
constexpr const char* kMeasurandA = "p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a";
constexpr const char* kFunctionC = "p39002_32_zaehler_c_steuerung/p39002_32_zaehler_c_steuerung";
constexpr const char* kMeasurementC = "p42143_32_messwert_zaehler_c/p42143_32_messwert_zaehler_c";
constexpr const char* kFunctionD = "p39027_32_zaehler_d_steuerung/p39027_32_zaehler_d_steuerung";
constexpr const char* kMeasurementD = "p42153_32_messwert_zaehler_d/p42153_32_messwert_zaehler_d";
// Decides which of the two counter-1 pages offers the Set command; the tests below switch it
// between 1 and 2.
constexpr const char* kCounter1Selection = "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl";
constexpr const char* kSetValueD =
    "s42782_32_setzwert_zaehler_d_vol_x_einh/p42780_32_setzwert_zaehler_d_volumen";

// A command button stays locked while its command runs, so the unlocking marks the end, whether
// the command succeeded or failed.
bool WaitForCommand(paramix::ctlParameter& button)
{
    return Session().RunUntil([&] { return !button.Locked(); });
}

// Gives the bytes in the notation of the log, so {0xA8, 0xDE} becomes "A8 DE". Four characters
// hold two digits, the blank and the terminator.
std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char digits[4];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", b);
        text += digits;
    }
    // Drops the blank after the last byte; for no bytes the text is empty and pop_back must not
    // run.
    if (!text.empty()) text.pop_back();
    return text;
}

// Returns the visible ones among the given rows in the order given. Expected lists must therefore
// follow the order of the index list and not the numeric order.
template <typename Page>
std::vector<int> VisibleRows(PlacedPage<Page>& p, std::initializer_list<int> indices)
{
    std::vector<int> visible;
    for (int i : indices)
        if (p.Row(i).Visible()) visible.push_back(i);
    return visible;
}

// Every test leaves the elements it turns as the upload left them.
class SwitchingPage : public SessionTest {
protected:
    void SetUp() override
    {
        // The base class comes first, as the elements are read from the session.
        SessionTest::SetUp();
        for (const char* tag :
             {kHardwareA, kHardwareB, kHardwareC, kHardwareD, kModeA, kModeC, kMeasurandA, kFunctionC,
              kMeasurementC, kFunctionD, kMeasurementD, kCounter1Selection, kSetValueD})
            saved_.emplace_back(tag, Session().Element(tag)->TransientValue);
    }
    void TearDown() override
    {
        // The user level and the device faults are put back before the values, so the values are
        // restored under the conditions the test started with. Change is used so that the rules
        // bring the dependent elements along.
        Session().Context().UserInfo().SetUserLevel(level_);
        Session().Device().ClearFaults();
        for (const auto& [tag, value] : saved_) Change(tag, value);
    }

private:
    // Tag and value in the order of the list in SetUp, which is also the order of restoring.
    std::vector<std::pair<std::string, Variant>> saved_;
    // Taken when the fixture is constructed, before a test body can lower the level.
    int32_t level_ = Session().Context().UserInfo().UserLevel();
};

TEST_F(SwitchingPage, EachPageOpensByProgIdWithEveryRowBoundAndItsBlockHighlighted)
{
    struct Case {
        const char* progId;
        // Rows the page must bind, counting those that are hidden as alternatives.
        size_t rows;
        // The picture expected at position 8, the last block of the chain.
        tolvane::OrientationAreaBlockImage block;
    };
    using namespace tolvane;
    for (const Case& c :
         {Case{"Tolvane.statusausgang_a", 12, oabim_Digital_Status_Out_a_H},
          Case{"Tolvane.statusausgang_b", 12, oabim_Digital_Status_Out_b_H},
          Case{"Tolvane.statusausgang_c", 13, oabim_Digital_Status_Out_C_H},
          Case{"Tolvane.statusausgang_d", 13, oabim_Digital_Status_Out_d_H},
          Case{"Tolvane.grenzwertschalter_a", 15, oabim_Digital_Status_Out_a_H},
          Case{"Tolvane.grenzwertschalter_b", 15, oabim_Digital_Status_Out_b_H},
          Case{"Tolvane.grenzwertschalter_c", 15, oabim_Digital_Status_Out_C_H},
          Case{"Tolvane.grenzwertschalter_d", 15, oabim_Digital_Status_Out_d_H},
          Case{"Tolvane.steuereingang_a", 2, oabim_Digital_Status_Out_a_H},
          Case{"Tolvane.steuereingang_b", 2, oabim_Digital_Status_Out_b_H},
          Case{"Tolvane.zaehler_1", 16, oabim_Sum_H}, Case{"Tolvane.zaehler__1", 16, oabim_Sum_H},
          Case{"Tolvane.zaehler_2", 16, oabim_Sum_H}, Case{"Tolvane.zaehler_3", 16, oabim_Sum_H}}) {
        SCOPED_TRACE(c.progId);
        // The cast to OutputPage lets one loop treat the different page classes alike; a missing
        // registration leaves page null and ends the test.
        auto page = std::dynamic_pointer_cast<tolvane::OutputPage>(
            platform::ClassRegistry::Global().Create(c.progId));
        ASSERT_TRUE(page);
        QWidget host;
        page->platform::UserControl::Create(&host);
        ASSERT_TRUE(page->Init("{sw}", "", Session().Dtm()));
        // One link per row: a row whose element was not found would lower the count.
        EXPECT_EQ(page->Site().LinkCount(), c.rows);
        auto& area = dynamic_cast<tolvane::ctlOrientationArea&>(*page->OrientationArea());
        EXPECT_EQ(area.BlockValue(8), c.block);
        // The neighbours are checked too: the block before stays in its normal form, and nothing
        // is drawn after the highlighted one.
        EXPECT_EQ(area.BlockValue(7), oabim_Selftest_N);
        EXPECT_EQ(area.BlockValue(9), oabim_None);
        for (const auto& control : page->Controls()) {
            if (auto* row = dynamic_cast<paramix::ctlParameter*>(control.get())) {
                // Element tags have the form group/element, so a slash in a label would point to a
                // tag shown in place of words.
                EXPECT_EQ(row->LabelText().find('/'), std::string::npos) << row->ParameterTag();
                EXPECT_FALSE(row->LabelText().empty()) << row->ParameterTag();
            }
        }
        size_t printed = 0;
        // isParameterControl adds 1 for a parameter row and 0 for any other printed item.
        for (const auto& item : page->GetParameters("")) printed += item.isParameterControl;
        EXPECT_EQ(printed, c.rows) << "every row prints, hidden alternatives too";
        EXPECT_TRUE(page->PrepareToRelease());
        EXPECT_TRUE(Session().Messages().calls.empty());
    }
}

// ---- status outputs ----

TEST_F(SwitchingPage, TheMirroredRowShowsTheAlternativeOfTheTiedTerminalsModule)
{
    PlacedPage<tolvane::statusausgang_a> a;
    ASSERT_TRUE(a.Init("{a}"));
    // The ten alternatives that share the line at 720. The expected lists below follow this order,
    // in which 10 stands before 6 and 12.
    const std::initializer_list<int> row = {0, 1, 3, 4, 9, 5, 10, 11, 6, 12};
    for (int i : row) EXPECT_EQ(a.Row(i).Top(), 720) << i;
    EXPECT_EQ(a.Row(7).Top(), 1440) << "INVERT SIGNAL keeps its place";
    struct Case {
        // The mode names the tied terminal, and that terminal's module code picks the row. Under
        // mode 9, codes 2 and 3 on terminal B both give row 3, while code 2 on terminal C under
        // mode 10 gives none.
        int mode;
        const char* hardware;
        int code;
        std::vector<int> shown;
    };
    // Mode 9, 10, 11 tie output A to B, C, D; modes 1 to 8 and 12 leave the row empty.
    for (const Case& c :
         {Case{9, kHardwareB, 1, {1}}, Case{9, kHardwareB, 2, {3}}, Case{9, kHardwareB, 3, {3}},
          Case{9, kHardwareB, 4, {4}}, Case{9, kHardwareB, 5, {0}}, Case{9, kHardwareB, 7, {0}},
          Case{10, kHardwareC, 1, {5}}, Case{10, kHardwareC, 2, {}}, Case{10, kHardwareC, 4, {10}},
          Case{11, kHardwareD, 3, {6}}, Case{11, kHardwareD, 1, {}}, Case{11, kHardwareD, 4, {12}},
          Case{3, kHardwareB, 4, {}}, Case{12, kHardwareB, 4, {}}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " module " << c.code);
        // The module is set before the mode, so both values are in place when the last change is
        // worked out.
        Change(c.hardware, Variant(int16_t(c.code)));
        Change(kModeA, Variant(int16_t(c.mode)));
        EXPECT_EQ(VisibleRows(a, row), c.shown);
        // The inversion is independent of the tie and stays visible in the cases without a
        // mirrored row too.
        EXPECT_TRUE(a.Row(7).Visible());
    }
}

TEST_F(SwitchingPage, StatusOutputCTiedToAControlInputShowsTheOffAlternative)
{
    PlacedPage<tolvane::statusausgang_c> c;
    ASSERT_TRUE(c.Init("{c}"));
    // On this page mode 9 ties the output to terminal A, so the module that counts is that of A.
    Change(kHardwareA, Variant(int16_t(6)));
    Change(kModeC, Variant(int16_t(9)));
    // The same row 0 that output A shows for the module codes 5 and 7 on terminal B.
    EXPECT_EQ(VisibleRows(c, {0, 1, 3, 4, 10, 5, 9, 11, 12, 6, 13}), std::vector<int>{0});
}

// Terminal D's inversion is the pulse output's element: a change on one page shows on the other.
TEST_F(SwitchingPage, StatusOutputDAndLimitSwitchDWriteTheirSettingsAsCoded)
{
    PlacedPage<tolvane::statusausgang_d> d;
    ASSERT_TRUE(d.Init("{d}"));
    const char* invert = "p38830_32_pulsausgang_d_ausgang/p38830_32_pulsausgang_d_ausgang";
    const char* mode = "p42498_32_funktion_statusausgang_d/p42498_32_funktion_statusausgang_d";
    const double invertBefore = Value(invert);
    const double modeBefore = Value(mode);
    // The opposite of the present value, so that the write has a real change to carry.
    const int16_t inverted = invertBefore == 0 ? 1 : 0;
    Type(d.Row(7), Variant(inverted));
    Type(d.Row(2), Variant(int16_t(4)));
    // The typed value is in the element before anything is sent; the device gets it with the
    // write.
    EXPECT_EQ(Value(invert), inverted);
    ASSERT_TRUE(d.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(d));
    EXPECT_TRUE(d.page->ReadWrite()->LastFailures().empty());
    // What the device now holds comes back.
    Session().Element(invert)->TransientValue = Variant(int16_t(invertBefore));
    // The project is set back to the old values behind the page. The checks after the read can
    // then pass only if the new values come from the device.
    Session().Element(mode)->TransientValue = Variant(int16_t(modeBefore));
    ASSERT_TRUE(d.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(d));
    EXPECT_EQ(Value(invert), inverted);
    EXPECT_EQ(Value(mode), 4);
    // These two elements are not among those TearDown restores, and the device holds the new
    // values as well, so they are typed back and written.
    Type(d.Row(7), Variant(int16_t(invertBefore)));
    Type(d.Row(2), Variant(int16_t(modeBefore)));
    ASSERT_TRUE(d.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(d));
}

// ---- limit switches ----

TEST_F(SwitchingPage, TheMeasurandChoosesThresholdAndHysteresisOnOneRow)
{
    PlacedPage<tolvane::grenzwertschalter_a> a;
    ASSERT_TRUE(a.Init("{a}"));
    // The thresholds and hystereses are placed on one line, so no more than one pair may be
    // visible at a time. The measurand decides which.
    for (int i : {9, 0, 3, 5, 7, 13, 10, 1, 4, 8, 6}) EXPECT_EQ(a.Row(i).Top(), 720) << i;
    EXPECT_EQ(a.Row(11).Top(), 1440);
    // The sign between threshold and hysteresis is a label of its own, not part of a row, so its
    // visibility has to be followed separately.
    platform::Control& sign = *a.page->Controls().Find("DblValBinder", 0);
    struct Case {
        int measurand;
        // In the order of the index list used below. Measurand 20 gives threshold 9 and hysteresis
        // 10, 25 gives 13 and 6, and 23 gives threshold 5 without a hysteresis.
        std::vector<int> shown;
        // The cases alternate between measurands with and without a hysteresis, so the sign has to
        // come back as well as disappear.
        bool sign;
    };
    // In order: the sign stands wherever a hysteresis does, and goes with the rows for a measurand
    // outside 20 to 25.
    for (const Case& c : {Case{20, {9, 10}, true}, Case{23, {5}, false}, Case{21, {0, 1}, true},
                          Case{23, {5}, false}, Case{25, {13, 6}, true}, Case{22, {3, 4}, true},
                          Case{24, {7, 8}, true}, Case{26, {}, false}, Case{20, {9, 10}, true}}) {
        SCOPED_TRACE(c.measurand);
        // Typed, a measurand of no list is refused; held so (as a device may give it), it chooses none.
        if (c.measurand == 26)
            Change("p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a", Variant(int16_t(c.measurand)));
        else
            Type(a.Row(2), Variant(int16_t(c.measurand)));
        EXPECT_EQ(VisibleRows(a, {9, 10, 0, 1, 3, 4, 5, 7, 8, 13, 6}), c.shown);
        EXPECT_EQ(sign.Visible(), c.sign);
    }
    // Checked once after the loop; switching measurands must not have altered the text.
    EXPECT_EQ(sign.Caption(), " ±");
}

TEST_F(SwitchingPage, LimitSwitchThresholdAndHysteresisGoOutAndComeBack)
{
    PlacedPage<tolvane::grenzwertschalter_a> a;
    ASSERT_TRUE(a.Init("{a}"));
    // Measurand 21 brings rows 0 and 1 into view, the pair that is typed into below.
    Type(a.Row(2), Variant(int16_t(21)));
    const char* threshold = "s42460_32_grenzwert_a_volumendurchfluss/p43025_32_schwelle_volumendurchf_a";
    const char* hysteresis = "s42460_32_grenzwert_a_volumendurchfluss/p43030_32_hysterese_volumendurchf_a";
    const double thresholdBefore = Value(threshold);
    const double hysteresisBefore = Value(hysteresis);
    // Passed as text, the way a user's entry arrives.
    Type(a.Row(0), Variant("1.5"));
    Type(a.Row(1), Variant("0.25"));
    ASSERT_TRUE(a.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(a));
    EXPECT_TRUE(a.page->ReadWrite()->LastFailures().empty());
    // Old values go back into the project so that the read has to fetch 1.5 and 0.25 from the
    // device.
    Session().Element(threshold)->TransientValue = Variant(thresholdBefore);
    Session().Element(hysteresis)->TransientValue = Variant(hysteresisBefore);
    ASSERT_TRUE(a.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(a));
    // Compared as floats, so a difference beyond single precision in the element's double does not
    // matter.
    EXPECT_FLOAT_EQ(static_cast<float>(Value(threshold)), 1.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(Value(hysteresis)), 0.25f);
    // Not covered by TearDown, so the device and the project are both put back here.
    Type(a.Row(0), Variant(thresholdBefore));
    Type(a.Row(1), Variant(hysteresisBefore));
    ASSERT_TRUE(a.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(a));
}

// ---- control inputs ----

TEST_F(SwitchingPage, ControlInputBReadsAndWritesOnlyItsOwnObjects)
{
    PlacedPage<tolvane::steuereingang_b> b;
    ASSERT_TRUE(b.Init("{b}"));
    EXPECT_EQ(b.Row(2).Top(), 360);
    EXPECT_EQ(b.Row(12).Top(), 720);
    const char* function = "p43200_32_ctrl_b_auswahl/p43200_32_ctrl_b_auswahl";
    const double before = Value(function);
    // Picks 3 if the function is already 2, otherwise 2, so the written value differs from the old
    // one.
    const int16_t chosen = before == 2 ? 3 : 2;
    Type(b.Row(2), Variant(chosen));
    // Marked after the row was typed into, so the lines below belong to the write.
    const testsupport::LogMark from = Session().MarkLog();
    ASSERT_TRUE(b.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(b));
    EXPECT_TRUE(b.page->ReadWrite()->LastFailures().empty());
    const std::vector<std::string> sent = from.Lines("TX ");
    ASSERT_FALSE(sent.empty());
    // A8 C0 is 0xA8C0 = 43200, the object of the function just changed; it has to be named in the
    // first line sent.
    EXPECT_NE(sent[0].find(" A8 C0 "), std::string::npos) << sent[0];
    for (const std::string& line : sent) {
        // A8 DE is object 43230 and the next check, 97 C3, is object 38851. Neither number may
        // occur in a sent line.
        EXPECT_EQ(line.find(Hex({0xA8, 0xDE})), std::string::npos) << line;
        EXPECT_EQ(line.find(Hex({0x97, 0xC3})), std::string::npos) << line;
    }
    // Without this the final check would find the typed value still in the project and prove
    // nothing about the read.
    Session().Element(function)->TransientValue = Variant(int16_t(before));
    ASSERT_TRUE(b.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(b));
    EXPECT_EQ(Value(function), chosen);
    Type(b.Row(2), Variant(int16_t(before)));
    ASSERT_TRUE(b.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(b));
}

// ---- counters ----

TEST_F(SwitchingPage, FunctionAndMeasurementChooseTheCounterRows)
{
    PlacedPage<tolvane::zaehler_2> p;
    ASSERT_TRUE(p.Init("{z2}"));
    // Rows that are alternatives to others are moved onto shared lines when the page opens; each
    // pair is a row and its expected top.
    for (auto [moved, row] : {std::pair{5, 1080}, {6, 1080}, {14, 3240}, {4, 1800}, {11, 3600}})
        EXPECT_EQ(p.Row(moved).Top(), row) << moved;
    platform::Control& sign = *p.page->Controls().Find("DblValBinder", 0);
    // The order in which VisibleRows reports, and so the order of the expected lists.
    const std::initializer_list<int> rows = {2, 9, 10, 5, 6, 3, 25, 4, 7, 0, 14, 8, 11, 12, 13};
    struct Case {
        // Function 0 hides the whole group. With function 1 and measurement 21 rows 9, 10, 25, 0
        // and 8 are visible; function 3 with measurement 22 shows 5, 6, 4, 14 and 11 in their
        // place. Function 2 with measurement 20 keeps just the five common rows.
        int function;
        int measurement;
        std::vector<int> shown;
        bool sign;
    };
    for (const Case& c :
         {Case{0, 21, {}, false}, Case{1, 21, {2, 9, 10, 3, 25, 7, 0, 8, 12, 13}, true},
          Case{3, 22, {2, 5, 6, 3, 4, 7, 14, 11, 12, 13}, true}, Case{2, 20, {2, 3, 7, 12, 13}, true}}) {
        SCOPED_TRACE(testing::Message() << "function " << c.function << " measurement " << c.measurement);
        // The measurement goes in before the function, so the function's change finds it in place.
        Change(kMeasurementD, Variant(int16_t(c.measurement)));
        Change(kFunctionD, Variant(int16_t(c.function)));
        EXPECT_EQ(VisibleRows(p, rows), c.shown);
        EXPECT_EQ(sign.Visible(), c.sign);
        // Row 1 is not in the list above because it stays visible even with function 0.
        EXPECT_TRUE(p.Row(1).Visible());
    }
    // The last case left function 2 with the sign visible, and 7 must not change that.
    Change(kFunctionD, Variant(int16_t(7)));
    EXPECT_TRUE(sign.Visible()) << "a function outside 0 to 3 leaves the sign";
    // Function 0 hides the sign first. An empty function leaves the sign as it was, so without
    // this step it would still be visible.
    Change(kFunctionD, Variant(int16_t(0)));
    Change(kFunctionD, Variant());
    EXPECT_FALSE(sign.Visible()) << "an empty function too";
}

TEST_F(SwitchingPage, TheCounterOneSelectionChoosesWhichPageCarriesSetCounter)
{
    PlacedPage<tolvane::zaehler_1> c;
    // Both counter-1 pages are open at once under different ids, so one change must reach each of
    // them.
    PlacedPage<tolvane::zaehler__1> b;
    ASSERT_TRUE(c.Init("{z1}"));
    ASSERT_TRUE(b.Init("{z_1}"));
    // The selection comes with the device's configuration; the counter's rules read it.
    for (int selection : {1, 2}) {
        SCOPED_TRACE(selection);
        // The selection goes first: the changes of measurement and function that follow are then
        // worked out with it.
        Change(kCounter1Selection, Variant(int16_t(selection)));
        Change(kMeasurementC, Variant(int16_t(21)));
        Change(kFunctionC, Variant(int16_t(1)));
        // Selection 1 gives rows 0 and 8, the Set command and its value, to the zaehler__1 page;
        // selection 2 gives them to the zaehler_1 page.
        EXPECT_EQ(b.Row(0).Visible(), selection == 1);
        EXPECT_EQ(b.Row(8).Visible(), selection == 1);
        EXPECT_EQ(c.Row(0).Visible(), selection == 2);
        EXPECT_EQ(c.Row(8).Visible(), selection == 2);
        // The other commands do not depend on the selection and stay on both pages.
        for (int i : {7, 12, 13}) {
            EXPECT_TRUE(b.Row(i).Visible()) << i;
            EXPECT_TRUE(c.Row(i).Visible()) << i;
        }
    }
}

class CounterCommand : public SwitchingPage {
protected:
    void SetUp() override
    {
        SwitchingPage::SetUp();
        // Measurement 21 with function 1 is the combination that shows the command rows 7, 0, 12
        // and 13 and the set value in row 8.
        Change(kMeasurementD, Variant(int16_t(21)));
        Change(kFunctionD, Variant(int16_t(1)));
        ASSERT_TRUE(p.Init("{z2}"));
        // Starts the message count at zero, so the tests count their own questions and reports.
        Session().Messages().calls.clear();
    }
    // Returns null if the button has no link or one of another type.
    std::shared_ptr<tolvane::clsParamLink> Link(paramix::ctlParameter& button)
    {
        return std::dynamic_pointer_cast<tolvane::clsParamLink>(p.page->Site().GetParamLink(button));
    }
    // Created with the fixture but opened in SetUp, after the counter has been configured.
    PlacedPage<tolvane::zaehler_2> p;
};

// The opened page announced the set value, so the Set command already carries it.
TEST_F(CounterCommand, EachCommandAsksAndOnYesSendsTheBytesTheCatalogueCodes)
{
    Type(p.Row(8), Variant("1234.5"));
    // Read back from the element, so the expected bytes follow the number the project really
    // holds.
    const double sent = Value(kSetValueD);
    struct Case {
        // Rows 7 and 0 use the same object, 0x2902, and differ in the data: row 7 sends zero, row
        // 0 the set value. Row 12 uses 0x2933 = 10547 and row 13 uses 0x2932 = 10546.
        int row;
        std::vector<uint8_t> object;  // number, high byte first
        std::vector<uint8_t> data;
    };
    for (const Case& c : {Case{7, {0x29, 0x02}, tolvane::ObxCoding::EncodeDouble(0)},
                          Case{0, {0x29, 0x02}, tolvane::ObxCoding::EncodeDouble(sent)},
                          Case{12, {0x29, 0x33}, {0}}, Case{13, {0x29, 0x32}, {0}}}) {
        paramix::ctlParameter& button = p.Row(c.row);
        SCOPED_TRACE(button.LabelText());
        ASSERT_TRUE(button.Visible());
        Session().Messages().calls.clear();
        const testsupport::LogMark from = Session().MarkLog();
        // Sets the answer for the question that the next click brings up.
        Session().Messages().Script(platform::vbNo);
        button.Click.Raise();
        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        EXPECT_EQ(Session().Messages().calls[0].prompt,
                  "Do you want to execute \"" + button.LabelText() + "\" now?");
        EXPECT_TRUE(Link(button)->CommandInvokeId().empty()) << "No runs nothing";
        // The condition is never true, so this runs until the wait gives up. A command sent late
        // would be in the log by then.
        Session().RunUntil([] { return false; });
        EXPECT_TRUE(from.Lines("TX ").empty());

        Session().Messages().Script(platform::vbYes);
        button.Click.Raise();
        // Checked directly after the click: the lock must be set before the click returns, or the
        // second click below could start another run.
        EXPECT_TRUE(button.Locked()) << "locked while it runs";
        button.Click.Raise();
        ASSERT_TRUE(WaitForCommand(button));
        const std::vector<std::string> lines = from.Lines("TX ");
        ASSERT_EQ(lines.size(), 1u) << "one command, the second click refused";
        // rfind with position 0 matches at the start only, which makes this a starts-with test for
        // the command, the object and the 1D byte.
        EXPECT_EQ(lines[0].rfind("TX 128 " + Hex(c.object) + " 1D ", 0), 0u) << lines[0];
        // The data is compared with the end of the line, since a control byte and a length stand
        // between it and the prefix.
        EXPECT_EQ(lines[0].substr(lines[0].size() - Hex(c.data).size()), Hex(c.data)) << lines[0];
        // Two of them are the questions answered with No and Yes, which leaves room for one more
        // message that must not speak of a failure.
        EXPECT_LE(Session().Messages().calls.size(), 3u);
        for (const auto& call : Session().Messages().calls)
            EXPECT_EQ(call.prompt.find("failed"), std::string::npos) << call.prompt;
    }
}

// A command run on the device to its end leaves the project as it found it: the header its answer left
// and the status of that answer go back (the counter stop and the counter start). The command's own value,
// which the upload does not read, is held from then on as the device answered it: its lacked mark goes.
TEST_F(CounterCommand, ACommandRunToItsEndLeavesNothingInTheProject)
{
    const struct {
        int row;
        std::string command;
    } cases[] = {{12, "p10547_28_Stop_Zaehler_D/p10547_28_Stop_Zaehler_D"},
                 {13, "p10546_28_Start_Zaehler_D/p10546_28_Start_Zaehler_D"}};
    for (const auto& c : cases) {
        paramix::ctlParameter& button = p.Row(c.row);
        SCOPED_TRACE(button.LabelText());
        // The snapshot is taken before the click, so the question, the run and the answer all fall
        // between the two states compared.
        const tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Session().Context());
        // Read before the run, as the run clears the mark. If the mark was gone already, no
        // difference at all is expected.
        const bool lacked = Session().Element(c.command)->FellBackOnLoad();
        Session().Messages().Script(platform::vbYes);
        button.Click.Raise();
        ASSERT_TRUE(WaitForCommand(button));
        const std::string differences =
            tolvanetest::Differences(before, tolvanetest::StoredNow(Session().Context()));
        EXPECT_EQ(differences, lacked ? c.command + ".Flags differs; " : "");
        EXPECT_FALSE(Session().Element(c.command)->FellBackOnLoad());
    }
}

// A set value the rules were not told of reaches the Set command once the page opens.
TEST_F(SwitchingPage, OpeningACounterPageLoadsItsSetValueIntoTheSetCommand)
{
    Change(kMeasurementD, Variant(int16_t(21)));
    Change(kFunctionD, Variant(int16_t(1)));
    // Set directly on the element and not through Change, so the rules do not hear of it. The page
    // is opened afterwards and has to carry the value over by itself.
    Session().Element(kSetValueD)->TransientValue = Variant(77.0);
    PlacedPage<tolvane::zaehler_2> p;
    ASSERT_TRUE(p.Init("{z2}"));
    const testsupport::LogMark from = Session().MarkLog();
    Session().Messages().Script(platform::vbYes);
    p.Row(0).Click.Raise();
    ASSERT_TRUE(WaitForCommand(p.Row(0)));
    const std::vector<std::string> lines = from.Lines("TX ");
    ASSERT_EQ(lines.size(), 1u);
    // The whole line for the Set command: object 29 02, then 1D C1, the length 08 and the eight
    // bytes of the double.
    EXPECT_EQ(lines[0], "TX 128 29 02 1D C1 08 " + Hex(tolvane::ObxCoding::EncodeDouble(77.0)));
}

TEST_F(CounterCommand, ACommandTheDeviceRefusesIsShownAsFailed)
{
    // Makes the simulated device fail command 128, the one the log lines show as TX 128; TearDown
    // clears the fault again.
    Session().Device().AddFault({.kind = frame::SimFaultKind::CommandError, .command = 128, .count = -1});
    Session().Messages().Script(platform::vbYes);
    p.Row(7).Click.Raise();
    ASSERT_TRUE(WaitForCommand(p.Row(7)));
    // First the question, then the report of the failure.
    ASSERT_EQ(Session().Messages().calls.size(), 2u);
    EXPECT_EQ(Session().Messages().calls[1].prompt,
              "The command \"" + p.Row(7).LabelText() + "\" failed. The device did not carry it out.");
}

TEST_F(CounterCommand, BelowTheCommandsLevelTheButtonsAreLockedAndNothingRuns)
{
    // Lowered before the page is opened. The fixture's own page was opened at the earlier level,
    // so a second one is used.
    Session().Context().UserInfo().SetUserLevel(0);
    PlacedPage<tolvane::zaehler_2> low;
    ASSERT_TRUE(low.Init("{low}"));
    for (int i : {7, 0, 12, 13}) {
        paramix::ctlParameter& button = low.Row(i);
        EXPECT_TRUE(button.Locked()) << i;
        auto link = std::dynamic_pointer_cast<tolvane::clsParamLink>(low.page->Site().GetParamLink(button));
        // Goes past the locked button straight to the link, which has to refuse by itself.
        link->HandleParameterChange();
        EXPECT_TRUE(link->CommandInvokeId().empty()) << i;
        // Starts at 0, so the expected code must come from the call. This is the third way in,
        // directly through the process manager without page or click.
        int32_t error = 0;
        EXPECT_FALSE(
            Session().Context().Processes()->ExecuteCommand("{probe}", button.ParameterTag(), link, error));
        EXPECT_EQ(error, runtime::peNotACommand);
    }
}

TEST_F(CounterCommand, ReadAndWriteCarryTheSettingsButRunNoCommand)
{
    const testsupport::LogMark from = Session().MarkLog();
    ASSERT_TRUE(p.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(p));
    ASSERT_TRUE(p.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(p));
    // The write and the read may send other objects freely; a line starting with one of the three
    // command objects would mean that a command ran.
    for (const std::string& line : from.Lines("TX "))
        for (const char* command : {"TX 128 29 02 ", "TX 128 29 33 ", "TX 128 29 32 "})
            EXPECT_NE(line.rfind(command, 0), 0u) << line;
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// ---- pictures ----

TEST_F(SwitchingPage, Pictures)
{
    // Module code 2 on terminal B with mode 9 for output A, so the picture of that page has a
    // mirrored row to show.
    Change(kHardwareB, Variant(int16_t(2)));
    Change(kModeA, Variant(int16_t(9)));
    Change(kMeasurementC, Variant(int16_t(21)));
    Change(kFunctionC, Variant(int16_t(1)));
    Change(kCounter1Selection, Variant(int16_t(2)));
    // An ASSERT needs a function returning void and leaves just this lambda, so a failed picture
    // does not stop the ones after it.
    const auto shoot = [](auto& p, const char* file) {
        ASSERT_TRUE(p.Init());
        QPixmap picture = p.host.grab();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QString::fromStdString((PictureFolder() / file).string())));
    };
    // For pages known by ProgID alone; it does by hand what PlacedPage does for a page type named
    // in the code.
    const auto shootProgId = [](const char* progId, const char* file) {
        SCOPED_TRACE(progId);
        auto page =
            std::dynamic_pointer_cast<tolvane::OutputPage>(platform::ClassRegistry::Global().Create(progId));
        ASSERT_TRUE(page);
        QWidget host;
        host.resize(680, 600);
        page->platform::UserControl::Create(&host);
        // The same size as the host in twips: 680 * 15 = 10200 by 600 * 15 = 9000.
        page->Move(0, 0, 680 * 15.0f, 600 * 15.0f);
        page->SetShown(true);
        if (page->Widget()) page->Widget()->show();
        ASSERT_TRUE(page->Init("{pic}", "", Session().Dtm()));
        QPixmap picture = host.grab();
        EXPECT_TRUE(picture.save(QString::fromStdString((PictureFolder() / file).string())));
        // Released and unloaded before the next page is created under the same id "{pic}".
        page->PrepareToRelease();
        page->Unload();
    };
    {
        // The inner block closes this page before the others are opened.
        PlacedPage<tolvane::statusausgang_a> a(680, 600);
        shoot(a, "h34-statusausgang_a.png");
    }
    // The names serve for both the ProgID and the file: "zaehler_2" opens "Tolvane.zaehler_2" and
    // is saved as "h34-zaehler_2.png".
    for (const char* name :
         {"statusausgang_b", "statusausgang_c", "statusausgang_d", "grenzwertschalter_a",
          "grenzwertschalter_b", "grenzwertschalter_c", "grenzwertschalter_d", "steuereingang_a",
          "steuereingang_b", "zaehler_1", "zaehler__1", "zaehler_2", "zaehler_3"})
        shootProgId((std::string("Tolvane.") + name).c_str(), (std::string("h34-") + name + ".png").c_str());
}

}  // namespace
}  // namespace pagetest
