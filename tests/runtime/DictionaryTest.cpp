/*
 * Checks how a text is found from a section, a key and an attribute name in a selected language,
 * with the default language filling the gaps. Most tests load one small two-language XML text from
 * memory, some go through files in a temporary folder, and the fixture tests at the end load a
 * dictionary by name through a context left at its defaults. Lookups give texts once a load has
 * succeeded. A load that fails must leave the earlier document and the selected language as they
 * were, so many checks look up the same key again after a failure.
 */
#include <cctype>
#include <fstream>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "TempFolder.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/HartUnitTable.h"

using platform::Variant;
using runtime::Dictionary;

namespace {

// English has entries that German lacks (only_en, ref, the whole parameters section) and German
// has an entry with an empty text, so the fallback and its limit both show. The entry ref mentions
// a known key, an unknown one and the known one again, which the test of TranslateDocument needs.
// Id 9 is a bare primary language, while 1031 is 0x0407: primary language 7 with sublanguage 1.
const char* kTwoLanguages = R"XML(<?xml version="1.0" encoding="utf-8"?>
<dictionary defaultLanguage="en">
  <language name="en" id="9" caption="English">
    <section name="keys">
      <entry key="hello" text="Hello" tooltip="Says hello"/>
      <entry key="only_en" text="Only English"/>
      <entry key="ref" text="[$(hello)] and $(missing) and $(hello)"/>
    </section>
    <section name="parameters">
      <entry key="p/x" label="Flow" description="Volume flow"/>
    </section>
  </language>
  <language name="de" id="1031" caption="Deutsch">
    <section name="keys">
      <entry key="hello" text="Hallo"/>
      <entry key="empty" text=""/>
    </section>
  </language>
</dictionary>)XML";

// Gives the string held by the variant, or its type number in angle brackets when it holds none. A
// lookup that finds nothing then fails the comparison with a readable hint at the type, where
// dereferencing the null pointer from Get would crash the test.
std::string Text(const Variant& v)
{
    const auto* s = v.Get<std::string>();
    return s ? *s : "<" + std::to_string(static_cast<int>(v.Type())) + ">";
}

}  // namespace

TEST(Dictionary, FindsTextsBySectionKeyAndAttributeInTheSelectedLanguage)
{
    Dictionary d;
    // Before the first load there is neither a current language nor a document, and asking for
    // them is allowed.
    EXPECT_TRUE(d.CurrentLanguage().IsNull());
    EXPECT_EQ(d.Document(), nullptr);
    ASSERT_TRUE(d.LoadText(kTwoLanguages)) << d.LastError();
    // No language was selected, so the one named by defaultLanguage is current after the load.
    EXPECT_EQ(Text(d.CurrentLanguage()), "en");
    EXPECT_EQ(Text(d.GetText("keys", "hello", "text")), "Hello");
    // A section fetched once with Section() can stand in for its name; both forms must find the
    // same entry.
    EXPECT_EQ(Text(d.GetText(d.Section("keys"), "hello", "tooltip")), "Says hello");

    // With true as the second argument the id has to be listed exactly, and 1031 is the id given
    // for German.
    ASSERT_TRUE(d.SelectLanguage(1031, true));
    EXPECT_EQ(Text(d.CurrentLanguage()), "de");
    EXPECT_EQ(d.LanguageIdOf(d.CurrentLanguage()), 1031);
    EXPECT_EQ(Text(d.GetText("keys", "hello", "text")), "Hallo");
    // Missing in German: the English entry and attribute stand in.
    EXPECT_EQ(Text(d.GetText("keys", "only_en", "text")), "Only English");
    // The fallback works for a single attribute: German has the entry hello but no tooltip on it,
    // so the tooltip comes from English although the text above came from German.
    EXPECT_EQ(Text(d.GetText("keys", "hello", "tooltip")), "Says hello");
    // German has no parameters section at all, so the fallback has to cover a missing section as
    // well as a missing entry.
    EXPECT_EQ(Text(d.GetText("parameters", "p/x", "label")), "Flow");
    // An empty text is a text.
    EXPECT_EQ(Text(d.GetText("keys", "empty", "text")), "");
}

// Two kinds of nothing are told apart here. GetText gives Empty whether the document, the section,
// the key or the attribute is missing, while GetAttribute on an entry that was found gives Null
// for an attribute it lacks.
TEST(Dictionary, MissingTextsAreEmptyAndMissingAttributesOfAnEntryAreNull)
{
    Dictionary d;
    EXPECT_TRUE(d.GetText("keys", "hello", "text").IsEmpty());  // nothing loaded
    ASSERT_TRUE(d.LoadText(kTwoLanguages));
    EXPECT_TRUE(d.GetText("keys", "nope", "text").IsEmpty());
    EXPECT_TRUE(d.GetText("nosection", "hello", "text").IsEmpty());
    EXPECT_TRUE(d.GetText("keys", "hello", "help").IsEmpty());
    EXPECT_TRUE(d.GetText("keys", "Hello", "text").IsEmpty());  // keys compare exactly

    runtime::DictionaryEntry entry;
    // FindEntry reports success in its result and hands the entry back through the last argument.
    EXPECT_TRUE(d.FindEntry(d.Section("parameters"), "p/x", entry));
    EXPECT_EQ(entry.Key(), "p/x");
    EXPECT_EQ(Text(entry.GetAttribute("description")), "Volume flow");
    EXPECT_TRUE(entry.GetAttribute("help").IsNull());
    // A failed search must also clear the entry. Otherwise p/x, found a moment ago, would remain
    // in it and a caller that ignores the result would read the attributes of the wrong parameter.
    EXPECT_FALSE(d.FindEntry(d.Section("parameters"), "p/y", entry));
    EXPECT_TRUE(entry.IsNull());
}

// True as the second argument asks for the exact id, false accepts the same primary language,
// which is the low ten bits of a Windows language id. 0x0C07 and the listed 1031 (0x0407) both
// give 7, so they match; 0x0409 gives 9 and finds English; 0x0411 gives 17 and finds nothing.
TEST(Dictionary, SelectsLanguagesExactlyOrByPrimaryLanguage)
{
    Dictionary d;
    ASSERT_TRUE(d.LoadText(kTwoLanguages));
    EXPECT_FALSE(d.SelectLanguage(0x0409, true));  // the file lists English as 9
    EXPECT_EQ(Text(d.CurrentLanguage()), "en");
    EXPECT_TRUE(d.SelectLanguage(0x0009, true));
    EXPECT_TRUE(d.SelectLanguage(0x0C07, false));  // Austrian German finds German
    EXPECT_EQ(Text(d.CurrentLanguage()), "de");
    EXPECT_TRUE(d.SelectLanguage(0x0409, false));
    EXPECT_EQ(Text(d.CurrentLanguage()), "en");
    EXPECT_FALSE(d.SelectLanguage(0x0411, false));  // Japanese: not there, nothing changes
    EXPECT_EQ(Text(d.CurrentLanguage()), "en");
    // Zero is the answer for no language, both for a name that the dictionary does not list and
    // for a null variant.
    EXPECT_EQ(d.LanguageIdOf(Variant("xx")), 0);
    EXPECT_EQ(d.LanguageIdOf(Variant::Null()), 0);
}

// The default language of the loaded text is English, so a load that began afresh would show "en"
// here. The choice made before the second load wins because the new text lists German too.
TEST(Dictionary, ReloadingKeepsTheSelectedLanguage)
{
    Dictionary d;
    ASSERT_TRUE(d.LoadText(kTwoLanguages));
    ASSERT_TRUE(d.SelectLanguage(1031, true));
    ASSERT_TRUE(d.LoadText(kTwoLanguages));
    EXPECT_EQ(Text(d.CurrentLanguage()), "de");
}

// Each case breaks one rule of the format after German was selected. Comparing the document's
// address and not just a text shows that a refused text is checked apart from the document in use
// and never takes its place, not even for a moment that leaves a new copy behind.
TEST(Dictionary, BadInputIsRefusedWithAReasonAndChangesNothing)
{
    Dictionary d;
    ASSERT_TRUE(d.LoadText(kTwoLanguages));
    ASSERT_TRUE(d.SelectLanguage(1031, true));
    const auto* doc = d.Document();

    // The reason is a fragment that the error message must contain, so the rest of the wording may
    // change freely.
    struct Case {
        const char* xml;
        const char* reason;
    };
    // Duplicates are refused at three levels: two languages with one name (en with ids 9 and 7),
    // two names with one id (en and de, both 9), and one key twice in a section. A default
    // language that is not among the listed ones, here fr, is refused too.
    const Case cases[] = {
        {"<dictionary><language name='en' id='9'>", "line 1"},
        {"<texts/>", "root element"},
        {"<dictionary/>", "no <language>"},
        {"<dictionary><language id='9'/></dictionary>", "no name"},
        {"<dictionary><language name='en' id='x'/></dictionary>", "no valid id"},
        {"<dictionary><language name='en' id='9'/><language name='en' id='7'/></dictionary>", "occurs twice"},
        {"<dictionary><language name='en' id='9'/><language name='de' id='9'/></dictionary>",
         "id 9 occurs twice"},
        {"<dictionary defaultLanguage='fr'><language name='en' id='9'/></dictionary>", "\"fr\""},
        {"<dictionary><language name='en' id='9'><section name='keys'><entry key='a' text='1'/>"
         "<entry key='a' text='2'/></section></language></dictionary>",
         "\"a\" occurs twice"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(d.LoadText(c.xml, "test")) << c.xml;
        EXPECT_NE(d.LastError().find(c.reason), std::string::npos) << c.xml << "\n" << d.LastError();
        EXPECT_EQ(d.Document(), doc);
        // "Hallo" shows that the selection survived along with the document; a reset to the
        // default language would give "Hello".
        EXPECT_EQ(Text(d.GetText("keys", "hello", "text")), "Hallo");
    }
    EXPECT_FALSE(d.LoadFile("/nonexistent/Dictionary.xml"));
    // For a file that cannot be read the message has to name the path, since there is no line or
    // element to point at.
    EXPECT_NE(d.LastError().find("/nonexistent/Dictionary.xml"), std::string::npos) << d.LastError();
    EXPECT_EQ(Text(d.GetText("keys", "hello", "text")), "Hallo");
}

// Inserted text is not searched again: $(ref) brings in two $(hello) and one $(missing), and all
// three stay as they are, while the $(hello) that stood in the text itself becomes Hello. This
// also keeps an entry that mentions itself from growing without end. An unknown key and a
// reference without its closing bracket are left unchanged.
TEST(Dictionary, TranslateDocumentReplacesReferencesInOnePass)
{
    runtime::DTMContext context;
    Dictionary d;
    ASSERT_TRUE(d.LoadText(kTwoLanguages));
    std::string text = "$(ref) $(hello) $(nothing) $(hello";
    d.TranslateDocument(context, text, "keys", "text");
    EXPECT_EQ(text, "[$(hello)] and $(missing) and $(hello) Hello $(nothing) $(hello");
}

TEST(Dictionary, LoadsByNameFromTheDataFolder)
{
    // The folder object must outlive the loads below, as the files are read from its path.
    const runtime::test::TempFolder temp("dictionary");
    const auto& folder = temp.Path();
    std::filesystem::create_directories(folder / "Dictionary");
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file.
        std::ofstream(folder / "Dictionary" / "Test.xml") << kTwoLanguages;
    }
    runtime::DTMContext context;
    context.SetDataFolder(folder);
    Dictionary d;
    // Starts as false so that the check below proves that Load sets it.
    bool ok = false;
    EXPECT_TRUE(d.Load(context, "Test", ok));
    EXPECT_TRUE(ok);
    // This path would lead back to the existing Test.xml, so the failure shows that a name with
    // path parts is refused, not that a file is missing.
    EXPECT_FALSE(d.Load(context, "../Dictionary/Test"));
    EXPECT_FALSE(d.Load(context, "Missing"));
}

// Dictionaries that load one unchanged file share what was read of it; a file rewritten at once, to
// the same size, is read anew.
TEST(Dictionary, AFileIsReadAgainOnlyWhenItsTextChanged)
{
    const runtime::test::TempFolder temp("dictionary_shared");
    const std::filesystem::path file = temp.Path() / "Shared.xml";
    // Truncates and rewrites the file. The temporary stream closes it before the lambda returns,
    // so the next LoadFile sees the whole text.
    const auto write = [&](const std::string& text) { std::ofstream(file, std::ios::trunc) << text; };
    write(kTwoLanguages);
    Dictionary first, second;
    ASSERT_TRUE(first.LoadFile(file)) << first.LastError();
    ASSERT_TRUE(second.LoadFile(file)) << second.LastError();
    // Equal addresses mean that the second load took over the document that the first had read.
    EXPECT_EQ(first.Document(), second.Document());
    // The selected language belongs to each dictionary and not to the shared document: switching
    // the second to German must leave the first in English.
    ASSERT_TRUE(second.SelectLanguage(1031, true));
    EXPECT_EQ(Text(first.GetText("keys", "hello", "text")), "Hello");
    EXPECT_EQ(Text(second.GetText("keys", "hello", "text")), "Hallo");

    std::string changed = kTwoLanguages;
    // The word with its two quotes is 7 characters long before and after, so the file keeps its
    // size. As it is also rewritten at once, its time stamp may not tell the difference either,
    // and only the text shows the change.
    changed.replace(changed.find("\"Hello\""), 7, "\"Howdy\"");
    write(changed);
    ASSERT_TRUE(first.LoadFile(file)) << first.LastError();
    EXPECT_EQ(Text(first.GetText("keys", "hello", "text")), "Howdy");
    // The second dictionary did not load again, so it goes on with the old document, which must
    // stay alive for it after the first has moved to the new one.
    EXPECT_NE(first.Document(), second.Document());
    EXPECT_EQ(Text(second.GetText("keys", "hello", "text")), "Hallo");

    // A file that has become invalid is refused like a bad text, and the last good content stays
    // in use.
    write("<dictionary/>");
    EXPECT_FALSE(first.LoadFile(file));
    EXPECT_NE(first.LastError().find("no <language>"), std::string::npos) << first.LastError();
    EXPECT_EQ(Text(first.GetText("keys", "hello", "text")), "Howdy");
}

// The dictionary shipped beside the libraries.
class ShippedDictionary : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can rely on
    // a loaded dictionary.
    void SetUp() override { ASSERT_TRUE(d.Load(context, "DTMDictionary")) << d.LastError(); }
    runtime::DTMContext context;
    Dictionary d;
};

TEST_F(ShippedDictionary, HoldsTheMessagesOfTheDtm)
{
    const char* keys[] = {"devtype_not_supported",
                          "devicetype_not_supported",
                          "devicesoftware_not_supported",
                          "old_transmitter_version_not_supported",
                          "strange_old_version_not_supported",
                          "new_firmware_version_not_supported",
                          "very_strange_version_not_supported",
                          "error_cnumbers_Sensor_Electronic_Option_part1",
                          "error_cnumbers_Sensor_Electronic_Option_part2",
                          "error_cnumbers_Sensor_Electronic_Option_part3",
                          "error_cnumbers_does_not_fit_part1",
                          "error_cnumbers_does_not_fit_part2",
                          "error_cnumbers_does_not_fit_part3",
                          "error_cnumbers_does_not_fit_part4",
                          "error_cnumbers_does_not_fit_part5",
                          "error_cnumbers_does_not_fit_part6",
                          "paramhelp_shortcut",
                          "paramhelp_menuitem",
                          "exec_this_cmd_now",
                          "command_already_active",
                          "cmderr_not_connected",
                          "paramicon_CommErr",
                          "paramicon_AnyErr",
                          "paramicon_RangeErr",
                          "paramicon_RangeFromTo",
                          "paramicon_RangeFrom",
                          "paramicon_RangeUpTo",
                          "paramicon_InputErr",
                          "paramicon_NotANumber",
                          "paramicon_NotWhole",
                          "paramicon_NearerZeroThanSingle",
                          "paramicon_NotADate",
                          "paramicon_DateOutOfRange",
                          "paramicon_Needed",
                          "paramicon_Changed",
                          "paramicon_Dynamic",
                          "paramicon_Optional",
                          "paramicon_Locked",
                          "paramicon_Initial",
                          "paramicon_Saved",
                          "paramicon_OnlineValue",
                          "paramdefault_menuitem",
                          "paramlowrange_menuitem",
                          "paramuprange_menuitem",
                          "diagnosis_lblIdentStructures",
                          "error_codes"};
    for (const char* key : keys) {
        // The type is asserted before the string is dereferenced, because Get gives a null pointer
        // for another type.
        const Variant v = d.GetText("keys", key, "text");
        ASSERT_TRUE(v.IsString()) << key;
        EXPECT_FALSE(v.Get<std::string>()->empty()) << key;
    }
    // These texts must contain the literal words DATASET and DEVICE, and the list of error codes
    // an item for 32; a text that merely exists would not be enough.
    EXPECT_NE(Text(d.GetText("keys", "error_cnumbers_does_not_fit_part2", "text")).find("DATASET"),
              std::string::npos);
    EXPECT_NE(Text(d.GetText("keys", "error_cnumbers_does_not_fit_part3", "text")).find("DEVICE"),
              std::string::npos);
    EXPECT_NE(Text(d.GetText("keys", "error_codes", "text")).find("32:"), std::string::npos);
    for (const char* key : {"error_during_connection", "error_during_communication", "unable_to_start_method",
                            "err_cant_terminate_method_in_process", "device_busy", "calibration_failed",
                            "msg_HART_communication_will_be_canceled"}) {
        EXPECT_TRUE(d.GetText("common_use", key, "text").IsString()) << key;
    }
    EXPECT_TRUE(d.FindEntry(d.Section("parameters"), "~/Tag").GetAttribute("label").IsString());
    EXPECT_TRUE(d.FindEntry(d.Section("parameters"), "~/Tag").GetAttribute("description").IsString());
}

// A label stands in rows, lists and messages as it is: no blank before or after it.
TEST_F(ShippedDictionary, NoLabelBeginsOrEndsWithABlank)
{
    ASSERT_NE(d.Document(), nullptr);
    int labels = 0;
    // The query walks the document itself and takes in entries of every language and section.
    // Lookups through GetText would show one language at a time and hide gaps behind the fallback.
    for (const pugi::xpath_node& found : d.Document()->select_nodes("//entry[@label]")) {
        const std::string label = found.node().attribute("label").value();
        ++labels;
        // An empty label is counted but not examined, since front() and back() are undefined on an
        // empty string.
        if (label.empty()) continue;
        // The cast is needed because isspace is undefined for negative values, and the bytes of
        // non-ASCII UTF-8 characters are negative where char is signed.
        EXPECT_FALSE(std::isspace(static_cast<unsigned char>(label.front())) ||
                     std::isspace(static_cast<unsigned char>(label.back())))
            << found.node().attribute("key").value() << ": \"" << label << "\"";
    }
    // Without a lower bound the test would pass if the query found nothing at all.
    EXPECT_GT(labels, 500);
}

TEST_F(ShippedDictionary, HoldsATextForEveryStandardUnitCode)
{
    runtime::HartUnitTable units;
    int found = 0;
    for (int code = 1; code <= 255; ++code) {
        // The unit table supplies both the entry key and the expected text, so table and
        // dictionary are held to each other. Codes that the table does not know are looked up but
        // not compared.
        const Variant v = d.GetText("units", units.UnitKey(code), "text");
        if (units.IsKnown(code)) {
            EXPECT_EQ(Text(v), units.UnitText(code)) << code;
            ++found;
        }
    }
    // Guards against a table that knows hardly any code, with which the loop would compare next to
    // nothing.
    EXPECT_GT(found, 150);
    EXPECT_TRUE(d.SelectLanguage(0x0409, false));
}
