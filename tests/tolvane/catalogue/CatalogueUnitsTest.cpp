/*
 * Checks the unit data of the catalogue tables without building a model. A unit element is a step
 * whose unit pointer is set; its rules are expanded by CatalogueUnitRegistrations into a list of
 * tags, each marked as coupled or as a dependent. The tests compare those tags with the steps of
 * both builders, because unit elements of the first builder also register elements that the second
 * one creates. The fixed counts change whenever a unit rule or a structure is added to the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CatalogueTestSupport.h"

namespace tolvane {
namespace {

using namespace catalogue_test;

// Every step returned has a unit, so callers may follow the unit pointer without a check.
std::vector<const CatalogueStep*> UnitElements(std::span<const CatalogueSection> sections)
{
    std::vector<const CatalogueStep*> out;
    for (const auto* s : ElementSteps(sections))
        if (s->unit != nullptr) out.push_back(s);
    return out;
}

// Merges the created tags of both builders. The set hides a tag that occurs twice, so this is only
// good for asking whether a tag exists.
std::set<std::string> AllTags()
{
    auto tags = CatalogueCreatedTags(DeviceCatalogue1Sections());
    const auto second = CatalogueCreatedTags(DeviceCatalogue2Sections());
    tags.insert(tags.end(), second.begin(), second.end());
    return {tags.begin(), tags.end()};
}

TEST(DeviceCatalogueUnits, TheFirstBuilderMarksFourteenUnitElementsAndTheSecondNone)
{
    std::vector<std::string> names;
    for (const auto* u : UnitElements(DeviceCatalogue1Sections())) names.push_back(CatalogueElementTag(*u));
    // The names must come in table order. An element outside an object has a bare tag such as
    // Time_Unit, one inside an object has group and member joined by a slash.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "UNIT_SELECTION_GRAPHIC_PAGE",
                         "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss",
                         "p42210_32_einheitxmassendurchfluss/p42210_32_einheitxmassendurchfluss",
                         "p42202_32_einheitxgeschwindigkeit/p42202_32_einheitxgeschwindigkeit",
                         "p42218_32_einheitxleitfaehigkeit/p42218_32_einheitxleitfaehigkeit",
                         "p42214_32_einheitxtemperatur/p42214_32_einheitxtemperatur",
                         "p42198_32_einheitxvolumen/p42198_32_einheitxvolumen",
                         "p42199_32_einheitxmasse/p42199_32_einheitxmasse",
                         "p42197_32_einheitxdichte/p42197_32_einheitxdichte",
                         "Length_Unit",
                         "Time_Unit",
                         "Current_Unit",
                         "p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls",
                         "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls",
                     }));
    EXPECT_TRUE(UnitElements(DeviceCatalogue2Sections()).empty());
}

TEST(DeviceCatalogueUnits, EveryRegisteredTagIsCreatedByOneOfTheBuilders)
{
    const auto tags = AllTags();
    for (const auto* u : UnitElements(DeviceCatalogue1Sections())) {
        for (const auto& rule : u->unit->rules) {
            // Rules of the other kinds name an object, which must exist in one of the tables. Tags
            // from element rules are covered by the registration loop below.
            if (rule.kind != UnitRuleKind::Element) {
                EXPECT_NE(FindObject(rule.tag), nullptr) << rule.tag;
            }
        }
        // Starts afresh for each unit element, so it finds a repeat within one list but not a tag
        // shared by two unit elements.
        std::set<std::string> once;
        for (const auto& r : CatalogueUnitRegistrations(*u)) {
            EXPECT_TRUE(tags.count(r.tag)) << CatalogueElementTag(*u) << " registers missing " << r.tag;
            EXPECT_TRUE(once.insert(r.tag).second) << "registered twice: " << r.tag;
        }
    }
}

TEST(DeviceCatalogueUnits, DependentsAreGivenInTheBaseUnitAndCoupledCopiesStartLikeTheUnitElement)
{
    for (const auto* u : UnitElements(DeviceCatalogue1Sections())) {
        const std::string unitTag = CatalogueElementTag(*u);
        for (const auto& r : CatalogueUnitRegistrations(*u)) {
            const auto* e = FindElement(r.tag);
            ASSERT_NE(e, nullptr) << r.tag;
            // A coupled copy holds a unit itself, so it must have the type and starting code of
            // the unit element. A dependent holds a value, and its initial unit must be the base
            // unit, or its initial value would be read in the wrong unit.
            if (r.coupled) {
                EXPECT_EQ(e->valueType, u->valueType) << r.tag;
                EXPECT_EQ(e->initial.integer, u->initial.integer) << r.tag;
            } else {
                EXPECT_EQ(e->initUnit, u->unit->baseUnit) << unitTag << " -> " << r.tag;
            }
        }
    }
}

TEST(DeviceCatalogueUnits, StructureSeriesCoupleTheUnitMemberAndMakeTheOthersDependents)
{
    const auto* volumeFlow =
        FindElement("p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss");
    ASSERT_NE(volumeFlow, nullptr);
    // The list has 16 + 32 + 3 = 51 entries: 16 coupled unit members, 32 dependents from the same
    // structures, and 3 further dependents at the end.
    const auto regs = CatalogueUnitRegistrations(*volumeFlow);
    const auto coupled = std::count_if(regs.begin(), regs.end(), [](const auto& r) { return r.coupled; });
    EXPECT_EQ(coupled, 16);
    // Registration order: the series structure by structure, then the further dependents.
    ASSERT_GE(regs.size(), 3u);
    EXPECT_TRUE(regs[0].coupled);
    // The coupled member has the same member name as the unit element, only under the structure's
    // group.
    EXPECT_EQ(regs[0].tag, "s42409_32_messbereich_a_volumendurchfluss/p42206_32_einheitxvolumendurchfluss");
    EXPECT_EQ(regs[1].tag, "s42409_32_messbereich_a_volumendurchfluss/p42205_32_0xxwert_volumendurchfluss_a");
    EXPECT_EQ(regs[2].tag,
              "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a");
    EXPECT_EQ(regs.back().tag, "simulation_volume_flow");
    EXPECT_EQ(regs.size(), 16u + 32u + 3u);

    const auto* perPulse =
        FindElement("p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls");
    ASSERT_NE(perPulse, nullptr);
    const auto pulse = CatalogueUnitRegistrations(*perPulse);
    ASSERT_EQ(pulse.size(), 6u);
    EXPECT_TRUE(pulse[0].coupled);
    EXPECT_EQ(pulse[0].tag, "s42431_32_puls_d_pulswertigkeit_volumen/p42192_32_einheit_volumen_pro_puls");
    EXPECT_EQ(pulse[1].tag, "s42431_32_puls_d_pulswertigkeit_volumen/p42293_32_puls_d_pulsgewicht_volumen");
}

TEST(DeviceCatalogueUnits, CurrentUnitHas38DependentsAndNoCoupledElement)
{
    const auto* current = FindElement("Current_Unit");
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->initial.integer, 39);
    // The starting unit and the base unit are separate settings: the element starts at 39 while
    // its dependents are given in 180.
    EXPECT_EQ(current->unit->baseUnit, 180);
    const auto regs = CatalogueUnitRegistrations(*current);
    EXPECT_EQ(regs.size(), 38u);
    EXPECT_TRUE(std::none_of(regs.begin(), regs.end(), [](const auto& r) { return r.coupled; }));
    EXPECT_EQ(regs.front().tag, "s42400_32_0x100x_strom_a/p38049_32_stromausgang_a_0x_strom");
    EXPECT_TRUE(
        std::any_of(regs.begin(), regs.end(), [](const auto& r) { return r.tag == "simulation_current_a"; }));
    EXPECT_EQ(regs.back().tag, "p9236_16_stromausgang_c_test_harware/p9236_16_stromausgang_c_test_harware");
}

// Counts registrations, not distinct tags, so an element listed by two unit elements would count
// twice. The 37 + 73 = 110 entries are tags that do not exist until the second builder has run.
TEST(DeviceCatalogueUnits, SecondBuilderElementsRegisteredAre37CoupledAnd73Dependents)
{
    std::set<std::string> second;
    for (const auto& t : CatalogueCreatedTags(DeviceCatalogue2Sections())) second.insert(t);
    int coupled = 0;
    int dependents = 0;
    for (const auto* u : UnitElements(DeviceCatalogue1Sections())) {
        for (const auto& r : CatalogueUnitRegistrations(*u)) {
            if (!second.count(r.tag)) continue;
            (r.coupled ? coupled : dependents) += 1;
        }
    }
    EXPECT_EQ(coupled, 37);
    EXPECT_EQ(dependents, 73);
}

// The check works both ways: a structure holding a unit member must be in a series, and a
// structure in a series must hold a unit member. A new structure with a unit therefore fails here
// until a series rule names it.
TEST(DeviceCatalogueUnits, EveryUnitBearingStructureOutsideTheDiagnosisIsInASeries)
{
    std::set<std::string> inSeries;
    for (const auto* u : UnitElements(DeviceCatalogue1Sections()))
        for (const auto& rule : u->unit->rules)
            if (rule.kind == UnitRuleKind::StructureSeries) inSeries.insert(rule.tag);
    std::set<std::string> unitMembers;
    // Unit elements without a group, such as Current_Unit, are left out, because structures are
    // matched by member name.
    for (const auto* u : UnitElements(DeviceCatalogue1Sections()))
        if (u->group != nullptr) unitMembers.insert(CatalogueMemberName(*u));
    for (auto sections : {DeviceCatalogue1Sections(), DeviceCatalogue2Sections()}) {
        for (const auto& o : Objects(sections)) {
            const std::string tag = o.object->group;
            // Only objects whose tag starts with s are compared; the others are skipped even if
            // they hold a unit element, as the unit elements' own objects do.
            if (tag[0] != 's') continue;
            const bool hasUnitMember = std::any_of(o.members.begin(), o.members.end(), [&](const auto* m) {
                return unitMembers.count(CatalogueMemberName(*m)) > 0;
            });
            EXPECT_EQ(hasUnitMember, inSeries.count(tag) > 0) << tag;
        }
    }
}

}  // namespace
}  // namespace tolvane
