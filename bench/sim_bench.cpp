// The simulator's speed: whole hands through the game scene on the virtual clock, the user's
// seat played by the autopilot as a computer seat would, no hand history written.
#include <benchmark/benchmark.h>

#include "SimulatedHands.h"

namespace {

void BM_SimulatorHands(benchmark::State& state) {
    runSimulatedHands(state, SimOptions{});
}
BENCHMARK(BM_SimulatorHands)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulatorHands)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
