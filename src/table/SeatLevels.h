// Which computer level decides for each seat, as a service of the world (absent: every seat
// plays the classic level). Seat 0's level is the one the autopilot (and a hint) asks.
#pragma once
#include <array>

#include "ai/Level.h"
#include "rules/Limits.h"

struct SeatLevels {
    std::array<ai::Level, rules::kSeats> levels{ai::Level::Classic, ai::Level::Classic,
                                                ai::Level::Classic, ai::Level::Classic};
    // Think about a card on another thread from the start of the seat's turn, so a window
    // keeps drawing; headless runs think when the card is due.
    bool thinkAhead = false;
};
