/*
 * Exercises the XML helpers on strings and on files in a temporary folder: loading with readable
 * errors, lookup by attribute, XPath with bound variables, and the nesting limit. A load fills a
 * document owned by the caller and returns a result that tests false on failure and then carries
 * the error text. Searches hand back pugixml nodes, and an empty node tests false, so a miss needs
 * no separate flag. The last two tests get their very deep input from Nested.
 */
#include "platform/core/XmlHelpers.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace xml = platform::xml;

TEST(XmlHelpers, ParseErrorsNamePositionAndFile)
{
    pugi::xml_document doc;
    auto r = xml::LoadString(doc, "<a>\n  <b>\n</a>");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("line 3"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("mismatch"), std::string::npos) << r.error;

    testsupport::TempFolder tmp;
    // Only the path is built and nothing is written there, so this load meets a missing file, not
    // a parse error.
    const auto missing = tmp.Path() / "NavTree.xml";
    r = xml::LoadFile(doc, missing);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("NavTree.xml"), std::string::npos);
    EXPECT_NE(r.error.find("does not exist"), std::string::npos);

    const auto bad = tmp.Write("bad.xml", "<root attr=\"1></root>");
    r = xml::LoadFile(doc, bad);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("bad.xml"), std::string::npos);
    EXPECT_NE(r.error.find("line 1"), std::string::npos);

    const auto good = tmp.Write("good.xml", "<root/>");
    EXPECT_TRUE(xml::LoadFile(doc, good));
    EXPECT_STREQ(doc.document_element().name(), "root");
}

TEST(XmlHelpers, FindsByAttributeValueLiterallyWithoutXPath)
{
    pugi::xml_document doc;
    ASSERT_TRUE(
        xml::LoadString(doc,
                        "<fdt:Root xmlns:fdt=\"x\">"
                        "<fdt:Value name=\"a' or '1'='1\"/>"
                        "<Node id=\"n1\"><Node id=\"N2\"><fdt:Value name=\"Tag\" k=\"deep\"/></Node></Node>"
                        "<Node id=\"n3\"/>"
                        "</fdt:Root>"));
    const pugi::xml_node root = doc.document_element();

    // The whole value must match: "a" is only the beginning of the stored one.
    EXPECT_FALSE(xml::FindDescendant(root, {"fdt:Value", "name", "a"}));
    EXPECT_TRUE(xml::FindDescendant(root, {"fdt:Value", "name", "a' or '1'='1"}));
    EXPECT_STREQ(xml::FindDescendant(root, {"fdt:Value", "name", "Tag"}).attribute("k").value(), "deep");
    EXPECT_FALSE(xml::FindDescendant(root, {"Value", "name", "Tag"}));  // prefixes are part of the name
    // An empty element name accepts elements of any name. The fourth field makes the value
    // comparison ignore case, so "n2" finds the node "N2" only when it is true.
    EXPECT_FALSE(xml::FindDescendant(root, {"", "id", "n2"}));
    EXPECT_TRUE(xml::FindDescendant(root, {"", "id", "n2", true}));
    EXPECT_STREQ(xml::FindChild(root, {"Node", "id", "n3"}).attribute("id").value(), "n3");
    EXPECT_FALSE(xml::FindChild(root, {"Node", "id", "N2"}));  // not a direct child

    const auto all = xml::FindAllDescendants(root, {"Node", "id", "n1"});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(xml::FindAllDescendants(root.child("Node"), {"", "name", "Tag"}).size(), 1u);
    // The walk stays below its root.
    EXPECT_FALSE(xml::FindDescendant(root.child("Node").child("Node"), {"Node", "id", "n3"}));
}

TEST(XmlHelpers, XPathTakesOutsideValuesOnlyAsVariables)
{
    pugi::xml_document doc;
    ASSERT_TRUE(xml::LoadString(doc, "<Tree><Node id=\"a\"/><Node id=\"b'] | //*[@id='a\"/></Tree>"));
    // Pasted into the expression between quotes, this value would close the predicate and add a
    // second path that selects the node "a". Bound to $id it is compared as one string, so just
    // the second node matches.
    const auto hit = xml::SelectNodes(doc, "//Node[@id = $id]", {{"id", "b'] | //*[@id='a"}});
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_STREQ(hit.first().node().attribute("id").value(), "b'] | //*[@id='a");
    EXPECT_TRUE(xml::SelectNodes(doc, "//Node[@id = $id]", {{"id", "c"}}).empty());
    // A variable without a binding throws, so a misspelt name cannot pass for an empty result.
    EXPECT_THROW(xml::SelectNodes(doc, "//Node[@id = $missing]"), pugi::xpath_exception);
}

namespace {

// Nested(2) gives <n><n></n></n>: a single chain whose innermost element lies at level 2.
std::string Nested(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<n>";
    for (int i = 0; i < levels; ++i) text += "</n>";
    return text;
}

}  // namespace

TEST(XmlHelpers, TheFirstElementTooDeepIsFoundWithoutRecursion)
{
    struct Case {
        const char* xml;
        int levels;
        const char* found;  // name of the element found, "" for none
    };
    // The root element counts as level 1, so c in a/b/c is at level 3 and is found with a limit of
    // 2 but not 3. Text does not count as a level, and the search must go on past b to reach y.
    const Case cases[] = {
        {"<a><b><c/></b></a>", 3, ""},
        {"<a><b><c/></b></a>", 2, "c"},
        {"<a><b>text</b><x><y/></x></a>", 2, "y"},
        {"<a><b>text only below</b></a>", 2, ""},
        {"<a/>", 0, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        pugi::xml_document doc;
        ASSERT_TRUE(xml::LoadString(doc, c.xml));
        EXPECT_STREQ(xml::FirstNestedDeeperThan(doc, c.levels).name(), c.found);
    }
    // A walk that called itself once per level could exhaust the stack on 100000 levels.
    pugi::xml_document deep;
    ASSERT_TRUE(xml::LoadString(deep, Nested(100000)));
    EXPECT_TRUE(xml::FirstNestedDeeperThan(deep, xml::kMaxNesting));
}

TEST(XmlHelpers, DataFilesNestedDeeperThanTheLimitAreRefusedByName)
{
    testsupport::TempFolder tmp;
    pugi::xml_document doc;
    // The limit is inclusive: exactly kMaxNesting levels still load.
    EXPECT_TRUE(xml::LoadDataFile(doc, tmp.Write("limit.xml", Nested(xml::kMaxNesting))));
    const auto deep = tmp.Write("NavTree.xml", Nested(20000));
    const auto r = xml::LoadDataFile(doc, deep);
    EXPECT_FALSE(r);
    // The message spells out 64, so a change to kMaxNesting has to be followed here.
    EXPECT_EQ(r.error, "XML file \"" + deep.string() + "\": elements nested deeper than 64 levels");
    // The text itself is well formed, so the document must be emptied on refusal, or a caller
    // could go on with the tree.
    EXPECT_FALSE(doc.document_element());
}
