/*
 * Checks how TranslateControls replaces the designed captions of a page's controls with dictionary
 * texts. The test loads a small XML dictionary, creates a page from a table of controls,
 * translates it with the prefix "pg_" and then reads the captions back. The dictionary and the
 * table are built as a pair: some controls have a matching key, some have none, and some have a
 * key that must have no effect. The second pass at the end runs on the already translated page, so
 * it depends on the results of the first.
 */
#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/TextBox.h"
#include "runtime/Dictionary.h"
#include "tolvane/pagehost/TranslateControls.h"

using namespace platform;
using namespace tolvane;
using namespace pagetest;

namespace {

// Stands in for a user control that receives its caption through the SetCaption override. The
// override only records the text, and the initial "designed" makes a skipped call visible.
class FakeSeparator : public UserControl {
public:
    FakeSeparator() : UserControl("ctlSeparator") {}
    static std::shared_ptr<Control> Make() { return std::make_shared<FakeSeparator>(); }
    void SetCaption(const std::string& caption) override { shown = caption; }
    std::string shown = "designed";
};

// The entry for the text box is there on purpose: its unchanged text then proves that the kind of
// control decides, not a missing key. The XML parser turns &lt;b&gt; into <b>.
const char* kDictionary = R"(<dictionary defaultLanguage="en">
  <language name="en" id="9">
    <section name="keys">
      <entry key="pg_lblA" text="Flow $(unit) &lt;b&gt;"/>
      <entry key="unit" text="m3/h"/>
      <entry key="pg_lblArr_2" text="Second"/>
      <entry key="pg_lblArr" text="not for array members"/>
      <entry key="pg_cmdOk" text=""/>
      <entry key="pg_fraBox" text="Box"/>
      <entry key="pg_chkOn" text="On"/>
      <entry key="pg_optA_0" text="Option"/>
      <entry key="pg_mnuItem_1" text="Copy"/>
      <entry key="pg_txtBox" text="never a text box"/>
      <entry key="pg_ctlP" text="never a parameter"/>
      <entry key="pg_ctlSep" text="Separator"/>
      <entry key="pg_lblRef" text="$(missing) stays"/>
    </section>
  </language>
</dictionary>)";

}  // namespace

TEST(TranslateControls, CaptionsFromKeysOfPrefixNameAndIndex)
{
    FakeServices services;
    runtime::DTMContext context;
    ASSERT_TRUE(context.Dictionary().LoadText(kDictionary)) << context.Dictionary().LastError();
    // The third field is the array index, and -1 means none. Index 0 is a real one, so optA needs
    // "pg_optA_0", while lblA needs plain "pg_lblA".
    auto page = std::make_shared<TestPage>(FormTable{
        {ControlKind::Label, "lblA", -1, "", 0, 0, 0, 0, {{"Caption", "A"}}},
        {ControlKind::Label, "lblArr", 1, "", 0, 0, 0, 0, {{"Caption", "first"}}},
        {ControlKind::Label, "lblArr", 2, "", 0, 0, 0, 0, {{"Caption", "second"}}},
        {ControlKind::CommandButton, "cmdOk", -1, "", 0, 0, 0, 0, {{"Caption", "OK"}}},
        {ControlKind::Frame, "fraBox", -1, "", 0, 0, 0, 0, {{"Caption", "frame"}}},
        {ControlKind::CheckBox, "chkOn", -1, "", 0, 0, 0, 0, {{"Caption", "check"}}},
        {ControlKind::OptionButton, "optA", 0, "", 0, 0, 0, 0, {{"Caption", "opt"}}},
        {ControlKind::Menu, "mnuCtx", -1, "", 0, 0, 0, 0, {{"Visible", false}}},
        {ControlKind::Menu, "mnuItem", 1, "mnuCtx", 0, 0, 0, 0, {{"Caption", "item"}}},
        {ControlKind::TextBox, "txtBox", -1, "", 0, 0, 0, 0, {{"Text", "text"}}},
        Param("ctlP", "", 0, 0, "p"),
        {ControlKind::UserControl, "ctlSep", -1, "", 0, 0, 0, 0, {}, &FakeSeparator::Make},
        {ControlKind::Label, "lblRef", -1, "", 0, 0, 0, 0, {{"Caption", "ref"}}},
        {ControlKind::Label, "lblNone", -1, "", 0, 0, 0, 0, {{"Caption", "keeps"}}},
    });
    page->Create(nullptr);
    TranslateControls(context, "pg_", page->Controls());

    const auto& c = page->Controls();
    EXPECT_EQ(c.Find("lblA")->Caption(), "Flow m3/h <b>");
    EXPECT_EQ(c.Find("lblArr", 1)->Caption(), "first");  // "pg_lblArr_1" has no text
    EXPECT_EQ(c.Find("lblArr", 2)->Caption(), "Second");
    EXPECT_EQ(c.Find("cmdOk")->Caption(), "OK");  // empty text keeps the designed caption
    EXPECT_EQ(c.Find("fraBox")->Caption(), "Box");
    EXPECT_EQ(c.Find("chkOn")->Caption(), "On");
    EXPECT_EQ(c.Find("optA", 0)->Caption(), "Option");
    EXPECT_EQ(c.Find("mnuItem", 1)->Caption(), "Copy");
    EXPECT_EQ(c.Get<TextBox>("txtBox").Text(), "text");
    EXPECT_EQ(c.Get<FakeSeparator>("ctlSep").shown, "Separator");
    // A reference to a key the dictionary lacks stays in the text as written, unlike $(unit) in
    // lblA, which became "m3/h".
    EXPECT_EQ(c.Find("lblRef")->Caption(), "$(missing) stays");
    EXPECT_EQ(c.Find("lblNone")->Caption(), "keeps");
    EXPECT_EQ(c.Find("lblNone")->ToolTipText(), "");

    EXPECT_EQ(ControlTextKey("pg_", *c.Find("lblArr", 2)), "pg_lblArr_2");
    EXPECT_EQ(ControlTextKey("pg_", *c.Find("lblA")), "pg_lblA");

    // An empty prefix still works; a key no longer than the prefix is never looked up.
    TranslateControls(context, "", page->Controls());
    // Without the prefix the key is "lblA", which has no entry, so the caption from the first pass
    // stays.
    EXPECT_EQ(c.Find("lblA")->Caption(), "Flow m3/h <b>");
}
