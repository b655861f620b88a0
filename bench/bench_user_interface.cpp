// The main user interface offscreen on an uploaded data set: opening it to its start node, and
// switching between two tree nodes that show a page (a small test page stands in for the device pages).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "platform/core/Services.h"
#include "platform/forms/QtServices.h"
#include "runtime/DTMContext.h"
#include "tests/tolvane/pagehost/LifeCyclePage.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pagehost/ctlNavigContainer.h"

namespace {

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_user_interface";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A session with the uploaded data set and Qt's services, set up before the timed loop.
class UploadedSession {
public:
    explicit UploadedSession(benchmark::State& state)
        : app_(Application()),
          services_(platform::MakeQtServices(QApplication::applicationDirPath().toStdString())),
          session_(frame::SessionOptions{.verb = "open"}, out_, err_)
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

// Two nodes of the tree show the test page in place of their device pages.
std::string TreeWithTwoPages(tolvane::clsNavigation& navigation)
{
    std::string tree = navigation.StoredTreeStructure();
    for (const char* ctl : {"ctl=\"Tolvane.kalibrierung\"", "ctl=\"Tolvane.filter_prozesseingang\""}) {
        const size_t at = tree.find(ctl);
        if (at != std::string::npos)
            tree.replace(at, std::string(ctl).size(),
                         std::string("ctl=\"") + pagetest::LifeCyclePage::kProgId + "\"");
    }
    return tree;
}

void BM_SwitchNodesWithPages(benchmark::State& state)
{
    UploadedSession uploaded(state);
    auto& session = *uploaded;
    pagetest::LifeCyclePage::RegisterClass();
    uploaded.Navigation().CurTreeStructure(TreeWithTwoPages(uploaded.Navigation()));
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
        pagetest::LifeCyclePage::Log().clear();
    }
    state.counters["ms_per_switch"] = milliseconds / (2.0 * static_cast<double>(state.iterations()));
    session.CloseUserInterface(host);
    platform::ClassRegistry::Global().Unregister(pagetest::LifeCyclePage::kProgId);
}
BENCHMARK(BM_SwitchNodesWithPages)->Unit(benchmark::kMillisecond);

}  // namespace
