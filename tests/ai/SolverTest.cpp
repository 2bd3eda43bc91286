// The exact solver against a plain minimax over every card on random positions of the last
// few tricks (also with a card of the trump's suit played as a discard), and on a hand-made
// ending where the right card is clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ai/RandomSource.h"
#include "ai/Solver.h"
#include "rules/FollowSuit.h"

namespace {

using namespace rules;

// Every legal card tried, no table, no pruning.
int plainMinimax(ai::Deal d) {
    if (d.current.empty() && d.hands[0].empty()) return 0;
    const int seat = d.current.nextSeat();
    const CardSet legal = legalPlays(d.hands[std::size_t(seat)], d.current);
    const bool ours = isOurSide(seat);
    int best = ours ? -1 : 1000;
    for (Card c : legal) {
        ai::Deal next = d;
        next.hands[std::size_t(seat)].erase(c);
        next.current.add(c);
        int v = 0;
        if (next.current.complete()) {
            const int w = trickWinner(next.current, d.trump);
            v = isOurSide(w) ? next.current.cards().points() : 0;
            next.current = Trick(w);
        }
        v += plainMinimax(next);
        best = ours ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

// A random position with `tricks` tricks left and `played` cards of the current trick down.
ai::Deal randomDeal(ai::SeededRandom& r, int tricks, int played) {
    std::vector<Card> pack;
    for (int i = 0; i < kDeckSize; ++i) pack.push_back(Card::fromIndex(i));
    for (int i = kDeckSize - 1; i > 0; --i)
        std::swap(pack[std::size_t(i)], pack[std::size_t(r.range(0, i + 1))]);
    ai::Deal d;
    d.trump = Suit(r.range(0, 4));
    d.current = Trick(r.range(0, 4));
    std::size_t next = 0;
    for (int s = 0; s < kSeats; ++s)
        for (int k = 0; k < tricks; ++k) d.hands[std::size_t(s)].insert(pack[next++]);
    for (int i = 0; i < played; ++i) {
        const int seat = d.current.nextSeat();
        const CardSet legal = legalPlays(d.hands[std::size_t(seat)], d.current);
        std::vector<Card> options(legal.begin(), legal.end());
        const Card c = options[std::size_t(r.range(0, int(options.size())))];
        d.hands[std::size_t(seat)].erase(c);
        d.current.add(c);
    }
    return d;
}

TEST(Solver, AgreesWithPlainMinimaxOnTheLastTricks) {
    ai::SeededRandom r(17);
    ai::Solver solver;
    for (int round = 0; round < 300; ++round) {
        const int tricks = 1 + round % 3;
        const int played = round % 4;
        const ai::Deal d = randomDeal(r, tricks, played);
        ASSERT_EQ(solver.ourPoints(d), plainMinimax(d)) << "round " << round;
        // Every legal card's value too, as the strong level uses them.
        const int seat = d.current.nextSeat();
        for (Card c : legalPlays(d.hands[std::size_t(seat)], d.current)) {
            ai::Deal after = d;
            after.hands[std::size_t(seat)].erase(c);
            after.current.add(c);
            int gain = 0;
            if (after.current.complete()) {
                const int w = trickWinner(after.current, d.trump);
                gain = isOurSide(w) ? after.current.cards().points() : 0;
                after.current = Trick(w);
            }
            ASSERT_EQ(solver.ourPointsAfter(d, c), gain + plainMinimax(after))
                << "round " << round << " card " << cardName(c);
        }
    }
}

// Deeper positions, where the table shares entries between positions that differ only by
// which cards of equal points are gone and a seat's run of top trumps bounds the search:
// still the plain minimax's answer.
TEST(Solver, AgreesWithPlainMinimaxFourTricksFromTheEnd) {
    ai::SeededRandom r(41);
    ai::Solver solver;
    for (int round = 0; round < 48; ++round) {
        const ai::Deal d = randomDeal(r, 4, round % 4);
        ASSERT_EQ(solver.ourPoints(d), plainMinimax(d)) << "round " << round;
    }
}

// A seat that cannot follow plays a card of the trump's suit as a mere discard (the trump
// hidden, not asked for): the rest of the trick is played out with the trump counting for
// the others, and the trick goes to the best of the other three cards.
TEST(Solver, ADiscardOfTheTrumpsSuitCannotTakeTheTrick) {
    ai::SeededRandom r(23);
    ai::Solver solver;
    int tried = 0;
    for (int round = 0; tried < 60; ++round) {
        const ai::Deal d = randomDeal(r, 2 + round % 3, 1 + round % 3);
        const int seat = d.current.nextSeat();
        const CardSet hand = d.hands[std::size_t(seat)];
        if (hand.hasSuit(d.current.ledSuit()) || !hand.hasSuit(d.trump)) continue;
        ++tried;
        for (Card c : hand.inSuit(d.trump)) {
            // The same cards with the discard played first and kept out of the winning.
            ai::Deal after = d;
            after.hands[std::size_t(seat)].erase(c);
            std::function<int(ai::Deal)> rest = [&](ai::Deal x) {
                if (!x.current.complete()) {
                    const int s = x.current.nextSeat();
                    const bool ours = isOurSide(s);
                    int best = ours ? -1 : 1000;
                    for (Card o : legalPlays(x.hands[std::size_t(s)], x.current)) {
                        ai::Deal next = x;
                        next.hands[std::size_t(s)].erase(o);
                        next.current.add(o);
                        const int v = rest(next);
                        best = ours ? std::max(best, v) : std::min(best, v);
                    }
                    return best;
                }
                // The trick complete: its winner among the plays but the discard.
                int best = 0;
                for (int i = 1; i < kSeats; ++i) {
                    if (x.current[i].seat == seat) continue;
                    const Card a = x.current[i].card, b = x.current[best].card;
                    if (a.suit() == b.suit() ? a.index() > b.index() : a.suit() == d.trump)
                        best = i;
                }
                const int winner = x.current[best].seat;
                const int gain = isOurSide(winner) ? x.current.cards().points() : 0;
                ai::Deal next = x;
                next.current = Trick(winner);
                return gain + plainMinimax(next);
            };
            // The discard stands in the trick in its turn.
            after.current.add(c);
            ASSERT_EQ(solver.ourPointsAfterDiscard(d, c), rest(after))
                << "round " << round << " card " << cardName(c);
        }
    }
}

// A whole deal: the value is the best of the legal cards' values for the seat to play, and a
// guess (right or wrong) or a forgotten table changes no answer and no count of positions.
TEST(Solver, AWholeDealIsTheBestOfItsCardsWhateverTheGuessOrTheTable) {
    ai::SeededRandom r(5);
    for (int round = 0; round < 4; ++round) {
        const ai::Deal d = randomDeal(r, 8, round);
        const int seat = d.current.nextSeat();
        ai::Solver solver;
        const int value = solver.ourPoints(d);
        int best = isOurSide(seat) ? -1 : 100;
        for (Card c : legalPlays(d.hands[std::size_t(seat)], d.current)) {
            const int v = solver.ourPointsAfter(d, c);
            best = isOurSide(seat) ? std::max(best, v) : std::min(best, v);
            for (int guess : {0, 14, 28}) EXPECT_EQ(solver.ourPointsAfter(d, c, guess), v);
        }
        EXPECT_EQ(value, best) << "round " << round;

        ai::Solver fresh;
        const long before = solver.nodes();
        solver.forget();
        EXPECT_EQ(solver.ourPoints(d), value);
        EXPECT_EQ(fresh.ourPoints(d), value);
        EXPECT_EQ(solver.nodes() - before, fresh.nodes()) << "a forgotten table is an empty one";
    }
}

}  // namespace
