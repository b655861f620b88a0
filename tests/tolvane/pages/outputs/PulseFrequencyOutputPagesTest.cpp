// The frequency and pulse output pages A, B and D on the uploaded session: opened by ProgID, their
// alternative rows on one row, D's phase shift only while terminal B is a frequency or pulse output,
// B's special function hiding B's own settings, the unit per pulse by the measurement and decided
// alike on every page, and settings written to and read from the simulated device.
#include <gtest/gtest.h>

#include "paramix/ctlParamSite.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/VbString.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateGUI.h"
#include "tolvane/datamodel/ObxCoding.h"
#include "tolvane/pages/outputs/OutputPageTestSupport.h"
#include "tolvane/pages/outputs/frequenzausgang_a.h"
#include "tolvane/pages/outputs/frequenzausgang_b.h"
#include "tolvane/pages/outputs/frequenzausgang_d.h"
#include "tolvane/pages/outputs/pulsausgang_a.h"
#include "tolvane/pages/outputs/pulsausgang_b.h"
#include "tolvane/pages/outputs/pulsausgang_d.h"
#include "tolvane/widgets/ctlOrientationArea.h"

namespace pagetest {
namespace {

using platform::Variant;
using namespace tolvane;

constexpr const char* kHardwareA = "p42096_32_hardware_a/p42096_32_hardware_a";
constexpr const char* kHardwareB = "p42097_32_hardware_b/p42097_32_hardware_b";
constexpr const char* kHardwareD = "p42099_32_hardware_d/p42099_32_hardware_d";
constexpr const char* kSpecialB = "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";
constexpr const char* kPhaseShiftD =
    "p38829_32_pulsausgang_d_ctrl_synchronisati/p38829_32_pulsausgang_d_ctrl_synchronisati";
constexpr const char* kPulseA = "p42273_32_messwert_puls_a/p42273_32_messwert_puls_a";
constexpr const char* kPulseB = "p42397_32_messwert_puls_b/p42397_32_messwert_puls_b";
constexpr const char* kPulseD = "p42272_32_messwert_puls_d/p42272_32_messwert_puls_d";
constexpr const char* kVolumeUnit = "p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls";
constexpr const char* kMassUnit = "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls";
constexpr const char* kShapeD =
    "p38828_32_pulsausgang_d_ctrl_signalform/p38828_32_pulsausgang_d_ctrl_signalform";
constexpr const char* kMeasurementA = "p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a";

// Records the elements the runtime announces to the pages, in order.
class Announcements : public runtime::IPrivateGUI {
public:
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element) override
    {
        names.push_back(element->GetName());
    }
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}
    // The announced names among `of`, in order.
    std::vector<std::string> Among(const std::vector<std::string>& of) const
    {
        std::vector<std::string> out;
        for (const std::string& n : names)
            if (std::find(of.begin(), of.end(), n) != of.end()) out.push_back(n);
        return out;
    }
    std::vector<std::string> names;
};

std::string NameOf(const char* tag)
{
    return Session().Element(tag)->GetName();
}

bool Valid(const char* tag)
{
    return Session().Element(tag)->Validity();
}

// Sets a value without the rules, as a loaded data set holds it.
void Hold(const char* tag, const Variant& value)
{
    Session().Element(tag)->TransientValue = value;
}

class PulseFrequencyPage : public OutputPageTest {
protected:
    PulseFrequencyPage()
        : OutputPageTest({kHardwareA, kHardwareB, kHardwareD, kSpecialB, kPhaseShiftD, kPulseA, kPulseB,
                          kPulseD, kVolumeUnit, kMassUnit, kShapeD, kMeasurementA})
    {
    }
};

TEST_F(PulseFrequencyPage, EachPageOpensByProgIdWithEveryRowBoundAndItsBlockHighlighted)
{
    struct Case {
        const char* progId;
        size_t rows;
        OrientationAreaBlockImage block;
        std::vector<std::pair<const char*, int>> labels;
    };
    const Case cases[] = {
        {"Tolvane.frequenzausgang_a",
         23,
         oabim_Pulse_Freq_A_H,
         {{"Label1", 6}, {"Label1", 4}, {"DblValBinder", 0}}},
        {"Tolvane.frequenzausgang_b",
         24,
         oabim_Pulse_Freq_B_H,
         {{"DblValBinder", 0}, {"DblValBinder", 1}, {"DblValBinder", 2}}},
        {"Tolvane.frequenzausgang_d",
         25,
         oabim_Pulse_Freq_D_H,
         {{"Label1", 6}, {"Label1", 4}, {"DblValBinder", 0}}},
        {"Tolvane.pulsausgang_a", 15, oabim_Pulse_Freq_A_H, {{"DblValBinder", 0}}},
        {"Tolvane.pulsausgang_b", 16, oabim_Pulse_Freq_B_H, {{"DblValBinder", 0}}},
        {"Tolvane.pulsausgang_d", 17, oabim_Pulse_Freq_D_H, {{"DblValBinder", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progId);
        auto page = std::dynamic_pointer_cast<OutputPage>(platform::ClassRegistry::Global().Create(c.progId));
        ASSERT_TRUE(page);
        QWidget host;
        page->platform::UserControl::Create(&host);
        ASSERT_TRUE(page->Init("{out}", "", Session().Dtm()));
        EXPECT_EQ(page->Site().LinkCount(), c.rows);
        auto& area = dynamic_cast<ctlOrientationArea&>(*page->OrientationArea());
        EXPECT_EQ(area.BlockValue(8), c.block);
        EXPECT_EQ(area.BlockValue(7), oabim_Selftest_N);
        EXPECT_EQ(area.BlockValue(9), oabim_None);
        for (const auto& control : page->Controls()) {
            if (auto* row = dynamic_cast<paramix::ctlParameter*>(control.get())) {
                EXPECT_EQ(row->LabelText().find('/'), std::string::npos) << row->ParameterTag();
                EXPECT_FALSE(row->LabelText().empty()) << row->ParameterTag();
            }
        }
        for (const auto& [name, index] : c.labels) {
            const std::string caption = page->Controls().Find(name, index)->Caption();
            EXPECT_TRUE(caption == "..." || caption == " ±") << name << index << ": " << caption;
        }
        EXPECT_TRUE(page->PrepareToRelease());
        EXPECT_TRUE(Session().Messages().calls.empty());
    }
}

TEST_F(PulseFrequencyPage, AlternativeMembersStandOnTheirOwnersRowAndStayThereAfterAResize)
{
    PlacedPage<frequenzausgang_d> f;
    ASSERT_TRUE(f.Init("{f}"));
    PlacedPage<pulsausgang_d> p;
    ASSERT_TRUE(p.Init("{p}"));
    const auto check = [&] {
        EXPECT_EQ(f.Row(4).Top(), f.Row(0).Top());
        for (int i : {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 24, 23}) EXPECT_EQ(f.Row(i).Top(), 2160) << i;
        EXPECT_EQ(f.Row(7).Top(), 3240);
        EXPECT_EQ(p.Row(7).Top(), 1080);
        EXPECT_EQ(p.Row(24).Top(), p.Row(23).Top());
        EXPECT_EQ(p.Row(26).Top(), p.Row(25).Top());
        for (int i : {3, 4, 8, 9}) EXPECT_EQ(p.Row(i).Top(), 3600) << i;
        EXPECT_EQ(p.Row(9).Left(), p.Row(4).Left());
    };
    check();
    f.page->Move(0, 0, 12000, 10000);
    p.page->Move(0, 0, 12000, 10000);
    check();
}

// The terminal's measurement shows its range pair on the shared row; the "..." label stays.
TEST_F(PulseFrequencyPage, TheMeasurementChoosesTheRangePairOnTheSharedRow)
{
    PlacedPage<frequenzausgang_a> a;
    ASSERT_TRUE(a.Init());
    const std::vector<std::pair<int, std::pair<int, int>>> pairs = {
        {20, {9, 10}}, {21, {11, 12}}, {22, {13, 14}}, {23, {15, 16}}, {24, {17, 18}}, {25, {28, 29}}};
    for (int measurement : {22, 25, 20, 26}) {
        SCOPED_TRACE(measurement);
        // Typed, a measurement of no list is refused; held so (as a device may give it), it chooses none.
        if (measurement == 26)
            Change("p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a", Variant(int16_t(measurement)));
        else
            Type(a.Row(1), Variant(int16_t(measurement)));
        for (const auto& [code, rows] : pairs) {
            EXPECT_EQ(a.Row(rows.first).Visible(), code == measurement) << rows.first;
            EXPECT_EQ(a.Row(rows.second).Visible(), code == measurement) << rows.second;
        }
        EXPECT_TRUE(a.page->Controls().Find("Label1", 6)->Visible());
    }
}

// D's phase shift shows only while terminal B is a frequency (2) or pulse (3) output; it then swaps
// D's 100 % pulse rate for the phase-shifted one and hides pulse shape and width.
TEST_F(PulseFrequencyPage, ThePhaseShiftOfDFollowsTerminalBAndSwapsThePulseRate)
{
    PlacedPage<frequenzausgang_d> f;
    ASSERT_TRUE(f.Init("{f}"));
    PlacedPage<pulsausgang_d> p;
    ASSERT_TRUE(p.Init("{p}"));
    Change(kShapeD, Variant(uint8_t(2)));
    struct Case {
        int hardwareB;
        bool phaseShiftRow;
    };
    for (const Case& c : {Case{2, true}, Case{4, false}, Case{3, true}, Case{1, false}}) {
        SCOPED_TRACE(c.hardwareB);
        Change(kHardwareB, Variant(int16_t(c.hardwareB)));
        EXPECT_EQ(f.Row(5).Visible(), c.phaseShiftRow);
        EXPECT_EQ(p.Row(10).Visible(), c.phaseShiftRow);
    }
    Change(kHardwareB, Variant(int16_t(2)));
    struct Shift {
        int value;
        bool shifted;
    };
    for (const Shift& s :
         {Shift{1, true}, Shift{0, false}, Shift{3, true}, Shift{2, true}, Shift{0, false}}) {
        SCOPED_TRACE(s.value);
        Type(f.Row(5), Variant(uint8_t(s.value)));
        EXPECT_EQ(f.Row(0).Visible(), !s.shifted);
        EXPECT_EQ(f.Row(4).Visible(), s.shifted);
        EXPECT_EQ(f.Row(6).Visible(), !s.shifted) << "pulse shape";
        EXPECT_EQ(f.Row(2).Visible(), !s.shifted) << "pulse width at shape 2";
        EXPECT_EQ(p.Row(0).Visible(), !s.shifted);
        EXPECT_EQ(p.Row(7).Visible(), s.shifted);
        EXPECT_EQ(platform::CStr(p.Row(10).Value()), platform::CStr(f.Row(5).Value())) << "one element";
    }
    // Terminal B no longer a frequency output: the phase shift goes back to off and away.
    Type(f.Row(5), Variant(uint8_t(1)));
    Change(kHardwareB, Variant(int16_t(4)));
    EXPECT_EQ(Value(kPhaseShiftD), 0);
    EXPECT_FALSE(f.Row(5).Visible());
    EXPECT_TRUE(f.Row(0).Visible());
}

// B's special function at 1 leaves only itself and the signal inversion, and hides the labels; 0
// shows them again; another value leaves the labels; an empty value counts as 0.
TEST_F(PulseFrequencyPage, TheSpecialFunctionOfBHidesBsOwnSettingsAndItsLabels)
{
    Change(kHardwareB, Variant(int16_t(2)));
    PlacedPage<frequenzausgang_b> f;
    ASSERT_TRUE(f.Init("{f}"));
    PlacedPage<pulsausgang_b> p;
    ASSERT_TRUE(p.Init("{p}"));
    struct Case {
        Variant value;
        bool labels;
        bool own;
    };
    for (const Case& c : {Case{Variant(uint8_t(1)), false, false}, Case{Variant(uint8_t(2)), false, false},
                          Case{Variant(uint8_t(0)), true, true}, Case{Variant(uint8_t(1)), false, false},
                          Case{Variant(), true, false}}) {
        SCOPED_TRACE(platform::CStr(c.value));
        Change(kSpecialB, c.value);
        for (int i : {0, 1, 2})
            EXPECT_EQ(f.page->Controls().Find("DblValBinder", i)->Visible(), c.labels) << i;
        EXPECT_EQ(p.page->Controls().Find("DblValBinder", 0)->Visible(), c.labels);
        EXPECT_TRUE(f.Row(4).Visible());
        EXPECT_TRUE(f.Row(3).Visible());
        EXPECT_TRUE(p.Row(5).Visible());
        EXPECT_TRUE(p.Row(16).Visible());
        if (c.value.IsEmpty()) continue;  // the rules change nothing for an empty value
        for (int i : {6, 0, 1, 19, 7, 8, 20, 21, 22}) EXPECT_EQ(f.Row(i).Visible(), c.own) << "F " << i;
        for (int i : {10, 2, 0, 14, 9}) EXPECT_EQ(p.Row(i).Visible(), c.own) << "P " << i;
    }
}

// The pulse measurement chooses the volume or the mass side: unit, pulse value and low-flow rows.
TEST_F(PulseFrequencyPage, ThePulseMeasurementChoosesTheVolumeOrTheMassUnitList)
{
    Hold(kHardwareA, Variant(int16_t(3)));  // terminal A holds a pulse output, so its measurement counts
    PlacedPage<pulsausgang_a> a;
    ASSERT_TRUE(a.Init("{a}"));
    for (int measurement : {22, 21, 22}) {
        SCOPED_TRACE(measurement);
        Type(a.Row(1), Variant(int16_t(measurement)));
        const bool volume = measurement == 21;
        for (int i : {23, 25, 3, 4}) EXPECT_EQ(a.Row(i).Visible(), volume) << i;
        for (int i : {24, 26, 8, 9}) EXPECT_EQ(a.Row(i).Visible(), !volume) << i;
        paramix::ctlParameter& unit = a.Row(volume ? 23 : 24);
        const std::string list = unit.ValueList();
        // Volume units per pulse (m3, l, ...) or mass units per pulse (kg, t, ...): codes of their own list.
        EXPECT_NE(list.find(volume ? "41" : "61"), std::string::npos) << list;
        EXPECT_EQ(list.find(volume ? "61" : "41"), std::string::npos) << list;
    }
}

// The units per pulse are one pair for A, B and D: whichever page opens, each unit is valid while any
// counted pulse output measures its side (announced volume first, then mass), and each page shows the
// unit row of its own measurement only.
TEST_F(PulseFrequencyPage, TheSharedPulseUnitsFollowEveryOutputAndEachPageShowsItsOwn)
{
    const Variant pulse(int16_t(3));
    struct Case {
        const char* what;
        Variant hardwareB, a, b, special, d;
        bool volume, mass;
        const char* shown[3];  // the unit row each of pages A, B and D shows
    };
    const Case cases[] = {
        {"A volume, D mass",
         pulse,
         Variant(int16_t(21)),
         Variant(int16_t(21)),
         Variant(uint8_t(0)),
         Variant(int16_t(22)),
         true,
         true,
         {"volume", "volume", "mass"}},
        {"B phase-shifted with mass, A and D volume",
         pulse,
         Variant(int16_t(21)),
         Variant(int16_t(22)),
         Variant(uint8_t(1)),
         Variant(int16_t(21)),
         true,
         false,
         {"volume", "none", "volume"}},
        {"B mass on a status-output terminal",
         Variant(int16_t(4)),
         Variant(int16_t(21)),
         Variant(int16_t(22)),
         Variant(uint8_t(0)),
         Variant(int16_t(21)),
         true,
         false,
         {"volume", "none", "volume"}},
        {"no output measures volume or mass",
         pulse,
         Variant(int16_t(20)),
         Variant(),
         Variant(uint8_t(0)),
         Variant(int16_t(23)),
         false,
         false,
         {"none", "none", "none"}},
    };
    const std::vector<std::string> units = {NameOf(kVolumeUnit), NameOf(kMassUnit)};
    Hold(kHardwareA, pulse);
    Hold(kHardwareD, pulse);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int opened = 0; opened < 3; ++opened) {
            SCOPED_TRACE(opened);
            Hold(kHardwareB, c.hardwareB);
            Hold(kPulseA, c.a);
            Hold(kPulseB, c.b);
            Hold(kSpecialB, c.special);
            Hold(kPulseD, c.d);
            // The opposite of what is expected, so that the page must change it.
            Session().Element(kVolumeUnit)->Validity(!c.volume);
            Session().Element(kMassUnit)->Validity(!c.mass);
            auto recorder = std::make_shared<Announcements>();
            Session().Context().GUIManager().RegisterGUI("{recorder}", recorder, false);
            std::unique_ptr<PlacedPage<pulsausgang_a>> a;
            std::unique_ptr<PlacedPage<pulsausgang_b>> b;
            std::unique_ptr<PlacedPage<pulsausgang_d>> d;
            bool opened_ok = false;
            paramix::ctlParameter* volumeRow = nullptr;
            paramix::ctlParameter* massRow = nullptr;
            if (opened == 0) {
                opened_ok = (a = std::make_unique<PlacedPage<pulsausgang_a>>())->Init();
                volumeRow = &a->Row(23);
                massRow = &a->Row(24);
            }
            if (opened == 1) {
                opened_ok = (b = std::make_unique<PlacedPage<pulsausgang_b>>())->Init();
                volumeRow = &b->Row(1);
                massRow = &b->Row(11);
            }
            if (opened == 2) {
                opened_ok = (d = std::make_unique<PlacedPage<pulsausgang_d>>())->Init();
                volumeRow = &d->Row(23);
                massRow = &d->Row(24);
            }
            ASSERT_TRUE(opened_ok);
            Session().Context().GUIManager().UnregisterGUI("{recorder}");
            EXPECT_EQ(Valid(kVolumeUnit), c.volume);
            EXPECT_EQ(Valid(kMassUnit), c.mass);
            EXPECT_EQ(recorder->Among(units), units) << "the volume unit first, once each";
            const std::string shown = c.shown[opened];
            EXPECT_EQ(volumeRow->Visible(), shown == "volume");
            EXPECT_EQ(massRow->Visible(), shown == "mass");
        }
    }
}

// A measurement changed on one page leaves the other page's unit row standing.
TEST_F(PulseFrequencyPage, ChangingOnePagesMeasurementKeepsTheOtherPagesUnitRow)
{
    Hold(kHardwareA, Variant(int16_t(3)));
    Hold(kHardwareD, Variant(int16_t(3)));
    Hold(kPulseA, Variant(int16_t(21)));
    Hold(kPulseD, Variant(int16_t(21)));
    Hold(kSpecialB, Variant(uint8_t(1)));
    PlacedPage<pulsausgang_a> a;
    ASSERT_TRUE(a.Init("{a}"));
    PlacedPage<pulsausgang_d> d;
    ASSERT_TRUE(d.Init("{d}"));
    Type(d.Row(1), Variant(int16_t(22)));
    EXPECT_TRUE(Valid(kVolumeUnit) && Valid(kMassUnit));
    EXPECT_TRUE(a.Row(23).Visible());
    EXPECT_FALSE(a.Row(24).Visible());
    EXPECT_FALSE(d.Row(23).Visible());
    EXPECT_TRUE(d.Row(24).Visible());
    Type(d.Row(1), Variant(int16_t(21)));
    EXPECT_FALSE(Valid(kMassUnit));
    EXPECT_TRUE(d.Row(23).Visible());
    EXPECT_FALSE(d.Row(24).Visible());
}

// Pulse rate, time constant and pulse shape of frequency output A, and the pulse rate and the
// measurement of pulse output D, go out and come back.
TEST_F(PulseFrequencyPage, WritesAndReadsItsSettingsAsTheCatalogueCodesThem)
{
    PlacedPage<frequenzausgang_a> f;
    ASSERT_TRUE(f.Init("{f}"));
    struct Edit {
        int row;
        const char* tag;
        const char* typed;
    };
    const Edit edits[] = {
        {0, "p38108_32_frequenzausgang_a_100x_pulsrate/p38108_32_frequenzausgang_a_100x_pulsrate", "250"},
        {22, "p38054_32_pulsausgang_a_zeitkonstante/p38054_32_pulsausgang_a_zeitkonstante", "3.5"},
    };
    const char* shape = "p38103_32_pulsausgang_a_ctrl_signalform/p38103_32_pulsausgang_a_ctrl_signalform";
    std::vector<double> before;
    for (const Edit& e : edits) {
        before.push_back(Value(e.tag));
        Type(f.Row(e.row), Variant(e.typed));
        EXPECT_EQ(Value(e.tag), std::stod(e.typed)) << e.tag;
    }
    const double shapeBefore = Value(shape);
    Type(f.Row(6), Variant(uint8_t(3)));
    ASSERT_TRUE(f.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(f));
    ASSERT_TRUE(f.page->ReadWrite()->LastFailures().empty()) << f.page->ReadWrite()->LastFailures()[0].reason;
    for (const Edit& e : edits)
        EXPECT_EQ(DeviceBytes(e.tag, 4), ObxCoding::EncodeSingle(std::stof(e.typed))) << e.tag;
    EXPECT_EQ(DeviceBytes(shape, 1), std::vector<uint8_t>{3});

    for (size_t i = 0; i < std::size(edits); ++i)
        Session().Element(edits[i].tag)->TransientValue = Variant(before[i]);
    ASSERT_TRUE(f.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(f));
    for (const Edit& e : edits)
        EXPECT_FLOAT_EQ(static_cast<float>(Value(e.tag)), std::stof(e.typed)) << e.tag;
    EXPECT_EQ(Value(shape), 3);

    for (size_t i = 0; i < std::size(edits); ++i) Type(f.Row(edits[i].row), Variant(before[i]));
    Type(f.Row(6), Variant(uint8_t(shapeBefore)));
    ASSERT_TRUE(f.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(f));

    PlacedPage<pulsausgang_d> p;
    ASSERT_TRUE(p.Init("{p}"));
    const char* rate = "p38843_32_pulsausgang_d_max__pulsrate/p38843_32_pulsausgang_d_max__pulsrate";
    const double rateBefore = Value(rate);
    Type(p.Row(0), Variant("40"));
    Type(p.Row(1), Variant(int16_t(22)));
    ASSERT_TRUE(p.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(p));
    ASSERT_TRUE(p.page->ReadWrite()->LastFailures().empty()) << p.page->ReadWrite()->LastFailures()[0].reason;
    EXPECT_EQ(DeviceBytes(rate, 4), ObxCoding::EncodeSingle(40.0f));
    EXPECT_EQ(DeviceBytes(kPulseD, 2), ObxCoding::EncodeLittleEndian(22, 2));
    Type(p.Row(0), Variant(rateBefore));
    ASSERT_TRUE(p.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(p));
}

// The six pages after the upload; terminal B a frequency output so that D shows its phase shift.
TEST_F(PulseFrequencyPage, Pictures)
{
    Change(kHardwareB, Variant(int16_t(2)));
    Change(kMeasurementA, Variant(int16_t(21)));
    Change(kPulseA, Variant(int16_t(21)));
    const auto shoot = [](auto& p, const char* file) {
        ASSERT_TRUE(p.Init());
        SavePicture(p, file);
    };
    {
        PlacedPage<frequenzausgang_a> p(680, 620);
        shoot(p, "h31-frequenzausgang_a.png");
    }
    {
        PlacedPage<frequenzausgang_b> p(680, 620);
        shoot(p, "h31-frequenzausgang_b.png");
    }
    {
        PlacedPage<frequenzausgang_d> p(680, 620);
        shoot(p, "h31-frequenzausgang_d.png");
    }
    {
        PlacedPage<pulsausgang_a> p(680, 620);
        shoot(p, "h31-pulsausgang_a.png");
    }
    {
        PlacedPage<pulsausgang_b> p(680, 620);
        shoot(p, "h31-pulsausgang_b.png");
    }
    {
        PlacedPage<pulsausgang_d> p(680, 620);
        shoot(p, "h31-pulsausgang_d.png");
    }
}

}  // namespace
}  // namespace pagetest
