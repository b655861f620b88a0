// A dictionary file that is missing or damaged: every text comes from the English texts built into the
// library, and the user is told once which file could not be read and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "DtmTestSupport.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"

namespace {

using tolvane::dtmtest::kDeviceType;

// Points into the source tree through a build macro, so the comparison uses the dictionary that
// ships and not a copy made for the test.
std::filesystem::path ShippedDictionary()
{
    return std::filesystem::path(CORVEX_SOURCE_DIR) / "data" / "Dictionary" / "DTMDictionary.xml";
}

// A DTM whose dictionary lies in a folder of the test's own.
struct DtmWithDictionary {
    // Without a dictionary text no file is written, yet the data folder is still set, which makes
    // the file missing at the very path the DTM looks in. The file is written before the DTM
    // exists and the folder is set before Start, so the first reading already meets the prepared
    // state.
    explicit DtmWithDictionary(const std::string& name, const std::optional<std::string>& dictionary)
        : folder("dictionary_" + name)
    {
        if (dictionary) tolvane::dtmtest::WriteText(File(), *dictionary);
        dtm = tolvane::DTMMain::Create();
        dtm->DTMContext()->SetDataFolder(folder.Path());
    }
    std::filesystem::path File() const { return folder.Path() / "Dictionary" / "DTMDictionary.xml"; }
    runtime::DTMContext& Context() { return *dtm->DTMContext(); }
    // The environment has to be accepted before a data set is created; if it is refused, InitNew
    // is not called. A RecordingContainer is passed because a container without the notification
    // interface is refused.
    bool Start()
    {
        return dtm->Environment("Tag1", std::make_shared<tolvane::dtmtest::RecordingContainer>()) &&
               dtm->InitNew(kDeviceType);
    }

    // Members are destroyed in reverse order: the DTM goes first, while its folder and the fake
    // services still exist. The services are also in place before the DTM is created, so its
    // message boxes are recorded.
    platform::FakeServices services;
    tolvane::dtmtest::DtmFolder folder;
    std::shared_ptr<tolvane::DTMMain> dtm;
};

TEST(DamagedDictionary, EveryTextIsTheBuiltInEnglishOneAndTheFileIsNamedOnce)
{
    // One way for the file to be unusable, with a fragment of the reason that the message must
    // contain.
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no file
        const char* says;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "does not exist"},
        {"empty", "", "No document element found"},
        {"malformed", "<dictionary><language name=\"en\"", "Error parsing"},
        {"not a dictionary", "<texts/>", "its root element is not <dictionary>"},
    };
    // The expected texts come from the shipped file, so an English entry changed there but not in
    // the built-in texts makes this test fail.
    pugi::xml_document shipped;
    ASSERT_TRUE(shipped.load_file(ShippedDictionary().c_str()));
    const pugi::xml_node english =
        shipped.child("dictionary").find_child_by_attribute("language", "name", "en");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DtmWithDictionary d(c.what, c.text);
        ASSERT_TRUE(d.Start());
        // A language the built-in texts do not have, and a second attempt at the file.
        ASSERT_TRUE(d.dtm->SetLanguage(0x0407));
        // The DTM must still describe itself although its dictionary could not be read.
        EXPECT_FALSE(d.dtm->GetInformation().empty());

        // Every entry of the shipped English texts, in every section.
        size_t entries = 0;
        for (const pugi::xml_node section : english.children("section")) {
            for (const pugi::xml_node entry : section.children("entry")) {
                // The attribute after "key" holds the text, and its name is passed on to GetText.
                // An entry with nothing after its key has no text to compare and is skipped.
                const pugi::xml_attribute text = entry.attribute("key").next_attribute();
                if (!text) continue;
                ++entries;
                EXPECT_EQ(
                    platform::CStr(d.Context().Dictionary().GetText(
                        section.attribute("name").value(), entry.attribute("key").value(), text.name())),
                    text.value())
                    << section.attribute("name").value() << " " << entry.attribute("key").value();
            }
        }
        // Guards against an empty comparison: if the English node were not found, the loops would
        // run zero times and every check in them would pass.
        EXPECT_GT(entries, 500u);
        EXPECT_EQ(tolvane::LanguageHelpers::GetLangText(d.Context(), "paramhelp_menuitem"), "Help");
        // Goes one step further than the lookup: a parameter's label must have been filled from
        // the built-in texts too.
        const auto tag =
            std::dynamic_pointer_cast<tolvane::clsDataElement>(d.Context().Parameters().Item("~/Tag"));
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->Label, "Tag");

        // Start and SetLanguage both needed the dictionary, but only one message may appear. This
        // must be an ASSERT because the next line reads calls[0].
        ASSERT_EQ(d.services.messageBox->calls.size(), 1u);
        const std::string& prompt = d.services.messageBox->calls[0].prompt;
        EXPECT_NE(prompt.find(d.File().string()), std::string::npos) << prompt;
        EXPECT_NE(prompt.find(c.says), std::string::npos) << prompt;
        EXPECT_NE(prompt.find("The DTM shows its built-in English texts."), std::string::npos) << prompt;
    }
}

TEST(DamagedDictionary, AGoodDictionaryKeepsItsLanguagesAndTheBuiltInTextsOnlyFillItsGaps)
{
    // The English text "Help (file)" differs from the built-in "Help", so a result shows which
    // source it came from. The low ten bits of 0x0407 are 7, the id given to the German entry.
    DtmWithDictionary d("good", std::string(R"XML(<dictionary defaultLanguage="en">
  <language name="en" id="9" caption="English">
    <section name="keys"><entry key="paramhelp_menuitem" text="Help (file)"/></section>
  </language>
  <language name="de" id="7" caption="Deutsch">
    <section name="keys"><entry key="paramhelp_menuitem" text="Hilfe"/></section>
  </language>
</dictionary>)XML"));
    ASSERT_TRUE(d.Start());
    ASSERT_TRUE(d.dtm->SetLanguage(0x0407));

    EXPECT_EQ(tolvane::LanguageHelpers::GetLangText(d.Context(), "paramhelp_menuitem"), "Hilfe");
    // A key the file lacks in every language: the built-in English text.
    EXPECT_EQ(tolvane::LanguageHelpers::GetLangText(d.Context(), "paramhelp_shortcut"), "Shift+F1");
    // A key nobody has stays a key.
    EXPECT_EQ(tolvane::LanguageHelpers::GetLangText(d.Context(), "no_such_key"), "no_such_key");
    // Filling gaps from the built-in texts is not a failure, so the user is told nothing.
    EXPECT_TRUE(d.services.messageBox->calls.empty());
}

}  // namespace
