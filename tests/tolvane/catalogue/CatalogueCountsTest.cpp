/*
 * Compares the step tables of the two device catalogue builders with fixed figures, so that a step
 * added, dropped or moved shows up as a wrong number or name. Count sorts the steps of one section
 * into a KindCount, which the tests compare section by section or add up over a builder. The lists
 * from Objects and CatalogueCreatedTags are then checked for size, order and repeats. The figures
 * hang together: a new object or element in a table usually changes a section row, the builder's
 * totals and the joint tag count at once.
 */
#include <gtest/gtest.h>

#include <set>

#include "CatalogueTestSupport.h"

namespace tolvane {
namespace {

using namespace catalogue_test;

// One row of expected figures, filled by position, so the order of the fields must match the rows.
// {8, 11, 0, 5, 6, 0, 0} reads: section 8 creates 11 elements, none of them local, with 5
// read-write and 6 read-only objects.
struct SectionCount {
    int section;
    int elements;  // AddDataElement calls, DTM-local ones included
    int locals;
    int readWrite;
    int readOnly;
    // Compared with KindCount::writeOnlyPlus16, while KindCount::writeOnly is expected to be 0 in
    // each section.
    int writeOnly;
    int functions;
};

// What Count found. The zero defaults are needed, as Count increments the fields and the builder
// tests use a fresh KindCount as a running sum.
struct KindCount {
    int elements = 0;
    int locals = 0;
    int readWrite = 0;
    int readOnly = 0;
    int writeOnly = 0;
    int writeOnlyPlus16 = 0;
    int functions = 0;
};

// Goes through the steps once. An element step raises elements, and locals as well if it belongs
// to no object, so locals is a part of elements and not a figure beside it. An object step raises
// just the counter of its kind.
KindCount Count(std::span<const CatalogueStep> steps)
{
    KindCount c;
    for (const auto& s : steps) {
        if (s.kind == CatalogueStepKind::Element) {
            ++c.elements;
            // An element without a group hangs under no object: that is what makes it local to the
            // DTM.
            if (s.group == nullptr) ++c.locals;
            // The object kind is of use for object steps alone, so an element must not reach the
            // switch.
            continue;
        }
        switch (s.objectKind) {
            case ObjectKind::ReadWrite:
                ++c.readWrite;
                break;
            case ObjectKind::ReadOnly:
                ++c.readOnly;
                break;
            case ObjectKind::WriteOnly:
                ++c.writeOnly;
                break;
            case ObjectKind::WriteOnlyPlus16:
                ++c.writeOnlyPlus16;
                break;
            case ObjectKind::Function:
                ++c.functions;
                break;
        }
    }
    return c;
}

TEST(DeviceCatalogue1Table, SectionsCreateTheStatedElementsAndObjects)
{
    // Every write-only object of the first builder has its group mode raised by 16.
    const SectionCount expected[] = {
        {1, 4, 4, 0, 0, 0, 0},    {2, 21, 21, 0, 0, 0, 0},  {3, 1, 1, 0, 0, 0, 0},
        {4, 2, 0, 0, 0, 2, 0},    {5, 4, 4, 0, 0, 0, 0},    {6, 1, 1, 0, 0, 0, 0},
        {7, 2, 0, 0, 2, 0, 0},    {8, 11, 0, 5, 6, 0, 0},   {9, 5, 1, 3, 0, 0, 0},
        {10, 11, 3, 8, 0, 0, 0},  {11, 22, 0, 0, 22, 0, 0}, {12, 1, 0, 0, 0, 0, 6},
        {13, 14, 0, 0, 0, 14, 0}, {14, 3, 0, 3, 0, 0, 0},   {15, 36, 0, 12, 0, 0, 0},
        {16, 13, 0, 9, 0, 0, 0},  {17, 51, 0, 39, 1, 0, 0}, {18, 66, 0, 42, 0, 0, 0},
        {19, 83, 0, 49, 0, 0, 0}, {20, 46, 0, 30, 0, 0, 0}, {21, 33, 0, 19, 0, 0, 0},
    };
    const auto sections = DeviceCatalogue1Sections();
    // An assertion that ends the test, since the loop below indexes expected with the positions of
    // sections.
    ASSERT_EQ(sections.size(), std::size(expected));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE("section " + std::to_string(e.section));
        EXPECT_EQ(sections[i].number, e.section);
        const KindCount c = Count(sections[i].steps);
        EXPECT_EQ(c.elements, e.elements);
        EXPECT_EQ(c.locals, e.locals);
        EXPECT_EQ(c.readWrite, e.readWrite);
        EXPECT_EQ(c.readOnly, e.readOnly);
        // A plain write-only object in this builder would be one whose group mode is not raised by
        // 16; none may turn up.
        EXPECT_EQ(c.writeOnly, 0);
        EXPECT_EQ(c.writeOnlyPlus16, e.writeOnly);
        EXPECT_EQ(c.functions, e.functions);
    }
}

// The figures can be checked against each other: 219 + 31 + 16 + 6 = 272 objects, and each object
// brings two tags, its own and its header's, so 430 + 2 * 272 = 974. Plain write-only objects are
// not summed here, because the section test holds them at 0.
TEST(DeviceCatalogue1Table, Creates430ElementsAnd272ObjectsWith974TagsInAll)
{
    const auto sections = DeviceCatalogue1Sections();
    KindCount total;
    for (const auto& s : sections) {
        const KindCount c = Count(s.steps);
        total.elements += c.elements;
        total.locals += c.locals;
        total.readWrite += c.readWrite;
        total.readOnly += c.readOnly;
        total.writeOnlyPlus16 += c.writeOnlyPlus16;
        total.functions += c.functions;
    }
    EXPECT_EQ(total.elements, 430);
    EXPECT_EQ(total.locals, 35);
    EXPECT_EQ(total.readWrite, 219);
    EXPECT_EQ(total.readOnly, 31);
    EXPECT_EQ(total.writeOnlyPlus16, 16);
    EXPECT_EQ(total.functions, 6);
    EXPECT_EQ(CatalogueCreatedTags(sections).size(), 974u);
}

// The groups add up to the builder's totals: 5 + 184 + 38 + 45 = 272 objects, and 184 + 2 * 38 + 3
// * 45 = 395 members, which is the 430 elements less the 35 local ones.
TEST(DeviceCatalogue1Table, ObjectsHoldOneTwoThreeOrNoMembersAsStated)
{
    std::map<std::size_t, int> byMemberCount;
    for (const auto& o : Objects(DeviceCatalogue1Sections())) ++byMemberCount[o.members.size()];
    EXPECT_EQ(byMemberCount[0], 5);
    EXPECT_EQ(byMemberCount[1], 184);
    EXPECT_EQ(byMemberCount[2], 38);
    EXPECT_EQ(byMemberCount[3], 45);
    // Looking up a missing key with [] inserts it, so the four keys above exist by now in any
    // case. A size of 4 therefore proves that no object has another number of members.
    EXPECT_EQ(byMemberCount.size(), 4u);
}

// Here both write-only kinds occur: 126 + 4 + 12 + 8 = 150 objects. With two tags for each object
// and one for each element that makes 256 + 2 * 150 = 556 tags.
TEST(DeviceCatalogue2Table, Creates150Objects219MembersAnd37LocalElements)
{
    const auto sections = DeviceCatalogue2Sections();
    KindCount total;
    for (const auto& s : sections) {
        const KindCount c = Count(s.steps);
        total.elements += c.elements;
        total.locals += c.locals;
        total.readWrite += c.readWrite;
        total.readOnly += c.readOnly;
        total.writeOnly += c.writeOnly;
        total.writeOnlyPlus16 += c.writeOnlyPlus16;
        total.functions += c.functions;
    }
    EXPECT_EQ(total.elements - total.locals, 219);
    EXPECT_EQ(total.locals, 37);
    EXPECT_EQ(total.elements, 256);
    EXPECT_EQ(total.readWrite, 126);
    EXPECT_EQ(total.readOnly, 4);
    EXPECT_EQ(total.writeOnly, 12);
    EXPECT_EQ(total.writeOnlyPlus16, 8);
    EXPECT_EQ(total.functions, 0);
    EXPECT_EQ(CatalogueCreatedTags(sections).size(), 556u);
}

TEST(DeviceCatalogue2Table, ObjectsFollowTheNumberedOrderWithTheSelectorsBetween124And125)
{
    const auto objects = Objects(DeviceCatalogue2Sections());
    ASSERT_EQ(objects.size(), 150u);
    // Spot the numbered places of the object table.
    const std::pair<int, const char*> places[] = {
        {1, "s42433_32_puls_d_scheichmenge_volumen/"},
        {3, "p42498_32_funktion_statusausgang_d/"},
        {21, "p38402_32_grenzwertschalter_d_signal/"},
        {22, "p43330_32_zaehler_1_auswahl/"},
        {52, "s42815_32_setzwert_zaehler_a_masse_x_einh/"},
        {53, "p14003_32_hart_polling_address/"},
        {60, "p32516_28_seriennummer_elektronik/"},
        {61, "p43162_32_standardanzeige/"},
        {83, "p42334_32_display_1_format_l3/"},
        {84, "p42375_32_display_2_darstellung/"},
        {106, "p42384_32_display_2_format_l3/"},
        {107, "p43160_32_passwort_quick_setup/"},
        {118, "p32401_32_user_unit_faktor_dichte/"},
        {119, "p23813_32_customer_calibration_point_1/"},
        {124, "p33135_32_nachbrfsist/"},
        {125, "p14117_32_hartvarfreesvin_display_io/"},
        {130, "p14122_32_hartvarfreeqvin_io2/"},
        {131, "p6146_28_Zaehler_A/"},
        {150, "p10546_28_Start_Zaehler_D/"},
    };
    // The places count from 1 and the vector from 0. The size asserted above keeps place 150,
    // index 149, within bounds.
    for (const auto& [no, tag] : places)
        EXPECT_STREQ(objects[static_cast<std::size_t>(no - 1)].object->group, tag) << no;

    const auto steps = AllSteps(DeviceCatalogue2Sections());
    // Collects the local elements that stand after object 124 and before object 125, in table
    // order. Members of object 124 itself have a group and are passed over.
    std::vector<std::string> betweenObjects124And125;
    bool inside = false;
    for (const auto* s : steps) {
        if (s->kind == CatalogueStepKind::Object) {
            // Set anew at each object, so an object slipped in between the two would end the
            // collecting early and the list below would come out short.
            inside = std::string(s->group) == "p33135_32_nachbrfsist/";
            if (std::string(s->group) == "p14117_32_hartvarfreesvin_display_io/") break;
        } else if (inside && s->group == nullptr) {
            betweenObjects124And125.push_back(s->name);
        }
    }
    EXPECT_EQ(betweenObjects124And125,
              (std::vector<std::string>{
                  "p42103_32_messwert_klemme_io_hart_a/", "p42103_32_messwert_klemme_io_hart_a_curr/",
                  "p42103_32_messwert_klemme_io_hart_a_freq/", "p42123_32_messwert_klemme_io_hart_c_curr/",
                  "p42133_32_messwert_klemme_io_hart_d_freq/", "p42113_32_messwert_klemme_io_hart_b_curr/",
                  "p42113_32_messwert_klemme_io_hart_b_freq/"}));
}

TEST(DeviceCatalogue2Table, FirstThreeAndLastElementsAreAsNamed)
{
    const auto tags = CatalogueCreatedTags(DeviceCatalogue2Sections());
    // Guards the three indexed reads below. An object's tag comes first, then its header, then its
    // members.
    ASSERT_GE(tags.size(), 3u);
    EXPECT_EQ(tags[0], "s42433_32_puls_d_scheichmenge_volumen/");
    EXPECT_EQ(tags[1], "s42433_32_puls_d_scheichmenge_volumen/header");
    EXPECT_EQ(tags[2], "s42433_32_puls_d_scheichmenge_volumen/p42275_32_puls_d_smu_schwellw_volumen");
    EXPECT_EQ(tags.back(), "ADW_ZERO_EDITOR");
}

TEST(DeviceCatalogueTables, BothBuildersTogetherCreate1530DistinctTags)
{
    auto tags = CatalogueCreatedTags(DeviceCatalogue1Sections());
    const auto second = CatalogueCreatedTags(DeviceCatalogue2Sections());
    tags.insert(tags.end(), second.begin(), second.end());
    // 974 from the first builder and 556 from the second. The size alone would not show a tag used
    // twice, hence the set below, whose insert reports false for a tag it already holds.
    EXPECT_EQ(tags.size(), 1530u);
    std::set<std::string> seen;
    std::vector<std::string> repeated;
    for (const auto& t : tags)
        if (!seen.insert(t).second) repeated.push_back(t);
    EXPECT_TRUE(repeated.empty()) << "first repeated tag: " << (repeated.empty() ? "" : repeated.front());
}

}  // namespace
}  // namespace tolvane
