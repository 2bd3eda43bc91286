// Whole simulated hands as a benchmark body: hands per second over the run, for any levels.
#pragma once
#include <benchmark/benchmark.h>

#include "platform/Log.h"
#include "table/Simulation.h"

inline void runSimulatedHands(benchmark::State& state, const SimOptions& base) {
    eng::Log::setQuiet(true);
    SimOptions options = base;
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
