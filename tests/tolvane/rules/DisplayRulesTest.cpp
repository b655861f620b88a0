/*
 * Checks which elements of the two displays stay valid after a change of the measured value
 * object, the layout or a line-2 object, under different counter selections. DisplayContext
 * registers the selection and both displays' elements and then attaches the rules. A test puts
 * side inputs in place with Set, fires the rules with Change and compares the remaining valid tags
 * with the expected ones. Set has to come first, because the rules read those inputs while the
 * change runs. Expected tags are taken from DisplayOf by index, so the tests speak of positions
 * instead of tag strings.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "RulesTestFixture.h"
#include "tolvane/rules/DisplayLines.h"

using platform::Variant;
using tolvane::VeltrumDataModel_2::DisplayElements;
using tolvane::VeltrumDataModel_2::DisplayOf;
using tolvane::VeltrumDataModel_2::LineElements;

namespace {

const char kCounter1[] = "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl";

struct DisplayContext : tolvane::test::RulesContext {
    // Gives both displays the same start, measured value object 20 and 1 in the layout and line
    // elements, so a test needs to set just what it varies.
    DisplayContext(int16_t selection)
    {
        Add(kCounter1, Variant(selection));
        for (int display : {1, 2}) {
            const DisplayElements& d = DisplayOf(display);
            Add(std::string(d.MeasuredValueObject), Variant(int16_t(20)));
            Add(std::string(d.Layout), Variant(int16_t(1)));
            for (std::string_view tag : LineElements(d)) Add(std::string(tag), Variant(int16_t(1)));
            // Six lower and upper ranges per display, one pair for each measured value object from
            // 20 to 25.
            for (size_t i = 0; i < 6; ++i) {
                Add(std::string(d.LowerRanges[i]), Variant(0.0f), 7);
                Add(std::string(d.UpperRanges[i]), Variant(1.0f), 7);
            }
        }
        // Attached last, once the selection and the elements of both displays exist.
        WithRules();
    }
    // The valid ones among the display's line elements.
    std::vector<std::string> ValidLines(int display)
    {
        // Keeps the order of LineElements, so the expected lists have to name their tags in that
        // order too.
        std::vector<std::string> valid;
        for (std::string_view tag : LineElements(DisplayOf(display)))
            if (Valid(std::string(tag))) valid.emplace_back(tag);
        return valid;
    }
    std::vector<std::string> ValidRanges(int display)
    {
        // Lower comes before upper, pair by pair; with nothing hidden the result has 12 entries.
        std::vector<std::string> valid;
        const DisplayElements& d = DisplayOf(display);
        for (size_t i = 0; i < 6; ++i) {
            if (Valid(std::string(d.LowerRanges[i]))) valid.emplace_back(d.LowerRanges[i]);
            if (Valid(std::string(d.UpperRanges[i]))) valid.emplace_back(d.UpperRanges[i]);
        }
        return valid;
    }
    // Writes the value straight into the element, without going through Change. The tag must have
    // been added, since the pointer is used unchecked.
    void Set(std::string_view tag, const Variant& v) { Element(std::string(tag))->TransientValue = v; }
    // The base class has to be named: this overload hides the inherited one, and an unqualified
    // call would convert the string back to a view and recurse without end.
    void Change(std::string_view tag, const Variant& v) { RulesContext::Change(std::string(tag), v); }
};

// A string_view does not turn into a string implicitly, so the vector is built from the iterator
// range, which constructs each string explicitly.
std::vector<std::string> Tags(std::initializer_list<std::string_view> tags)
{
    return std::vector<std::string>(tags.begin(), tags.end());
}

}  // namespace

// Display 2 has one line element more. Its 12 is also the number other tests expect when display 2
// is untouched.
TEST(DisplayRules, LineElementLists)
{
    EXPECT_EQ(LineElements(DisplayOf(1)).size(), 11u);
    EXPECT_EQ(LineElements(DisplayOf(2)).size(), 12u);
    EXPECT_EQ(LineElements(DisplayOf(2)).front(),
              "p23023_32_ui16_displayailine1/p23023_32_ui16_displayailine1");
}

// The pair's index is the value minus 20: 22 leaves pair 2 and the text "25" leaves pair 5. All
// twelve ranges are hidden before the chosen pair is shown.
TEST(DisplayRules, MeasuredValueObjectChoosesItsRangePair)
{
    DisplayContext m(2);
    const DisplayElements& d1 = DisplayOf(1);
    m.Change(d1.MeasuredValueObject, Variant(int16_t(22)));
    EXPECT_EQ(m.ValidRanges(1), Tags({d1.LowerRanges[2], d1.UpperRanges[2]}));
    EXPECT_EQ(m.model->announcements.size(), 15u);  // trigger, 12 hidden, 2 shown
    EXPECT_EQ(m.ValidRanges(2).size(), 12u) << "display 2 untouched";
    // Values just outside the sets, 0 and 26, hide the ranges instead of leaving the last pair
    // valid.
    for (int16_t none : {0, 26}) {
        m.Change(d1.MeasuredValueObject, Variant(none));
        EXPECT_TRUE(m.ValidRanges(1).empty());
    }
    const DisplayElements& d2 = DisplayOf(2);
    m.Change(d2.MeasuredValueObject, Variant("25"));
    EXPECT_EQ(m.ValidRanges(2), Tags({d2.LowerRanges[5], d2.UpperRanges[5]}));
}

TEST(DisplayRules, LayoutsUnderSelections)
{
    const DisplayElements& d1 = DisplayOf(1);
    struct Case {
        int16_t selection, layout;
        std::string_view line2Object;
        int16_t line2Value;
        std::vector<std::string> valid;
    };
    const std::vector<Case> cases = {
        {2, 2, d1.Line2Objects[1], 6, Tags({d1.Line1Formats[1], d1.Line2Objects[1], d1.Line2Format})},
        {1, 2, d1.Line2Objects[0], 6, Tags({d1.Line1Formats[1], d1.Line2Objects[0]})},
        {1, 2, d1.Line2Objects[0], 12, Tags({d1.Line1Formats[1], d1.Line2Objects[0], d1.Line2Format})},
        {2, 1, d1.Line2Objects[1], 6, Tags({d1.Line1Formats[0]})},
        {3, 3, d1.Line2Objects[2], 255,
         Tags({d1.Line1Formats[2], d1.Line2Objects[2], d1.Line3Objects[2], d1.Line3Format})},
        {3, 3, d1.Line2Objects[2], 20,
         Tags({d1.Line1Formats[2], d1.Line2Objects[2], d1.Line2Format, d1.Line3Objects[2], d1.Line3Format})},
        {0, 3, d1.Line2Objects[0], 1, Tags({d1.Line1Formats[2]})},
        {4, 2, d1.Line2Objects[0], 1, Tags({d1.Line1Formats[1]})},
        {0, 7, d1.Line2Objects[0], 1, {}},
    };
    for (const Case& c : cases) {
        DisplayContext m(c.selection);
        m.Set(c.line2Object, Variant(c.line2Value));
        m.Change(d1.Layout, Variant(c.layout));
        EXPECT_EQ(m.ValidLines(1), c.valid) << "selection " << c.selection << " layout " << c.layout;
        EXPECT_EQ(m.ValidLines(2).size(), 12u) << "display 2 untouched";
    }
}

TEST(DisplayRules, Line2ObjectSetsTheLine2FormatOnly)
{
    const DisplayElements& d1 = DisplayOf(1);
    DisplayContext m(2);
    m.Change(d1.Layout, Variant(int16_t(2)));
    m.Change(d1.Line2Objects[1], Variant(int16_t(255)));
    EXPECT_FALSE(m.Valid(std::string(d1.Line2Format)));
    m.Change(d1.Line2Objects[1], Variant(int16_t(2)));
    EXPECT_FALSE(m.Valid(std::string(d1.Line2Format))) << "a value outside both sets leaves it";
    m.Change(d1.Line2Objects[1], Variant(int16_t(14)));
    EXPECT_TRUE(m.Valid(std::string(d1.Line2Format)));
    // The same 2 again, now with the format shown: together with the step above it proves that the
    // value leaves either state alone.
    m.Change(d1.Line2Objects[1], Variant(int16_t(2)));
    EXPECT_TRUE(m.Valid(std::string(d1.Line2Format)));
    // The layout is read as a byte: a value that is no byte fails.
    m.Set(d1.Layout, Variant(int16_t(300)));
    EXPECT_THROW(m.Change(d1.Line2Objects[1], Variant(int16_t(2))), platform::VbError);
}

// Selection 3 overrides the layout: whichever of 1 to 3 is chosen, the same six elements remain,
// and the layout and the ranges are hidden.
TEST(DisplayRules, Display2UnderSelection3ShowsTheFixedThreeLines)
{
    const DisplayElements& d2 = DisplayOf(2);
    const std::vector<std::string> fixed =
        Tags({d2.Line1ObjectSelection3, d2.Line1Formats[2], d2.Line2Objects[2], d2.Line2Format,
              d2.Line3Objects[2], d2.Line3Format});
    for (int16_t layout : {1, 2, 3}) {
        DisplayContext m(3);
        m.Change(d2.Layout, Variant(layout));
        EXPECT_EQ(m.ValidLines(2), fixed) << layout;
        EXPECT_FALSE(m.Valid(std::string(d2.Layout)));
        EXPECT_TRUE(m.ValidRanges(2).empty());
    }
    DisplayContext m(3);
    // Index 0 belongs to selection 1, yet changing it under selection 3 still leads to the fixed
    // set.
    m.Change(d2.Line2Objects[0], Variant(int16_t(1)));
    EXPECT_EQ(m.ValidLines(2), fixed) << "a line-2 object change ends with the fixed set";
    EXPECT_FALSE(m.Valid(std::string(d2.Layout)));
    EXPECT_FALSE(m.Valid(std::string(d2.Line1Formats[0])));
    EXPECT_TRUE(m.ValidRanges(2).empty());
}

// Here the layout decides again, as on display 1, and the value 13 gets a line-2 format under
// selection 1 but not under 2.
TEST(DisplayRules, Display2UnderSelection1And2FollowsTheLayout)
{
    const DisplayElements& d2 = DisplayOf(2);
    DisplayContext m(1);
    m.Set(d2.Line2Objects[0], Variant(int16_t(13)));
    m.Change(d2.Layout, Variant(int16_t(3)));
    EXPECT_EQ(m.ValidLines(2), Tags({d2.Line1Formats[2], d2.Line2Objects[0], d2.Line2Format,
                                     d2.Line3Objects[0], d2.Line3Format}));
    DisplayContext s2(2);
    s2.Set(d2.Line2Objects[1], Variant(int16_t(13)));
    s2.Change(d2.Layout, Variant(int16_t(2)));
    EXPECT_EQ(s2.ValidLines(2), Tags({d2.Line1Formats[1], d2.Line2Objects[1]}))
        << "13 is not formatted under 2";
}
