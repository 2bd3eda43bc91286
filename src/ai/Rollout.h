// Plays a sampled deal to its end with every seat on the good level, each knowing only what
// it would know at the table (the trump once revealed, or as the bidder), and counts the
// points: the strong level's look-ahead for bids and doubles, where many deals are needed.
#pragma once
#include <array>

#include "rules/CardSet.h"
#include "rules/Trick.h"

namespace ai {

struct RolloutStart {
    std::array<rules::CardSet, rules::kSeats> hands;
    rules::Trick trick;     // the trick in progress (its leader when empty)
    rules::CardSet played;  // every card gone, the trick's included
    std::array<unsigned, rules::kSeats> voids{};
    rules::Suit trump = rules::Suit::Heart;
    bool trumpRevealed = false;
    int bidder = 0;
};

// Card points our side (seats 0 and 2) takes from here on, the trick in progress included.
int rolloutOurPoints(RolloutStart start);

}  // namespace ai
