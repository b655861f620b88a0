/*
 * Checks the rules that tie a quantity's unit element to its text and factor elements, and the
 * unit table those rules fill. A test puts values straight into elements, which runs no rule, and
 * then makes one change through Change or RunAt, which does. The outcome is read from three
 * places: the validity of the text and factor elements, the entry for the user code in the model's
 * unit table, and the model's list of announcements. Changes to the unit element show or hide the
 * other two, while changes to the factor or text renew the entry by moving the unit away and back.
 */
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RulesTestFixture.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/rules/UserUnits.h"

using platform::Variant;
using testing::HasSubstr;
using tolvane::VeltrumDataModel_2::UserUnitQuantities;
using tolvane::VeltrumDataModel_2::UserUnitQuantity;

namespace {

// Gives every quantity its three elements: the unit on its first standard code, factor 1.0 and
// text "uu". No quantity therefore starts on its user code, and a test has to move it there
// itself. WithRules comes after the elements have been added.
struct UnitContext : tolvane::test::RulesContext {
    explicit UnitContext(const std::string& ini = "[TimeCritical]\nTrace=ExternalFile\n") : RulesContext(ini)
    {
        for (const UserUnitQuantity& q : UserUnitQuantities()) {
            Add(std::string(q.UnitElement), Variant(int16_t(q.StandardCodes[0])));
            Add(std::string(q.FactorElement), Variant(1.0f), 7);
            Add(std::string(q.TextElement), Variant("uu"), 14, 8);
        }
        WithRules();
    }
    // The index is a row of the quantity table, taken from the enum below; it is not range
    // checked.
    const UserUnitQuantity& Q(int i) { return UserUnitQuantities()[static_cast<size_t>(i)]; }
    std::string S(std::string_view tag) { return std::string(tag); }
    const runtime::HartUnit* Unit(int code) { return model->HartUnits().Find(code); }
    // Shown and Hidden are not opposites: if just one of the two elements is valid, both return
    // false, so a half-done change fails either check.
    bool Shown(const UserUnitQuantity& q) { return Valid(S(q.TextElement)) && Valid(S(q.FactorElement)); }
    bool Hidden(const UserUnitQuantity& q) { return !Valid(S(q.TextElement)) && !Valid(S(q.FactorElement)); }
};

// The order must match the rows of UserUnitQuantities, because Q uses these values as indexes:
// kMass is 3, and row 3 is the one with user code 244.
enum { kVolumeFlow, kMassFlow, kVolume, kMass, kDensity };

}  // namespace

TEST(UnitRules, QuantityTable)
{
    // The four arrays are read in parallel by row. Row 3, for instance, expects user code 244,
    // interim code 240, "mass_help" and 8 standard codes.
    const int16_t users[] = {245, 247, 242, 244, 248};
    const int16_t interims[] = {24, 70, 241, 240, 92};
    const char* const keys[] = {"volume_flow_help", "mass_flow_help", "volume_help", "mass_help",
                                "density_help"};
    const size_t counts[] = {15, 14, 9, 8, 4};
    // Has to be an ASSERT, since the loop below indexes five rows and would read past a shorter
    // table.
    ASSERT_EQ(UserUnitQuantities().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(UserUnitQuantities()[i].UserCode, users[i]);
        // The position matters, not just the presence: the first standard code is the one the unit
        // is moved to while a new factor is registered.
        EXPECT_EQ(UserUnitQuantities()[i].StandardCodes.front(), interims[i]);
        EXPECT_EQ(UserUnitQuantities()[i].StandardCodes.size(), counts[i]);
        EXPECT_EQ(UserUnitQuantities()[i].HelpKey, keys[i]);
    }
}

TEST(UnitRules, UnitElementShowsAndRegistersTheUserUnit)
{
    UnitContext m;
    const UserUnitQuantity& volume = m.Q(kVolume);
    // Factor and text are in place before the unit changes, because the rule for the unit element
    // reads both when it registers the user unit.
    m.Element(m.S(volume.FactorElement))->TransientValue = Variant(10.0f);
    m.Element(m.S(volume.TextElement))->TransientValue = Variant("hl");
    m.Change(m.S(volume.UnitElement), Variant(int16_t(242)));
    EXPECT_TRUE(m.Shown(volume));
    ASSERT_NE(m.Unit(242), nullptr);
    EXPECT_EQ(m.Unit(242)->text, "hl");
    EXPECT_DOUBLE_EQ(m.Unit(242)->factor, 10.0);
    EXPECT_EQ(m.Unit(242)->helpKey, "volume_help");
    // The exact list fixes the order, unit first, then text and factor, and also that nothing else
    // is announced.
    EXPECT_EQ(m.model->Names(), (std::vector<std::string>{m.S(volume.UnitElement), m.S(volume.TextElement),
                                                          m.S(volume.FactorElement)}));

    // Going from 242 to 241 hides what 242 had shown, and going on to 236 keeps it hidden.
    for (int16_t standard : {241, 236}) {
        m.Change(m.S(volume.UnitElement), Variant(standard));
        EXPECT_TRUE(m.Hidden(volume)) << standard;
    }

    const UserUnitQuantity& massFlow = m.Q(kMassFlow);
    m.Element(m.S(massFlow.FactorElement))->TransientValue = Variant("2.5");  // a numeric text counts
    // The code itself may also arrive as text: "247" is treated like the number 247.
    m.Change(m.S(massFlow.UnitElement), Variant("247"));
    ASSERT_NE(m.Unit(247), nullptr);
    EXPECT_EQ(m.Unit(247)->helpKey, "mass_flow_help");
    EXPECT_DOUBLE_EQ(m.Unit(247)->factor, 2.5);
}

TEST(UnitRules, UnlistedCodeKeepsValidityAndRegistersNothing)
{
    UnitContext m;
    const UserUnitQuantity& vf = m.Q(kVolumeFlow);
    // One element is made invalid and the other left valid, so showing would flip the text and
    // hiding would flip the factor. Either one would be noticed.
    m.Element(m.S(vf.TextElement))->Validity(false);
    // The value -1 stands for "no entry", so the comparison holds whether or not the table already
    // knows 245.
    const double before = m.Unit(245) ? m.Unit(245)->factor : -1.0;
    m.Change(m.S(vf.UnitElement), Variant(int16_t(25)));
    EXPECT_FALSE(m.Valid(m.S(vf.TextElement)));
    EXPECT_TRUE(m.Valid(m.S(vf.FactorElement)));
    EXPECT_EQ(m.Unit(245) ? m.Unit(245)->factor : -1.0, before);
    // The single announcement is that of the unit element's own change.
    EXPECT_EQ(m.model->announcements.size(), 1u);
}

TEST(UnitRules, FactorChangeAtDepthOneMovesTheUnitAndRegistersTwice)
{
    UnitContext m;
    const UserUnitQuantity& mass = m.Q(kMass);
    m.Element(m.S(mass.UnitElement))->TransientValue = Variant(int16_t(244));
    m.Element(m.S(mass.TextElement))->TransientValue = Variant("t2");
    // Each announcement now also records the unit element's value at that moment; unitValues is
    // built from these records below.
    m.model->watch = {m.S(mass.UnitElement)};
    // Each announcement of the unit element records the unit table's factor for 244 at that moment.
    std::vector<double> factorsAtAnnouncement;
    // The hook samples the table before it runs the rules for the same announcement, so it sees
    // the factor as the announcing rule left it.
    m.model->hook = [&](const auto& e, runtime::DTMContext& c, int32_t depth) {
        if (e->Name == mass.UnitElement)
            factorsAtAnnouncement.push_back(m.Unit(244) ? m.Unit(244)->factor : -1);
        tolvane::test::RunConfigurationRules(e, c, depth);
    };
    // A known starting factor of 1.0 lets the first sample be told from the new 2.5.
    m.model->HartUnits().AddUnit(244, 1.0, 0, 0, "kg", "mass_help");

    m.Change(m.S(mass.FactorElement), Variant(2.5f));
    // The sequence is: unit to 240, announced with factor 1.0; 244 registered with 2.5; unit back
    // to 244, announced with 2.5. Values that depend on the unit leave it by the old factor and
    // return by the new one, so registering earlier would convert them wrongly.
    ASSERT_EQ(factorsAtAnnouncement.size(), 2u);
    EXPECT_DOUBLE_EQ(factorsAtAnnouncement[0], 1.0) << "moved to the interim unit before registering";
    EXPECT_DOUBLE_EQ(factorsAtAnnouncement[1], 2.5) << "moved back after registering";
    std::vector<int> unitValues;
    for (const auto& a : m.model->announcements)
        if (a.name == mass.UnitElement)
            unitValues.push_back(platform::CInt(a.watched.at(m.S(mass.UnitElement))));
    EXPECT_EQ(unitValues, (std::vector<int>{240, 244}));
    EXPECT_EQ(m.Unit(244)->text, "t2");
    EXPECT_EQ(m.Unit(244)->helpKey, "mass_help");
    EXPECT_TRUE(m.Shown(mass));
    EXPECT_TRUE(m.Element(m.S(mass.UnitElement))->TransientValue.Get<int16_t>());
}

TEST(UnitRules, FactorOrTextChangeDoesNothingUnlessUserUnitAtDepthOne)
{
    struct Case {
        int16_t unit;
        int32_t depth;
    };
    // Each case breaks one condition: 61 is not the user code, and depths 0 and 2 are not the
    // depth at which the rule acts.
    for (const Case& c : {Case{61, 1}, Case{244, 0}, Case{244, 2}}) {
        UnitContext m;
        const UserUnitQuantity& mass = m.Q(kMass);
        m.model->HartUnits().AddUnit(244, 1.0, 0, 0, "kg", "mass_help");
        m.Element(m.S(mass.UnitElement))->TransientValue = Variant(c.unit);
        m.RunAt(m.S(mass.TextElement), Variant("new"), c.depth);
        EXPECT_TRUE(m.model->announcements.empty()) << c.unit << " at " << c.depth;
        EXPECT_EQ(m.Unit(244)->text, "kg");
    }
    // The counterpart meets both conditions, and a changed text alone is enough to renew the
    // entry.
    UnitContext m;
    const UserUnitQuantity& density = m.Q(kDensity);
    m.Element(m.S(density.UnitElement))->TransientValue = Variant(int16_t(248));
    m.RunAt(m.S(density.TextElement), Variant("g/l"), 1);
    EXPECT_EQ(m.Unit(248)->text, "g/l");
    EXPECT_EQ(m.Unit(248)->helpKey, "density_help");
}

// A factor that is no number above 0 is refused: the unit keeps the factor it was registered with. It takes
// the text the data set holds, so that it is named and read by that text (no value is taken in it while its
// factor is none).
TEST(UnitRules, FactorNotAboveZeroIsRefused)
{
    // Zero, a negative number, a text that reads as zero, and NaN. NaN compares false with
    // everything, so a test for "not above 0" catches it where "less than or equal to 0" would
    // not.
    for (const Variant& factor :
         {Variant(0.0f), Variant(-2.0f), Variant("0"), Variant(std::numeric_limits<float>::quiet_NaN())}) {
        UnitContext m;
        const UserUnitQuantity& volume = m.Q(kVolume);
        // Registered with values that differ from the data set's "uu", so the kept factor and the
        // replaced text can be told apart.
        m.model->HartUnits().AddUnit(242, 10.0, 0, 0, "hl", "volume_help");
        m.Element(m.S(volume.UnitElement))->TransientValue = Variant(int16_t(242));
        // The refusal shows up as a trace entry and does not reach the caller as an exception.
        EXPECT_NO_THROW(m.Change(m.S(volume.FactorElement), factor));
        EXPECT_DOUBLE_EQ(m.Unit(242)->factor, 10.0);
        EXPECT_EQ(m.Unit(242)->text, "uu");
        EXPECT_EQ(m.Unit(242)->helpKey, "volume_help");
        // Even when registering is refused, the unit must end on 242 and not stay on the interim
        // code.
        EXPECT_TRUE(
            platform::VbEquals(m.Element(m.S(volume.UnitElement))->TransientValue, Variant(int16_t(242))));
        EXPECT_THAT(m.Trace(), HasSubstr("User unit 242 not registered"));
    }
}
