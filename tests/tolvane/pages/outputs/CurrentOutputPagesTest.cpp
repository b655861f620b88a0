// The current output pages on the uploaded session: opened by ProgID, the HART and non-HART range rows
// by the terminal's mode, the measurement range by the measurement, the range-setting row by the
// special function, values out of range refused, and ranges, limits, cutoff, special function and
// trim points written to and read from the simulated device as the catalogue codes them.
#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>

#include "paramix/ctlParamSite.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/ObxCoding.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/pages/outputs/OutputPageTestSupport.h"
#include "tolvane/pages/outputs/stromausgang_a.h"
#include "tolvane/pages/outputs/stromausgang_b.h"
#include "tolvane/pages/outputs/stromausgang_c.h"
#include "tolvane/widgets/ctlOrientationArea.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace pagetest {
namespace {

using platform::Variant;
using tolvane::stromausgang_a;
using tolvane::stromausgang_b;
using tolvane::stromausgang_c;

// A tag is two names joined by a slash. For these five both halves are the same; a value inside a
// larger object, such as the limits further down, has the object's name first and its own name
// second.
constexpr const char* kOpMode = "P14021_32_hart_op_mode/P14021_32_hart_op_mode";
constexpr const char* kCommSelect = "p43333_32_communication_select/p43333_32_communication_select";
constexpr const char* kSpecialA = "p38017_32_stromausgang_a_ctrl_bu/p38017_32_stromausgang_a_ctrl_bu";
constexpr const char* kSpecialC = "p38092_32_stromausgang_c_ctrl_bu/p38092_32_stromausgang_c_ctrl_bu";
constexpr const char* kMeasurementA = "p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a";

// Keeps the five elements that decide which rows the pages show, so that each test may switch them
// freely. Other elements are not covered: a test that edits a range, limit or trim point has to
// put it back itself.
class CurrentOutputPage : public SessionTest {
protected:
    void SetUp() override
    {
        // The loop below reads elements from the session, so the base set-up runs first.
        SessionTest::SetUp();
        for (const char* tag : {kOpMode, kCommSelect, kSpecialA, kSpecialC, kMeasurementA})
            saved_.emplace_back(tag, Session().Element(tag)->TransientValue);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a failed ASSERT too, so a test that stops halfway still
        // hands back the mode and the selection it changed. They go back in the order in which
        // they were saved.
        for (const auto& [tag, value] : saved_) Change(tag, value);
    }

private:
    // Tag and value as they stood before the test body, in the order of the list in SetUp.
    std::vector<std::pair<std::string, Variant>> saved_;
};

TEST_F(CurrentOutputPage, EachPageOpensByProgIdWithEveryRowBoundAndItsBlockHighlighted)
{
    // The row count includes the alternatives that are hidden at the time. It is compared with the
    // linked rows and again with the rows offered for printing.
    struct Case {
        const char* progId;
        size_t rows;
        tolvane::OrientationAreaBlockImage block;
    };
    for (const Case& c : {Case{"Tolvane.stromausgang_a", 34, tolvane::oabim_Current_Out_A_H},
                          Case{"Tolvane.stromausgang_b", 30, tolvane::oabim_Current_Out_B_H},
                          Case{"Tolvane.stromausgang_c", 34, tolvane::oabim_Current_Out_C_H}}) {
        SCOPED_TRACE(c.progId);
        // Creating by name yields a general object. The cast gives null if the name is not
        // registered to an output page, and the ASSERT then stops before the pointer is used.
        auto page = std::dynamic_pointer_cast<tolvane::OutputPage>(
            platform::ClassRegistry::Global().Create(c.progId));
        ASSERT_TRUE(page);
        QWidget host;
        // The qualified name calls UserControl's own Create, without virtual dispatch to the
        // derived page. The page needs its host before Init.
        page->platform::UserControl::Create(&host);
        ASSERT_TRUE(page->Init("{out}", "", Session().Dtm()));
        EXPECT_EQ(page->Site().LinkCount(), c.rows);
        auto& area = dynamic_cast<tolvane::ctlOrientationArea&>(*page->OrientationArea());
        // The three pages differ only at place 8, which carries the page's own block; places 0 and
        // 9 must look the same on each of them.
        EXPECT_EQ(area.BlockValue(8), c.block);
        EXPECT_EQ(area.BlockValue(0), tolvane::oabim_Sensor_N);
        EXPECT_EQ(area.BlockValue(9), tolvane::oabim_None);
        // Every caption and label comes from the dictionary.
        for (const auto& control : page->Controls()) {
            if (auto* row = dynamic_cast<paramix::ctlParameter*>(control.get())) {
                // Tags contain a slash, so a slash in a label would mean that the tag is shown
                // where a text belongs.
                EXPECT_EQ(row->LabelText().find('/'), std::string::npos) << row->ParameterTag();
                EXPECT_FALSE(row->LabelText().empty()) << row->ParameterTag();
            }
        }
        size_t printed = 0;
        // The flag is added as 0 or 1, so entries that are not parameter rows leave the count
        // alone.
        for (const auto& item : page->GetParameters("")) printed += item.isParameterControl;
        EXPECT_EQ(printed, c.rows) << "every row prints, hidden alternatives too";
        EXPECT_TRUE(page->PrepareToRelease());
        EXPECT_TRUE(Session().Messages().calls.empty());
    }
}

TEST_F(CurrentOutputPage, AlternativeMembersStandOnTheirRowsTop)
{
    PlacedPage<stromausgang_a> a;
    ASSERT_TRUE(a.Init("{a}"));
    // Rows for different modes lie on top of each other, and visibility picks the ones to show. At
    // 360, for example, rows 30 and 31 serve HART and rows 0 and 18 the other mode. A new
    // alternative has to get the same top, or the row would jump when the mode changes.
    for (int i : {0, 30, 18, 31}) EXPECT_EQ(a.Row(i).Top(), 360) << i;
    for (int i : {1, 32, 19, 33}) EXPECT_EQ(a.Row(i).Top(), 720) << i;
    // These twelve rows share one place too; among them are the six from which the measurement
    // chooses.
    for (int i : {5, 6, 7, 9, 8, 28, 20, 21, 22, 23, 24, 29}) EXPECT_EQ(a.Row(i).Top(), 2520) << i;
    PlacedPage<stromausgang_b> b;
    ASSERT_TRUE(b.Init("{b}"));
    EXPECT_EQ(b.Row(3).Top(), 360);
    EXPECT_EQ(b.Row(0).Top(), 720);
    for (int i : {9, 11, 13, 15, 17, 29, 10, 12, 14, 16, 18, 28}) EXPECT_EQ(b.Row(i).Top(), 2520) << i;
}

TEST_F(CurrentOutputPage, HartModeAndCommunicationSelectionChooseTheRangeMembersOfAAndC)
{
    PlacedPage<stromausgang_a> a;
    PlacedPage<stromausgang_c> c;
    ASSERT_TRUE(a.Init("{a}"));
    ASSERT_TRUE(c.Init("{c}"));
    // The rows depend on both values together. With mode 0 both pages show their non-HART rows.
    // With mode 1, selection 1 gives HART to A alone, 2 gives it to C alone, 3 gives it to
    // neither, and 7 hides both sets on both pages.
    struct Case {
        int opMode;
        int select;
        bool aHart, aNonHart, cHart, cNonHart;
    };
    // A: HART 30/31 and 1/19, non-HART 0/18 and 32/33; C: HART 30/31 and 0/1, non-HART 3/4 and 32/33.
    for (const Case& k : {Case{0, 1, false, true, false, true}, Case{1, 1, true, false, false, true},
                          Case{1, 2, false, true, true, false}, Case{1, 3, false, true, false, true},
                          Case{1, 7, false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << k.opMode << " selection " << k.select);
        // Both elements are set before any row is checked, so the state between the two changes is
        // not tested.
        Change(kCommSelect, Variant(int16_t(k.select)));
        Change(kOpMode, Variant(int16_t(k.opMode)));
        for (int i : {30, 31, 1, 19}) EXPECT_EQ(a.Row(i).Visible(), k.aHart) << "A " << i;
        for (int i : {0, 18, 32, 33}) EXPECT_EQ(a.Row(i).Visible(), k.aNonHart) << "A " << i;
        for (int i : {30, 31, 0, 1}) EXPECT_EQ(c.Row(i).Visible(), k.cHart) << "C " << i;
        for (int i : {3, 4, 32, 33}) EXPECT_EQ(c.Row(i).Visible(), k.cNonHart) << "C " << i;
        // These labels belong to the line and not to one alternative, so they stay even for
        // selection 7, where the rows beside them are all hidden.
        EXPECT_TRUE(a.page->Controls().Find("DblValBinder", 0)->Visible());
        EXPECT_TRUE(c.page->Controls().Find("Label1", 0)->Visible());
    }
}

TEST_F(CurrentOutputPage, TheHundredPercentCurrentTypedWithoutHartShowsInTheHartRow)
{
    PlacedPage<stromausgang_a> a;
    ASSERT_TRUE(a.Init());
    // Selection 1 with mode 0 shows the non-HART rows of A, so row 18 is the one on the page when
    // the value is typed. Mode 1 then brings up row 31 in its place.
    Change(kCommSelect, Variant(int16_t(1)));
    Change(kOpMode, Variant(int16_t(0)));
    const std::string before = platform::Trim(platform::CStr(a.Row(18).Value()));
    Type(a.Row(18), Variant("19"));
    Change(kOpMode, Variant(int16_t(1)));
    ASSERT_TRUE(a.Row(31).Visible());
    EXPECT_EQ(platform::Trim(platform::CStr(a.Row(31).Value())), "19");
    // Mode 1 is still set here, so the old current goes back through the row now shown. TearDown
    // returns the mode and the selection.
    Type(a.Row(31), Variant(before));
}

TEST_F(CurrentOutputPage, TheMeasurementChoosesTheRangeMemberOnTheSharedRow)
{
    PlacedPage<stromausgang_a> a;
    ASSERT_TRUE(a.Init());
    // Pairs of measurement code and row index. The indexes do not follow the codes: 23 belongs to
    // row 9, 24 to row 8, and 25 to row 28. Code 26 has no partner, so in that pass each of the
    // six rows must be hidden.
    const std::vector<std::pair<int, int>> members = {{20, 5}, {21, 6}, {22, 7}, {23, 9}, {24, 8}, {25, 28}};
    for (int measurement : {20, 21, 22, 23, 24, 25, 26}) {
        SCOPED_TRACE(measurement);
        // Typed, a measurement of no list is refused; held so (as a device may give it), it chooses none.
        if (measurement == 26)
            Change("p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a", Variant(int16_t(measurement)));
        else
            Type(a.Row(4), Variant(int16_t(measurement)));
        for (const auto& [code, index] : members)
            EXPECT_EQ(a.Row(index).Visible(), code == measurement) << index;
        // The label serves whichever member is chosen and must stay even when none is, as with 26.
        EXPECT_TRUE(a.page->Controls().Find("DblValBinder", 5)->Visible());
    }
}

TEST_F(CurrentOutputPage, TheSpecialFunctionSwitchesTheRangeSettingRow)
{
    PlacedPage<stromausgang_a> a;
    PlacedPage<stromausgang_c> c;
    ASSERT_TRUE(a.Init("{a}"));
    ASSERT_TRUE(c.Init("{c}"));
    // label is whether the range-setting label shows: DblValBinder 15 on A, 0 on C. unitWidth
    // belongs to the row beside it, 15 on A and 24 on C. Value 1 shows the label; 3 hides it and
    // sets the width to -10; 0 and an empty value hide it and leave the width at 0. Moving a case
    // can change its result, as 2 shows the label only because 1 came before it.
    struct Case {
        Variant value;
        bool label;
        int unitWidth;
    };
    // In order: 2 and an empty value follow what the case before left.
    for (const Case& k : {Case{Variant(int16_t(1)), true, 0}, Case{Variant(int16_t(2)), true, 0},
                          Case{Variant(int16_t(3)), false, -10}, Case{Variant(int16_t(1)), true, 0},
                          Case{Variant(), false, 0}, Case{Variant(int16_t(0)), false, 0}}) {
        SCOPED_TRACE(platform::CStr(k.value));
        // Each page follows its own element, so both get the value and one pass checks the two
        // pages against the same expectation.
        Change(kSpecialA, k.value);
        Change(kSpecialC, k.value);
        EXPECT_EQ(a.page->Controls().Find("DblValBinder", 15)->Visible(), k.label);
        EXPECT_EQ(a.Row(15).UnitWidth(), k.unitWidth);
        EXPECT_EQ(c.page->Controls().Find("DblValBinder", 0)->Visible(), k.label);
        EXPECT_EQ(c.Row(24).UnitWidth(), k.unitWidth);
        // Indexes count per page: DblValBinder 15 is the switched label on A but the fixed
        // low-flow label on C.
        EXPECT_TRUE(c.page->Controls().Find("DblValBinder", 15)->Visible())
            << "the low-flow label never changes";
        EXPECT_TRUE(a.page->Controls().Find("DblValBinder", 12)->Visible());
    }
    // The last case left 0, so 3 is set once more to look at the rows themselves and not just at
    // the label.
    Change(kSpecialA, Variant(int16_t(3)));
    EXPECT_TRUE(a.Row(15).Visible()) << "the threshold alone";
    EXPECT_FALSE(a.Row(27).Visible()) << "no hysteresis";
}

TEST_F(CurrentOutputPage, AValueOutOfRangeIsRefusedAndItsStatusShown)
{
    PlacedPage<stromausgang_b> b;
    ASSERT_TRUE(b.Init());
    const std::string lower = "s42478_32_stromausgang_b_begrenzung/p38703_32_stromausgang_b_untere_grenze";
    // Taken before typing, so that the check after the refused 200 proves that the element kept
    // its value to the last digit.
    const double before = Value(lower);
    Type(b.Row(7), Variant("200"));
    EXPECT_EQ(Value(lower), before);
    // Only the bits under the input-error mask are compared; other status bits may be set without
    // failing the test.
    const auto flags = Session().Element(lower)->StatusFlags();
    EXPECT_EQ(flags & tolvane::StatusBits::InputErrorMask, tolvane::StatusBits::InputOutOfRange);
    EXPECT_NE(b.Row(7).StatusIconToolTip().find("-150"), std::string::npos) << b.Row(7).StatusIconToolTip();
    // A value within the limits must be taken and must also clear the error that 200 left behind.
    Type(b.Row(7), Variant("-100"));
    EXPECT_EQ(Value(lower), -100);
    EXPECT_EQ(Session().Element(lower)->StatusFlags() & tolvane::StatusBits::InputErrorMask, 0);
}

// Ranges, limits, low-flow cutoff, special function and trim points go out and come back.
TEST_F(CurrentOutputPage, WritesAndReadsItsSettingsAsTheCatalogueCodesThem)
{
    PlacedPage<stromausgang_a> a;
    ASSERT_TRUE(a.Init());
    // Selection 1 with mode 0 brings up the non-HART rows, so row 0 in the table below is visible
    // when it is typed into.
    Change(kCommSelect, Variant(int16_t(1)));
    Change(kOpMode, Variant(int16_t(0)));
    // One edit in its three forms: the row that takes it, the text typed there, and the number the
    // device must hold. A typed 5 is expected as 0.005 and 4.1 as 0.0041, while limits and cutoff
    // keep their number, 110 staying 110.
    struct Edit {
        int row;
        const char* tag;
        const char* typed;
        float onWire;  // currents go out in ampere, whatever unit the page shows
    };
    const Edit edits[] = {
        {0, "s42466_32_0x100x_strom_a_non_hart/p38050_32_stromausgang_a_0x_strom_non_hart", "5", 0.005f},
        {11, "s42414_32_stromausgang_a_begrenzung/p38003_32_stromausgang_a_untere_grenze", "-90", -90},
        {25, "s42414_32_stromausgang_a_begrenzung/p38002_32_stromausgang_a_obere_grenze", "110", 110},
        {12, "s42413_32_stromausgang_a_smu/p38005_32_stromausgang_a_smu_schwelle", "3", 3},
        {26, "s42413_32_stromausgang_a_smu/p38006_32_stromausgang_a_smu_hysterese", "2", 2},
        {16, "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1", "4.1", 0.0041f},
        {17, "p23558_32_customer_calibration_point_2/p23558_32_customer_calibration_point_2", "19.9",
         0.0199f},
    };
    std::vector<double> before;
    for (const Edit& e : edits) {
        // Old values are kept in the order of the table, since the later loops pair the two by
        // index.
        before.push_back(Value(e.tag));
        Type(a.Row(e.row), Variant(e.typed));
        // An edit equal to the old value would prove nothing: the device bytes could match without
        // a write.
        EXPECT_NE(Value(e.tag), before.back()) << e.tag;
    }
    Type(a.Row(14), Variant(int16_t(1)));
    ASSERT_EQ(Value(kSpecialA), 1);

    ASSERT_TRUE(a.page->WriteParameter());
    // The transfer goes on after WriteParameter has returned, so the device's bytes and the
    // failure list mean something only after this wait.
    ASSERT_TRUE(WaitForReadWrite(a));
    // The streamed part is evaluated only when the check fails, which is when the list has an
    // entry, so index 0 exists whenever it is read.
    EXPECT_TRUE(a.page->ReadWrite()->LastFailures().empty()) << a.page->ReadWrite()->LastFailures()[0].reason;
    // The comparison is byte for byte against the encoded single, so onWire must be a float that
    // encodes exactly as the page's own conversion does.
    for (const Edit& e : edits)
        EXPECT_EQ(DeviceBytes(e.tag, 4), tolvane::ObxCoding::EncodeSingle(e.onWire)) << e.tag;
    EXPECT_EQ(DeviceBytes(kSpecialA, 1), std::vector<uint8_t>{1});

    // What the device holds comes back with a read.
    for (size_t i = 0; i < std::size(edits); ++i)
        Session().Element(edits[i].tag)->TransientValue = Variant(before[i]);
    // The elements now differ from the device, the numbers by their old values and the special
    // function by 0. Without this the checks after the read would pass even if it brought nothing
    // back.
    Session().Element(kSpecialA)->TransientValue = Variant(int16_t(0));
    ASSERT_TRUE(a.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(a));
    EXPECT_TRUE(a.page->ReadWrite()->LastFailures().empty());
    // The value has gone from milliampere to ampere and back in single precision, so it is
    // compared with the small tolerance of EXPECT_FLOAT_EQ and not for equality.
    for (const Edit& e : edits)
        EXPECT_FLOAT_EQ(static_cast<float>(Value(e.tag)), std::stof(e.typed)) << e.tag;
    EXPECT_EQ(Value(kSpecialA), 1);
    EXPECT_EQ(platform::Trim(platform::CStr(a.Row(17).Value())), "19.9");

    // Back to what the session had.
    for (size_t i = 0; i < std::size(edits); ++i) Type(a.Row(edits[i].row), Variant(before[i]));
    Type(a.Row(14), Variant(int16_t(0)));
    // Typing restores only the session's side; this write gives the device the old values as well.
    ASSERT_TRUE(a.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(a));
}

// A value that fails its check is not written: the others go to the device, and the person is told
// which value stayed back and why.
TEST_F(CurrentOutputPage, WriteNamesTheValuesItCouldNotWrite)
{
    PlacedPage<tolvane::stromausgang_a> a;
    ASSERT_TRUE(a.Init("{a}"));
    const char* errorCurrent = "p38033_32_stromausgang_a_fehlerstrom/p38033_32_stromausgang_a_fehlerstrom";
    const char* lowerLimit = "s42414_32_stromausgang_a_begrenzung/p38003_32_stromausgang_a_untere_grenze";
    const double currentBefore = Value(errorCurrent);
    const double limitBefore = Value(lowerLimit);
    // 99 must leave row 2 in error before the write starts, or no value would be held back; the
    // next line makes sure of it.
    Type(a.Row(2), Variant("99"));
    ASSERT_NE(Session().Element(errorCurrent)->StatusFlags() & 0xF000, 0) << "99 mA passed the check";
    // A valid edit beside the bad one: its arrival on the device shows that one refused value does
    // not stop the rest.
    Type(a.Row(11), Variant("-80"));

    // Boxes from earlier steps are dropped, so the count of one below belongs to this write alone.
    Session().Messages().calls.clear();
    a.page->WriteParameter();
    ASSERT_TRUE(WaitForReadWrite(a));
    EXPECT_EQ(DeviceBytes(lowerLimit, 4), tolvane::ObxCoding::EncodeSingle(-80));
    const auto& failures = a.page->ReadWrite()->LastFailures();
    ASSERT_EQ(failures.size(), 1u);
    // The failure carries the row's label, the name a person sees, and not the tag.
    EXPECT_EQ(failures[0].element, a.Row(2).LabelText());
    EXPECT_FALSE(failures[0].reason.empty());
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    const std::string& told = Session().Messages().calls[0].prompt;
    // What was written is named beside what was not.
    EXPECT_EQ(told.rfind("Not every value was written to the device.", 0), 0u) << told;
    // The box groups the names under their reason, so the reason, a colon, a line break and the
    // label must stand together.
    const size_t notWritten = told.find(failures[0].reason + ":\n" + a.Row(2).LabelText());
    const size_t written = told.find("\n\nWritten to the device:\n");
    ASSERT_NE(notWritten, std::string::npos) << told;
    ASSERT_NE(written, std::string::npos) << told;
    EXPECT_LT(notWritten, written) << told;
    // The text must go on past the heading, so at least one written value is named.
    EXPECT_GT(told.size(), written + std::string("\n\nWritten to the device:\n").size()) << told;
    // The search starts at the heading of the written values: the refused row is named before it
    // and must not appear after it.
    EXPECT_EQ(told.find(a.Row(2).LabelText(), written), std::string::npos) << told;

    // Both rows get valid values again, so the last write has nothing to hold back and leaves the
    // device with the old settings.
    Type(a.Row(11), Variant(limitBefore));
    Type(a.Row(2), Variant(currentBefore));
    ASSERT_TRUE(a.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(a));
    EXPECT_TRUE(a.page->ReadWrite()->LastFailures().empty());
}

// Values the project lacks are left out of a page's write, so the device keeps its own; the box says so,
// says how to give them a value, and names what it wrote and left out by the rows the page shows (the
// second value of a row by its row), never by a value of the object that has no row of its own.
TEST_F(CurrentOutputPage, WriteLeavesOutWhatTheProjectLacksAndNamesOnlyThePageRows)
{
    PlacedPage<tolvane::stromausgang_a> a;
    ASSERT_TRUE(a.Init("{a}"));
    const char* condition =
        "p38041_32_stromausgang_a_fehlererkennung/p38041_32_stromausgang_a_fehlererkennung";
    const char* trim = "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
    // The extended range's row and its second value, of the terminal's mode.
    const bool hart = a.Row(1).Visible();
    const auto& extended = a.Row(hart ? 1 : 32);
    ASSERT_TRUE(extended.Visible());
    const std::string maximum = a.Row(hart ? 19 : 33).ParameterTag();
    // The device's bytes before the write are the yardstick; the values put into the project below
    // must not replace them.
    const auto trimOnDevice = DeviceBytes(trim, 4);
    const auto maximumOnDevice = DeviceBytes(maximum, 4);
    const Variant trimBefore = Session().Element(trim)->TransientValue;
    const Variant maximumBefore = Session().Element(maximum)->TransientValue;
    // Values of the project's own that the device must not get.
    Change(trim, Variant(4.5f));
    Change(maximum, Variant(21.5f));
    for (const std::string& tag : {std::string(condition), std::string(trim), maximum}) {
        // Marks the value as lacking while the number set before stays in the element. A write
        // that ignored the mark would send 4.5 or 21.5 and change the bytes compared below.
        Session().Element(tag)->MarkNotHeld();
        a.page->Site().UpdateParameter(Session().Element(tag));
    }

    Session().Messages().calls.clear();
    a.page->WriteParameter();
    ASSERT_TRUE(WaitForReadWrite(a));
    EXPECT_EQ(DeviceBytes(trim, 4), trimOnDevice);
    EXPECT_EQ(DeviceBytes(maximum, 4), maximumOnDevice);
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    const std::string& told = Session().Messages().calls[0].prompt;
    // The names are expected in the order extended range, row 3, row 16, which is not the order in
    // which the loop marked them. The second value has no label of its own to show, so it borrows
    // that of its row.
    const std::string lacked =
        "\n\nThe project lacks these values: they were left out, and the device keeps its own "
        "values:\n" +
        extended.LabelText() + " (second value), " + a.Row(3).LabelText() + ", " + a.Row(16).LabelText();
    const std::string next =
        "\n\nTo write them, give each a value first: type or choose it on the page, or take "
        "the device's value with Read.";
    // The row's first value goes with its object's lacked second value.
    const std::string leftOutWith =
        "\n\nLeft out, because the device takes it only with another value of its object that was not "
        "written: the device keeps its own value:\n" +
        extended.LabelText();
    // rfind with position 0 can match only at the very start, so a result of 0 means that the box
    // begins with this text. Joining the parts also fixes their order and leaves no room for
    // another paragraph between them.
    EXPECT_EQ(told.rfind("Not every value was written to the device." + lacked + next + leftOutWith +
                             "\n\nWritten to the device:\n",
                         0),
              0u)
        << told;
    // Every name written is a label the page shows, a second value's with its place in the row.
    const size_t from =
        told.find("Written to the device:\n") + std::string("Written to the device:\n").size();
    std::string list = told.substr(from);
    // Anything from the first " and " on is cut off before the split, so that closing words are
    // not taken for part of the last name.
    if (const size_t more = list.find(" and "); more != std::string::npos) list.resize(more);
    size_t names = 0;
    for (std::string name : platform::Split(list, ", ")) {
        // The ending is added by the box and is not part of any label, so it comes off before the
        // comparison.
        if (name.ends_with(" (second value)"))
            name.resize(name.size() - std::string(" (second value)").size());
        ++names;
        bool shown = false;
        // A match counts only if the row is visible and its label has a width; a hidden
        // alternative with the same text is not enough.
        for (const auto& control : a.page->Controls())
            if (auto* row = dynamic_cast<paramix::ctlParameter*>(control.get()))
                shown = shown || (row->Visible() && row->LabelWidth() != 0 && row->LabelText() == name);
        EXPECT_TRUE(shown) << name << " in " << told;
    }
    // With no names the loop above would pass without checking anything, so a least number is
    // asked for.
    EXPECT_GT(names, 3u) << told;
    // The second value also has a name in its element. The box must use the row's label, because
    // that name is nowhere on the page.
    EXPECT_EQ(told.find(Session().Element(maximum)->Label), std::string::npos) << told;

    // Only these two had their numbers changed, so they need the saved values besides losing the
    // mark.
    for (const auto& [tag, value] :
         {std::pair{std::string(trim), trimBefore}, std::pair{maximum, maximumBefore}}) {
        Session().Element(tag)->ClearStatusFlag(tolvane::StatusBits::Needed);
        Change(tag, value);
    }
    Session().Element(condition)->ClearStatusFlag(tolvane::StatusBits::Needed);
    // The condition's value was never altered, only marked, so it is passed through Change with
    // the value it already has.
    Change(condition, Session().Element(condition)->TransientValue);
}

// A value whose device object holds another value that is not written (here the range's copy of the
// volume-flow unit, which has no row) is left out with it, and the box names its row and why.
TEST_F(CurrentOutputPage, WriteNamesARowLeftOutWithAnUnwrittenValueOfItsObject)
{
    PlacedPage<tolvane::stromausgang_a> a;
    ASSERT_TRUE(a.Init("{a}"));
    // Both tags begin with the same object name, and this is what ties the range to the unit copy.
    const char* range = "s42409_32_messbereich_a_volumendurchfluss/p42205_32_0xxwert_volumendurchfluss_a";
    const char* copy = "s42409_32_messbereich_a_volumendurchfluss/p42206_32_einheitxvolumendurchfluss";
    const auto rangeOnDevice = DeviceBytes(range, 4);
    const Variant rangeBefore = Session().Element(range)->TransientValue;
    // A fresh number, so that unchanged bytes on the device show that the range really stayed back
    // although it was not marked itself.
    Change(range, Variant(1.5f));
    // Only the unit copy is marked. The two range values must be left out purely because they
    // share its object.
    Session().Element(copy)->MarkNotHeld();

    Session().Messages().calls.clear();
    a.page->WriteParameter();
    ASSERT_TRUE(WaitForReadWrite(a));
    EXPECT_EQ(DeviceBytes(range, 4), rangeOnDevice);
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    const std::string& told = Session().Messages().calls[0].prompt;
    // Two names fall under this reason, so the wording is the plural one, "each only with" and
    // "its own values"; the test before expects the singular for one name. The unit copy is not
    // listed, as it has no row.
    const std::string leftOut =
        "Not every value was written to the device.\n\nLeft out, because the device takes each only with "
        "another value of its object that was not written: the device keeps its own values:\nRange vol. "
        "flow, Range vol. flow (second value)\n\nWritten to the device:\n";
    EXPECT_EQ(told.rfind(leftOut, 0), 0u) << told;
    // Starting after the expected opening leaves only the list of written values to search, and
    // the range must not be claimed there.
    EXPECT_EQ(told.find("Range vol. flow", leftOut.size()), std::string::npos) << told;
    EXPECT_EQ(told.find("To write"), std::string::npos) << "no value of a row is lacked: " << told;

    Session().Element(copy)->ClearStatusFlag(tolvane::StatusBits::Needed);
    Change(range, rangeBefore);
}

TEST_F(CurrentOutputPage, ALockedSessionOpensThePageDisabledButSetUp)
{
    // The lock is set before the page is built, so the test covers set-up under a lock and not a
    // later change.
    Session().Context().GUIManager().SetLockState(true);
    PlacedPage<stromausgang_c> c;
    ASSERT_TRUE(c.Init());
    EXPECT_FALSE(c.Row(23).Enabled());
    // Position and caption show that the layout and the texts were still set up, although the rows
    // are disabled.
    EXPECT_EQ(c.Row(32).Top(), 720);
    EXPECT_EQ(c.page->Controls().Find("Label1", 0)->Caption(), "...");
    // The page is told of the unlocking by a direct call and must enable its rows without being
    // built again.
    c.page->LockStateChanged(false);
    EXPECT_TRUE(c.Row(23).Enabled());
}

// The three pages after the upload, with the lower limit of the limitation in error.
TEST_F(CurrentOutputPage, Pictures)
{
    // These settings put A in its HART rows and C in its non-HART rows, with the range-setting
    // label of A shown, so the pictures cover both kinds.
    Change(kCommSelect, Variant(int16_t(1)));
    Change(kOpMode, Variant(int16_t(1)));
    Change(kSpecialA, Variant(int16_t(1)));
    // Generic, because the three pages are different types. An ASSERT in here leaves only the
    // lambda, so the remaining pages are still drawn after one fails.
    const auto shoot = [](auto& p, int errorRow, const char* file) {
        ASSERT_TRUE(p.Init());
        // 999 is out of range and leaves the row in error, so that the picture shows the error
        // mark as well. The -120 typed after the picture takes the error away again.
        Type(p.Row(errorRow), Variant("999"));
        QPixmap picture = p.host.grab();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QString::fromStdString((PictureFolder() / file).string())));
        Type(p.Row(errorRow), Variant("-120"));
    };
    {
        // Each page has its own block and is gone before the next one opens.
        PlacedPage<stromausgang_a> a(680, 640);
        shoot(a, 11, "h30-stromausgang_a.png");
    }
    {
        PlacedPage<stromausgang_b> b(680, 640);
        shoot(b, 7, "h30-stromausgang_b.png");
    }
    {
        PlacedPage<stromausgang_c> c(680, 640);
        shoot(c, 7, "h30-stromausgang_c.png");
    }
}

}  // namespace
}  // namespace pagetest
