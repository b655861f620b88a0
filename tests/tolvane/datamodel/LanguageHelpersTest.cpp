/*
 * Checks how dictionary texts are looked up, filled with arguments and cleared of $(key)
 * references, and how the texts of a parameter entry reach a data element. A test builds its own
 * Texts context, which loads the XML below, then takes the "keys" section for references and the
 * "parameters" section for element texts. The main contrast is between GetLangText, which puts
 * arguments in and then expands once, and GetLangTextExpanded, which repeats the expansion but
 * leaves references inside arguments alone.
 */
#include <gtest/gtest.h>

#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/datamodel/LanguageHelpers.h"

using platform::Variant;
using namespace tolvane::LanguageHelpers;
using tolvane::test::ModelContext;

namespace {

// The entries are test inputs, so changing one changes expected results. In "parameters", A has an
// empty cmdErrList while B has none at all, which are different cases, and C lacks the description
// that TranslateParameter requires.
const char* kTexts = R"XML(<?xml version="1.0" encoding="utf-8"?>
<dictionary defaultLanguage="en">
  <language name="en" id="9">
    <section name="keys">
      <entry key="two" text="a %1 b %2 c %1"/>
      <entry key="inner" text="IN"/>
      <entry key="outer" text="[$(inner)]"/>
      <entry key="nested" text="&lt;$(outer)&gt;"/>
      <entry key="twice" text="$(inner)-$(inner)"/>
      <entry key="open" text="x $(inner y"/>
      <entry key="emptyref" text="x $() y"/>
      <entry key="missingref" text="x $(nokey) $(inner)"/>
      <entry key="self" text="a$(self)"/>
      <entry key="argref" text="v=%1"/>
      <entry key="error_codes" text="0:ok|64:not implemented"/>
      <entry key="word" text="Word"/>
      <entry key="label" text="lbl" caption="Caption"/>
    </section>
    <section name="parameters">
      <entry key="A" label="Label $(word)" description="Desc" help="Help" valueList="1:$(word)|2:two"
             cmdErrList=""/>
      <entry key="B" label="Only label and description" description="D"/>
      <entry key="C" label="No description"/>
    </section>
  </language>
</dictionary>)XML";

struct Texts : ModelContext {
    Texts() { LoadDictionary(kTexts); }
};

}  // namespace

TEST(LanguageHelpers, GetLangTextPutsInArgumentsAndExpandsOnce)
{
    Texts m;
    EXPECT_EQ(GetLangText(m.context, "missing", Variant("x")), "missing")
        << "no substitution for a missing key";
    // Both %1 marks take the single argument, while %2 has none and stays in the text as it is.
    EXPECT_EQ(GetLangText(m.context, "two", Variant("X")), "a X b %2 c X");
    EXPECT_EQ(GetLangText(m.context, "two", Variant("X"), Variant(int16_t(5))), "a X b 5 c X");
    EXPECT_EQ(GetLangText(m.context, "nested"), "<[$(inner)]>") << "one pass";
    // References brought in by an argument are expanded too.
    EXPECT_EQ(GetLangText(m.context, "argref", Variant("$(inner)")), "v=IN");
}

// "nested" needs several passes: <$(outer)> becomes <[$(inner)]> and then <[IN]>. The argument
// $(inner) comes out literally here, whereas GetLangText turns the same argument into IN.
TEST(LanguageHelpers, GetLangTextExpandedExpandsEveryLevelButNotTheArguments)
{
    Texts m;
    EXPECT_EQ(GetLangTextExpanded(m.context, "nested"), "<[IN]>");
    EXPECT_EQ(GetLangTextExpanded(m.context, "argref", Variant("$(inner)")), "v=$(inner)");
    EXPECT_EQ(GetLangTextExpanded(m.context, "missing"), "missing");
}

TEST(LanguageHelpers, ASelfReferenceStopsAfterABoundedNumberOfPasses)
{
    Texts m;
    const std::string text = GetLangTextExpanded(m.context, "self");
    // The entry "a$(self)" starts with one 'a' and each pass adds another, so the limit leaves
    // kMaxExpansionPasses + 1 of them and the last reference unexpanded.
    EXPECT_EQ(text, std::string(kMaxExpansionPasses + 1, 'a') + "$(self)");
}

TEST(LanguageHelpers, ExpansionEdgeCases)
{
    Texts m;
    const auto keys = m.context.Dictionary().Section("keys");
    struct Case {
        const char* text;
        const char* expected;
    };
    // An unclosed, empty or unknown reference stays as written, and an unknown one does not stop a
    // later one from being expanded. "$(outer)" gains only one level, because this function makes
    // a single pass.
    const Case cases[] = {
        {"x $(inner y", "x $(inner y"},
        {"x $() y", "x $() y"},
        {"$(inner)-$(inner)", "IN-IN"},
        {"x $(nokey) $(inner)", "x $(nokey) IN"},
        {"$(outer)", "[$(inner)]"},
        {"no references", "no references"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandTextReferences(c.text, m.context, keys), c.expected) << c.text;
    // The last argument names the attribute to read: "label" has the text "lbl", but its caption
    // is wanted here.
    EXPECT_EQ(ExpandTextReferencesIn("($(label))", m.context, keys, "caption"), "(Caption)");
}

TEST(LanguageHelpers, TranslateParameterSetsEveryTextOfAnEntry)
{
    Texts m;
    auto a = tolvane::DataModelHelpers::AddDataElement(m.Parameters(), "A", Variant(), 2, 1);
    const auto parameters = m.context.Dictionary().Section("parameters");
    const auto keys = m.context.Dictionary().Section("keys");
    TranslateParameter(*a, parameters, keys, m.context);
    EXPECT_EQ(a->Label, "Label Word");
    EXPECT_EQ(a->Description, "Desc");
    EXPECT_EQ(a->Help, "Help");
    // References inside the value list are resolved against the "keys" section, so $(word) becomes
    // Word and the rest of the list is kept.
    EXPECT_EQ(a->ValueList(), "1:Word|2:two");
    EXPECT_EQ(a->CmdErrList, "0:ok|64:not implemented") << "an empty list takes error_codes";
}

TEST(LanguageHelpers, MissingAttributesSkipTheirStepOnly)
{
    Texts m;
    auto b = tolvane::DataModelHelpers::AddDataElement(m.Parameters(), "B", Variant(), 2, 1);
    b->Help = "old help";
    b->CmdErrList = "1:own";
    const auto parameters = m.context.Dictionary().Section("parameters");
    const auto keys = m.context.Dictionary().Section("keys");
    TranslateParameter(*b, parameters, keys, m.context);
    EXPECT_EQ(b->Label, "Only label and description");
    EXPECT_EQ(b->Help, "old help");
    EXPECT_EQ(b->CmdErrList, "1:own") << "no attribute: the former list stays";

    auto b2 = tolvane::DataModelHelpers::AddDataElement(m.Parameters(), "X", Variant(), 2, 1);
    // The entry is found by Name, so this second element takes the texts of B although it was
    // added as X. Unlike the first one, its CmdErrList is empty beforehand.
    b2->Name = "B";
    TranslateParameter(*b2, parameters, keys, m.context);
    EXPECT_EQ(b2->CmdErrList, "0:ok|64:not implemented") << "an empty former list takes error_codes";

    auto none = tolvane::DataModelHelpers::AddDataElement(m.Parameters(), "N", Variant(), 2, 1);
    none->Label = "mine";
    TranslateParameter(*none, parameters, keys, m.context);
    EXPECT_EQ(none->Label, "mine") << "no entry: the texts stay";

    auto c = tolvane::DataModelHelpers::AddDataElement(m.Parameters(), "C", Variant(), 2, 1);
    // A missing description throws, unlike a missing help or list. Nothing is rolled back, so a
    // caller that catches this holds a partly translated element.
    EXPECT_THROW(TranslateParameter(*c, parameters, keys, m.context), std::exception);
    EXPECT_EQ(c->Label, "No description") << "the label is set before the description fails";
}
