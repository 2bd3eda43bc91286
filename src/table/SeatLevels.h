// Which computer level decides for each seat, as a service of the world. Without fixed
// levels (and without the service) every seat plays the level of the preferences, which is
// the classic level unless the player chose another. Seat 0's level is the one the autopilot
// (and a hint) asks.
#pragma once
#include <array>
#include <optional>

#include "ai/Level.h"
#include "rules/Limits.h"

struct SeatLevels {
    // Levels fixed for this run (the simulator's --levels, the desktop's --level).
    std::optional<std::array<ai::Level, rules::kSeats>> fixed;
    // Think about a card on another thread from the start of the seat's turn, so a window
    // keeps drawing; headless runs think when the card is due.
    bool thinkAhead = false;
};
