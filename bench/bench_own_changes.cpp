// The cost of one step of a function (a method page's button or completion) in finding what the step
// changed, on the whole Corvex data set: the step sets one value and announces it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/FullDataSet.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataSetSnapshot.h"
#include "tolvane/datamodel/OwnChanges.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"

namespace {

constexpr const char* kPoint =
    "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";

using bench::FullDataSet;

// One step: the value of the trim point set anew and announced, as an answer of the device would.
void Step(FullDataSet& set, const std::shared_ptr<tolvane::clsDataElement>& point, int& round)
{
    point->TransientValue = platform::Variant(++round % 2 == 0 ? 4.0f : 4.02f);
    set.context.Parameters().NotifyChanged(point, "");
}

void RunSteps(benchmark::State& state, bool kept)
{
    FullDataSet set;
    const auto point =
        std::dynamic_pointer_cast<tolvane::clsDataElement>(set.context.Parameters().Item(kPoint));
    tolvane::OwnChanges changes;
    changes.Watch(set.context);
    if (kept) changes.Take(set.context);
    int round = 0;
    for (auto _ : state) changes.Run(&set.context, [&] { Step(set, point, round); });
    state.counters["elements"] = static_cast<double>(set.context.Parameters().Count());
}

// The step alone, without any bookkeeping of the function's changes.
void BM_StepAlone(benchmark::State& state)
{
    FullDataSet set;
    const auto point =
        std::dynamic_pointer_cast<tolvane::clsDataElement>(set.context.Parameters().Item(kPoint));
    int round = 0;
    for (auto _ : state) Step(set, point, round);
}
BENCHMARK(BM_StepAlone)->Unit(benchmark::kMicrosecond);

// A page whose function keeps nothing (no method in process): its steps still run through Run.
void BM_StepNothingKept(benchmark::State& state)
{
    RunSteps(state, false);
}
BENCHMARK(BM_StepNothingKept)->Unit(benchmark::kMicrosecond);

// A function in process that keeps the data set for its Cancel.
void BM_StepDataSetKept(benchmark::State& state)
{
    RunSteps(state, true);
}
BENCHMARK(BM_StepDataSetKept)->Unit(benchmark::kMicrosecond);

// The former way of finding a step's changes, for comparison: the whole data set kept before the
// step and compared with it afterwards.
void BM_StepWholeComparison(benchmark::State& state)
{
    FullDataSet set;
    const auto point =
        std::dynamic_pointer_cast<tolvane::clsDataElement>(set.context.Parameters().Item(kPoint));
    int round = 0;
    size_t found = 0;
    for (auto _ : state) {
        tolvane::DataSetSnapshot before;
        before.Take(set.context);
        Step(set, point, round);
        found += before.Differing().size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_StepWholeComparison)->Unit(benchmark::kMicrosecond);

}  // namespace
