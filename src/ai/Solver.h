// An exact solver for the rest of a hand with every card known: null-window alpha-beta probes
// over the remaining cards, a transposition table at trick boundaries (shared by positions
// that differ only by which cards of equal points are gone), equal cards tried once, the
// last trick counted directly, a seat's trumps above every other seat's counted as sure
// points, and move ordering (the table's best move first, then winning and feeding cards).
// A hidden trump is no matter here: every card follows suit until somebody cannot, and from
// then on the trump counts, which is the same as the trump counting from the start.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "rules/Card.h"
#include "rules/CardSet.h"
#include "rules/Limits.h"
#include "rules/Trick.h"

namespace ai {

// A position with every hand known.
struct Deal {
    std::array<rules::CardSet, rules::kSeats> hands;
    rules::Suit trump = rules::Suit::Heart;
    rules::Trick current;  // the trick in progress (its leader when empty)
};

class Solver {
  public:
    Solver();
    // Card points our side (seats 0 and 2) takes from here on, the cards of the trick in
    // progress included, when all four seats play their best.
    // A guess near the answer (-1: none) saves probes.
    int ourPoints(const Deal& deal, int guess = -1);
    // The same after the seat to play plays `card` (which must be a legal card).
    int ourPointsAfter(const Deal& deal, rules::Card card, int guess = -1);
    // The same, but the card cannot take the trick: a card of the hidden trump's suit played
    // by a seat that did not ask for the trump (the trick must not be empty).
    int ourPointsAfterDiscard(const Deal& deal, rules::Card card, int guess = -1);
    // Empties the table in no time, so that what is solved next does not hang on what was
    // solved before (the node counts, and so a search cut by them, stay the same).
    void forget();
    // Positions searched so far.
    long nodes() const { return mNodes; }

  private:
    struct Entry {
        std::array<std::uint32_t, 4> hands{};
        std::uint16_t age = 0;            // the table's age when it was written
        std::uint8_t leaderTrump = 0xff;  // leader * 4 + trump
        std::int8_t lower = 0;
        std::int8_t upper = 0;
        std::int8_t best = -1;  // card index of the best lead, or -1
    };
    int search(int alpha, int beta);
    int afterPlay(int cardIndex, int alpha, int beta, int asCard);
    void load(const Deal& deal);
    Entry& slot(const std::array<std::uint32_t, 4>& hands, std::uint8_t leaderTrump);
    int lastTrick() const;

    std::vector<Entry> mTable;
    std::uint16_t mAge = 1;
    long mNodes = 0;
    std::array<std::uint32_t, 4> mHands{};
    std::array<int, 4> mTrickCards{};
    int mTrickSize = 0;
    int mLeader = 0;
    int mTrump = 0;
};

}  // namespace ai
