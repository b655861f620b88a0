/*
 * Switches the language of a created data model and checks the texts that come from the
 * dictionary, how a failed switch is reported, and the identity the library gives for itself. The
 * switch is remembered by primary language, so a repeated one is skipped, but only after a
 * success.
 */
#include <gtest/gtest.h>

#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/DataModelTestSupport.h"

using platform::Variant;
using tolvane::test::ModelContext;

namespace {

struct Built : ModelContext {
    Built()
    {
        LoadDictionary();
        model->CreateModel(context);
    }
};

}  // namespace

TEST(DataModelLanguage, SetLanguageWorksOncePerPrimaryLanguage)
{
    Built m;
    EXPECT_FALSE(m.model->LanguageIsSet());
    // The primary language is the low ten bits: 0x0407 and 0x0C07 both give 7, 0x0409 gives 9.
    m.model->SetLanguage(m.context, 0x0407);
    EXPECT_EQ(m.model->LanguageId(), 7);
    auto tag = m.Element("~/Tag");
    EXPECT_EQ(tag->Label, "Messstellenname");
    EXPECT_EQ(m.model->HartUnits().UnitText(39), "mA (de)");
    // The German part has no error_codes entry, so the text comes from the default language,
    // English.
    EXPECT_EQ(tag->CmdErrList, "0:ok|64:not implemented");

    // A marker: loading the texts again would overwrite it.
    tag->Label = "changed";
    m.model->SetLanguage(m.context, 0x0C07);  // another German: nothing to do
    EXPECT_EQ(tag->Label, "changed");
    EXPECT_EQ(m.model->LanguageId(), 7);

    m.model->SetLanguage(m.context, 0x0409);
    EXPECT_EQ(m.model->LanguageId(), 9);
    EXPECT_EQ(tag->Label, "Tag");
    EXPECT_EQ(m.model->HartUnits().UnitText(39), "mA (en)");
    EXPECT_TRUE(m.services.messageBox->calls.empty());
}

TEST(DataModelLanguage, AFailureIsShownAndTheLanguageIsTriedAgain)
{
    ModelContext m;
    m.LoadDictionary(R"XML(<dictionary><language name="en" id="9">
        <section name="parameters"><entry key="~/Tag" label="only a label"/></section>
        </language></dictionary>)XML");
    m.model->CreateModel(m.context);
    m.model->SetLanguage(m.context, 0x0409);
    ASSERT_EQ(m.services.messageBox->calls.size(), 1u);
    EXPECT_EQ(m.services.messageBox->calls[0].prompt, "Error setting LanguageId 9");
    // The failed language is not remembered, otherwise the second call would be skipped without a
    // message.
    EXPECT_FALSE(m.model->LanguageIsSet());

    m.model->SetLanguage(m.context, 0x0409);
    EXPECT_EQ(m.services.messageBox->calls.size(), 2u) << "the same language is tried again";
}

TEST(DataModelLanguage, IdentityOfTheLibrary)
{
    ModelContext m;
    EXPECT_EQ(m.model->DTMVersion(), tolvane::TolvaneVersionText());
    EXPECT_EQ(m.model->DTMDescriptor(), "Corvex HART DTM for FDT 1.2");
    EXPECT_FALSE(m.model->DTMName().empty());
    EXPECT_FALSE(m.model->DTMVendor().empty());
    const Variant date = m.model->DTMDate();
    ASSERT_EQ(date.Type(), Variant::Date(0).Type());
    EXPECT_NE(platform::CDbl(date), 0.0);
}
