// The computer levels and the one way to ask a level for a decision: a function of the
// seat's view (and, for the classic level's bids and the strong level's sampling, a source of
// chance). A hint for the user's seat asks the same functions with seat 0's view.
#pragma once
#include <optional>
#include <string_view>

#include "ai/RandomSource.h"
#include "ai/SeatView.h"

namespace ai {

enum class Level { Classic, Good, Strong };

// "classic", "good", "strong".
std::string_view levelName(Level level);
std::optional<Level> levelFromName(std::string_view name);

// The seat's bid above the highest so far, or 0 for a pass (view: its first four cards).
int chooseBid(Level level, const SeatView& view, RandomSource& random);
// The trump the bidder names from its first four cards.
rules::Suit chooseTrump(Level level, const SeatView& view, RandomSource& random);
// The card the seat to play plays. When it cannot follow, the trump must already be
// revealed in the view's record (the table reveals it before asking), unless the seat chose
// to play on without asking for it.
rules::Card chooseCard(Level level, const SeatView& view, RandomSource& random);

// The choices some table rules add, each from the deciding seat's view alone. The classic
// level keeps fixed habits (never doubles, declares the Pair and asks for the trump whenever
// it may); the others judge.
// Whether the seat offered a double or a redouble (view.record.doubles tells which) takes it.
bool chooseDouble(Level level, const SeatView& view);
// Whether the seat to play declares the Pair it may declare now.
bool choosePair(Level level, const SeatView& view);
// Whether the seat to play, unable to follow while the trump is hidden, asks for it.
bool chooseAskForTrump(Level level, const SeatView& view);

}  // namespace ai
