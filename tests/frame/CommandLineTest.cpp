// The command line as a person types it: a refusal is one line with its cause and where to read more
// (status 2, nothing done); the usage comes for --help and for a line without a verb; an empty value
// counts as no value of any kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "frame/app/session/SessionOptions.h"
#include "tests/frame/ProgramRun.h"
#include "tests/runtime/TempFolder.h"

namespace commandline {
namespace {

constexpr const char* kSeeHelp = "; see corvex-frame --help\n";

size_t Lines(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

struct Refused {
    std::vector<std::string> line;
    std::string cause;  // the refusal's line without "corvex-frame: " and the pointer to --help
};

// Each refusal of the command line: one line, the cause first, then where to look; nothing is written.
TEST(CommandLineRefusal, EveryRefusalIsOneLineWithItsCauseAndWhereToLook)
{
    const Refused cases[] = {
        {{"fly"}, "unknown verb fly"},
        {{"upload", "--bogus"}, "unknown option --bogus"},
        {{"upload", "--out", "d"},
         "--out is not used by upload (it takes --project --log --sim-state --sim-revision --sim-order-code "
         "--sim-busy --sim-fault --pace --answers --language --user-level)"},
        {{"upload", "--project", "a.xml", "--project", "b.xml"},
         "--project is given more than once: give it once"},
        {{"upload", "--pace", "slow"}, "--pace: \"slow\" is neither real nor instant"},
        {{"upload", "--answers", "yes"},
         "--answers: \"yes\" names no question; answer each question by its name, NAME=ANSWER, NAME one of "
         "other-device-type, unsupported-firmware, older-firmware, unsupported-old-firmware, newer-firmware, "
         "unknown-firmware, hardware-mismatch, empty-project, write-initial, write-lacked, run-command, "
         "overwrite-data-file, save-changes"},
        {{"set"}, "set needs a file"},
        {{"upload", "extra"}, "unexpected argument extra"},
        {{"upload", "--project"}, "--project needs a value: --project FILE"},
        {{"open", "--out", "pictures", "--screenshot", "ui.png"},
         "open takes --out DIR or --screenshot FILE, not both: --screenshot names the picture's file, --out "
         "the folder of DIR/functionN.png"},
    };
    const runtime::test::TempFolder folder("command_line_refusal");
    for (const Refused& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.line));
        frame::SessionOptions parsed;
        std::string error;
        EXPECT_FALSE(frame::ParseCommandLine(c.line, parsed, error));
        EXPECT_EQ(frame::Refusal(parsed, error), "corvex-frame: " + c.cause + kSeeHelp);
    }
    // The program prints exactly that line (a few of them, each a process of its own).
    for (const size_t at : {size_t{0}, size_t{4}, std::size(cases) - 1}) {
        SCOPED_TRACE(::testing::PrintToString(cases[at].line));
        const frametest::ProgramRun run = frametest::RunProgram(cases[at].line, folder.Path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "corvex-frame: " + cases[at].cause + kSeeHelp);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "nothing is written";
    }
}

// The usage: asked for with --help (standard output, status 0), and shown for a line without a verb, its
// cause last so that it stays in sight (standard error, status 2).
TEST(CommandLineRefusal, TheUsageComesForHelpAndForALineWithoutAVerb)
{
    const runtime::test::TempFolder folder("command_line_usage");
    const std::string usage = frame::Usage();
    ASSERT_GT(Lines(usage), 30u) << "the usage is long: a refusal does not repeat it";
    const frametest::ProgramRun help = frametest::RunProgram({"upload", "--help"}, folder.Path());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usage);
    EXPECT_EQ(help.err, "");
    const std::string noVerb = usage + "corvex-frame: no verb given: name one of the verbs above\n";
    for (const std::vector<std::string>& line :
         {std::vector<std::string>{}, {"--project", "p.xml"}, {"--language", "1031"}}) {
        SCOPED_TRACE(::testing::PrintToString(line));
        frame::SessionOptions parsed;
        std::string error;
        EXPECT_FALSE(frame::ParseCommandLine(line, parsed, error));
        EXPECT_EQ(frame::Refusal(parsed, error), noVerb);
    }
    const frametest::ProgramRun bare = frametest::RunProgram({"--project", "p.xml"}, folder.Path());
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, noVerb);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

struct Empty {
    std::vector<std::string> line;  // the option with an empty value last
    std::string cause;
};

// An empty value (an unset shell variable: --project "$P") is no value: the option that takes a value
// refuses it, whatever its default would be, and so does an empty verb or file.
TEST(CommandLineRefusal, AnEmptyValueIsRefusedByEveryOptionThatTakesOne)
{
    const Empty cases[] = {
        {{"parameters", "--project", ""}, "--project is given an empty value: give --project FILE"},
        {{"upload", "--log", ""}, "--log is given an empty value: give --log FILE"},
        {{"set", "in.xml", "--log", ""}, "--log is given an empty value: give --log FILE"},
        {{"upload", "--sim-state", ""}, "--sim-state is given an empty value: give --sim-state FILE"},
        {{"upload", "--sim-revision", ""}, "--sim-revision is given an empty value: give --sim-revision R.S"},
        {{"upload", "--sim-order-code", ""},
         "--sim-order-code is given an empty value: give --sim-order-code CODE"},
        {{"upload", "--sim-busy", ""}, "--sim-busy is given an empty value: give --sim-busy N"},
        {{"upload", "--sim-fault", ""},
         "--sim-fault is given an empty value: give --sim-fault KIND[:COMMAND[:COUNT[:VALUE]]]"},
        {{"upload", "--pace", ""}, "--pace is given an empty value: give --pace real|instant"},
        {{"upload", "--answers", ""}, "--answers is given an empty value: give --answers NAME=ANSWER,..."},
        {{"functions", "--language", ""}, "--language is given an empty value: give --language ID"},
        {{"parameters", "--user-level", ""}, "--user-level is given an empty value: give --user-level N"},
        {{"--out", ""}, "--out is given an empty value: give --out DIR"},
        {{"open", "--out", ""}, "--out is given an empty value: give --out DIR"},
        {{"documentation", "--function", ""}, "--function is given an empty value: give --function N"},
        {{"open", "--node", ""}, "--node is given an empty value: give --node KEY"},
        {{"open", "--screenshot", ""}, "--screenshot is given an empty value: give --screenshot FILE"},
        {{"set", ""}, "an empty argument names nothing: give the verb (and for set its FILE) as words"},
        {{"", "--out", "d"},
         "an empty argument names nothing: give the verb (and for set its FILE) as words"},
    };
    const runtime::test::TempFolder folder("command_line_empty");
    std::vector<std::string> checked;
    for (const Empty& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.line));
        frame::SessionOptions parsed;
        std::string error;
        EXPECT_FALSE(frame::ParseCommandLine(c.line, parsed, error));
        EXPECT_EQ(error, c.cause);
        if (c.line.size() >= 2 && c.line[c.line.size() - 2].starts_with("--"))
            checked.push_back(c.line[c.line.size() - 2]);
    }
    // Every option that takes a value is among them; the program itself says it in one line.
    for (const char* option : {"--project", "--log", "--sim-state", "--sim-revision", "--sim-order-code",
                               "--sim-busy", "--sim-fault", "--pace", "--answers", "--language",
                               "--user-level", "--out", "--function", "--node", "--screenshot"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), option), checked.end()) << option;
    const frametest::ProgramRun run = frametest::RunProgram({"--project", "", "parameters"}, folder.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "corvex-frame: --project is given an empty value: give --project FILE" + std::string(kSeeHelp));
    EXPECT_EQ(run.out, "") << "no data set is printed";
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// `set` of a project's own export into a new project: its read-only values (some 400 of the device's,
// object headers among them) are information the new project does not hold. One line says how many and
// that they are only read from the device; the log, where one is given, names each.
TEST(SetOfAnExport, OneLineCountsTheReadOnlyValuesLeftAndTheLogNamesThem)
{
    const runtime::test::TempFolder folder("set_of_an_export");
    const std::filesystem::path& at = folder.Path();
    ASSERT_EQ(frametest::RunProgram({"--project", "p.xml", "upload"}, at).status, 0);
    const frametest::ProgramRun exported = frametest::RunProgram({"--project", "p.xml", "parameters"}, at);
    ASSERT_EQ(exported.status, 0) << exported.err;
    WriteAll(at / "e.xml", exported.out);

    const frametest::ProgramRun run = frametest::RunProgram({"--project", "new.xml", "set", "e.xml"}, at);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "set e.xml: the file's values were given; the new project new.xml was made\n");
    const std::regex line(
        "corvex-frame: set e\\.xml: the file states ([0-9]+) values that are only read from the device "
        "\\(writeAccess=\"false\"\\) otherwise than the project holds them: they are information, not "
        "requests, and were left as the project holds them; the other values were set \\(--log FILE names "
        "them\\)\n");
    std::smatch said;
    ASSERT_TRUE(std::regex_match(run.err, said, line)) << run.err;
    const int left = std::stoi(said[1]);
    EXPECT_GT(left, 300);

    const frametest::ProgramRun logged =
        frametest::RunProgram({"--project", "logged.xml", "set", "e.xml", "--log", "set.log"}, at);
    EXPECT_EQ(logged.status, 0) << logged.err;
    EXPECT_EQ(logged.err,
              "corvex-frame: set e.xml: the file states " + std::to_string(left) +
                  " values that are only read from the device (writeAccess=\"false\") otherwise "
                  "than the project holds them: they are information, not requests, and were left "
                  "as the project holds them; the other values were set (the log set.log names "
                  "them)\n");
    const std::string log = ReadAll(at / "set.log");
    EXPECT_EQ(Lines(log), static_cast<size_t>(left));
    EXPECT_NE(
        log.find("NOTE set e.xml: only read from the device, left as the project holds it: Manufacturer "
                 "identification code\n"),
        std::string::npos)
        << log;
    EXPECT_EQ(ReadAll(at / "logged.xml"), ReadAll(at / "new.xml")) << "the log changes nothing else";
}

// The order code is only read from the device: `set` takes none from a document, whatever the project
// stores (here `Long 5`, no order code at all). Marked read-only it is information, left; otherwise it is
// refused. Only an upload gives the project the device's.
TEST(SetOfAnExport, TheOrderCodeIsNeverTakenFromADocument)
{
    const runtime::test::TempFolder folder("set_order_code");
    const std::filesystem::path& at = folder.Path();
    ASSERT_EQ(frametest::RunProgram({"--project", "p.xml", "--sim-state", "d.mem", "upload"}, at).status, 0);
    const std::string line =
        "<Property name=\"TC_C_Number_Detected/C_NUMBER_DETECTED\" type=\"String\" "
        "value=\"TX52011100\" />";
    const std::string long5 =
        "<Property name=\"TC_C_Number_Detected/C_NUMBER_DETECTED\" type=\"Long\" value=\"5\" />";
    std::string project = ReadAll(at / "p.xml");
    ASSERT_NE(project.find(line), std::string::npos);
    project.replace(project.find(line), line.size(), long5);
    WriteAll(at / "p.xml", project);
    struct Case {
        const char* access;  // the document's writeAccess attribute
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"", 1, "is not taken: this value is only read from the device"},
        {" writeAccess=\"false\"", 0,
         "the file states 1 value that is only read from the device (writeAccess=\"false\") otherwise than "
         "the project holds it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.access);
        WriteAll(
            at / "code.xml",
            "<FDT xmlns=\"x-schema:DTMParameterSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
            "<DtmVariables><DtmVariable name=\"TC_C_Number_Detected/C_NUMBER_DETECTED\"><fdt:Value" +
                std::string(c.access) +
                "><fdt:Display string=\"TX52014100\"/></fdt:Value></DtmVariable></DtmVariables></FDT>\n");
        const frametest::ProgramRun run =
            frametest::RunProgram({"--project", "p.xml", "set", "code.xml"}, at);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_NE(ReadAll(at / "p.xml").find(long5), std::string::npos) << "the project's line stays";
        EXPECT_EQ(ReadAll(at / "p.xml").find("TX52014100"), std::string::npos);
    }
    // A download is refused until an upload takes the device's order code.
    EXPECT_EQ(frametest::RunProgram({"--project", "p.xml", "--sim-state", "d.mem", "download"}, at).status,
              1);
    ASSERT_EQ(frametest::RunProgram({"--project", "p.xml", "--sim-state", "d.mem", "upload"}, at).status, 0);
    EXPECT_NE(ReadAll(at / "p.xml").find(line), std::string::npos);
}

}  // namespace
}  // namespace commandline
