// A hand part played, for tests that need real positions of play.
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "ai/Classic.h"
#include "ai/RandomSource.h"
#include "ai/TableState.h"
#include "rules/Deal.h"
#include "rules/FollowSuit.h"

// A hand played by classic choices for `tricks` tricks, from a deck in index order shuffled
// by `seed`.
inline ai::TableState handInPlay(std::uint64_t seed, int tricks) {
    ai::SeededRandom shuffle(seed);
    rules::Deck deck;
    for (int i = 0; i < rules::kDeckSize; ++i) deck[std::size_t(i)] = rules::Card::fromIndex(i);
    // Shuffles from the top down: each place i swaps with one drawn from 0 to i, itself included,
    // so the bound i + 1 is exclusive and the same seed gives the same deal.
    for (int i = rules::kDeckSize - 1; i > 0; --i)
        std::swap(deck[std::size_t(i)], deck[std::size_t(shuffle.range(0, i + 1))]);
    const rules::DealtHands dealt = rules::dealHands(deck);
    ai::TableState s;
    for (int seat = 0; seat < rules::kSeats; ++seat)
        s.hands[std::size_t(seat)].assign(dealt[std::size_t(seat)].begin(),
                                          dealt[std::size_t(seat)].end());
    s.record.dealer = 2;
    s.record.auction = {{1, 16}, {0, 0}, {3, 17}, {2, 0}, {1, 0}, {0, 0}};
    // Bidder and bid repeat the auction's highest entry, seat 3's 17, so a change to one needs the
    // other.
    s.record.bidder = 3;
    s.record.bid = 17;
    // Taken while the hand is still in dealt order, so the trump rests on seat 3's first four
    // cards alone.
    s.namedTrump =
        ai::classic::trump(std::vector<rules::Card>(s.hands[3].begin(), s.hands[3].begin() + 4));
    s.record.startPlay();
    // Counts finished tricks, so the position returned stands between tricks; more than the eight
    // cards a seat holds would leave nothing to play.
    while (int(s.record.tricks.size()) < tricks) {
        const int seat = s.record.toPlay();
        std::vector<rules::Card>& hand = s.hands[std::size_t(seat)];
        rules::CardSet set;
        for (rules::Card x : hand) set.insert(x);
        // The reveal comes before the card is chosen and is recorded under the seat that forces
        // it.
        if (rules::revealsTrump(set, s.record.current, s.record.trumpRevealed()))
            s.record.reveal(*s.namedTrump, seat);
        const std::optional<rules::Card> led =
            s.record.current.empty() ? std::nullopt : std::optional(s.record.current[0].card);
        const rules::Card played = *ai::classic::card(hand, led, true);
        hand.erase(std::find(hand.begin(), hand.end(), played));
        s.record.play(played);
    }
    return s;
}
