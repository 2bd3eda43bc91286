// A headless run of the card table on the virtual clock: the user's seat played by the
// autopilot, the hand history written as it goes, the table's invariants checked.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "ai/Level.h"
#include "rules/TableRules.h"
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
    // The levels of seats 0 and 2 (the autopilot plays seat 0 at it) and of seats 1 and 3.
    std::array<ai::Level, 2> levels{ai::Level::Classic, ai::Level::Classic};
    bool reportLevels = false;  // print the levels' summary line
    // Every deal twice: the second time with the same deck and dealer, the levels swapped.
    // `hands` counts deals.
    bool duplicate = false;
    // With workers (1 or more), the run is cut into units played on fresh tables, each seeded
    // from the seed and its index: a hand (--hands), a match (--matches) or a deal played both
    // ways (duplicate). The bytes are the same for any number of workers. 0: one table, one
    // stream of chance, as a plain run.
    int jobs = 0;
    rules::TableRules rules;  // every match's
};

// What one level's side did over a run.
struct LevelStats {
    long hands = 0;
    long cardPoints = 0;
    long gamePoints = 0;
    long bidsWon = 0;
    long bidsMade = 0;
    long matchesWon = 0;
};

struct SimResult {
    long hands = 0;
    long matches = 0;
    long ourWins = 0;
    long theirWins = 0;
    double wallSeconds = 0;
    double virtualSeconds = 0;
    std::string failure;               // "" when every check held; else names the hand
    bool historyLost = false;          // the history stream failed: the run stopped there
    std::array<LevelStats, 2> levels;  // the first and the second level of SimOptions::levels
};

// history may be null (no history written). The run stops as soon as the history stream
// fails.
SimResult runSimulation(const SimOptions& options, std::ostream* history);
// The one summary line of a run.
std::string summaryLine(const SimResult& result);
// The levels' line: "levels A,B: hands N, card points per hand X vs Y, ...".
std::string levelsLine(const SimOptions& options, const SimResult& result);
