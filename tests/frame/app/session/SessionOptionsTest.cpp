/*
 * Holds one table of verbs and their options against three sources: the command-line parser, the
 * usage text and the running program. The first test feeds the parser one line for each pair of
 * verb and option and expects success just where the table lists the option. The second reads the
 * usage text back into a map of the table's own shape and compares the two. The third starts the
 * program with a refused option and looks at its status, its output and the folder.
 */
#include "frame/app/session/SessionOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/frame/ProgramRun.h"
#include "tests/runtime/TempFolder.h"

// Each verb takes the options the README's table gives it; an option a verb does not use ends the run
// with status 2 before anything is done, naming the option and the verb.
namespace optionuse {
namespace {

// The order of the names counts: the usage test compares whole vectors, so these lists must name
// the options in the order in which the usage prints them.
const std::vector<std::string> kDevice = {"--project",        "--log",      "--sim-state", "--sim-revision",
                                          "--sim-order-code", "--sim-busy", "--sim-fault", "--pace",
                                          "--answers",        "--language", "--user-level"};
const std::vector<std::string> kDataSet = {"--project", "--language", "--user-level"};

// The first list is taken by value, so the shared constant passed in stays as it is. The added
// options go to the end: With(kDataSet, {"--function"}) gives --project, --language, --user-level,
// --function.
std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// The options each verb uses; "" is the --out session without a verb.
const std::map<std::string, std::vector<std::string>>& Expected()
{
    static const std::map<std::string, std::vector<std::string>> table = {
        {"upload", kDevice},
        {"download", kDevice},
        {"parameters", kDataSet},
        {"set", {"--project", "--log", "--language", "--user-level"}},
        {"documentation", With(kDataSet, {"--function"})},
        {"functions", {"--language"}},
        {"information", {"--language"}},
        {"open", With(kDevice, {"--out", "--function", "--node", "--screenshot"})},
        {"", With(kDevice, {"--out"})},
    };
    return table;
}

// Every option with a value it takes.
const std::vector<std::pair<std::string, std::string>> kOptions = {
    {"--project", "p.xml"},
    {"--log", "t.log"},
    {"--sim-state", "s.mem"},
    {"--sim-revision", "2.2"},
    {"--sim-order-code", "TX52011100"},
    {"--sim-busy", "1"},
    {"--sim-fault", "busy:128:1"},
    {"--pace", "instant"},
    {"--answers", "hardware-mismatch=yes"},
    {"--language", "1033"},
    {"--user-level", "2"},
    {"--out", "dir"},
    {"--function", "10"},
    {"--node", "Node21"},
    {"--screenshot", "ui.png"},
};

bool Listed(const std::vector<std::string>& options, const std::string& option)
{
    return std::find(options.begin(), options.end(), option) != options.end();
}

TEST(OptionUse, EachVerbTakesItsOptionsAndRefusesTheOthersNamingBoth)
{
    for (const auto& [verb, uses] : Expected()) {
        for (const auto& [option, value] : kOptions) {
            SCOPED_TRACE((verb.empty() ? std::string("the --out session") : verb) + " " + option);
            std::vector<std::string> line;
            if (!verb.empty()) line.push_back(verb);
            if (verb == "set") line.push_back("in.xml");
            // Without a verb it is --out that asks for the session, so it goes in front of the
            // option under test: "--pace" is parsed as --out dir --pace instant. When --out is
            // itself under test it is left out here, or it would be given twice.
            if (verb.empty() && option != "--out") line.insert(line.end(), {"--out", "dir"});
            line.insert(line.end(), {option, value});
            frame::SessionOptions parsed;
            std::string error;
            const bool used = Listed(uses, option);
            EXPECT_EQ(frame::ParseCommandLine(line, parsed, error), used) << error;
            // The lookup is asked directly as well, so that it and the parser cannot come to
            // differ unnoticed.
            EXPECT_EQ(frame::UsesOption(verb, option), used);
            if (used) continue;
            const std::string who = verb.empty() ? "the --out session without a verb" : verb;
            // rfind with position 0 tries the start of the text only, so the result 0 means that
            // the message begins with these words.
            EXPECT_EQ(error.rfind(option + " is not used by " + who + " (it takes ", 0), 0u) << error;
        }
    }
    // An option given with its default value is given all the same.
    frame::SessionOptions parsed;
    std::string error;
    // The option stands before the verb here, so it can be judged only once the verb further on is
    // known.
    EXPECT_FALSE(frame::ParseCommandLine({"--function", "10", "upload"}, parsed, error));
    EXPECT_EQ(error.rfind("--function is not used by upload", 0), 0u) << error;
}

// The usage's lines of options by verb state the same table: each verb once, with exactly its options.
TEST(OptionUse, TheUsageListsTheOptionsOfEachVerb)
{
    const std::string usage = frame::Usage();
    const size_t from = usage.find("options by verb");
    ASSERT_NE(from, std::string::npos) << usage;
    std::istringstream lines(usage.substr(usage.find('\n', from) + 1));
    std::map<std::string, std::vector<std::string>> listed;
    std::vector<std::string> verbs;
    // The block ends at the first line that is not indented by two blanks.
    for (std::string line; std::getline(lines, line) && line.starts_with("  ");) {
        constexpr size_t kOptionsAt = 28;
        // A blank in the third column marks a line that continues the options above it, so the
        // verbs read last are kept.
        if (line[2] != ' ') {
            verbs.clear();
            std::istringstream names(line.substr(2, kOptionsAt - 2));
            // Columns 2 to 27 hold the verbs, parted by commas. Blanks before a name are skipped
            // by std::ws and those after it are erased, so "upload, download   " gives "upload"
            // and "download".
            for (std::string name; std::getline(names >> std::ws, name, ',');) {
                name.erase(name.find_last_not_of(' ') + 1);
                // Two entries are printed with their operand and are turned back into the table's
                // keys, "" and "set".
                verbs.push_back(name == "--out DIR (no verb)" ? "" : name == "set FILE" ? "set" : name);
            }
        }
        // The min keeps substr from throwing on a line shorter than 28 characters; such a line
        // just gives no words.
        std::istringstream words(line.substr(std::min(line.size(), kOptionsAt)));
        for (std::string word; words >> word;)
            for (const std::string& verb : verbs) listed[verb].push_back(word);
    }
    // A verb printed twice fails here, since its options are then collected twice, and so does a
    // verb printed without options, since it never gets an entry.
    EXPECT_EQ(listed, Expected());
}

// The program itself: a refused option ends the run with status 2 before anything is done.
TEST(OptionUse, TheProgramRefusesAnUnusedOptionBeforeItDoesAnything)
{
    const runtime::test::TempFolder folder("option_use");
    const std::filesystem::path out = folder.Path() / "out";
    const frametest::ProgramRun run = frametest::RunProgram({"upload", "--out", out.string()}, folder.Path());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.err.rfind("corvex-frame: --out is not used by upload (it takes ", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace optionuse
