// The communication monitor's log and its decoding of transaction responses.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/XMLHelper.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/dtm/MonitorLog.h"
#include "tolvane/dtm/MonitorResponse.h"

namespace {

using tolvane::MonitorLine;
using tolvane::MonitorLog;
namespace colors = tolvane::MonitorColors;

// Puts both strings into the XML unescaped, so they must not contain quotes, "<" or "&".
std::string Response(const std::string& command, const std::string& bytes)
{
    return "<FDT><DataExchangeResponse commandNumber=\"" + command +
           "\"><fdt:CommunicationData byteArray=\"" + bytes + "\"/></DataExchangeResponse></FDT>";
}

// A response document and the exact lines, text and colour, that it must decode to.
struct Decoding {
    const char* name;
    std::string response;
    std::vector<MonitorLine> lines;
};

// Only command 128 has an object header: its first five bytes, ten characters, are set off by "--"
// and split into a two-byte object number, high byte first, and three single bytes. From
// 0102030405 come 0x0102 = 258, then 3, 4 and 5. Fewer than five bytes give error lines in place
// of the header values.
TEST(MonitorResponse, DecodesCommandDataAndObjectHeader)
{
    const Decoding cases[] = {
        {"object command",
         Response("128", "0102030405AABB"),
         {{" CmdNr = 128", colors::kDetail},
          {" Data  = 0102030405--AABB", colors::kDetail},
          {" ObjNr = 258\t SubNr = 3\t Ctrl  = 4\t Len   = 5", colors::kDetail}}},
        {"short object header",
         Response("128", "0102"),
         {{" CmdNr = 128", colors::kDetail},
          {" Data  = 0102--OBX Command Header incomplete", colors::kError},
          {"ByteArray contains less then 5 Bytes", colors::kError}}},
        {"other command",
         Response("48", "00FF12"),
         {{" CmdNr = 48", colors::kDetail}, {" Data  = 00FF12", colors::kDetail}}},
        {"object number above 7FFF, lower case",
         Response("128", "ff01a0b0c0"),
         {{" CmdNr = 128", colors::kDetail},
          {" Data  = ff01a0b0c0--", colors::kDetail},
          {" ObjNr = 65281\t SubNr = 160\t Ctrl  = 176\t Len   = 192", colors::kDetail}}},
        // Characters that are no hexadecimal digits are shown as they came.
        {"not hexadecimal",
         Response("128", "0x1FZZ-1+2 tail"),
         {{" CmdNr = 128", colors::kDetail},
          {" Data  = 0x1FZZ-1+2-- tail", colors::kDetail},
          {" ObjNr = 0x1F\t SubNr = ZZ\t Ctrl  = -1\t Len   = +2", colors::kDetail}}},
        {"no data",
         "<FDT><DataExchangeResponse commandNumber=\"3\"/></FDT>",
         {{" CmdNr = 3", colors::kDetail}}},
        {"communication error",
         "<FDT><fdt:CommunicationError communicationError=\"busy\"/></FDT>",
         {{" Error = busy", colors::kError}}},
        {"neither", "<FDT><Other/></FDT>", {}},
        {"unreadable", "<FDT>", {{"Response document not readable", colors::kError}}},
    };
    // One helper serves all cases, so a response must not show anything left from the document
    // before it; "neither" expects no lines right after an error response.
    runtime::XMLHelper xml;
    for (const Decoding& c : cases)
        EXPECT_EQ(tolvane::TransactionResponseLines(xml, c.response), c.lines) << c.name;
}

// Reduces the log to its texts for tests in which colour and kind don't matter.
std::vector<std::string> Texts(const MonitorLog& log)
{
    std::vector<std::string> texts;
    for (const auto& line : log.Lines()) texts.push_back(line.text);
    return texts;
}

// The switches act when a line arrives, not when the log is read: the first interface line stays
// in the log after its kind has been switched off.
TEST(MonitorLog, TheCheckBoxesFilterTheTwoKindsOfLine)
{
    MonitorLog log;
    log.ShowProtocolLines = false;
    // Take reports whether the line was kept, which MessageLine does not tell its caller.
    EXPECT_EQ(log.Take("IDtm_Config()", colors::kInterface, true), MonitorLog::Outcome::Appended);
    EXPECT_EQ(log.Take(" CmdNr = 3", colors::kDetail, false), MonitorLog::Outcome::Rejected);
    log.ShowProtocolLines = true;
    log.ShowInterfaceLines = false;
    log.MessageLine("IDtm_SetLanguage()", colors::kInterface, true);
    log.MessageLine(" CmdNr = 48", colors::kDetail, false);
    EXPECT_EQ(log.Text(), "IDtm_Config()\r\n CmdNr = 48\r\n");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].color, colors::kInterface);
    EXPECT_TRUE(lines[0].isInterface);
    EXPECT_EQ(lines[1].color, colors::kDetail);
}

TEST(MonitorLog, NearItsLimitTheOldestTwentyLinesGoWithTheirColours)
{
    MonitorLog log(1100);  // lines are dropped once the text passes 100 characters
    // The index doubles as the colour, so the check below notices text and colour drifting apart.
    // Ten lines of 7 characters and four of 8 make 102, so "line14" triggers the drop. Fewer than
    // 20 lines exist then and all go, leaving "line14" to "line24", 88 characters.
    for (int i = 0; i < 25; ++i) log.MessageLine("line" + std::to_string(i), i, false);
    // 25 lines of 7 or 8 characters: the drop happened when the 15th line arrived.
    const auto lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    // The length is tested before a line is added, so the text may exceed 100 by one line of up to
    // 8 characters.
    EXPECT_LE(log.Text().size(), 100u + 8u);
    for (const auto& line : lines) EXPECT_EQ("line" + std::to_string(line.color), line.text);
    EXPECT_EQ(lines.back().text, "line24");
    // The list of lines and the plain text must still describe the same log after a drop.
    std::string joined;
    for (const auto& line : lines) joined += line.text + "\r\n";
    EXPECT_EQ(joined, log.Text());

    // A log without 20 line ends goes whole; a line holding its own CR LF counts as two.
    MonitorLog one(1010);
    // This makes 44 characters with two line ends, already past the small limit, so the next line
    // finds the log too long and replaces it.
    one.MessageLine(std::string(20, 'x') + "\r\n" + std::string(20, 'y'), 1, false);
    one.MessageLine("next", 2, false);
    EXPECT_EQ(one.Text(), "next\r\n");
    EXPECT_EQ(Texts(one), std::vector<std::string>{"next"});
}

TEST(MonitorLog, ClearEmptiesTheLogAndItFillsAgain)
{
    MonitorLog log;
    log.MessageLine("a", 0, true);
    log.Clear();
    EXPECT_EQ(log.Text(), "");
    EXPECT_TRUE(log.Lines().empty());
    // Clearing must reset the lines together with the text, or "a" would reappear beside "b".
    log.MessageLine("b", 0, true);
    EXPECT_EQ(Texts(log), std::vector<std::string>{"b"});
}

TEST(MonitorLog, SaveWritesThePlainTextAndAFailureKeepsTheLog)
{
    tolvane::test::TempFolder folder;
    MonitorLog log;
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // "e" is one.
    log.MessageLine(
        "Gr\xC3\xB6\xC3\x9F"
        "e",
        colors::kDetail, false);
    log.MessageLine("IDtm_Config()", colors::kInterface, true);
    const auto file = folder.Path() / "log.txt";
    // The old content is longer than the start of the new, so leftovers would show if the file
    // were not truncated.
    tolvane::test::WriteFile(file, "an older, longer file that is replaced");
    ASSERT_TRUE(log.Save(file));
    // The log holds UTF-8, but the file gets one byte per character: C3 B6 becomes F6 and C3 9F
    // becomes DF. One more CR LF follows the last line's own.
    EXPECT_EQ(tolvane::test::ReadFile(file),
              "Gr\xF6\xDF"
              "e\r\nIDtm_Config()\r\n\r\n");

    std::string why;
    // Save does not create the missing folder; it returns false and names the file in the reason.
    EXPECT_FALSE(log.Save(folder.Path() / "missing" / "log.txt", &why));
    EXPECT_NE(why.find("log.txt"), std::string::npos);
    EXPECT_FALSE(log.Save(folder.Path(), &why)) << "a folder is no file";
    // The log must still hold its UTF-8 text after one successful and two failed saves.
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"Gr\xC3\xB6\xC3\x9F"
                                                    "e",
                                                    "IDtm_Config()"}));
}

}  // namespace
