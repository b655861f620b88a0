/*
 * Checks the two functions that choose value lists. SelectHardwareValueLists uses a slot's
 * detection code as the list number of its hardware element; ApplyGraphSelectionLists derives one
 * list for both graph pens from the hardware in slots A to C and resets pens that no longer fit.
 * ListsContext supplies the elements but attaches no rules, so the tests call the functions
 * directly and then read the selected list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RulesTestFixture.h"
#include "tolvane/rules/HardwareValueLists.h"

using platform::Variant;
using namespace tolvane::VeltrumReadWriteIniFiles;

namespace {

const char* const kHardware[] = {
    "p42096_32_hardware_a/p42096_32_hardware_a", "p42097_32_hardware_b/p42097_32_hardware_b",
    "p42098_32_hardware_c/p42098_32_hardware_c", "p42099_32_hardware_d/p42099_32_hardware_d"};
// Paired with kHardware by index, slots a to d, so both arrays must keep the same order.
const char* const kDetection[] = {"p42070_32_hardware_detekt_a/p42070_32_hardware_detekt_a",
                                  "p42060_32_hardware_detekt_b/p42060_32_hardware_detekt_b",
                                  "p42080_32_hardware_detekt_c/p42080_32_hardware_detekt_c",
                                  "p42050_32_hardware_detekt_d/p42050_32_hardware_detekt_d"};

// Value lists 0 to 7 as "{n}" alternatives, so the selected list shows in the element.
std::string Lists(int count)
{
    // For a count of 2 the text is "0:{0:list 0}1:{1:list 1}".
    std::string lists;
    for (int n = 0; n < count; ++n)
        lists += std::to_string(n) + ":{" + std::to_string(n) + ":list " + std::to_string(n) + "}";
    return lists;
}

struct ListsContext : tolvane::test::RulesContext {
    ListsContext()
    {
        // Every slot starts with detection code 1 and hardware value 1, and has the lists 0 to 7
        // to choose from.
        for (int i = 0; i < 4; ++i) {
            Add(kDetection[i], Variant(int16_t(1)));
            Add(kHardware[i], Variant(int16_t(1)))->ValueLists(&context, Lists(8));
        }
        for (const char* pen : {"GRAF_SELECTION_1", "GRAF_SELECTION_2"})
            Add(pen, Variant(int16_t(1)))->ValueLists(&context, Lists(8));
    }
    int32_t List(const std::string& tag) { return Element(tag)->SelectedList(); }
};

}  // namespace

TEST(HardwareValueLists, DetectionCodesChooseTheSlotLists)
{
    ListsContext m;
    // Text and 32-bit codes are mixed in on purpose of the check: they must select a list just as
    // 16-bit ones do.
    const Variant codes[] = {Variant(int16_t(1)), Variant("3"), Variant(int32_t(2)), Variant("6")};
    for (int i = 0; i < 4; ++i) m.Element(kDetection[i])->TransientValue = codes[i];
    SelectHardwareValueLists(m.context);
    EXPECT_EQ(m.List(kHardware[0]), 1);
    EXPECT_EQ(m.List(kHardware[1]), 3);
    EXPECT_EQ(m.List(kHardware[2]), 2);
    EXPECT_EQ(m.List(kHardware[3]), 6);
    // Choosing a list is silent and leaves the element's value as it was.
    EXPECT_TRUE(m.model->announcements.empty());
    EXPECT_TRUE(platform::VbEquals(m.Element(kHardware[0])->TransientValue, Variant(int16_t(1))));
}

TEST(HardwareValueLists, UnknownListLeavesThatSlotOnly)
{
    ListsContext m;
    // The first call puts each slot on list 1, the state that slot b must keep.
    SelectHardwareValueLists(m.context);
    // There is no list 42, so slot b stays on 1, while slot c after it still moves to 5.
    m.Element(kDetection[1])->TransientValue = Variant(int16_t(42));
    m.Element(kDetection[2])->TransientValue = Variant(int16_t(5));
    SelectHardwareValueLists(m.context);
    EXPECT_EQ(m.List(kHardware[1]), 1);
    EXPECT_EQ(m.List(kHardware[2]), 5);
}

TEST(HardwareValueLists, MissingElementFailsToTheCaller)
{
    // A bare context without the hardware elements, so the lookup has nothing to find.
    tolvane::test::RulesContext m;
    EXPECT_THROW(SelectHardwareValueLists(m.context), platform::VbError);
}

TEST(GraphSelectionLists, CurrentOutputSlotsChooseTheListAndFreePens)
{
    struct Case {
        Variant a, b, c;
        int16_t pen1, pen2;
        int32_t list;
        int16_t pen1After, pen2After;
    };
    // A slot counts when its value is 1, as number or text. B alone gives list 2, A and C give 5,
    // all three 7, none 0. Pen value 6 goes with slot B, 5 and 7 with A and C; a pen whose slot
    // does not count falls back to 1. In the last row B alone counts, so 5 becomes 1 and 6 stays.
    const Case cases[] = {
        {Variant(int16_t(1)), Variant(int16_t(3)), Variant(int16_t(1)), 6, 5, 5, 1,
         5},  // B gone: pen 1 reset
        {Variant(int16_t(1)), Variant(int16_t(3)), Variant(int16_t(1)), 7, 2, 5, 7, 2},
        {Variant(int16_t(7)), Variant(int16_t(4)), Variant(int16_t(3)), 5, 7, 0, 1, 1},
        {Variant("1"), Variant("1"), Variant("1"), 6, 7, 7, 6, 7},
        {Variant(), Variant(int16_t(1)), Variant(int16_t(2)), 5, 6, 2, 1, 6},
    };
    for (const Case& c : cases) {
        ListsContext m;
        m.Element(kHardware[0])->TransientValue = c.a;
        m.Element(kHardware[1])->TransientValue = c.b;
        m.Element(kHardware[2])->TransientValue = c.c;
        m.Element(kHardware[3])->TransientValue = Variant(int16_t(1));  // slot D is not consulted
        m.Element("GRAF_SELECTION_1")->TransientValue = Variant(c.pen1);
        m.Element("GRAF_SELECTION_2")->TransientValue = Variant(c.pen2);
        ApplyGraphSelectionLists(m.context);
        EXPECT_EQ(m.List("GRAF_SELECTION_1"), c.list);
        EXPECT_EQ(m.List("GRAF_SELECTION_2"), c.list);
        EXPECT_TRUE(platform::VbEquals(m.Element("GRAF_SELECTION_1")->TransientValue, Variant(c.pen1After)))
            << c.list;
        EXPECT_TRUE(platform::VbEquals(m.Element("GRAF_SELECTION_2")->TransientValue, Variant(c.pen2After)))
            << c.list;
        // Both pens are announced once and in this order, even in the row where neither value
        // changes.
        EXPECT_EQ(m.model->Names(), (std::vector<std::string>{"GRAF_SELECTION_1", "GRAF_SELECTION_2"}));
    }
}
