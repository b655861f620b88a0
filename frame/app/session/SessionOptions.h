#pragma once
// What corvex-frame is asked to do: the verb, the project, the log and the simulated device.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace frame {

struct SessionOptions {
    std::string verb;      // upload, download, parameters, set, documentation, functions, information, open
    std::string verbFile;  // set FILE
    int32_t functionId = 10;
    std::string node;        // open: the tree node to select
    std::string screenshot;  // open: the PNG to write of the window
    std::string project;
    std::string log;
    std::string simState;
    std::string simRevision;   // "R.S"
    std::string simOrderCode;  // 10 characters
    int32_t simBusy = 0;
    std::vector<std::string> simFaults;
    int32_t language = 0x0409;           // a Windows language id
    int32_t userLevel = 4;               // 0 (observer) to 5 (OEM service)
    std::map<std::string, int> answers;  // the answers (vbYes, ...) by question name
    std::string out;                     // the default session's folder
    std::string pace;   // "real" or "instant"; empty: real in a session with windows on a display
    bool help = false;  // --help: the usage, nothing run
    bool noVerb = false;  // refused for want of a verb (and of --out): the usage is shown with the refusal
    std::string systemTag = "Corvex_1";
    std::vector<std::string> given;  // the options the command line gave, in its order
};

// Reads the command line (without the program name). False with `error` for bad input; --help
// anywhere asks for the usage only.
bool ParseCommandLine(const std::vector<std::string>& args, SessionOptions& options, std::string& error);
// False with `error` when a value cannot be used: the simulated device's build and faults, a user level
// FDT does not know, a number that is no Windows language id.
bool CheckOptionValues(const SessionOptions& options, std::string& error);
std::string Usage();
// What standard error shows for a command line ParseCommandLine refused: one line with the cause and where
// to read more; the usage before it for a line without a verb.
std::string Refusal(const SessionOptions& options, const std::string& error);
// Whether `verb` uses `option` ("--project"); the verb "" is the --out session without a verb. A command
// line that gives a verb an option it does not use is refused.
bool UsesOption(const std::string& verb, const std::string& option);

}  // namespace frame
