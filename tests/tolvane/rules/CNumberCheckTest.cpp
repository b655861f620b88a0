/*
 * Exercises the check that decides whether a download to a device, or an upload from it, may
 * start, given the order codes of device and data set. A fixture puts both codes and a message box
 * title into a rules context, runs the check, and exposes the message boxes raised so that prompt,
 * buttons and title can be compared. The tests go from comparing single characters by position to
 * whole transfers: codes that fit, a question to the user, a refused option, and codes of the
 * wrong length. Answers to a question have to be scripted before the check runs, because the box
 * is raised inside that call. The last test loads the shipped dictionary in place of the short
 * test texts.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "RulesTestFixture.h"
#include "tolvane/rules/CNumberCheck.h"

using platform::Variant;
using namespace tolvane::VeltrumIOConfigTableHelpers;

namespace {

// The texts are short and distinct so that an exact prompt comparison reveals the order of the
// parts. Part 2 holds DATASET twice to show that both occurrences are replaced. Part 3 holds
// DEVICE next to a lower-case "dataset", which has to survive because the placeholder match is
// case-sensitive.
const char kDictionary[] = R"XML(<?xml version="1.0" encoding="utf-8"?>
<dictionary defaultLanguage="en">
  <language name="en" id="9" caption="English">
    <section name="keys">
      <entry key="error_cnumbers_Sensor_Electronic_Option_part1" text="O1"/>
      <entry key="error_cnumbers_Sensor_Electronic_Option_part2" text="O2"/>
      <entry key="error_cnumbers_Sensor_Electronic_Option_part3" text="O3"/>
      <entry key="error_cnumbers_does_not_fit_part1" text="F1"/>
      <entry key="error_cnumbers_does_not_fit_part2" text="Set DATASET (DATASET)"/>
      <entry key="error_cnumbers_does_not_fit_part3" text="Dev DEVICE dataset"/>
      <entry key="error_cnumbers_does_not_fit_part4" text="F4"/>
      <entry key="error_cnumbers_does_not_fit_part5" text="F5"/>
      <entry key="error_cnumbers_does_not_fit_part6" text="F6"/>
    </section>
  </language>
</dictionary>)XML";

const int kWarningOk = platform::vbExclamation | platform::vbOKOnly;
// The second button is the default, so pressing Enter without reading answers No and the download
// does not start.
const int kWarningYesNo = platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2;
// Parts 1 and 2 stand on consecutive lines, and a blank line sets off part 3.
const std::string kOptionPrompt = "O1\r\nO2\r\n\r\nO3";

struct CheckContext : tolvane::test::RulesContext {
    CheckContext(const char* device, const char* dataSet)
    {
        // A constructor cannot use the ASSERT macros, since they return from the function, so a
        // dictionary that fails to load is reported here and the test still goes on.
        EXPECT_TRUE(context.Dictionary().LoadText(kDictionary));
        // This value is expected as the title of the message boxes.
        Add("~/Tag", Variant("FT-101"), 14, 10);
        Add("TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED", Variant(device), 14, 10);
        Add("TC_C_Number_Detected/C_NUMBER_DETECTED", Variant(dataSet), 14, 10);
    }
    bool Check(bool upload)
    {
        // The check gets a local variable instead of the parameter, so that a change made to it
        // would show up against the original value.
        bool flag = upload;
        const bool result = CheckCNumbersForDownload(context, flag);
        EXPECT_EQ(flag, upload) << "the flag is not changed";
        return result;
    }
    const auto& Boxes() const { return services.messageBox->calls; }
};

}  // namespace

TEST(CNumberCheck, PositionClasses)
{
    struct Case {
        int16_t position;
        const char *a, *b;
        bool compatible;
    };
    // Which characters fit together depends on the position: 1 and 2 fit at position 10 but not at
    // 8, where 2 goes with 3. Equal characters fit, as e/e, F/F and 8/8 show. Case counts: A and B
    // fit at position 9, a and b do not, and at position 6 e does not fit E.
    const Case cases[] = {
        {6, "1", "M", true},  {6, "6", "N", true},   {6, "1", "N", false}, {6, "e", "E", false},
        {6, "e", "e", true},  {8, "2", "3", true},   {8, "4", "C", true},  {8, "1", "2", false},
        {8, "D", "E", false}, {8, "F", "F", true},   {9, "A", "B", true},  {9, "2", "A", false},
        {9, "C", "F", true},  {9, "G", "L", true},   {10, "1", "2", true}, {10, "K", "E", false},
        {10, "8", "8", true}, {10, "8", "C", false}, {9, "a", "b", false}, {7, "1", "2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsCNumberCompatible(c.position, c.a, c.b), c.compatible) << c.position << c.a << c.b;
        // Swapping the two characters must not change the answer, so each row is tested in both
        // directions and needs listing only once.
        EXPECT_EQ(IsCNumberCompatible(c.position, c.b, c.a), c.compatible) << "symmetric";
    }
    // Only the upper-case letters are refused; e and n in the next list pass.
    for (const char* refused : {"6", "E", "N"}) EXPECT_FALSE(IsSensorElectronicOptionAccepted(refused));
    for (const char* accepted : {"1", "e", "n", "M", ""})
        EXPECT_TRUE(IsSensorElectronicOptionAccepted(accepted));
}

TEST(CNumberCheck, DownloadsThatFitStartWithoutAQuestion)
{
    struct Case {
        const char *device, *dataSet;
    };
    // Positions count from 1, so in TX52011A00 the A is position 8. The row with N on both sides
    // starts even though N is a refused option, so a device's refused option does not by itself
    // stop a download whose data set carries the same one. The position 7 row passes although
    // comparing 1 with 2 there directly gives false, so the download check leaves that position
    // out.
    const Case cases[] = {
        {"TX52011100", "TX52011100"}, {"TX52011A00", "TX52011B00"},  // position 8: A and B
        {"TX52011102", "TX52011101"},                                // position 10: 1 and 2
        {"TX52011300", "TX52011200"},                                // position 8: 2 and 3
        {"TX52012100", "TX52011100"},                                // position 7 is not examined
        {"TX520N1100", "TX520N1100"},                                // N on both sides
        {"XXXXX1X100", "TX52011100"},                                // positions 1 to 5 are not examined
    };
    for (const Case& c : cases) {
        CheckContext m(c.device, c.dataSet);
        EXPECT_TRUE(m.Check(false)) << c.device << " " << c.dataSet;
        // Without this, a true result could also have come from a question answered with Yes.
        EXPECT_TRUE(m.Boxes().empty());
    }
}

TEST(CNumberCheck, DownloadThatDoesNotFitAsksAndFollowsTheAnswer)
{
    for (int answer : {platform::vbYes, platform::vbNo}) {
        // The codes differ only at position 8, device 2 against data set 1, which do not fit.
        CheckContext m("TX52011200", "TX52011100");
        m.services.messageBox->Script(answer);
        EXPECT_EQ(m.Check(false), answer == platform::vbYes);
        // ASSERT stops the test here, because the lines below index the first box and would read
        // past the end of an empty list.
        ASSERT_EQ(m.Boxes().size(), 1u);
        EXPECT_EQ(m.Boxes()[0].title, "FT-101");
        EXPECT_EQ(m.Boxes()[0].buttons, kWarningYesNo);
        // Both DATASET placeholders become the data set's code and DEVICE becomes the device's.
        // Blank lines follow parts 1, 3 and 5, while parts 2 and 3, and parts 4 and 5, stay on
        // adjacent lines.
        EXPECT_EQ(
            m.Boxes()[0].prompt,
            "F1\r\n\r\nSet TX52011100 (TX52011100)\r\nDev TX52011200 dataset\r\n\r\nF4\r\nF5\r\n\r\nF6");
    }
    CheckContext m("TX52011A00", "TX52011200");  // position 8: 2 and A
    m.services.messageBox->Script(platform::vbNo);
    EXPECT_FALSE(m.Check(false));
    EXPECT_EQ(m.Boxes().size(), 1u);
}

TEST(CNumberCheck, DownloadToARefusedOptionWarnsAndRefuses)
{
    // N against 1 at position 6 does not fit either, yet the single box is the option warning with
    // just an OK button. The refused option therefore takes precedence over the Yes/No question,
    // and no answer needs scripting.
    CheckContext m("TX520N1100", "TX52011100");
    EXPECT_FALSE(m.Check(false));
    ASSERT_EQ(m.Boxes().size(), 1u);
    EXPECT_EQ(m.Boxes()[0].prompt, kOptionPrompt);
    EXPECT_EQ(m.Boxes()[0].buttons, kWarningOk);
    EXPECT_EQ(m.Boxes()[0].title, "FT-101");
}

TEST(CNumberCheck, UploadLooksOnlyAtTheDevicesOption)
{
    for (const char* option : {"6", "E", "N"}) {
        // The option is placed at position 6, giving for instance TX52061100, which keeps the code
        // at ten characters so that the length rule does not interfere.
        CheckContext m((std::string("TX520") + option + "1100").c_str(), "TX52011F00");
        EXPECT_FALSE(m.Check(true)) << option;
        ASSERT_EQ(m.Boxes().size(), 1u);
        EXPECT_EQ(m.Boxes()[0].prompt, kOptionPrompt);
        EXPECT_EQ(m.Boxes()[0].buttons, kWarningOk);
        EXPECT_EQ(m.Boxes()[0].title, "FT-101");
    }
    CheckContext lower("TX520e1100", "TX52011F00");
    EXPECT_TRUE(lower.Check(true));  // a lower-case e is accepted
    EXPECT_TRUE(lower.Boxes().empty());
    // The codes differ at positions 8, 9 and 10, but an upload does not compare them; option 1 is
    // accepted, so it starts.
    CheckContext other("TX52011D88", "TX52011100");
    EXPECT_TRUE(other.Check(true));
}

// A code not 10 characters long refuses silently; an upload, which replaces the data set's code with the
// device's, asks only for the device's.
TEST(CNumberCheck, CodesNotTenCharactersLongRefuseSilently)
{
    struct Case {
        Variant device, dataSet;
        // Applies to the upload run only; the download run expects a refusal whatever this holds.
        bool uploadStarts;
    };
    // The first two rows mirror each other: a nine-character data set code still lets an upload
    // start, while a nine-character device code stops both directions.
    const Case cases[] = {
        {Variant("TX52011100"), Variant("TX5201110"), true},
        {Variant("TX5201110"), Variant("TX52011100"), false},
        {Variant("TX520111000"), Variant("TX52011100"), false},
        {Variant(""), Variant("TX52011100"), false},
        {Variant::Null(), Variant("TX52011100"), false},
        {Variant(), Variant(), false},
        {Variant("TX52011100"), Variant(), true},
        {Variant("TX52011100"), Variant("tx52011100"), true},
    };
    for (const Case& c : cases) {
        for (bool upload : {true, false}) {
            // The fixture's constructor takes only C strings, so the elements are created first
            // and then overwritten with the row's Variant, which may be Null or Empty.
            CheckContext m("", "");
            m.Element("TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED")->TransientValue = c.device;
            m.Element("TC_C_Number_Detected/C_NUMBER_DETECTED")->TransientValue = c.dataSet;
            EXPECT_EQ(m.Check(upload), upload && c.uploadStarts);
            EXPECT_TRUE(m.Boxes().empty());
        }
    }
}

TEST(CNumberCheck, ShippedDictionaryHoldsEveryText)
{
    CheckContext m("TX52011200", "TX52011100");
    // The checks below depend on the shipped texts, so a failed load ends the test.
    ASSERT_TRUE(m.context.Dictionary().LoadFile(std::filesystem::path(CORVEX_SOURCE_DIR) / "data" /
                                                "Dictionary" / "DTMDictionary.xml"));
    m.services.messageBox->Script(platform::vbNo);
    EXPECT_FALSE(m.Check(false));
    ASSERT_EQ(m.Boxes().size(), 1u);
    const std::string& prompt = m.Boxes()[0].prompt;
    // Both codes must appear and both placeholders must be gone, which catches a shipped text
    // whose placeholder is missing or spelled differently.
    EXPECT_NE(prompt.find("TX52011100"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("TX52011200"), std::string::npos) << prompt;
    EXPECT_EQ(prompt.find("DATASET"), std::string::npos) << prompt;
    EXPECT_EQ(prompt.find("DEVICE"), std::string::npos) << prompt;
    for (int part = 1; part <= 6; ++part) {
        const std::string key = "error_cnumbers_does_not_fit_part" + std::to_string(part);
        EXPECT_FALSE(m.context.Dictionary().GetText("keys", key, "text").IsEmpty()) << key;
    }
    // This download raises the question about codes that do not fit, so the option texts never
    // reach a prompt here and are looked up directly.
    for (int part = 1; part <= 3; ++part) {
        const std::string key = "error_cnumbers_Sensor_Electronic_Option_part" + std::to_string(part);
        EXPECT_FALSE(m.context.Dictionary().GetText("keys", key, "text").IsEmpty()) << key;
    }
}
