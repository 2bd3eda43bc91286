// The good level: a heuristic that counts the cards gone, tracks each seat's known voids and
// the trump as far as it knows it, feeds the partner's safe trick, wins cheaply, gives no
// points away, trumps tricks with points in them, keeps its master cards and leads them;
// it bids from an evaluation of its four cards and does not raise its partner without a
// reason.
#pragma once
#include <span>

#include "ai/PlayContext.h"
#include "ai/SeatView.h"
#include "rules/Card.h"

namespace ai::good {

// The card to play (the context's seat must hold a legal card).
rules::Card card(const PlayContext& context);
// Estimated card points of the bidder's side with these first four cards and this trump.
double handValue(std::span<const rules::Card> hand, rules::Suit trump);
// The suit of the best handValue.
rules::Suit trump(std::span<const rules::Card> hand);
// A bid above highestBid (held by highestBidder, -1 for nobody) or 0 for a pass: the lowest
// bid that goes up, as long as the hand is worth it; over the partner only with two points
// to spare.
int bid(std::span<const rules::Card> hand, int seat, int highestBid, int highestBidder);

// Whether the seat offered a double (an opponent of the bidder) or a redouble (the bidder's
// side) takes it: when its four cards are worth well more than the other side needs.
bool doubles(const SeatView& view);
// Whether the seat to play declares the Pair it may declare: when it moves the bid its
// side's way.
bool declaresPair(const SeatView& view);
// Whether the seat to play, unable to follow with the trump hidden, asks for it: to win a
// trick with points in it that the other side holds.
bool asksForTrump(const SeatView& view);

}  // namespace ai::good
