// Every page of the main user interface's tree and every function's user interface, opened on the
// uploaded data set and on the same data set with every String value 100,000 characters long: the time
// of each (set-up, first paint) side by side, the slowest in the counters.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchSession.h"
#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/UserInterfaceFunctions.h"
#include "platform/core/Services.h"
#include "platform/forms/QtServices.h"
#include "platform/forms/TreeView.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tests/frame/LongStrings.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/tree/ctlNavTree.h"

namespace {

constexpr size_t kLongLength = 100000;
// Function id of the main user interface. It is opened first for its tree pages and left out of
// the later loop over the other functions.
constexpr int32_t kMainUserInterface = 10;

// Uploads the simulated device into `path`.
bool UploadProject(const std::filesystem::path& path, std::string& errors)
{
    std::ostringstream out, err;
    frame::FrameSession session(bench::SessionFor("upload"), out, err);
    // Each step runs only if the one before it succeeded, so a failed upload never leaves a saved
    // project that looks complete.
    const bool saved = session.Open() && session.Transfer(true) && session.SaveProject(path.string());
    // Closed even after a failure, and before the error text is read, so that messages from
    // closing are included.
    const bool closed = session.Close();
    errors = err.str();
    return saved && closed;
}

// The keys of the nodes the tree shows, each before its children.
std::vector<std::string> ShownNodes(tolvane::ctlNavigContainer& ui)
{
    // The keys are copied out as strings, so the list does not depend on node objects while the
    // caller selects one page after another.
    std::vector<std::string> keys;
    const auto* tree = dynamic_cast<wayfell::ctlNavTree*>(ui.NavBrowser().NavTree().get());
    // Held in a std::function because the lambda calls itself for the children. A node's key goes
    // in before the recursion, which gives parents before children.
    const std::function<void(const std::vector<platform::Node*>&)> collect = [&](const auto& nodes) {
        for (const platform::Node* node : nodes) {
            keys.push_back(node->Key());
            collect(node->ChildNodes());
        }
    };
    // If the control is not a ctlNavTree the cast gives null and the list stays empty.
    if (tree) collect(tree->Tree().Roots());
    return keys;
}

// A page that failed to open in any run stays at -1.
double Median(std::vector<double> runs)
{
    // One negative run spoils the whole series, as does having no runs: {12, -1, 14} gives -1 and
    // not 12.
    if (runs.empty() || *std::min_element(runs.begin(), runs.end()) < 0) return -1;
    std::sort(runs.begin(), runs.end());
    // The middle of three runs is index 1. With an even number it is the upper of the two middle
    // values, so {1, 2, 3, 4} gives 3.
    return runs[runs.size() / 2];
}

// Asks Median first, so that a page with a failed run is reported as -1 here too, even if its
// other runs were slow.
double Worst(const std::vector<double>& runs)
{
    return Median(runs) < 0 ? -1 : *std::max_element(runs.begin(), runs.end());
}

// Times one step on a clock that never jumps back. The step's result goes to `ok`, since the
// return value is the time.
double Milliseconds(const std::function<bool()>& step, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Page name -> milliseconds of each run; a page that failed to open counts as -1.
using Timings = std::map<std::string, std::vector<double>>;

// Opens every page and user interface on the project at `path` as the service user.
bool TimePages(const std::filesystem::path& path, std::vector<std::string>& order, Timings& timings,
               std::string& errors)
{
    // Measures in a fixed sequence: project load, main user interface, each tree node, then each
    // remaining function. It returns false only if the project or the main user interface fails to
    // open; a single failed page is recorded and the run goes on.
    std::ostringstream out, err;
    frame::FrameSession session(bench::SessionFor("open", path.string()), out, err);
    bool ok = false;
    const double loading = Milliseconds([&] { return session.Open(); }, ok);
    if (!ok) {
        errors = err.str();
        return false;
    }
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    // The password element and the user level are set before the tree structure is updated, and
    // all of it before the user interface opens, so that the nodes read later are those for this
    // user.
    context.Parameters().Item("ServicePassword")->LetTransientValue(platform::Variant(std::string("3852")));
    context.UserInfo().SetUserLevel(2);
    dynamic_cast<tolvane::DTMState&>(*context.State()).Navigation->UpdateCurTreeStructure();

    // Adds one run to the named page. `order` keeps each name once, at its first appearance,
    // although both data sets and all iterations pass through here; the map alone would sort the
    // pages by name.
    const auto record = [&](const std::string& name, double ms, bool ok) {
        if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
        timings[name].push_back(ok ? ms : -1);
    };
    record("project load", loading, ok);
    const auto open = [&](frame::ActiveXHost& host, int32_t functionId) {
        const bool opened = session.OpenUserInterface(host, functionId);
        // Grabbing the window forces it to paint, so the measured time holds the first paint as
        // well as the set-up.
        if (opened) host.Window()->grab();
        return opened;
    };
    {
        frame::ActiveXHost host;
        record("function 10", Milliseconds([&] { return open(host, kMainUserInterface); }, ok), ok);
        if (!ok) {
            errors = err.str();
            return false;
        }
        auto& ui = dynamic_cast<tolvane::ctlNavigContainer&>(*host.Control());
        // The list of nodes is taken once, before the first selection, so selecting pages cannot
        // change what is being looped over.
        for (const std::string& key : ShownNodes(ui)) {
            const double ms = Milliseconds(
                [&] {
                    const bool selected = session.SelectNode(host, key);
                    // The paint belongs to the timed step, as when a user interface is opened.
                    host.Window()->grab();
                    return selected;
                },
                ok);
            record(key, ms, ok);
        }
        session.CloseUserInterface(host);
    }
    std::vector<frame::UserInterfaceFunction> functions;
    // The functions come from the DTM itself, so the loop follows whatever it offers.
    frame::ReadUserInterfaceFunctions(session.Dtm(), functions);
    for (const frame::UserInterfaceFunction& function : functions) {
        if (function.id == kMainUserInterface) continue;
        // Each function gets a host of its own, so nothing carries over from the one opened
        // before.
        frame::ActiveXHost host;
        const double ms = Milliseconds([&] { return open(host, function.id); }, ok);
        record("function " + std::to_string(function.id), ms, ok);
        if (ok) session.CloseUserInterface(host);
    }
    session.Close();
    errors = err.str();
    return true;
}

void BM_OpenEveryPageWithLongStrings(benchmark::State& state)
{
    // The services must be in place before any session or control is made, and last until the
    // benchmark returns.
    platform::ScopedServices services(
        platform::MakeQtServices(QApplication::applicationDirPath().toStdString()));
    const runtime::test::TempFolder folder("bench_long_strings");
    const std::filesystem::path normal = folder.Path() / "normal.xml";
    const std::filesystem::path lengthened = folder.Path() / "long.xml";
    std::string errors;
    // Both projects are prepared outside the timed loop. If only the lengthening fails, the
    // message carries whatever text the upload left.
    if (!UploadProject(normal, errors) || !frametest::LengthenStrings(normal, lengthened, kLongLength)) {
        state.SkipWithError(("no project: " + errors).c_str());
        return;
    }
    std::vector<std::string> order;
    // One shared page order but two sets of timings, so that both columns of the table can be
    // looked up by the same name.
    Timings usual, lengthy;
    for (auto _ : state) {
        // Each run opens a copy: closing may write the project.
        std::filesystem::copy_file(normal, folder.Path() / "run.xml",
                                   std::filesystem::copy_options::overwrite_existing);
        if (!TimePages(folder.Path() / "run.xml", order, usual, errors)) {
            state.SkipWithError(errors.c_str());
            return;
        }
        std::filesystem::copy_file(lengthened, folder.Path() / "run.xml",
                                   std::filesystem::copy_options::overwrite_existing);
        if (!TimePages(folder.Path() / "run.xml", order, lengthy, errors)) {
            state.SkipWithError(errors.c_str());
            return;
        }
    }
    std::printf("%-14s %9s %9s %9s   (ms: median of %d runs; worst; -1: not opened)\n", "page", "normal",
                "long", "long max", static_cast<int>(state.iterations()));
    double worst = 0;
    std::string worstPage;
    for (const std::string& page : order) {
        // A page seen in only one data set has no runs in the other; the lookup then creates an
        // empty list, which counts as -1.
        const double longest = Worst(lengthy[page]);
        std::printf("%-14s %9.1f %9.1f %9.1f\n", page.c_str(), Median(usual[page]), Median(lengthy[page]),
                    longest);
        // Starting from 0 keeps pages at -1 from winning. The project load is left out because it
        // is not a page: with a load of 300 ms and pages at 120 and 90, the slowest is 120.
        if (page != "project load" && longest > worst) worst = longest, worstPage = page;
    }
    std::printf("slowest page with long strings: %s, %.1f ms\n", worstPage.c_str(), worst);
    // One less than the names, because "project load" is among them after every successful run.
    state.counters["pages"] = static_cast<double>(order.size() - 1);
    state.counters["slowest_long_ms"] = worst;
    state.counters["load_long_ms"] = Median(lengthy["project load"]);
}
// The fixed count gives each page three runs, enough for a median and a worst value.
BENCHMARK(BM_OpenEveryPageWithLongStrings)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
