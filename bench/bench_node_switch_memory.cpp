// Heap bytes in use while the main user interface switches tree nodes, offscreen on an uploaded data set
// of the simulated device: between two nodes with device pages (after a warm-up and after 250, 500 and
// 1,000 switches) and round after round over every node of the tree, with the growth per switch.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QApplication>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "bench/support/BenchApplication.h"

#include "bench/support/BenchSession.h"
#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "platform/core/Services.h"
#include "platform/forms/QtServices.h"
#include "tolvane/pagehost/ctlNavigContainer.h"

namespace {

double BytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The main user interface open on the uploaded data set; `Select` fails the benchmark on a refusal.
class OpenUserInterface {
public:
    explicit OpenUserInterface(benchmark::State& state)
        : state_(state),
          app_(bench::Application()),
          services_(platform::MakeQtServices(QApplication::applicationDirPath().toStdString())),
          session_(bench::SessionFor("open"), out_, err_)
    {
        ok_ = session_.Open() && session_.Transfer(true) && session_.OpenUserInterface(host_, 10);
        if (!ok_) state.SkipWithError(err_.str().c_str());
    }
    ~OpenUserInterface() { session_.CloseUserInterface(host_); }
    bool Ok() const { return ok_; }
    bool Select(const std::string& key)
    {
        ok_ = ok_ && session_.SelectNode(host_, key);
        if (!ok_) state_.SkipWithError(err_.str().c_str());
        return ok_;
    }
    // The keys of the tree's nodes that can be selected.
    std::vector<std::string> Nodes()
    {
        std::vector<std::string> keys;
        const std::string tree =
            dynamic_cast<tolvane::ctlNavigContainer&>(*host_.Control()).GuiTreeStructure();
        for (size_t at = tree.find("key=\""); at != std::string::npos; at = tree.find("key=\"", at + 1)) {
            const size_t from = at + 5;
            std::string key = tree.substr(from, tree.find('"', from) - from);
            if (ok_ && session_.SelectNode(host_, key)) keys.push_back(std::move(key));
        }
        return keys;
    }

private:
    benchmark::State& state_;
    QApplication& app_;
    platform::ScopedServices services_;
    std::ostringstream out_;
    std::ostringstream err_;
    frame::FrameSession session_;
    frame::ActiveXHost host_;
    bool ok_ = false;
};

// Prints the bytes in use after the warm-up and at each mark (counted in switches after the warm-up),
// and sets the counters; `switchTo(n)` runs switches until n have been made in all.
void MeasureGrowth(benchmark::State& state, const char* what, int warmUp, const std::vector<int>& marks,
                   const std::function<bool(int)>& switchTo)
{
    if (!switchTo(warmUp)) return;
    const double warm = BytesInUse();
    std::printf("%s: %12.0f bytes in use after a warm-up of %d switches\n", what, warm, warmUp);
    for (const int mark : marks) {
        if (!switchTo(warmUp + mark)) return;
        const double bytes = BytesInUse();
        std::printf("%s: %12.0f bytes after %5d more switches, %+9.1f bytes per switch\n", what, bytes, mark,
                    (bytes - warm) / mark);
        state.counters["bytes_" + std::to_string(mark)] = bytes;
    }
    state.counters["bytes_warm"] = warm;
    state.counters["growth_per_switch"] =
        (state.counters["bytes_" + std::to_string(marks.back())] - warm) / marks.back();
}

// Node21 and Node22 in turn: the calibration and the filter pages of the sensor.
void BM_MemoryPerNodeSwitch(benchmark::State& state)
{
    OpenUserInterface ui(state);
    int switches = 0;
    const auto switchTo = [&](int until) {
        for (; switches < until; ++switches)
            if (!ui.Select(switches % 2 == 0 ? "Node21" : "Node22")) return false;
        return true;
    };
    for (auto _ : state)
        if (ui.Ok()) MeasureGrowth(state, "Node21/Node22", 100, {250, 500, 1000}, switchTo);
}
BENCHMARK(BM_MemoryPerNodeSwitch)->Unit(benchmark::kSecond)->Iterations(1);

// Every node of the tree in turn; the warm-up fills the transaction log up to the lines it keeps.
void BM_MemoryOverEveryNode(benchmark::State& state)
{
    OpenUserInterface ui(state);
    const std::vector<std::string> nodes = ui.Nodes();
    const int round = static_cast<int>(nodes.size());
    int switches = 0;
    const auto switchTo = [&](int until) {
        for (; switches < until; ++switches)
            if (!ui.Select(nodes[static_cast<size_t>(switches) % nodes.size()])) return false;
        return true;
    };
    state.counters["nodes"] = round;
    for (auto _ : state)
        if (ui.Ok()) MeasureGrowth(state, "every node", 15 * round, {10 * round, 30 * round}, switchTo);
}
BENCHMARK(BM_MemoryOverEveryNode)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
