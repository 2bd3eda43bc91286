// How likely the opponents' answers in the auction are for a sampled deal, if each of them
// bid as the good level would on its first four cards: a seat bids when its four cards are
// worth the bid and passes when they are not, and mostly does what makes sense. The strong
// level weighs the deals it bids on by this, so that an opponent's pass says as much as its
// bid. The partner's answers are left out: a partner of the strong level bids by other rules.
#pragma once
#include <array>

#include "ai/SeatView.h"
#include "rules/CardSet.h"

namespace ai {

// The likelihood (0..1] of every answer in `view`'s auction by an opponent of the view's
// seat, each seat holding the four cards given for it in `firstFours`.
double auctionLikelihood(const SeatView& view,
                         const std::array<rules::CardSet, rules::kSeats>& firstFours);

}  // namespace ai
