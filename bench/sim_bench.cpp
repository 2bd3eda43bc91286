// The simulator's speed: whole hands through the game scene on the virtual clock, the user's
// seat played by the autopilot as a computer seat would, no hand history written.
#include <benchmark/benchmark.h>

#include "platform/Log.h"
#include "table/Simulation.h"

namespace {

void BM_SimulatorHands(benchmark::State& state) {
    eng::Log::setQuiet(true);
    SimOptions options;
    options.hands = state.range(0);
    options.user = Autopilot::User::Computer;
    options.seed = 2024;
    long hands = 0;
    double wall = 0;
    for (auto _ : state) {
        const SimResult result = runSimulation(options, nullptr);
        if (!result.failure.empty()) state.SkipWithError(result.failure.c_str());
        hands += result.hands;
        wall += result.wallSeconds;
    }
    state.SetItemsProcessed(hands);
    state.counters["hands_per_second"] = wall > 0 ? double(hands) / wall : 0;
}
BENCHMARK(BM_SimulatorHands)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulatorHands)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
