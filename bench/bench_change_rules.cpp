// A full rule pass over the whole Corvex data set, as loading a project runs it: every element through
// the data model's after-change steps and the device rules, with every nested announcement.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/FullDataSet.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/rules/ChangeRules.h"

namespace {

using bench::FullDataSet;

void BM_WholeSetChange(benchmark::State& state)
{
    FullDataSet set;
    for (auto _ : state) set.model->DataSetChanged(set.context);
    state.counters["elements"] = set.context.Parameters().Count();
}
BENCHMARK(BM_WholeSetChange)->Unit(benchmark::kMillisecond);

// The rules alone for every element of the data set (their announcements still cascade).
void BM_RulesForEveryElement(benchmark::State& state)
{
    FullDataSet set;
    set.model->DataSetChanged(set.context);
    for (auto _ : state) {
        for (const auto& item : set.context.Parameters().Elements()) {
            auto element = std::dynamic_pointer_cast<tolvane::clsDataElement>(item);
            if (element) tolvane::VeltrumDataModel_2::ApplyParameterChangeRules(element, set.context, 1);
        }
    }
}
BENCHMARK(BM_RulesForEveryElement)->Unit(benchmark::kMillisecond);

}  // namespace
