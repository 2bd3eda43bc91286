// The likelihood of the plays seen: on the deal the plays came from, every other seat played
// as the good level, so each of their choices counts as the modelled one; most deals where the
// same cards would have been odd choices come out less likely (a deal may leave a seat
// fewer choices, and so be likelier).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ai/Good.h"
#include "ai/PlayLikelihood.h"
#include "ai/RandomSource.h"
#include "ai/Sampler.h"
#include "ai/TableState.h"
#include "rules/Deal.h"
#include "rules/FollowSuit.h"

namespace {

using namespace rules;

struct PlayedOut {
    ai::TableState state;
    ai::SampledDeal deal;  // the hands as they are now
    int choices = 0;       // plays with a choice by seats other than the one to play now
};

// A random deal played by the good level at every seat for `plays` cards.
PlayedOut playGood(std::uint64_t seed, int plays) {
    ai::SeededRandom r(seed);
    Deck deck;
    for (int i = 0; i < kDeckSize; ++i) deck[std::size_t(i)] = Card::fromIndex(i);
    for (int i = kDeckSize - 1; i > 0; --i)
        std::swap(deck[std::size_t(i)], deck[std::size_t(r.range(0, i + 1))]);
    const DealtHands dealt = dealHands(deck);
    PlayedOut p;
    ai::TableState& s = p.state;
    for (int seat = 0; seat < kSeats; ++seat)
        s.hands[std::size_t(seat)].assign(dealt[std::size_t(seat)].begin(),
                                          dealt[std::size_t(seat)].end());
    s.record.bidder = int(seed % 4);
    s.record.bid = 17;
    s.namedTrump = Suit(seed / 4 % 4);
    s.record.startPlay();
    std::vector<int> choosers;
    for (int i = 0; i < plays; ++i) {
        const int seat = s.record.toPlay();
        ai::SeatView view = ai::seatViewOf(s, seat);
        if (revealsTrump(view.handSet(), s.record.current, s.record.trumpRevealed())) {
            s.record.reveal(*s.namedTrump, seat);
            view = ai::seatViewOf(s, seat);
        }
        if (view.legal().size() > 1) choosers.push_back(seat);
        const Card card = ai::good::card(ai::contextOf(view));
        std::vector<Card>& hand = s.hands[std::size_t(seat)];
        hand.erase(std::find(hand.begin(), hand.end(), card));
        s.record.play(card);
    }
    const int next = s.record.toPlay();
    p.choices =
        int(std::count_if(choosers.begin(), choosers.end(), [&](int s) { return s != next; }));
    for (int seat = 0; seat < kSeats; ++seat)
        for (Card c : s.hands[std::size_t(seat)]) p.deal.hands[std::size_t(seat)].insert(c);
    p.deal.trump = *s.namedTrump;
    return p;
}

TEST(PlayLikelihood, TheDealThePlaysCameFromHasEveryChoiceAsModelled) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const int plays = 3 + int(seed % 14);  // into the second to the fifth trick
        const PlayedOut p = playGood(seed, plays);
        const ai::SeatView view = ai::seatViewOf(p.state, p.state.record.toPlay());
        ASSERT_GT(p.choices, 0) << "seed " << seed;
        EXPECT_DOUBLE_EQ(ai::playLikelihood(view, p.deal), std::pow(0.6, p.choices))
            << "seed " << seed << ", " << plays << " plays";
    }
}

TEST(PlayLikelihood, SampledDealsAreOnTheWholeLessLikelyThanTheRealOne) {
    int lessLikely = 0, samples = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        const PlayedOut p = playGood(seed, 13);
        const ai::SeatView view = ai::seatViewOf(p.state, p.state.record.toPlay());
        const double real = ai::playLikelihood(view, p.deal);
        const ai::Sampler sampler(view);
        ai::SeededRandom r(seed);
        for (int i = 0; i < 20; ++i, ++samples) {
            const double l = ai::playLikelihood(view, sampler.sample(r));
            EXPECT_GT(l, 0);
            lessLikely += l < real * (1 - 1e-9);
        }
    }
    EXPECT_GT(lessLikely, samples / 2);
}

}  // namespace
