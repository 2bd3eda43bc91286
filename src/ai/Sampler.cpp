// The sampler (see Sampler.h).
#include "ai/Sampler.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "ai/Classic.h"

namespace ai {

Sampler::Sampler(const SeatView& view)
    : mSeat(view.seat),
      mBidder(view.record.bidder),
      mVoids(view.record.knownVoids()),
      mTrump(view.trump) {
    const rules::CardSet played = view.record.played();
    std::array<int, rules::kSeats> playedBy{};
    auto count = [&](const rules::Trick& t) {
        for (int i = 0; i < t.size(); ++i) {
            ++playedBy[std::size_t(t[i].seat)];
            mPlayedBy[std::size_t(t[i].seat)].insert(t[i].card);
        }
    };
    for (const rules::TakenTrick& t : view.record.tricks) count(t.trick);
    count(view.record.current);
    mKnown[std::size_t(mSeat)] = view.handSet();
    // The seat that declared the Pair holds the King and Queen of trumps it has not played.
    if (const auto& pair = view.record.pair; pair && view.record.trump && pair->seat != mSeat)
        for (rules::Strength s : {rules::Strength::King, rules::Strength::Queen})
            if (const rules::Card c(*view.record.trump, s); !played.contains(c))
                mKnown[std::size_t(pair->seat)].insert(c);
    rules::CardSet known;
    for (rules::CardSet k : mKnown) known |= k;
    mUnseen = rules::CardSet::all() - played - known;
    for (int s = 0; s < rules::kSeats; ++s)
        mMissing[std::size_t(s)] =
            rules::kHandSize - playedBy[std::size_t(s)] - mKnown[std::size_t(s)].size();
    // Nobody bids on nothing: a bid promises a Jack, Nine or Ace, a high one two of them.
    for (const rules::Bid& b : view.record.auction) {
        if (b.seat == mSeat || b.amount == rules::kPass) continue;
        int& need = mHighCards[std::size_t(b.seat)];
        need = std::max(need, b.amount >= 18 ? 2 : 1);
    }
}

SampledDeal Sampler::sample(SeededRandom& random) const {
    std::vector<rules::Card> cards(mUnseen.begin(), mUnseen.end());
    SampledDeal deal;
    for (int attempt = 0;; ++attempt) {
        // The voids only bind while a fitting deal is found quickly; they cannot conflict in
        // a real hand, but a seat may have been dealt every card its void leaves.
        const bool keepVoids = attempt < 30;
        for (std::size_t i = cards.size(); i > 1; --i)
            std::swap(cards[i - 1], cards[std::size_t(random.range(0, int(i)))]);
        // Cards of suits some seat lacks go first: they have the fewest places to go.
        if (keepVoids)
            std::stable_partition(cards.begin(), cards.end(), [&](rules::Card c) {
                for (unsigned v : mVoids)
                    if ((v >> int(c.suit())) & 1u) return true;
                return false;
            });
        std::array<int, rules::kSeats> room = mMissing;
        deal.hands = mKnown;
        bool ok = true;
        for (rules::Card c : cards) {
            int total = 0;
            for (int s = 0; s < rules::kSeats; ++s)
                if (room[std::size_t(s)] > 0 &&
                    !(keepVoids && ((mVoids[std::size_t(s)] >> int(c.suit())) & 1u)))
                    total += room[std::size_t(s)];
            if (total == 0) {
                ok = false;
                break;
            }
            int pick = random.range(0, total);
            for (int s = 0; s < rules::kSeats; ++s) {
                if (room[std::size_t(s)] <= 0 ||
                    (keepVoids && ((mVoids[std::size_t(s)] >> int(c.suit())) & 1u)))
                    continue;
                if (pick < room[std::size_t(s)]) {
                    deal.hands[std::size_t(s)].insert(c);
                    --room[std::size_t(s)];
                    break;
                }
                pick -= room[std::size_t(s)];
            }
        }
        if (ok && attempt < 60) {
            // A deal where a bidder holds fewer high cards than its bid promises is redrawn.
            constexpr std::uint32_t kHigh = 0xe0e0e0e0u;  // Jack, Nine, Ace of every suit
            for (int s = 0; s < rules::kSeats && ok; ++s)
                if (mHighCards[std::size_t(s)] > 0) {
                    const rules::CardSet all =
                        deal.hands[std::size_t(s)] | mPlayedBy[std::size_t(s)];
                    ok = std::popcount(all.bits() & kHigh) >= mHighCards[std::size_t(s)];
                }
        }
        if (ok) break;
    }
    if (mTrump) {
        deal.trump = *mTrump;
    } else {
        // The bidder named a suit it held plenty of: its longest suit in this deal.
        const rules::CardSet bidderCards =
            deal.hands[std::size_t(mBidder)] | mPlayedBy[std::size_t(mBidder)];
        std::vector<rules::Card> all(bidderCards.begin(), bidderCards.end());
        deal.trump = classic::trump(all);
    }
    return deal;
}

}  // namespace ai
