/*
 * Feeds command-line texts to the parsers of SimOptions and checks both outcomes. Each parser
 * returns whether the text was usable and hands the value and the reason for a refusal back
 * through reference arguments. A refused text must not disturb a value the caller already has, so
 * tests fill it beforehand and look at it again afterwards.
 */
#include <gtest/gtest.h>

#include "frame/sim/SimOptions.h"

namespace {

using namespace frame;

TEST(SimOptions, FaultsFromTheCommandLine)
{
    // The text reads kind:command:count:extra. A missing command or a * gives -1, a missing count
    // gives 1 and a * as count gives -1. The fourth field is the response code for error and the
    // number of bytes kept for short, so error:*:*:16 yields -1, -1 and 16.
    const struct {
        const char* text;
        SimFaultKind kind;
        int command;
        int count;
        uint8_t code;
        size_t keep;
    } cases[] = {
        {"busy", SimFaultKind::Busy, -1, 1, 6, 0},
        {"busy:128:3", SimFaultKind::Busy, 128, 3, 6, 0},
        {"noanswer:12", SimFaultKind::NoAnswer, 12, 1, 6, 0},
        {"error:*:*:16", SimFaultKind::CommandError, -1, -1, 16, 0},
        {"short:0:1:5", SimFaultKind::ShortResponse, 0, 1, 6, 5},
        {"obxbusy:*:2", SimFaultKind::ObxBusy, -1, 2, 6, 0},
        {"nofinish:128", SimFaultKind::NeverFinish, 128, 1, 6, 0},
    };
    for (const auto& c : cases) {
        SimFault fault;
        std::string error;
        ASSERT_TRUE(SimOptions::ParseFault(c.text, fault, error)) << c.text << ": " << error;
        EXPECT_EQ(fault.kind, c.kind) << c.text;
        EXPECT_EQ(fault.command, c.command) << c.text;
        EXPECT_EQ(fault.count, c.count) << c.text;
        EXPECT_EQ(fault.responseCode, c.code) << c.text;
        EXPECT_EQ(fault.keepBytes, c.keep) << c.text;
    }
}

TEST(SimOptions, UnusableFaultsAreRefusedWithAReason)
{
    // 256 does not fit a command byte, a count starts at 1, and busy and nofinish take no fourth
    // field. A field that is opened but left empty, as in short:1:1:, is refused too.
    for (const char* text :
         {"", "slow", "busy:256", "busy:-1", "busy:12:0", "busy:12:x", "busy:12:1:5", "error:1:1:300",
          "short:1:1:", "busy:1:1:1:1", "BUSY", "nofinish:131", "nofinish:128:1:3"}) {
        SimFault fault{SimFaultKind::NoAnswer, 7, 9, 1, 2};
        std::string error;
        EXPECT_FALSE(SimOptions::ParseFault(text, fault, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(fault.command, 7) << text << ": a refused text leaves the fault alone";
    }
}

TEST(SimOptions, CountsAboveTheLimitSayItAndNegativeBusyCountsAreRefused)
{
    struct Case {
        const char* text;
        bool ok;
        int32_t count;
    };
    const Case cases[] = {{"0", true, 0},
                          {"3", true, 3},
                          {"1000000", true, 1000000},
                          {"1000001", false, 0},
                          {"2147483647", false, 0},
                          {"-5", false, 0},
                          {"x", false, 0},
                          {"", false, 0}};
    for (const Case& c : cases) {
        // -1 is none of the expected counts, so a parser that returned true without storing the
        // number would fail even for the text 0.
        int32_t count = -1;
        std::string error;
        EXPECT_EQ(SimOptions::ParseBusyCount(c.text, count, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(count, c.count) << c.text;
        } else {
            EXPECT_NE(error.find("from 0 to 1000000"), std::string::npos) << c.text << ": " << error;
        }
    }
    SimFault fault;
    std::string error;
    // A fault's count shares the upper limit of 1000000 but starts at 1 and also takes *, hence
    // the different wording of the reason.
    EXPECT_FALSE(SimOptions::ParseFault("busy:128:2147483647", fault, error));
    EXPECT_NE(error.find("count is no number from 1 to 1000000 or *"), std::string::npos) << error;
}

TEST(SimOptions, FirmwareRevision)
{
    uint8_t r = 0, s = 0;
    std::string error;
    ASSERT_TRUE(SimOptions::ParseFirmwareRevision("3.1", r, s, error));
    EXPECT_EQ(r, 3);
    EXPECT_EQ(s, 1);
    for (const char* text : {"3", "3.", ".1", "3.1.2", "256.1", "a.b", "-1.2"}) {
        EXPECT_FALSE(SimOptions::ParseFirmwareRevision(text, r, s, error)) << text;
        EXPECT_EQ(r, 3) << text;
    }
}

}  // namespace
