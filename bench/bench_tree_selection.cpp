// Selecting a node of the main user interface's navigation tree when the tree holds 100,000 extra
// top-level nodes beside the shipped ones (and, for comparison, none): each selection as the user's
// click, with the node's device pages shown.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <sstream>
#include <string>

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSession.h"
#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "platform/core/Services.h"
#include "platform/forms/QtServices.h"
#include "runtime/DTMContext.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"

namespace {

// The shipped navigation with `count` nodes of no contents after its last top-level node.
std::string WithExtraNodes(const std::string& navigation, int64_t count)
{
    std::string extra;
    for (int64_t i = 0; i < count; ++i) {
        // The keys are Extra0 up to Extra followed by count - 1, so i = 7 gives key "Extra7" with
        // the caption "Extra node 7". The benchmark builds the key of the last node by the same
        // pattern, so the two must change together.
        extra +=
            R"(<node key="Extra)" + std::to_string(i) + R"(" caption="Extra node )" + std::to_string(i) +
            R"(" ctl="Tolvane.no_contents" showFlag="showMe" invisibleStatus="false" enabledFlag="enabledAll"/>)";
    }
    std::string text = navigation;
    // Searching from the end finds the outermost closing tag, which puts the new nodes after the
    // last top-level node. Without such a tag the text comes back unchanged.
    const size_t end = text.rfind("</treeview>");
    if (end != std::string::npos) text.insert(end, extra);
    return text;
}

// The argument is the number of extra nodes. Session, tree and interface are made ready first, so
// that only the selections fall into the timed loop.
void BM_SelectNodeInLargeTree(benchmark::State& state)
{
    QApplication& app = bench::Application();
    (void)app;
    platform::ScopedServices services(
        platform::MakeQtServices(QApplication::applicationDirPath().toStdString()));
    std::ostringstream out, err;
    frame::FrameSession session(bench::SessionFor("open"), out, err);
    if (!session.Open()) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    // The cast is to a reference, so a state of another type throws std::bad_cast instead of
    // giving null. It needs the session opened above.
    auto& navigation = *dynamic_cast<tolvane::DTMState&>(*session.Dtm()->DTMContext()->State()).Navigation;
    // Set before the interface is opened, so that handing over the large tree is not part of the
    // timed loop.
    navigation.CurTreeStructure(WithExtraNodes(navigation.StoredTreeStructure(), state.range(0)));
    frame::ActiveXHost host;
    if (!session.OpenUserInterface(host, 10)) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    double milliseconds = 0;
    int64_t selections = 0;
    // For 100000 this is "Extra99999", the node furthest down. For 0 it is "Extra-1", which no
    // node has, and the loop below passes it over.
    const std::string last = "Extra" + std::to_string(state.range(0) - 1);
    for (auto _ : state) {
        for (const std::string& key : {std::string("Node21"), std::string("Node22"), last}) {
            if (key == last && state.range(0) == 0) continue;
            const auto start = std::chrono::steady_clock::now();
            if (!session.SelectNode(host, key)) {
                state.SkipWithError(err.str().c_str());
                break;
            }
            milliseconds +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            ++selections;
        }
    }
    // The framework's time covers a whole round, two selections without extra nodes and three with
    // them. Dividing by the selections made, 6 or 9 over three rounds, makes the two runs
    // comparable.
    state.counters["ms_per_selection"] = selections ? milliseconds / static_cast<double>(selections) : 0;
    session.CloseUserInterface(host);
}
BENCHMARK(BM_SelectNodeInLargeTree)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
