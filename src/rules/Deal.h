// The deal: which card of the shuffled deck goes to which seat, in the order dealt.
#pragma once
#include <array>

#include "rules/Card.h"
#include "rules/Limits.h"

namespace rules {

// The shuffled deck list, its first entry first (as the deck manager holds it).
using Deck = std::array<Card, kDeckSize>;
// Each seat's eight cards in the order they reach it: the first half, then the second.
using DealtHands = std::array<std::array<Card, kHandSize>, kSeats>;

// Each half is dealt from the first sixteen cards left in the deck list, the sixteenth one
// first, to seats 0, 1, 2, 3 in turn.
DealtHands dealHands(const Deck& deck);

}  // namespace rules
