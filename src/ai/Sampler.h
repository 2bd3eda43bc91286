// Deals the cards a seat has not seen, consistently with everything it has seen: its own
// hand, the cards gone, the suits each seat has shown it lacks, how many cards each seat
// still holds, the King and Queen of trumps of a declared Pair, and, when it does not know the
// trump, the trump the bidder would have chosen.
#pragma once
#include <array>

#include "ai/RandomSource.h"
#include "ai/SeatView.h"
#include "rules/CardSet.h"

namespace ai {

struct SampledDeal {
    std::array<rules::CardSet, rules::kSeats> hands;  // the viewing seat's included
    rules::Suit trump = rules::Suit::Heart;
};

class Sampler {
  public:
    // Before the second half of the deal is given out, the seat's own four missing cards are
    // dealt too.
    explicit Sampler(const SeatView& view);
    SampledDeal sample(SeededRandom& random) const;

  private:
    int mSeat;
    int mBidder;
    rules::CardSet mUnseen;
    std::array<rules::CardSet, rules::kSeats> mKnown{};  // cards certainly in each hand
    std::array<int, rules::kSeats> mMissing{};           // cards still to deal to each hand
    std::array<unsigned, rules::kSeats> mVoids{};
    std::optional<rules::Suit> mTrump;
    std::array<rules::CardSet, rules::kSeats> mPlayedBy{};
    // High cards (Jacks, Nines, Aces) a seat's bid says it holds at the least.
    std::array<int, rules::kSeats> mHighCards{};
};

}  // namespace ai
