// The strong level: it samples the cards it has not seen many times, consistently with all
// it has seen, and plays the card with the best average over the samples. Each sample is
// solved exactly (alpha-beta with a transposition table and move ordering) once few enough
// tricks are left; before that each candidate card is played out with every seat on the good
// level. Bids, the trump and doubles come from playing out sampled deals.
#pragma once
#include "ai/RandomSource.h"
#include "ai/SeatView.h"

namespace ai::strong {

int bid(const SeatView& view);
rules::Suit trump(const SeatView& view);
rules::Card card(const SeatView& view, RandomSource& random);
// Whether the seat offered a double (an opponent of the bidder) or a redouble (the bidder's
// side) takes it: from sampled deals played out, how often the bidder's side makes its bid.
bool doubles(const SeatView& view);

// Tricks left (cards in the hand) from which on each sample is solved exactly.
inline constexpr int kExactTricks = 6;

}  // namespace ai::strong
