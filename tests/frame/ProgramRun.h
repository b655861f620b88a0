#pragma once
// The program as a person starts it, headless: its exit status and what it printed.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

namespace frametest {

struct ProgramRun {
    int status = -1;  // -1: it did not start or did not end by itself
    std::string out;
    std::string err;
};

// Runs corvex-frame with `args` in `folder` (the test's own when empty), offscreen; `unset` names
// variables of the environment the run goes without.
inline ProgramRun RunProgram(const std::vector<std::string>& args, const std::filesystem::path& folder = {},
                             const std::vector<std::string>& unset = {})
{
    QStringList arguments;
    for (const std::string& arg : args) arguments << QString::fromStdString(arg);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const std::string& name : unset) environment.remove(QString::fromStdString(name));
    program.setProcessEnvironment(environment);
    if (!folder.empty()) program.setWorkingDirectory(QString::fromStdString(folder.string()));
    program.start(QString::fromUtf8(CORVEX_FRAME_PROGRAM), arguments);
    ProgramRun run;
    if (program.waitForStarted(-1) && program.waitForFinished(-1) &&
        program.exitStatus() == QProcess::NormalExit)
        run.status = program.exitCode();
    run.out = program.readAllStandardOutput().toStdString();
    run.err = program.readAllStandardError().toStdString();
    if (run.status == -1) run.err += program.errorString().toStdString();
    return run;
}

}  // namespace frametest
