// Speed of the whole profile build for the 125-, 225- and 729-patch charts, on
// measurements of a known printer model.
#include "CProfiler.h"
#include "PrinterModel.h"

#include <benchmark/benchmark.h>

namespace {

void WholeBuild(benchmark::State& state)
{
    static cvxtest::PrinterModel model;
    const long patches = long(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        cvxtest::BuildInput in(model, patches);
        state.ResumeTiming();
        CProfiler job;
        job.InitProfilingFrom(&in.record);
        if (job.DoMakeProfile() != 0)
            state.SkipWithError("build failed");
        job.FreeProfiling(true);
        CProfiler::FreeProfilePtr(in.record.resultBytes);
    }
}
BENCHMARK(WholeBuild)->Arg(125)->Arg(225)->Arg(729)->Unit(benchmark::kMillisecond);

}  // namespace
