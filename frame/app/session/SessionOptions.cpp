/*
 * Turns the words of the command line into SessionOptions or into one error text. Two tables drive
 * it: kVerbs gives each verb a bit, and kOptions gives each option the bits of the verbs that use
 * it; the check for unused options and the usage by verb are read from them. ParseCommandLine
 * first gathers option values and loose words, then settles the verb, then checks the options
 * against it and last their values. A new option needs a row in kOptions and a branch in
 * ParseCommandLine.
 */
#include "frame/app/session/SessionOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include "frame/app/session/ConsoleMessageBox.h"
#include "frame/sim/SimOptions.h"

namespace frame {
namespace {

// The verbs as bits of the option table; kSession is the --out session without a verb.
enum VerbBit : uint16_t {
    kSession = 1 << 0,
    kUpload = 1 << 1,
    kDownload = 1 << 2,
    kParameters = 1 << 3,
    kSet = 1 << 4,
    kDocumentation = 1 << 5,
    kFunctions = 1 << 6,
    kInformation = 1 << 7,
    kOpen = 1 << 8,
};
// The verbs that meet the simulated device, and those that load the data set (from the project).
constexpr uint16_t kDevice = kSession | kUpload | kDownload | kOpen;
// functions and information are in neither mask, which leaves them --language as their only
// option.
constexpr uint16_t kDataSet = kDevice | kParameters | kSet | kDocumentation;

struct Verb {
    const char* name;
    // The verb with its argument, as the usage prints it.
    const char* usage;
    uint16_t bit;
};
// The empty name in the last row lets a line without a verb be looked up like the others.
constexpr Verb kVerbs[] = {
    {"upload", "upload", kUpload},
    {"download", "download", kDownload},
    {"parameters", "parameters", kParameters},
    {"set", "set FILE", kSet},
    {"documentation", "documentation", kDocumentation},
    {"functions", "functions", kFunctions},
    {"information", "information", kInformation},
    {"open", "open", kOpen},
    {"", "--out DIR (no verb)", kSession},
};

struct Option {
    const char* name;
    uint16_t verbs;     // the verbs that use it
    const char* value;  // what its value is, as the usage names it
};
// The order of the rows is the order in messages and in the usage. An option that is parsed but
// has no row here would be refused for each verb.
constexpr Option kOptions[] = {
    {"--project", kDataSet, "FILE"},
    {"--log", kDevice | kSet, "FILE"},
    {"--sim-state", kDevice, "FILE"},
    {"--sim-revision", kDevice, "R.S"},
    {"--sim-order-code", kDevice, "CODE"},
    {"--sim-busy", kDevice, "N"},
    {"--sim-fault", kDevice, "KIND[:COMMAND[:COUNT[:VALUE]]]"},
    {"--pace", kDevice, "real|instant"},
    {"--answers", kDevice, "NAME=ANSWER,..."},
    {"--language", kDataSet | kFunctions | kInformation, "ID"},
    {"--user-level", kDataSet, "N"},
    {"--out", kSession | kOpen, "DIR"},
    {"--function", kDocumentation | kOpen, "N"},
    {"--node", kOpen, "KEY"},
    {"--screenshot", kOpen, "FILE"},
};

// The whole word must match, so --log=FILE is not split into a name and a value and finds nothing.
const Option* FindOption(const std::string& name)
{
    for (const Option& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

const Verb* FindVerb(const std::string& name)
{
    for (const Verb& verb : kVerbs)
        if (name == verb.name) return &verb;
    return nullptr;
}

// The options `verb` uses, in the table's order.
std::string OptionsOf(const Verb& verb)
{
    std::string list;
    for (const Option& option : kOptions)
        if (option.verbs & verb.bit) list += (list.empty() ? "" : " ") + std::string(option.name);
    return list;
}

// An option the verb does not use ends the run before anything is done, naming both.
bool CheckOptionsUsed(const SessionOptions& options, std::string& error)
{
    const Verb* verb = FindVerb(options.verb);
    // TakeVerb runs first and has refused an unknown verb by then.
    if (!verb) return true;
    for (const std::string& given : options.given) {
        if (UsesOption(options.verb, given)) continue;
        const std::string who = options.verb.empty() ? "the --out session without a verb" : options.verb;
        // For example, functions with --project gives "--project is not used by functions (it
        // takes --language)".
        error = given + " is not used by " + who + " (it takes " + OptionsOf(*verb) + ")";
        return false;
    }
    // open writes one picture: --screenshot names its file, --out the folder of its default name.
    const auto named = [&](const char* option) {
        return std::find(options.given.begin(), options.given.end(), option) != options.given.end();
    };
    if (options.verb == "open" && named("--out") && named("--screenshot")) {
        error =
            "open takes --out DIR or --screenshot FILE, not both: --screenshot names the picture's file, "
            "--out the folder of DIR/functionN.png";
        return false;
    }
    return true;
}

// Reads decimal, or hexadecimal after 0x: 0x409 gives 1033. A minus sign is accepted, and a number
// too large for int32_t fails.
bool ToInt(const std::string& text, int32_t& value)
{
    int base = 10;
    std::string_view digits = text;
    // A bare 0x is too short for this branch; it is read as decimal and fails at the x.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    // from_chars stops without an error at the first character that does not fit, so "12a" is
    // caught only by the test of the end.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return ec == std::errc() && end == digits.data() + digits.size();
}

// The verb and, for "set", its file, from the words of the line that are no options.
bool TakeVerb(const std::vector<std::string>& words, SessionOptions& options, std::string& error)
{
    // An empty word (an unset shell variable) names nothing: it is no verb and no file.
    if (std::find(words.begin(), words.end(), std::string()) != words.end()) {
        error = "an empty argument names nothing: give the verb (and for set its FILE) as words";
        return false;
    }
    // Counts the words taken so far. Whatever is left over is an error: in "set a.xml b.xml" it is
    // b.xml.
    size_t used = 0;
    if (!words.empty()) options.verb = words[used++];
    if (options.verb == "set") {
        if (used >= words.size()) {
            error = "set needs a file";
            return false;
        }
        options.verbFile = words[used++];
    }
    if (used < words.size()) {
        error = "unexpected argument " + words[used];
        return false;
    }
    if (options.verb.empty() && options.out.empty()) {
        error = "no verb given: name one of the verbs above";
        // Makes Refusal print the whole usage before the error, which is why the text says
        // "above".
        options.noVerb = true;
        return false;
    }
    // An empty verb gets here only with --out given, and finds the last row of kVerbs.
    if (FindVerb(options.verb)) return true;
    error = "unknown verb " + options.verb;
    return false;
}

bool CheckUserLevel(int32_t level, std::string& error)
{
    if (level >= 0 && level <= 5) return true;
    error = "--user-level: " + std::to_string(level) +
            " is no user level; expected 0 (observer), 1 (operator), 2 (maintenance), 3 (planning "
            "engineer), 4 (administrator) or 5 (OEM service)";
    return false;
}

// A language id: a primary language in its low 10 bits, a sub-language in the 6 above.
bool CheckLanguage(int32_t id, std::string& error)
{
    // 1033 is 0x409: primary language 9, sub-language 1. 1024 is in range, but its low 10 bits are
    // 0, so it is refused.
    if (id > 0 && id <= 0xFFFF && (id & 0x3FF) != 0) return true;
    error = "--language: " + std::to_string(id) +
            " is no Windows language id; expected 1 to 65535 with a primary language in the low 10 "
            "bits, e.g. 1033 for English";
    return false;
}

}  // namespace

// Tests the values by parsing them into locals that are then dropped. The order code was already
// parsed once on the command line, so its parser has to accept its own result.
bool CheckOptionValues(const SessionOptions& options, std::string& error)
{
    std::string code;
    uint8_t revision = 0, subRevision = 0;
    if (!options.simOrderCode.empty() && !SimOptions::ParseOrderCode(options.simOrderCode, code, error))
        return false;
    if (!options.simRevision.empty() &&
        !SimOptions::ParseFirmwareRevision(options.simRevision, revision, subRevision, error))
        return false;
    // Ends at the first fault that does not parse, with the parser's error.
    for (const std::string& text : options.simFaults) {
        SimFault fault;
        if (!SimOptions::ParseFault(text, fault, error)) return false;
    }
    // Checked whether or not the options were given, so the defaults must pass as well.
    return CheckUserLevel(options.userLevel, error) && CheckLanguage(options.language, error);
}

namespace {

// The options of each verb, verbs that take the same ones on one line.
std::string OptionsByVerb()
{
    std::string text = "options by verb (an option the verb does not use ends the run with status 2):\n";
    // Marks the verbs already printed on the line of an earlier verb with the same options.
    std::vector<bool> told(std::size(kVerbs));
    for (size_t i = 0; i < std::size(kVerbs); ++i) {
        if (told[i]) continue;
        std::string verbs = kVerbs[i].usage;
        const std::string options = OptionsOf(kVerbs[i]);
        // functions and information take the same options, so they share the line "functions,
        // information".
        for (size_t j = i + 1; j < std::size(kVerbs); ++j)
            if (!told[j] && OptionsOf(kVerbs[j]) == options) {
                verbs += std::string(", ") + kVerbs[j].usage;
                told[j] = true;
            }
        constexpr size_t kIndent = 28, kWidth = 104;
        std::string line = "  " + verbs;
        // Pads to the column where the options begin, with at least one space after longer verbs:
        // "  upload, download" has 18 characters and is filled up to 28.
        line.resize(std::max<size_t>(line.size() + 1, kIndent), ' ');
        std::istringstream words(options);
        bool first = true;
        for (std::string word; words >> word; first = false) {
            // The 1 is the space before the word, so a line may be exactly 104 characters long.
            // The first word is never moved to a new line.
            if (!first && line.size() + 1 + word.size() > kWidth) {
                text += line + "\n";
                // The indent already separates the next word, so no space is added in this case.
                line = std::string(kIndent, ' ');
            } else if (!first) {
                line += ' ';
            }
            line += word;
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace

std::string Usage()
{
    std::string questions;
    // Read from the list of questions itself, so a new question appears in the usage without a
    // change here.
    for (const ConsoleMessageBox::Question& q : ConsoleMessageBox::Questions()) {
        std::string line = "  " + std::string(q.name) + "=" + ConsoleMessageBox::Choices(q.buttons);
        line.resize(std::max<size_t>(line.size() + 1, 36), ' ');
        questions += line + "(" + ConsoleMessageBox::AnswerWord(q.unanswered) + ") " + q.about + "\n";
    }
    // The lines for verbs and options are written by hand and must be kept in step with the
    // tables; only the part by verb follows them.
    return "usage: corvex-frame VERB [options] (options may stand anywhere on the line)\n"
           "       corvex-frame --out DIR [options]: upload the simulated device into DIR; headless, then a\n"
           "       picture of every tree node and user-interface function in DIR/screens and "
           "DIR/contact_sheet.png\n"
           "verbs: upload | download | parameters | set FILE | documentation [--function N] | functions |"
           " information |\n"
           "       open [--function N] [--node KEY] [--screenshot FILE] (default function 10)\n"
           "options: --project FILE --log FILE --sim-state FILE --sim-revision R.S --sim-order-code CODE\n"
           "         --sim-busy N --sim-fault KIND[:COMMAND[:COUNT[:VALUE]]] --language ID --user-level N\n"
           "         --answers NAME=ANSWER,... --out DIR (without a verb: an upload session written into "
           "DIR;\n"
           "         open: the folder of its picture, not with --screenshot)\n"
           "         --pace real|instant (the device answers after the wire time of a 1200 bit/s loop, or at "
           "once)\n" +
           OptionsByVerb() +
           "answers: every question shows its name on its MESSAGE line ([NAME: Yes/No]); --answers "
           "NAME=ANSWER,...\n"
           "         answers it by that name. A question not answered takes the answer that writes nothing "
           "(in\n"
           "         brackets below) and a line names it; an answer whose question did not come is named at "
           "the\n"
           "         end. Headless runs always answer so; on a display the boxes are real, and with "
           "--answers "
           "the\n"
           "         questions it names are answered by it and the other boxes are printed, but a question "
           "it\n"
           "         does not name shows its real box.\n" +
           questions;
}

std::string Refusal(const SessionOptions& options, const std::string& error)
{
    if (options.noVerb) return Usage() + "corvex-frame: " + error + "\n";
    return "corvex-frame: " + error + "; see corvex-frame --help\n";
}

// False for an unknown verb as well as an unknown option. The empty verb stands for the session
// without one: with --out it gives true, while upload with --out gives false.
bool UsesOption(const std::string& verb, const std::string& option)
{
    const Verb* v = FindVerb(verb);
    for (const Option& o : kOptions)
        if (option == o.name) return v && (o.verbs & v->bit);
    return false;
}

// Fills the options while it reads, so after a false return they hold what was read before the
// error.
bool ParseCommandLine(const std::vector<std::string>& args, SessionOptions& options, std::string& error)
{
    // Options may stand anywhere; the remaining words are the verb and its argument.
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the value of this option and moves i onto it, so the loop
        // continues behind it. A leading dash is not looked at, which lets --user-level -1 reach
        // the range check with its own message.
        const auto value = [&](std::string& into) {
            const Option* option = FindOption(a);
            // The table's description completes the message, as in "--log needs a value: --log
            // FILE".
            const std::string what = option ? std::string(option->value) : "a value";
            if (i + 1 >= args.size()) {
                error = a + " needs a value: " + a + " " + what;
                return false;
            }
            // An empty value (an unset shell variable) names nothing; it is no default.
            if (args[i + 1].empty()) {
                error = a + " is given an empty value: give " + a + " " + what;
                return false;
            }
            into = args[++i];
            return true;
        };
        // Adds the number test to value. Hexadecimal passes too, so --language 0x409 is the same
        // as 1033.
        const auto number = [&](int32_t& into) {
            std::string text;
            if (!value(text)) return false;
            if (!ToInt(text, into)) {
                error = a + ": \"" + text + "\" is not a number";
                return false;
            }
            return true;
        };
        std::string text;
        // Returns true at once: later words are not read and no verb is checked, so the caller has
        // to look at help before using the other options. An error in an earlier word still comes
        // first.
        if (a == "--help" || a == "-h") {
            options.help = true;
            return true;
        }
        if (a == "--project") {
            if (!value(options.project)) return false;
        } else if (a == "--log") {
            if (!value(options.log)) return false;
        } else if (a == "--sim-state") {
            if (!value(options.simState)) return false;
        } else if (a == "--sim-revision") {
            if (!value(options.simRevision)) return false;
        } else if (a == "--sim-order-code") {
            // Stores the parser's result, whereas --sim-revision above keeps the text as given.
            if (!value(text) || !SimOptions::ParseOrderCode(text, options.simOrderCode, error)) return false;
        } else if (a == "--sim-busy") {
            if (!value(text) || !SimOptions::ParseBusyCount(text, options.simBusy, error)) return false;
        } else if (a == "--sim-fault") {
            if (!value(text)) return false;
            // Kept as text in the order given; CheckOptionValues parses each one at the end.
            options.simFaults.push_back(text);
        } else if (a == "--language") {
            if (!number(options.language)) return false;
        } else if (a == "--user-level") {
            if (!number(options.userLevel)) return false;
        } else if (a == "--function") {
            if (!number(options.functionId)) return false;
        } else if (a == "--node") {
            if (!value(options.node)) return false;
        } else if (a == "--screenshot") {
            if (!value(options.screenshot)) return false;
        } else if (a == "--answers") {
            if (!value(text) || !ConsoleMessageBox::ParseAnswers(text, options.answers, error)) return false;
        } else if (a == "--pace") {
            if (!value(options.pace)) return false;
            if (options.pace != "real" && options.pace != "instant") {
                error = "--pace: \"" + options.pace + "\" is neither real nor instant";
                return false;
            }
        } else if (a == "--out") {
            if (!value(options.out)) return false;
        } else if (!a.empty() && a[0] == '-') {
            // A lone dash ends here too. An empty word does not: it joins the words and is refused
            // by TakeVerb.
            error = "unknown option " + a;
            return false;
        } else {
            words.push_back(a);
            // Skips the test for repeated options, since a repeated word is for TakeVerb to judge.
            continue;
        }
        // A second value would leave it open which one counts; faults and answers add up.
        if (a != "--sim-fault" && a != "--answers" &&
            std::find(options.given.begin(), options.given.end(), a) != options.given.end()) {
            error = a + " is given more than once: give it once";
            return false;
        }
        // Keeps the order of the line, so CheckOptionsUsed names the first option that does not
        // fit the verb.
        options.given.push_back(a);
    }
    // The verb has to be known before the options can be held against it. The first check that
    // fails ends the chain, so the error holds one message.
    return TakeVerb(words, options, error) && CheckOptionsUsed(options, error) &&
           CheckOptionValues(options, error);
}

}  // namespace frame
