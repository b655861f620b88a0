// One cycle of the trend of measured values on the simulated Corvex: the read of the two selected
// values, the new points and file line, and the chart drawn again.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <sstream>

#include "bench/support/BenchSession.h"
#include "frame/app/session/FrameSession.h"
#include "platform/core/VbConv.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/QtServices.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/online/ctlTrendChart.h"
#include "tolvane/online/measured_values.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace {

// The element must exist in the data set, since the result of the lookup is used without a check.
void SetElement(runtime::DTMContext& context, const char* name, const platform::Variant& value)
{
    context.Parameters().Item(name)->LetTransientValue(value);
}

void BM_TrendCycle(benchmark::State& state)
{
    // The classes are registered before the window is created, as its controls are looked up by
    // name further down.
    tolvane::registerUiClasses();
    platform::ScopedServices qt(platform::MakeQtServices(std::filesystem::temp_directory_path()));
    std::ostringstream out, err;
    frame::FrameSession session(bench::SessionFor("upload"), out, err);
    if (!session.Open() || !session.Transfer(true)) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    const auto file = std::filesystem::temp_directory_path() / "bench_online_trend.csv";
    // Selections and file path are set before the window is initialised and started.
    SetElement(context, "GRAF_SELECTION_1", platform::Variant(int16_t{1}));
    SetElement(context, "GRAF_SELECTION_2", platform::Variant(int16_t{9}));
    SetElement(context, "PathToMeasuredValueFile", platform::Variant(file.string()));
    {
        // This block makes the window and its host go away before the session closes; the window,
        // declared later, releases its reference first.
        QWidget host;
        host.resize(820, 720);
        auto window = std::make_shared<tolvane::measured_values>();
        window->platform::UserControl::Create(&host);
        window->SetShown(true);
        // Move takes twips, 15 to a pixel at 96 dpi: 820 x 720 pixels become 12300 x 10800, the
        // size of the host.
        window->Move(0, 0, 820 * 15.0f, 720 * 15.0f);
        window->Init("{bench}", "", session.Dtm());
        window->Controls().Get<platform::CheckBox>("lblVisibility_M2").SetValue(platform::vbChecked);
        window->Controls().Get<platform::CheckBox>("chkAddValuesToFile").SetValue(platform::vbChecked);
        // The same click handler starts the trend here and stops it after the loop.
        window->cmdStartStop_Click();
        tolvane::ctlTrendChart& chart = window->Trend();
        // Made once at the chart's final size, so the loop measures drawing and not the allocation
        // of an image.
        QImage canvas(chart.Widget()->size(), QImage::Format_ARGB32_Premultiplied);
        for (auto _ : state) {
            const size_t before = chart.Series(0).Points().size();
            // Runs the session until the first series has a different number of points, so an
            // iteration covers one new reading and one redraw. The count is taken just before,
            // otherwise an earlier point could end the wait at once.
            session.RunUntil([&] { return chart.Series(0).Points().size() != before; });
            QPainter painter(&canvas);
            chart.Widget()->render(&painter);
        }
        window->cmdStartStop_Click();
        // The condition is never met, so the session runs until it ends the wait by itself; work
        // still under way after the stop gets its turn while the window exists.
        session.RunUntil([] { return false; });
        window->PrepareToRelease();
        window->Unload();
    }
    session.Close();
    // Removed last, once window and session are closed and no longer write to it.
    std::filesystem::remove(file);
}

}  // namespace

BENCHMARK(BM_TrendCycle)->Unit(benchmark::kMicrosecond);
