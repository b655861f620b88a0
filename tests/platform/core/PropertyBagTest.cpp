/*
 * Tests a named store of typed values and nested bags that is saved to and loaded from XML. Most
 * tests fill a bag through WriteProperty or FromXml, change it by writing, removing or merging,
 * and compare it through lookups, Names or the XML text. Names match without regard to case,
 * entries keep their order, and a refused load must leave the earlier contents in place. Copies
 * must behave as separate bags although they share entries until one changes. Lines whose value
 * cannot be read must survive loading, merging and saving.
 */
#include "platform/core/PropertyBag.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string_view>

using platform::PropertyBag;
using platform::Variant;
using platform::VariantArray;
using platform::VarType;

namespace {

// Builds a bag with values at the edges of their kinds, where a text form most easily loses
// something: range limits, the smallest float, negative zero, empty strings and bytes, and lower
// bounds other than 0.
PropertyBag EveryKind()
{
    PropertyBag bag;
    bag.WriteProperty("Empty", Variant());
    bag.WriteProperty("Null", Variant::Null());
    bag.WriteProperty("True", Variant(true));
    bag.WriteProperty("False", Variant(false));
    bag.WriteProperty("Byte", Variant(uint8_t{255}));
    bag.WriteProperty("Integer", Variant(int16_t{-32768}));
    // Written as a subtraction because 2147483648 does not fit a 32-bit int before the minus is
    // applied.
    bag.WriteProperty("Long", Variant(int32_t{-2147483647 - 1}));
    bag.WriteProperty("Single", Variant(0.1f));
    bag.WriteProperty("SingleSmall", Variant(std::numeric_limits<float>::denorm_min()));
    bag.WriteProperty("Double", Variant(0.1));
    bag.WriteProperty("DoubleBig", Variant(-1.7976931348623157e308));
    bag.WriteProperty("NegZero", Variant(-0.0));
    bag.WriteProperty("Date", Variant::Date(45306.4166666666667));
    // An XML reader turns raw line breaks and tabs in an attribute into spaces, so this text comes
    // back whole only if the writer escapes them; the outer spaces and the UTF-8 letter must
    // survive too.
    bag.WriteProperty("String", Variant(std::string(" lead\r\n\ttrail <&>\"' \xC3\xA4 ")));
    bag.WriteProperty("EmptyString", Variant(std::string()));
    // The length is passed because a plain literal would end at the NUL and store just "a". XML
    // 1.0 has no way to write this character directly, not even as a character reference.
    bag.WriteProperty("WithNul", Variant(std::string("a\0b", 3)));
    bag.WriteProperty("Bytes", Variant::Bytes({0x00, 0x0A, 0xFF}, 1));
    bag.WriteProperty("NoBytes", Variant::Bytes({}, 0));
    // The items differ in kind and include Null and a byte array with its own lower bound, so the
    // bounds of the outer and the inner array must both be saved.
    VariantArray arr;
    arr.lowerBound = -1;
    arr.items = {Variant(int16_t{5}), Variant(std::string("x")), Variant::Null(), Variant::Bytes({1, 2}, 3)};
    bag.WriteProperty("Array", Variant(arr));
    return bag;
}

}  // namespace

TEST(PropertyBag, XmlRoundTripKeepsEveryKindAndValueExactly)
{
    PropertyBag bag = EveryKind();
    PropertyBag inner;
    inner.WriteProperty("Tag", Variant("inner"));
    bag.WriteBag("Child", inner);

    const std::string xml = bag.ToXml();
    PropertyBag back;
    std::string error;
    ASSERT_TRUE(back.FromXml(xml, &error)) << error << "\n" << xml;
    EXPECT_TRUE(back == bag) << xml;
    EXPECT_EQ(back.Names(), bag.Names());

    // Checks entry by entry in addition to the whole-bag comparison, so that a failure names the
    // property. Child is a nested bag and not a value, so it is read through ReadBag further down.
    for (const std::string& name : bag.Names()) {
        if (name == "Child") continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(back.ReadProperty(name).Type(), bag.ReadProperty(name).Type());
        EXPECT_TRUE(back.ReadProperty(name).SameAs(bag.ReadProperty(name)));
    }
    EXPECT_EQ(*back.ReadProperty("Single").Get<float>(), 0.1f);
    // Negative zero compares equal to zero, so only the sign bit shows that it came back
    // unchanged.
    EXPECT_TRUE(std::signbit(*back.ReadProperty("NegZero").Get<double>()));
    EXPECT_EQ(back.ReadProperty("Bytes").Get<platform::ByteArray>()->lowerBound, 1);
    // The lower-case names here find "Child" and "Tag": lookup ignores case inside nested bags as
    // well as at the top.
    ASSERT_NE(back.ReadBag("child"), nullptr);
    EXPECT_EQ(back.ReadBag("child")->ReadProperty("tag").Get<std::string>() ? "ok" : "missing",
              std::string("ok"));
}

TEST(PropertyBag, ReadWithDefaultAndWriteEqualToDefaultStoresNothing)
{
    PropertyBag bag;
    EXPECT_EQ(*bag.ReadProperty("Interval", Variant(int32_t{5000})).Get<int32_t>(), 5000);
    EXPECT_TRUE(bag.ReadProperty("Missing").IsEmpty());

    bag.WriteProperty("Interval", Variant(int32_t{1000}), Variant(int32_t{5000}));
    EXPECT_EQ(*bag.ReadProperty("interval").Get<int32_t>(), 1000);
    // Writing a value equal to its default removes the entry. If it merely skipped the write, the
    // 1000 stored above would still be read instead of 5000.
    bag.WriteProperty("INTERVAL", Variant(int32_t{5000}), Variant(int32_t{5000}));
    EXPECT_FALSE(bag.Contains("Interval"));  // the earlier value must not survive
    EXPECT_EQ(*bag.ReadProperty("Interval", Variant(int32_t{5000})).Get<int32_t>(), 5000);

    // Same number, other kind: not the default, so it is kept with its kind.
    bag.WriteProperty("Flag", Variant(int16_t{0}), Variant(false));
    EXPECT_EQ(bag.ReadProperty("Flag").Type(), VarType::Integer);
    // No default given: always written.
    bag.WriteProperty("PersistMan.PropertyBag", Variant(std::string()));
    EXPECT_TRUE(bag.Contains("PersistMan.PropertyBag"));
}

TEST(PropertyBag, NamesKeepFirstSpellingAndOrder)
{
    PropertyBag bag;
    bag.WriteProperty("Beta", Variant(int16_t{1}));
    bag.WriteProperty("Alpha", Variant(int16_t{2}));
    // The third write meets the first entry: its value becomes 3, while the spelling "Beta" and
    // its place before "Alpha" stay.
    bag.WriteProperty("BETA", Variant(int16_t{3}));
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_EQ(*bag.ReadProperty("beta").Get<int16_t>(), 3);
}

TEST(PropertyBag, MalformedXmlIsRefusedAndLeavesTheBagAlone)
{
    // In order: a property without a name, two names that differ only in case, an unknown element,
    // a wrong root element, and text that breaks off inside a tag. Unlike an unreadable value,
    // each of these fails the whole load.
    const char* cases[] = {
        "<PropertyBag><Property type=\"Long\" value=\"1\"/></PropertyBag>",
        "<PropertyBag><Property name=\"A\" type=\"Long\" value=\"1\"/><Property name=\"a\" type=\"Long\" "
        "value=\"2\"/></PropertyBag>",
        "<PropertyBag><Other/></PropertyBag>",
        "<Bag/>",
        "<PropertyBag><Property name=\"A\"",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        PropertyBag bag;
        // The entry is written before the load so that a FromXml which cleared the bag before
        // finding the error would be noticed.
        bag.WriteProperty("Kept", Variant(int16_t{1}));
        std::string error;
        EXPECT_FALSE(bag.FromXml(xml, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(bag.Contains("Kept"));
    }
}

namespace {

// The first <Property name="A"> in `xml` at any depth, written on one line.
std::string LineOfA(const std::string& xml)
{
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    std::ostringstream out;
    // find_node walks depth first in document order, so a line inside a nested bag is found as
    // well. Raw format leaves out indentation and line breaks, which would otherwise differ with
    // depth.
    doc.find_node([](const pugi::xml_node& n) {
           return std::string_view(n.name()) == "Property" &&
                  std::string_view(n.attribute("name").value()) == "A";
       })
        .print(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace

// A line whose value no reader can take (a value text, a type or a value attribute our writer never
// gives) fails nothing: it holds no value, and is kept as it stands, at every depth, through copies,
// merges and saves, until a value is written over it.
TEST(PropertyBag, ALineWhoseValueCannotBeReadIsKeptAsItStands)
{
    // Each line fails for its own reason. 40000 is above the Integer limit of 32767, -1 is below
    // the Byte range, 1e39 is beyond the largest float of about 3.4e38, and "1.5x" has text after
    // the number. Others have an unknown or absent type, or no value. In the last line a single
    // bad item makes the whole array unreadable.
    const char* lines[] = {
        R"(<Property name="A" type="Integer" value="40000" />)",
        R"(<Property name="A" type="Byte" value="-1" />)",
        R"(<Property name="A" type="Single" value="1e39" />)",
        R"(<Property name="A" type="Single" value="1.5x" />)",
        R"(<Property name="A" type="Date" value="" />)",
        R"(<Property name="A" type="Bytes" value="0A1" />)",
        R"(<Property name="A" type="Bytes" value="0A" lbound="x" />)",
        R"(<Property name="A" type="Boolean" value="yes" />)",
        R"(<Property name="A" type="Currency" value="1" />)",
        R"(<Property name="A" value="1" />)",
        R"(<Property name="A" type="Long" />)",
        R"(<Property name="A" type="String" />)",
        R"(<Property name="A" type="Array"><Item type="Long" value="x" /></Property>)",
    };
    // A good line placed after the bad one shows that loading goes on past it.
    const std::string after = R"(<Property name="B" type="Long" value="2" />)";
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        for (const bool nested : {false, true}) {
            const std::string inner = line + after;
            const std::string xml =
                nested ? "<PropertyBag><PropertyBag name=\"N\">" + inner + "</PropertyBag></PropertyBag>"
                       : "<PropertyBag>" + inner + "</PropertyBag>";
            PropertyBag loaded;
            std::string error;
            ASSERT_TRUE(loaded.FromXml(xml, &error)) << error;
            // This refers to a bag inside loaded, so loaded must stay alive and unchanged while it
            // is used; the merges and writes below work on other bags.
            const PropertyBag& bag = nested ? *loaded.ReadBag("N") : loaded;
            EXPECT_TRUE(bag.Contains("A"));
            EXPECT_TRUE(bag.Unread("A"));
            EXPECT_TRUE(bag.ReadProperty("A", Variant(7)).SameAs(Variant(7))) << "reads as absent";
            // An unread line is not the same as a stored Empty value, so it must not match an
            // empty Variant either.
            EXPECT_FALSE(bag.Holds("A", Variant()));
            EXPECT_TRUE(bag.ReadProperty("B").SameAs(Variant(int32_t{2}))) << "the lines after it load";
            EXPECT_EQ(bag.Names(), (std::vector<std::string>{"A", "B"}));

            // Saved as the file stated it, and equal to itself loaded again.
            const std::string saved = loaded.ToXml();
            // The expected line goes through the same parser and printer as the saved one, so only
            // a difference in content can fail the comparison.
            EXPECT_EQ(LineOfA(saved), LineOfA(line)) << saved;
            PropertyBag again;
            ASSERT_TRUE(again.FromXml(saved));
            EXPECT_TRUE(again == loaded);
            // This bag holds B before A. For the case that is itself a Long without a value, both
            // lines are identical and only the order makes the bags unequal.
            PropertyBag other;
            ASSERT_TRUE(other.FromXml("<PropertyBag>" + after + R"(<Property name="A" type="Long" />)" +
                                      "</PropertyBag>"));
            // In the nested case the entries of loaded sit one level deeper, so a comparison with
            // this flat bag would say nothing about lines or order.
            if (!nested) {
                EXPECT_FALSE(other == loaded) << "another line, or another order";
            }

            // A merge keeps it where the written bag does not name it, and takes it where it does.
            PropertyBag parent;
            PropertyBag written;
            written.WriteProperty("B", Variant(int32_t{3}));
            parent.WriteBag("K", bag);
            parent.MergeBag("K", written);
            EXPECT_TRUE(parent.ReadBag("K")->Unread("A"));
            PropertyBag into;
            into.WriteBag("K", written);
            into.MergeBag("K", bag);
            EXPECT_TRUE(into.ReadBag("K")->Unread("A"));
            EXPECT_EQ(LineOfA(into.ToXml()), LineOfA(line));

            // A value written over it is read from then on.
            PropertyBag copy = bag;
            copy.WriteProperty("A", Variant(int16_t{5}));
            EXPECT_FALSE(copy.Unread("A"));
            EXPECT_TRUE(copy.ReadProperty("A").SameAs(Variant(int16_t{5})));
            EXPECT_TRUE(bag.Unread("A")) << "the copy changes alone";
        }
    }
}

namespace {

// Counts the root as the first level: NestedBags(2) is a root holding one empty bag named "n".
// Only the root has no name.
std::string NestedBags(int levels)
{
    std::string xml;
    for (int i = 0; i < levels; ++i) xml += i == 0 ? "<PropertyBag>" : "<PropertyBag name=\"n\">";
    for (int i = 0; i < levels; ++i) xml += "</PropertyBag>";
    return xml;
}

// Counts arrays and not the bag around them. The property is the first array, which is why both
// loops start at 1: NestedArrays(1) has no Item at all.
std::string NestedArrays(int levels)
{
    std::string xml = "<PropertyBag><Property name=\"A\" type=\"Array\">";
    for (int i = 1; i < levels; ++i) xml += "<Item type=\"Array\">";
    for (int i = 1; i < levels; ++i) xml += "</Item>";
    return xml + "</Property></PropertyBag>";
}

}  // namespace

TEST(PropertyBag, NestingIsLimitedWithAClearError)
{
    // The limit itself must load and one more bag level must not. The cases with 100000 levels
    // must end in an ordinary error, since a reader that recursed that far could exhaust the
    // stack.
    const int limit = PropertyBag::kMaxNesting;
    struct Case {
        std::string what;
        std::string xml;
        bool loads;
    } cases[] = {
        {"bags at the limit", NestedBags(limit), true},
        {"bags one deeper", NestedBags(limit + 1), false},
        {"bags far deeper (a stack overflow before)", NestedBags(100000), false},
        {"arrays at the limit", NestedArrays(limit), true},
        {"arrays far deeper", NestedArrays(100000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PropertyBag bag;
        bag.WriteProperty("Kept", Variant(int16_t{1}));
        std::string error;
        EXPECT_EQ(bag.FromXml(c.xml, &error), c.loads) << error;
        // The remaining checks apply to a refusal: its message must mention the depth, and the bag
        // must keep what it held.
        if (c.loads) continue;
        EXPECT_NE(error.find("deep"), std::string::npos) << error;
        EXPECT_TRUE(bag.Contains("Kept"));
    }
}

TEST(PropertyBag, ManyEntriesKeepTheirOrderThroughRemovalCopyAndXml)
{
    PropertyBag bag;
    const int n = 50000;
    for (int i = 0; i < n; ++i) bag.WriteProperty("E" + std::to_string(i), Variant(int32_t{i}));
    // Removes the 25000 even entries, using lower-case names. With E0 written again, 25001 entries
    // remain, which is n / 2 + 1: E1, E3 and so on to E49999, then E0.
    for (int i = 0; i < n; i += 2) ASSERT_TRUE(bag.Remove("e" + std::to_string(i)));
    EXPECT_FALSE(bag.Remove("E0"));
    bag.WriteProperty("E0", Variant(int32_t{-1}));  // written again: goes to the end
    bag.WriteProperty("e1", Variant(int32_t{-2}));  // rewritten: keeps place and spelling

    PropertyBag copy = bag;
    copy.WriteProperty("OnlyInCopy", Variant(true));
    EXPECT_FALSE(bag.Contains("OnlyInCopy"));
    PropertyBag loaded;
    ASSERT_TRUE(loaded.FromXml(bag.ToXml()));
    for (const PropertyBag* b : {&bag, &loaded}) {
        const std::vector<std::string> names = b->Names();
        ASSERT_EQ(names.size(), static_cast<size_t>(n / 2 + 1));
        EXPECT_EQ(names.front(), "E1");
        EXPECT_EQ(names[1], "E3");
        EXPECT_EQ(names.back(), "E0");
        EXPECT_EQ(*b->ReadProperty("E1").Get<int32_t>(), -2);
        EXPECT_EQ(*b->ReadProperty("E49999").Get<int32_t>(), 49999);
        EXPECT_TRUE(b->ReadProperty("E2", Variant(int16_t{7})).SameAs(Variant(int16_t{7})));
    }
    // Equal text after a load shows that saving is stable: order, spelling and values are written
    // the same way the second time.
    EXPECT_EQ(loaded.ToXml(), bag.ToXml());
    EXPECT_TRUE(loaded == bag);
}

// Copies share their entries until one changes: every change, on either side, stays on its side.
TEST(PropertyBag, ACopyAndItsOriginalChangeApart)
{
    PropertyBag inner;
    inner.WriteProperty("Depth", Variant(int16_t{1}));
    PropertyBag original;
    original.WriteProperty("Kept", Variant(int32_t{1}));
    original.WriteProperty("Changed", Variant(int32_t{2}));
    original.WriteBag("Inner", inner);
    const std::string before = original.ToXml();

    using Change = void (*)(PropertyBag&);
    // Every way of changing a bag that this test covers, as plain functions so that each can be
    // applied to either side. The third removes "Kept" by writing its default. The merge changes
    // only the nested bag, so it would show a copy that still shares its inner bags.
    const Change changes[] = {
        [](PropertyBag& b) { b.WriteProperty("Changed", Variant(int32_t{3})); },
        [](PropertyBag& b) { b.WriteProperty("Added", Variant(true)); },
        [](PropertyBag& b) { b.WriteProperty("Kept", Variant(int32_t{1}), Variant(int32_t{1})); },
        [](PropertyBag& b) { EXPECT_TRUE(b.Remove("changed")); },
        [](PropertyBag& b) { b.Clear(); },
        [](PropertyBag& b) { b.WriteBag("Inner", PropertyBag()); },
        [](PropertyBag& b) {
            PropertyBag deeper;
            deeper.WriteProperty("Added", Variant(true));
            b.MergeBag("Inner", deeper);
        },
        [](PropertyBag& b) { ASSERT_TRUE(b.FromXml("<PropertyBag/>")); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        for (const bool changeTheCopy : {true, false}) {
            // All three bags start with the same entries, so a change that leaked would show
            // either in the untouched side or in original, which is compared again after the loop.
            PropertyBag a = original;
            PropertyBag b = a;
            changes[i](changeTheCopy ? b : a);
            const PropertyBag& untouched = changeTheCopy ? a : b;
            EXPECT_EQ(untouched.ToXml(), before);
            // Confirms that the change really took place; without this, an operation that did
            // nothing would pass the check above.
            EXPECT_FALSE(a == b);
            ASSERT_NE(untouched.ReadBag("Inner"), nullptr);
            EXPECT_TRUE(untouched.ReadBag("Inner")->ReadProperty("depth").SameAs(Variant(int16_t{1})));
        }
    }
    EXPECT_EQ(original.ToXml(), before);
}

// A merge into a stored bag writes what the new bag names and keeps every other entry, at every depth.
TEST(PropertyBag, AMergedBagKeepsEveryEntryItDoesNotNameAtEveryDepth)
{
    const auto bag = [](const std::string& entries) {
        PropertyBag made;
        EXPECT_TRUE(made.FromXml("<PropertyBag>" + entries + "</PropertyBag>")) << entries;
        return made;
    };
    const auto property = [](const std::string& name, int value) {
        return "<Property name=\"" + name + "\" type=\"Long\" value=\"" + std::to_string(value) + "\"/>";
    };
    const auto nested = [](const std::string& name, const std::string& entries) {
        return "<PropertyBag name=\"" + name + "\">" + entries + "</PropertyBag>";
    };
    const std::string unknown = "<Property name=\"Newer\" type=\"String\" value=\"keep me\"/>";
    struct Case {
        const char* what;
        std::string stored;   // the entries of the parent bag before
        std::string written;  // the bag merged as "Kept"
        std::string after;    // the entries of the parent bag after
    };
    // Entries that the written bag names keep their place and take the new value, and new ones go
    // to the end. In "depth 1", A=1 and Newer merged with A=2 and B=3 give A=2, Newer, B=3. Nested
    // bags merge by the same rule, but a plain value written over a bag replaces it whole.
    const Case cases[] = {
        {"no stored bag: the written one", property("Other", 1), property("A", 2),
         property("Other", 1) + nested("Kept", property("A", 2))},
        {"a value of the name becomes the bag", property("Kept", 1), property("A", 2),
         nested("Kept", property("A", 2))},
        {"depth 1", nested("Kept", property("A", 1) + unknown), property("A", 2) + property("B", 3),
         nested("Kept", property("A", 2) + unknown + property("B", 3))},
        {"depth 2", nested("Kept", nested("Inner", unknown + property("A", 1))),
         nested("Inner", property("A", 2)), nested("Kept", nested("Inner", unknown + property("A", 2)))},
        {"depth 3", nested("Kept", nested("Inner", nested("Innermost", unknown))),
         nested("Inner", nested("Innermost", property("A", 2))),
         nested("Kept", nested("Inner", nested("Innermost", unknown + property("A", 2))))},
        {"an unknown bag stays whole", nested("Kept", nested("Foreign", nested("Deeper", unknown))),
         property("A", 2), nested("Kept", nested("Foreign", nested("Deeper", unknown)) + property("A", 2))},
        {"a written value replaces a stored bag", nested("Kept", nested("A", unknown)), property("A", 2),
         nested("Kept", property("A", 2))},
        {"an empty bag changes nothing", nested("Kept", unknown), "", nested("Kept", unknown)},
        {"names meet without case", nested("Kept", property("a", 1) + unknown), property("A", 2),
         nested("Kept", property("a", 2) + unknown)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PropertyBag parent = bag(c.stored);
        // Taken before the merge, so a merge that wrote into shared nested entries would change
        // this copy too.
        const PropertyBag before = parent;
        parent.MergeBag("Kept", bag(c.written));
        // Comparing the text also checks order and spelling: in the last case the stored name "a"
        // stays although "A" is written.
        EXPECT_EQ(parent.ToXml(), bag(c.after).ToXml());
        EXPECT_EQ(before.ToXml(), bag(c.stored).ToXml()) << "a copy of the stored bag stays as it was";
    }
}

// Names compare without case, and only so: names that differ in another bit of a byte stay apart.
TEST(PropertyBag, NamesMeetOnlyWhenTheyDifferInCaseAlone)
{
    PropertyBag bag;
    // Upper and lower case letters differ in bit 0x20, and so do '@' and '`', '.' and \016, and
    // '[' and '{'. A comparison that ignored this bit in every byte would wrongly join these
    // pairs. The list also holds the empty name and two long names where one begins with the
    // other, apart from case.
    const char* const names[] = {"a@", "a`", "A.B", "a\016b", "Ab[", "ab{", "", "x", "X1234567", "x1234567z"};
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(names)); ++i)
        bag.WriteProperty(names[i], Variant(i));
    EXPECT_EQ(bag.Count(), std::size(names));
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(names)); ++i) {
        EXPECT_TRUE(bag.Holds(names[i], Variant(i))) << names[i];
        // The number is equal but the kind is Integer instead of Long, so Holds must refuse it.
        EXPECT_FALSE(bag.Holds(names[i], Variant(int16_t(i)))) << names[i];  // another kind
    }
    EXPECT_TRUE(bag.Holds("A@", Variant(int32_t{0})));
    EXPECT_TRUE(bag.Holds("a.b", Variant(int32_t{2})));
    EXPECT_TRUE(bag.Holds("x1234567Z", Variant(int32_t{9})));
    EXPECT_FALSE(bag.Contains("x1234567!"));
    // The name exists but stands for a bag, so it holds no value, not even Empty.
    bag.WriteBag("Nested", PropertyBag());
    EXPECT_FALSE(bag.Holds("Nested", Variant()));
}

// Writes and removals in a long random order agree with a plain map of lower-case names at every step.
TEST(PropertyBag, WritesAndRemovalsAgreeWithAPlainMap)
{
    PropertyBag bag;
    std::map<std::string, int32_t> expected;
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(7);
    const auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (int step = 0; step < 20000; ++step) {
        // 700 numbers, each with a short and a long form, give at most 1400 names for 20000 steps,
        // so many steps hit a name that was written or removed before.
        std::string name = "Name" + std::to_string(random() % 700);
        if (random() % 2) name = "p" + name + "/" + name + ".Unit";
        // Only the long form changes here, from "p" to "P", as the short one already begins with a
        // capital. This makes writes and removals meet entries stored in another spelling.
        if (random() % 3 == 0) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (random() % 3 == 0) {
            // Both sides must agree on whether the name was there; erase returns 1 for a removed
            // key and 0 for an absent one.
            EXPECT_EQ(bag.Remove(name), expected.erase(lower(name)) == 1) << name;
        } else {
            bag.WriteProperty(name, Variant(int32_t{step}));
            expected[lower(name)] = step;
        }
        // The full comparison visits each entry, so it runs only at every thousandth step,
        // starting with step 0.
        if (step % 1000 == 0) {
            ASSERT_EQ(bag.Count(), expected.size());
            for (const auto& [key, value] : expected) ASSERT_TRUE(bag.Holds(key, Variant(value))) << key;
        }
    }
}
