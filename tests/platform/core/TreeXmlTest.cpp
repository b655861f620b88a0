/*
 * Checks how TreeXml cuts a branch out of a treeview document and how it refuses text it cannot
 * load. The searches run on one small sample tree or on texts built in place. Where messages
 * matter, a FakeServices object is created before the call and its recorded message box calls are
 * read afterwards.
 */
#include "platform/core/TreeXml.h"

#include <gtest/gtest.h>

#include "platform/core/FakeServices.h"

using namespace platform;

namespace {

const char* const kTree = R"(<?xml version="1.0"?><treeview>
<node key="Node0" caption="Root" functionId="10">
  <node key="Node1" caption="One" functionId="40"><node key="Node11" caption="Deep"/></node>
  <node key="Node2" caption="Two"/>
</node></treeview>)";

TEST(TreeXml, WrapOfTheEmptyTextIsTheEmptyStructure)
{
    EXPECT_EQ(TreeXml::WrapTreeviewXml(""), R"(<?xml version="1.0"?><treeview></treeview>)");
}

TEST(TreeXml, BranchIsTheWholeNodeOrOnlyItsChildren)
{
    EXPECT_EQ(TreeXml::GetBranchXml(kTree, "functionId", "40", true),
              TreeXml::WrapTreeviewXml(R"(<node key="Node1" caption="One" functionId="40">)"
                                       R"(<node key="Node11" caption="Deep"/></node>)"));
    EXPECT_EQ(TreeXml::GetBranchXml(kTree, "key", "Node0", false),
              TreeXml::WrapTreeviewXml(R"(<node key="Node1" caption="One" functionId="40">)"
                                       R"(<node key="Node11" caption="Deep"/></node>)"
                                       R"(<node key="Node2" caption="Two"/>)"));
}

TEST(TreeXml, NoMatchGivesTheEmptyTextWithoutMessage)
{
    FakeServices services;
    EXPECT_EQ(TreeXml::GetBranchXml(kTree, "key", "Node9", true), "");
    EXPECT_TRUE(services.messageBox->calls.empty());
}

TEST(TreeXml, ValuesFromOutsideAreComparedNotQueried)
{
    // A value shaped like a query continuation must find nothing rather than every node.
    EXPECT_EQ(TreeXml::GetBranchXml(kTree, "key", R"(x" or @key!="x)", true), "");
    // Pasted into a quoted query, this value would close the string and select Node2 through a
    // second path.
    EXPECT_EQ(TreeXml::GetBranchXml(kTree, "key", "Node0\"]|//node[@key=\"Node2", true), "");
}

TEST(TreeXml, BrokenTextShowsTheParseErrorAndGivesNothing)
{
    FakeServices services;
    EXPECT_EQ(TreeXml::GetBranchXml("<treeview><node key=\"A\"></treeview>", "key", "A", true), "");
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    // rfind from position 0 can match only at the very start, so this is a starts-with check and
    // leaves the details after it open.
    EXPECT_EQ(services.messageBox->calls[0].prompt.rfind(
                  "Your XML Document failed to loaddue the following error.\r\n", 0),
              0u);
}

TEST(TreeXml, TreesNestedDeeperThanTheLimitAreRefusedWithTheirPosition)
{
    std::string deep = "<treeview>\n";
    for (int i = 0; i < 20000; ++i) deep += "<node key=\"N" + std::to_string(i) + "\">";
    for (int i = 0; i < 20000; ++i) deep += "</node>";
    deep += "</treeview>";
    pugi::xml_document doc;
    TreeXml::XmlLoadState state;
    EXPECT_FALSE(TreeXml::LoadXmlText(doc, deep, state));
    const std::string text = TreeXml::XmlParseErrorText(&state);
    EXPECT_NE(text.find(": Elements nested deeper than 64 levels\r\nLine #: 2\r\nLine Position: "),
              std::string::npos)
        << text.substr(0, 300);
    // The treeview is level 1 and N0 level 2, so N63 is level 65, the first one beyond 64. find
    // counts from 0 and the message from 1, hence the + 1.
    const size_t firstTooDeep = deep.find("<node key=\"N63\"");
    EXPECT_NE(text.find("Position In File: " + std::to_string(firstTooDeep + 1) + "\r\n"), std::string::npos);

    FakeServices services;
    EXPECT_EQ(TreeXml::GetBranchXml(deep, "key", "N0", true), "");
    ASSERT_EQ(services.messageBox->calls.size(), 1u);

    // 64 levels: the treeview and 63 nodes
    std::string limit = "<treeview>";
    for (int i = 0; i < 63; ++i) limit += "<node key=\"N" + std::to_string(i) + "\">";
    for (int i = 0; i < 63; ++i) limit += "</node>";
    limit += "</treeview>";
    EXPECT_TRUE(TreeXml::LoadXmlText(doc, limit, state));
    // state is reused from the refused load, so a refusal left over from it would show here.
    EXPECT_TRUE(state.refusal.empty());
}

}  // namespace
