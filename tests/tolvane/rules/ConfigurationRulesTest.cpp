/*
 * Checks single configuration rule blocks on small data sets: graphic scaling, order code
 * positions, status bytes, backup copy and service password. Each test adds the elements its block
 * needs, attaches the rules, changes the trigger and then reads validity, values and
 * announcements. Elements are added before WithRules, and the status tests also need the online
 * flag set. The list of announced names covers the latest change only, while the count of tree
 * updates runs on across changes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RulesTestFixture.h"

using platform::Variant;
using tolvane::test::RulesContext;

namespace {

const char kScaling[] = "p14400_32_skalierungsmode_grafik/p14400_32_skalierungsmode_grafik";
const char kCentre[] = "s14404_32_skalierung_y/p_14401_32_skalierung_y_mittelwert";
const char kRange[] = "s14404_32_skalierung_y/p_14402_32_skalierung_y_bereich";
const char kCNumber[] = "TC_C_Number_Detected/C_NUMBER_DETECTED";
const char* const kPositions[] = {"cbCNumberDetectPos1", "cbCNumberDetectPos5", "cbCNumberDetectPos6",
                                  "cbCNumberDetectPos7", "cbCNumberDetectPos8", "cbCNumberDetectPos9",
                                  "cbCNumberDetectPos10"};
const char kDirect[] = "CC048/Additional_Status";
const char kObx[] = "CC048_Over_OBX/Additional_Status";
const char* const kStatusBytes[] = {"Cmd48_Byte00", "Cmd48_Byte01", "Cmd48_Byte02", "Cmd48_Byte03",
                                    "Cmd48_Byte04", "Cmd48_Byte05", "Cmd48_Byte08", "Cmd48_Byte11",
                                    "Cmd48_Byte14", "Cmd48_Byte15", "Cmd48_Byte16", "Cmd48_Byte17",
                                    "Cmd48_Byte18", "Cmd48_Byte19"};
const char kCopyBlock[] = "p32767_28_kopiere_parameterblock/p32767_28_kopiere_parameterblock";

std::vector<std::string> Positions(RulesContext& m)
{
    std::vector<std::string> values;
    for (const char* tag : kPositions) {
        const Variant& v = m.Element(tag)->TransientValue;
        // Get returns null for another type, so a Long 1 would read "1?" and fail against the
        // expected "1".
        values.push_back(platform::CStr(v) + (v.Get<int16_t>() ? "" : "?"));  // "?" marks a value not Integer
    }
    return values;
}

// The targets start at 0x55 as a mark for "not written". None of the responses used here holds
// 0xAA, the one byte that reverses to 0x55, so a written target cannot be mistaken for an
// untouched one.
struct StatusContext : RulesContext {
    StatusContext()
    {
        Add(kDirect, Variant(), 1, 25);
        Add(kObx, Variant(), 1, 13);
        for (const char* tag : kStatusBytes) Add(tag, Variant(uint8_t(0x55)), 2);
        Parameters().SetOnline(true);
        WithRules();
    }
    std::vector<int> Bytes()
    {
        std::vector<int> out;
        for (const char* tag : kStatusBytes) {
            const auto* b = Element(tag)->TransientValue.Get<uint8_t>();
            // -1 cannot be a byte value, so a target that holds another type than Byte shows up in
            // the comparison.
            out.push_back(b ? *b : -1);
        }
        return out;
    }
};

// 25 response bytes where byte n holds n + 1 and bytes 0, 1, 2, 3 hold the bit-order examples.
Variant Response(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    // Reversed, these become 0x80, 0x01, 0x0F and 0xA5. The last reads the same in both
    // directions, so it alone would not prove the reversal.
    const uint8_t examples[] = {0x01, 0x80, 0xF0, 0xA5};
    for (size_t i = 0; i < 4 && i < size; ++i) bytes[i] = examples[i];
    return Variant::Bytes(bytes, 1);  // the lower bound does not shift the byte positions
}

// Bit n moves to bit 7 - n. For 5, bits 0 and 2 are set, giving 0x80 + 0x20 = 0xA0.
int Reversed(int byte)
{
    int r = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1 << bit)) r |= 0x80 >> bit;
    return r;
}

}  // namespace

// Mode 1 hides both axis values and mode 0, here given as text, shows them. Mode 2 takes no
// branch: both stay hidden from before and nothing but the trigger is announced.
TEST(GraphicScalingRules, ModeChoosesTheYAxisValues)
{
    RulesContext m;
    m.Add(kScaling, Variant(int16_t(0)));
    m.Add(kCentre, Variant(1.0f), 7);
    m.Add(kRange, Variant(1.0f), 7);
    m.WithRules();
    m.Change(kScaling, Variant(int16_t(1)));
    EXPECT_FALSE(m.Valid(kCentre));
    EXPECT_FALSE(m.Valid(kRange));
    EXPECT_EQ(m.model->Names(), (std::vector<std::string>{kScaling, kCentre, kRange}));
    m.Change(kScaling, Variant(int16_t(2)));
    EXPECT_FALSE(m.Valid(kCentre));
    EXPECT_EQ(m.model->Names(), std::vector<std::string>{kScaling});
    m.Change(kScaling, Variant("0"));
    EXPECT_TRUE(m.Valid(kCentre));
    EXPECT_TRUE(m.Valid(kRange));
}

TEST(OrderCodePositionRules, FamilyMatchAndDigitValues)
{
    struct Case {
        const char* code;
        std::vector<std::string> values;
    };
    // The first value is 1 for codes beginning with TX520 in either letter case and 0 for TX530;
    // the others come from characters 5 to 10. A digit gives its value, any other character its
    // upper-case code less 55: "A" is 65 - 55 = 10, a blank 32 - 55 = -23, "@" 64 - 55 = 9.
    const Case cases[] = {
        {"TX52011100", {"1", "0", "1", "1", "1", "0", "0"}},
        {"tx520A9FGZ", {"1", "0", "10", "9", "15", "16", "35"}},
        {"TX5301aaaa", {"0", "0", "1", "10", "10", "10", "10"}},
        {"TX520 @100", {"1", "0", "-23", "9", "1", "0", "0"}},
    };
    for (const Case& c : cases) {
        RulesContext m;
        m.Add(kCNumber, Variant("TX52011100"), 14, 10);
        for (const char* tag : kPositions) m.Add(tag, Variant(int16_t(0)));
        m.WithRules();
        m.Change(kCNumber, Variant(c.code));
        std::vector<std::string> expected = c.values;
        EXPECT_EQ(Positions(m), expected) << c.code;
        std::vector<std::string> announced{kCNumber};
        announced.insert(announced.end(), std::begin(kPositions), std::end(kPositions));
        EXPECT_EQ(m.model->Names(), announced);
    }
}

TEST(OrderCodePositionRules, ShortCodeFillsThePositionsItHasWithoutError)
{
    RulesContext m;
    m.Add(kCNumber, Variant("TX52011100"), 14, 10);
    // Starting at 7, a digit that does not occur in the short code, makes untouched positions
    // visible.
    for (const char* tag : kPositions) m.Add(tag, Variant(int16_t(7)));
    m.WithRules();
    EXPECT_NO_THROW(m.Change(kCNumber, Variant("TX5204")));
    // "TX5204" has six characters, so positions 5 and 6 get 0 and 4, while 7 to 10 keep their 7
    // and are not announced.
    EXPECT_EQ(Positions(m), (std::vector<std::string>{"1", "0", "4", "7", "7", "7", "7"}));
    EXPECT_EQ(m.model->Names(), (std::vector<std::string>{kCNumber, "cbCNumberDetectPos1",
                                                          "cbCNumberDetectPos5", "cbCNumberDetectPos6"}));
    EXPECT_NO_THROW(m.Change(kCNumber, Variant::Null()));
    EXPECT_EQ(Positions(m)[0], "0");
}

TEST(StatusByteRules, BothFormsReverseTheBitOrder)
{
    StatusContext m;
    m.Change(kDirect, Response(25));
    std::vector<int> expected{0x80,         0x01,         0x0F,         0xA5,         Reversed(5),
                              Reversed(6),  Reversed(9),  Reversed(12), Reversed(15), Reversed(16),
                              Reversed(17), Reversed(18), Reversed(19), 0x55};
    EXPECT_EQ(m.Bytes(), expected);
    std::vector<std::string> announced{kDirect};
    // The last target, Cmd48_Byte19, is left out: no rule writes it, although a response of 25
    // bytes would have a byte 19.
    announced.insert(announced.end(), std::begin(kStatusBytes), std::end(kStatusBytes) - 1);
    EXPECT_EQ(m.model->Names(), announced);

    // A second context gives targets that are all back at 0x55, so values from the direct form
    // cannot hide a row the OBX form skips.
    StatusContext o;
    o.Change(kObx, Response(13));
    // OBX bytes 6 to 10 stand for response bytes 14 to 18; bytes 8 and 11 are not written.
    EXPECT_EQ(o.Bytes(),
              (std::vector<int>{0x80, 0x01, 0x0F, 0xA5, Reversed(5), Reversed(6), 0x55, 0x55, Reversed(7),
                                Reversed(8), Reversed(9), Reversed(10), Reversed(11), 0x55}));
    // One announcement for the trigger and eleven for the targets: bytes 0 to 5 and 14 to 18.
    EXPECT_EQ(o.model->announcements.size(), 12u);
}

TEST(StatusByteRules, OfflineOrEmptyWritesNothing)
{
    StatusContext m;
    m.Parameters().SetOnline(false);
    m.Change(kDirect, Response(25));
    m.Change(kObx, Response(13));
    EXPECT_EQ(m.Bytes(), std::vector<int>(14, 0x55));
    m.Parameters().SetOnline(true);
    // Once online, an Empty value is passed over without an error, whereas a number in its place
    // raises one.
    m.Change(kObx, Variant());
    EXPECT_EQ(m.Bytes(), std::vector<int>(14, 0x55));
    EXPECT_EQ(m.model->Names(), std::vector<std::string>{kObx});
}

// With 9 bytes, the last row that finds its source is Cmd48_Byte08, which takes the value 9. Later
// rows keep their old content but are still announced, giving the trigger plus 13 targets.
TEST(StatusByteRules, DirectFormToleratesMissingBytesEachOnItsOwn)
{
    StatusContext m;
    m.Change(kDirect, Response(9));
    EXPECT_EQ(m.Bytes(), (std::vector<int>{0x80, 0x01, 0x0F, 0xA5, Reversed(5), Reversed(6), Reversed(9),
                                           0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}));
    EXPECT_EQ(m.model->announcements.size(), 14u) << "every row is announced";
    // Text has no bytes to read, yet the change raises no error and the first target keeps the
    // 0x80 from the change before.
    m.Change(kDirect, Variant("not bytes"));
    EXPECT_EQ(m.Bytes()[0], 0x80);
}

// With 8 bytes, the source bytes 6 and 7 still reach targets 14 and 15. Target 16 needs source
// byte 8, which is missing, so the error ends the run there and the targets already written keep
// their new values.
TEST(StatusByteRules, ObxFormStopsAtTheFirstMissingByte)
{
    StatusContext m;
    EXPECT_THROW(m.Change(kObx, Response(8)), platform::VbError);
    EXPECT_EQ(m.Bytes(), (std::vector<int>{0x80, 0x01, 0x0F, 0xA5, Reversed(5), Reversed(6), 0x55, 0x55,
                                           Reversed(7), Reversed(8), 0x55, 0x55, 0x55, 0x55}));
    EXPECT_THROW(m.Change(kObx, Variant(int16_t(1))), platform::VbError);
}

TEST(BackupAndServiceRules, CopyOnEveryChangeRefreshAlwaysPlatformNothing)
{
    RulesContext m;
    m.Add("backup_function", Variant(int16_t(2)), 5);
    m.Add(kCopyBlock, Variant(int16_t(2)), 5);
    m.Add("ServicePassword", Variant(""), 14, 4);
    m.Add("p39100_32_hardware_platform/p39100_32_hardware_platform", Variant(int16_t(1)));
    m.WithRules();
    // The copy block already holds 2 and is announced all the same, so this copy does not test for
    // a difference.
    m.Change("backup_function", Variant(int16_t(2)));
    EXPECT_EQ(m.model->Names(), (std::vector<std::string>{"backup_function", kCopyBlock}));
    m.Change("backup_function", Variant(int16_t(3)));
    EXPECT_TRUE(platform::VbEquals(m.Element(kCopyBlock)->TransientValue, Variant(int16_t(3))));

    // The tree refresh after a password change does not wait for an initialized data set, unlike
    // that of the HART operating mode. An unchanged password refreshes again, hence 2.
    m.Parameters().SetInitialized(false);
    m.Change("ServicePassword", Variant("1234"));
    m.Change("ServicePassword", Variant("1234"));
    EXPECT_EQ(m.site->treeUpdates, 2);

    // Only the trigger itself is announced and the tree count stays at 2, so this change has no
    // further effect.
    m.Change("p39100_32_hardware_platform/p39100_32_hardware_platform", Variant("13"));
    EXPECT_EQ(m.model->Names(),
              std::vector<std::string>{"p39100_32_hardware_platform/p39100_32_hardware_platform"});
    EXPECT_EQ(m.site->treeUpdates, 2);
}
