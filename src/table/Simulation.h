// A headless run of the card table on the virtual clock: the user's seat played by the
// autopilot, the hand history written as it goes, the table's invariants checked.
#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "table/Autopilot.h"

struct SimOptions {
    long hands = 0;    // stop after this many hands are scored (0: no limit)
    long matches = 0;  // stop after this many matches are over (0: no limit)
    std::optional<std::uint64_t> seed;
    double frameStep = 0;  // fixed frames of this many seconds; 0 = fast-forward
    Autopilot::User user = Autopilot::User::Random;
    double think = 0.3;
    bool monkey = false;
    bool trace = false;
    // Without a scored hand for this many virtual seconds (beyond the user's thinking time),
    // or for this many seconds of wall-clock time, the table counts as hung.
    double stallSeconds = 600;
    double stallWallSeconds = 60;
};

struct SimResult {
    long hands = 0;
    long matches = 0;
    long ourWins = 0;
    long theirWins = 0;
    double wallSeconds = 0;
    double virtualSeconds = 0;
    std::string failure;       // "" when every check held; else names the hand
    bool historyLost = false;  // the history stream failed: the run stopped there
};

// history may be null (no history written). The run stops as soon as the history stream
// fails.
SimResult runSimulation(const SimOptions& options, std::ostream* history);
// The one summary line of a run.
std::string summaryLine(const SimResult& result);
