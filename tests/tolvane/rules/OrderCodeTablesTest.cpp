/*
 * Checks the tables that translate positions 8 to 10 of an order code into hardware and counter
 * settings, and the question steps that build such a code. Table fillers are run one by one and
 * looked up with chosen characters, while the step tests set answer elements in a rules context
 * and follow the returned step numbers. The two sides meet in one check: a recursive walk gathers
 * the codes the questions can produce, and each must find a row in all seven tables.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RulesTestFixture.h"
#include "tolvane/rules/DeviceDetectStep.h"
#include "tolvane/rules/IOConfigTableBuilders.h"
#include "tolvane/rules/clsIOConfigTables.h"

using platform::Variant;
using tolvane::clsIOConfigTables;
using namespace tolvane::VeltrumIOConfigTableHelpers;

namespace {

using Filler = void (*)(clsIOConfigTables&);

// twoResults marks the tables whose rows carry a detection value as result 1 and a hardware value
// as result 2; the others are asked for result 1 only.
struct Table {
    const char* name;
    Filler fill;
    bool twoResults;
};

// The order is part of the tests: Lookup joins its results in this sequence, and the expected row
// counts are listed in it too.
const Table kTables[] = {
    {"platform", FillHardwarePlatformTable, false},
    {"slot A", FillHardwareATable, true},
    {"slot B", FillHardwareBTable, true},
    {"slot C", FillHardwareCTable, true},
    {"slot D", FillHardwareDTable, true},
    {"counter 1", FillCounter1SelectionTable, false},
    {"counter 2", FillCounter2SelectionTable, false},
};

clsIOConfigTables Filled(Filler fill)
{
    clsIOConfigTables t;
    fill(t);
    return t;
}

// Results of all seven tables for positions 8, 9, 10, as "platform|detA/hwA|...|c1|c2".
std::string Lookup(const std::string& p8, const std::string& p9, const std::string& p10)
{
    std::string out;
    for (const Table& table : kTables) {
        const clsIOConfigTables t = Filled(table.fill);
        // Comparing addresses tells the first table apart, so no bar is put in front of its
        // result.
        if (&table != &kTables[0]) out += "|";
        out += t.GetResultParamForCNumber(1, p8, p9, p10);
        if (table.twoResults) out += "/" + t.GetResultParamForCNumber(2, p8, p9, p10);
    }
    return out;
}

// Every order code the questions can build, walked through every answer of every step.
void Walk(tolvane::test::RulesContext& m, int16_t step, const std::string& code, std::set<std::string>& codes)
{
    for (int16_t answer = 0; answer <= 5; ++answer) {
        // Question n belongs to step n + 1, so step 2 sets Question1. Deeper calls leave their
        // questions at the last answer tried, which does not matter because each level sets its
        // own question before it asks.
        m.Element("device_detect_cb_Question" + std::to_string(step - 1))->TransientValue = Variant(answer);
        // Each answer starts from a copy of the same prefix, because the step writes its result
        // into the string it is given.
        std::string next = code;
        const int16_t to = DeviceDetectStep(m.context, step, next);
        if (to == 0) {
            EXPECT_EQ(next, code) << "an unknown answer keeps the code";
            continue;
        }
        // Step 8 means the code is complete, so it is collected and the walk goes no deeper.
        if (to == 8) {
            codes.insert(next);
            continue;
        }
        Walk(m, to, next, codes);
    }
}

std::set<std::string> AllQuestionCodes()
{
    tolvane::test::RulesContext m;
    for (int q = 1; q <= 6; ++q) m.Add("device_detect_cb_Question" + std::to_string(q), Variant(int16_t(0)));
    std::set<std::string> codes;
    Walk(m, 2, "", codes);
    return codes;
}

}  // namespace

TEST(OrderCodeTables, RowCounts)
{
    const size_t rows[] = {15, 8, 8, 3, 2, 5, 2};
    for (size_t i = 0; i < std::size(kTables); ++i)
        EXPECT_EQ(Filled(kTables[i].fill).Rows().size(), rows[i]) << kTables[i].name;
}

TEST(OrderCodeTables, LookupsOfTheDocumentedCodes)
{
    struct Case {
        const char *p8, *p9, *p10, *expected;
    };
    // platform | slot A | slot B | slot C | slot D | counter 1 | counter 2
    const Case cases[] = {
        {"1", "1", "0", "1|1/1|3/4|2/4|6/3|2|1"},  // default order code TX52011100
        {"1", "A", "B", "1|1/1|1/1|2/4|6/3|2|1"},  // slot A row 1 before row 3, slot B row 1 before row 2
        {"D", "1", "0", "13|1/1|7/3|5/7|5/7|3|3"},
        {"F", "1", "0", "|1/1|7/3|5/7|5/7|3|3"},  // no platform row
        {"4", "A", "C", "7|1/1|6/3|1/1|6/3|1|1"},
        {"2", "0", "5", "2|5/7|/|1/1|6/3|2|1"},  // slot B row 5 needs 0 at position 10
        {"D", "0", "0", "4|5/7|5/7|5/7|5/7|3|3"},
        {"d", "1", "0", "|1/1|7/3|/|/||"},  // lower case matches only wildcard lists
        {"2", "1", "0", "3|1/1|7/3|1/1|6/3|1|1"},
        {"4", "8", "8", "5|5/7|5/7|1/1|6/3|1|1"},
    };
    // An empty part means that no row matched: for F10 the text begins with a bar, and for d10
    // slots C and D show only a slash. The start 13|1/1 for D10 reads as platform 13, then
    // detection 1 and hardware 1 for slot A.
    for (const Case& c : cases) EXPECT_EQ(Lookup(c.p8, c.p9, c.p10), c.expected) << c.p8 << c.p9 << c.p10;
}

TEST(OrderCodeTables, WildcardOnlyAsFirstEntryAndExactCharacters)
{
    clsIOConfigTables t;
    // Row order decides: a text that fits both rows gets the result of this one, as it was added
    // first.
    t.AddTableLines({"A", "x"}, {"x"}, {"x"}, "1", "");
    t.AddTableLines({"x"}, {"x"}, {"x"}, "2", "two");
    EXPECT_EQ(t.GetResultParamForCNumber(1, "x", "0", "0"), "1");  // a later "x" is an ordinary entry
    EXPECT_EQ(t.GetResultParamForCNumber(1, "B", "0", "0"), "2");
    EXPECT_EQ(t.GetResultParamForCNumber(2, "B", "0", "0"), "two");
    EXPECT_EQ(t.GetResultParamForCNumber(7, "A", "0", "0"), "");    // result 2 of a one-result row
    EXPECT_EQ(t.GetResultParamForCNumber(1, "AB", "0", "0"), "2");  // only the wildcard takes a longer text
    EXPECT_EQ(clsIOConfigTables().GetResultParamForCNumber(1, "1", "1", "0"), "");
}

TEST(OrderCodeTables, EveryQuestionCodeFindsARowInEveryTable)
{
    const std::set<std::string> codes = AllQuestionCodes();
    EXPECT_EQ(codes.size(), 50u);
    for (const std::string& code : codes) {
        ASSERT_EQ(code.size(), 10u) << code;
        EXPECT_EQ(code.substr(0, 7), "TX52011");
        for (const Table& table : kTables) {
            const clsIOConfigTables t = Filled(table.fill);
            // Positions count from 1 and substr from 0, so position 8 is offset 7; TX52011D88
            // gives D, 8 and 8.
            const std::string p8 = code.substr(7, 1), p9 = code.substr(8, 1), p10 = code.substr(9, 1);
            EXPECT_NE(t.GetResultParamForCNumber(1, p8, p9, p10), "") << code << " " << table.name;
            if (table.twoResults) {
                EXPECT_NE(t.GetResultParamForCNumber(2, p8, p9, p10), "") << code;
            }
        }
    }
}

TEST(DeviceDetectStep, PathsOfTheQuestions)
{
    tolvane::test::RulesContext m;
    for (int q = 1; q <= 6; ++q) m.Add("device_detect_cb_Question" + std::to_string(q), Variant(int16_t(0)));
    auto answer = [&](int q, int16_t a) {
        m.Element("device_detect_cb_Question" + std::to_string(q))->TransientValue = Variant(a);
    };

    struct Step {
        int16_t step;
        int question;
        int16_t answer;
        const char* code;
        int16_t next;
    };
    // The second path answers 4, 2, 1, 3 in steps 2 to 5; steps 3, 4 and 5 add one character each
    // until TX520114C8 is complete. In the third path step 6 adds nothing and only leads on to
    // step 4.
    const std::vector<std::vector<Step>> paths = {
        {{2, 1, 0, "TX52011100", 8}},
        {{2, 1, 4, "TX52011", 3},
         {3, 2, 2, "TX520114", 4},
         {4, 3, 1, "TX520114C", 5},
         {5, 4, 3, "TX520114C8", 8}},
        {{2, 1, 1, "TX52011D", 6}, {6, 5, 1, "TX52011D", 4}, {4, 3, 3, "TX52011D88", 8}},
        {{2, 1, 3, "TX52011F", 7}, {7, 6, 2, "TX52011FK0", 8}},
        {{2, 1, 2, "TX52011E", 6}, {6, 5, 2, "TX52011E00", 8}},
    };
    for (const auto& path : paths) {
        // Step 2 must replace the text rather than append to it, or this word would remain in
        // front.
        std::string code = "previous";
        for (const Step& s : path) {
            answer(s.question, s.answer);
            EXPECT_EQ(DeviceDetectStep(m.context, s.step, code), s.next) << s.code;
            EXPECT_EQ(code, s.code);
        }
    }
}

TEST(DeviceDetectStep, UnknownAnswersAndStepsKeepTheCode)
{
    tolvane::test::RulesContext m;
    for (int q = 1; q <= 6; ++q) m.Add("device_detect_cb_Question" + std::to_string(q), Variant(int16_t(0)));
    std::string code = "TX52011";
    m.Element("device_detect_cb_Question1")->TransientValue = Variant(int16_t(5));
    EXPECT_EQ(DeviceDetectStep(m.context, 2, code), 0);
    m.Element("device_detect_cb_Question2")->TransientValue = Variant(int16_t(3));
    EXPECT_EQ(DeviceDetectStep(m.context, 3, code), 0);
    m.Element("device_detect_cb_Question2")->TransientValue = Variant::Null();
    EXPECT_EQ(DeviceDetectStep(m.context, 3, code), 0);
    // Steps 8 and 1 have no question to evaluate, so both return 0 and leave the code as it is.
    EXPECT_EQ(DeviceDetectStep(m.context, 8, code), 0);
    EXPECT_EQ(DeviceDetectStep(m.context, 1, code), 0);
    EXPECT_EQ(code, "TX52011");
    // Answers compare as numbers: a text holding a number counts.
    m.Element("device_detect_cb_Question2")->TransientValue = Variant("1");
    EXPECT_EQ(DeviceDetectStep(m.context, 3, code), 8);
    EXPECT_EQ(code, "TX52011210");
}
