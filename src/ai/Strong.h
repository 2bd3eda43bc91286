// The strong level: it samples the cards it has not seen many times, consistently with all
// it has seen, keeps the samples in which the other seats' plays so far make the most sense,
// and plays the card with the best average over them. Each sample is solved exactly from
// the first trick on, within a budget of positions per card (the first tricks cost far more
// per sample). Bids, the trump and doubles come from playing out sampled deals on the good
// level, which is cheap enough for the many samples a four-card hand needs (for bids and the
// trump, each deal weighed by how well the opponents' answers in the auction fit it); asking
// for the hidden trump is weighed on solved samples, the Pair on play-outs.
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
// Whether the seat that cannot follow while the trump is hidden asks for it: the sampled
// deals solved both ways, asking (bound to a trump when it holds one) and playing on (a card
// of the trump's suit then cannot take the trick). One view always gets the same answer.
bool asksForTrump(const SeatView& view);
// Whether the seat declares the Pair now: when it moves the bid its side's way and can change
// the hand's score in sampled play-outs; otherwise the King and Queen stay unknown for now.
bool declaresPair(const SeatView& view);

// Tricks left (cards in the hand) from which on the larger budget applies.
inline constexpr int kLateTricks = 6;

}  // namespace ai::strong
