// The main user interface offscreen on an uploaded data set: opening it to its start node, switching
// between two tree nodes with real device pages, and one read of every page through the toolbar on
// the simulated device.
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
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tests/frame/ToolbarClicks.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pagehost/ctlNavigContainer.h"

namespace {

// A session with the uploaded data set and Qt's services, set up before the timed loop.
class UploadedSession {
public:
    explicit UploadedSession(benchmark::State& state)
        : app_(bench::Application()),
          services_(platform::MakeQtServices(QApplication::applicationDirPath().toStdString())),
          session_(bench::SessionFor("open"), out_, err_)
    {
        if (!session_.Open() || !session_.Transfer(true)) state.SkipWithError(err_.str().c_str());
    }
    frame::FrameSession& operator*() { return session_; }
    std::string Errors() const { return err_.str(); }
    tolvane::clsNavigation& Navigation()
    {
        return *dynamic_cast<tolvane::DTMState&>(*session_.Dtm()->DTMContext()->State()).Navigation;
    }

private:
    QApplication& app_;
    platform::ScopedServices services_;
    std::ostringstream out_;
    std::ostringstream err_;
    frame::FrameSession session_;
};

void BM_OpenMainUserInterface(benchmark::State& state)
{
    UploadedSession uploaded(state);
    auto& session = *uploaded;
    for (auto _ : state) {
        frame::ActiveXHost host;
        if (!session.OpenUserInterface(host, 10)) {
            state.SkipWithError(uploaded.Errors().c_str());
            break;
        }
        state.PauseTiming();
        session.CloseUserInterface(host);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMainUserInterface)->Unit(benchmark::kMillisecond);

// Switching back and forth between the calibration and the filter pages of the sensor.
void BM_SwitchNodesWithDevicePages(benchmark::State& state)
{
    UploadedSession uploaded(state);
    auto& session = *uploaded;
    frame::ActiveXHost host;
    if (!session.OpenUserInterface(host, 10) || !session.SelectNode(host, "Node21")) {
        state.SkipWithError(uploaded.Errors().c_str());
        return;
    }
    double milliseconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!session.SelectNode(host, "Node22") || !session.SelectNode(host, "Node21")) {
            state.SkipWithError(uploaded.Errors().c_str());
            break;
        }
        milliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_switch"] = milliseconds / (2.0 * static_cast<double>(state.iterations()));
    session.CloseUserInterface(host);
}
BENCHMARK(BM_SwitchNodesWithDevicePages)->Unit(benchmark::kMillisecond);

// The keys of the tree's nodes as the tree shows them (the service nodes with the service access).
std::vector<std::string> ShownNodes(tolvane::ctlNavigContainer& ui)
{
    std::vector<std::string> keys;
    const std::string tree = ui.GuiTreeStructure();
    for (size_t at = tree.find("key=\""); at != std::string::npos; at = tree.find("key=\"", at + 1)) {
        const size_t from = at + 5;
        keys.push_back(tree.substr(from, tree.find('"', from) - from));
    }
    return keys;
}

// Every node selected and its page read through the toolbar's Read button, until every answer is in.
void BM_ReadEveryPage(benchmark::State& state)
{
    UploadedSession uploaded(state);
    auto& session = *uploaded;
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    context.Parameters().Item("ServicePassword")->LetTransientValue(platform::Variant(std::string("3852")));
    context.UserInfo().SetUserLevel(2);
    uploaded.Navigation().UpdateCurTreeStructure();
    frame::ActiveXHost host;
    if (!session.OpenUserInterface(host, 10)) {
        state.SkipWithError(uploaded.Errors().c_str());
        return;
    }
    auto& ui = dynamic_cast<tolvane::ctlNavigContainer&>(*host.Control());
    const std::vector<std::string> nodes = ShownNodes(ui);
    size_t pages = 0;
    for (auto _ : state) {
        pages = 0;
        for (const std::string& key : nodes) {
            if (!session.SelectNode(host, key)) continue;
            if (frametest::PressToolbarButton(session, host, frametest::kReadButton)) ++pages;
        }
    }
    state.counters["pages_read"] = static_cast<double>(pages);
    state.counters["nodes"] = static_cast<double>(nodes.size());
    session.CloseUserInterface(host);
}
BENCHMARK(BM_ReadEveryPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
