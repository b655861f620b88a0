// The main user interface's status line while the answers of a Read come in: each answer announces one
// value, and the status bar and the status window show the data state again. The data set holds `n`
// values beside the Corvex's own (of no page, as a larger project's would be), and one Read gives each
// of them a new value: twice the values changed, twice the time, when what one announcement costs does
// not grow with the values the data set holds (values x changes would take four times the time).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchSession.h"
#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "platform/core/Services.h"
#include "platform/forms/QtServices.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"

namespace {

void BM_ReadChangingValues(benchmark::State& state)
{
    QApplication& app = bench::Application();
    (void)app;
    platform::ScopedServices services(
        platform::MakeQtServices(QApplication::applicationDirPath().toStdString()));
    std::ostringstream out, err;
    frame::FrameSession session(bench::SessionFor("open"), out, err);
    frame::ActiveXHost host;
    if (!session.Open() || !session.OpenUserInterface(host, 10) || !session.SelectNode(host, "Node198")) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    runtime::ParameterCollection& parameters = session.Dtm()->DTMContext()->Parameters();
    std::vector<std::shared_ptr<tolvane::clsDataElement>> values;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto value = std::make_shared<tolvane::clsDataElement>();
        value->Name = "BenchValue" + std::to_string(i);
        value->ValueType = tolvane::ValueTypes::Float;
        value->TransientValue = platform::Variant(0.0f);
        parameters.Add(value);
        values.push_back(std::move(value));
    }
    float round = 0;
    // The answers of one Read, each announced as the exchange announces it.
    const auto read = [&] {
        round += 1;
        for (const auto& value : values) {
            value->TransientValue = platform::Variant(round);
            parameters.NotifyChanged(value, "");
        }
    };
    read();  // the first announcements of the new values, untimed
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        read();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["values_changed"] = static_cast<double>(values.size());
    state.counters["values_held"] = static_cast<double>(parameters.Count());
    state.counters["us_per_change"] =
        1e6 * seconds / (static_cast<double>(state.iterations()) * static_cast<double>(values.size()));
    session.CloseUserInterface(host);
}
BENCHMARK(BM_ReadChangingValues)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
