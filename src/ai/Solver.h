// An exact solver for the rest of a hand with every card known: alpha-beta over the remaining
// cards, a transposition table at trick boundaries, equal cards tried once, and move
// ordering (the table's best move first, then winning and feeding cards). A hidden trump is
// no matter here: every card follows suit until somebody cannot, and from then on the trump
// counts, which is the same as the trump counting from the start.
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
    int ourPoints(const Deal& deal);
    // The same after the seat to play plays `card` (which must be a legal card).
    int ourPointsAfter(const Deal& deal, rules::Card card);

  private:
    struct Entry {
        std::array<std::uint32_t, 4> hands{};
        std::uint8_t leaderTrump = 0xff;  // leader * 4 + trump
        std::int8_t lower = 0;
        std::int8_t upper = 0;
        std::int8_t best = -1;  // card index of the best lead, or -1
    };
    int search(int alpha, int beta);
    int afterPlay(int cardIndex, int alpha, int beta);
    void load(const Deal& deal);
    Entry& slot(std::uint8_t leaderTrump);

    std::vector<Entry> mTable;
    std::array<std::uint32_t, 4> mHands{};
    std::array<int, 4> mTrickCards{};
    int mTrickSize = 0;
    int mLeader = 0;
    int mTrump = 0;
};

}  // namespace ai
