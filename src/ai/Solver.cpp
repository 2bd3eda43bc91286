// The exact solver (see Solver.h).
#include "ai/Solver.h"

#include <algorithm>
#include <bit>

namespace ai {
namespace {

constexpr int kTableBits = 16;
constexpr std::uint32_t kSuitMask = 0xffu;
// Card points by index within a suit.
constexpr int kPoints[8] = {0, 0, 0, 0, 1, 1, 2, 3};

constexpr int pointsOf(int cardIndex) {
    return kPoints[cardIndex & 7];
}
constexpr bool isOurs(int seat) {
    return (seat & 1) == 0;
}
constexpr int nextSeat(int seat) {
    return (seat + 3) & 3;
}

// The exact value by null-window probes (MTD(f)): each probe only asks "at least b?", which
// prunes far more than one wide search, and the table carries what the probes learn.
template <class Probe>
int solveWindowed(Probe probe, int rest) {
    int lower = 0, upper = rest;
    int guess = rest / 2;
    while (lower < upper) {
        const int beta = guess == lower ? guess + 1 : guess;
        guess = probe(beta - 1, beta);
        if (guess < beta)
            upper = guess;
        else
            lower = guess;
    }
    return lower;
}

}  // namespace

Solver::Solver() : mTable(std::size_t(1) << kTableBits) {}

void Solver::load(const Deal& deal) {
    for (int s = 0; s < 4; ++s) mHands[std::size_t(s)] = deal.hands[std::size_t(s)].bits();
    mTrump = int(deal.trump);
    mLeader = deal.current.leader();
    mTrickSize = deal.current.size();
    for (int i = 0; i < mTrickSize; ++i) mTrickCards[std::size_t(i)] = deal.current[i].card.index();
}

int Solver::ourPoints(const Deal& deal) {
    load(deal);
    int rest = 0;
    for (std::uint32_t h : mHands) rest += rules::CardSet(h).points();
    for (int i = 0; i < mTrickSize; ++i) rest += pointsOf(mTrickCards[std::size_t(i)]);
    return solveWindowed([&](int a, int b) { return search(a, b); }, rest);
}

int Solver::ourPointsAfter(const Deal& deal, rules::Card card) {
    load(deal);
    int rest = 0;
    for (std::uint32_t h : mHands) rest += rules::CardSet(h).points();
    for (int i = 0; i < mTrickSize; ++i) rest += pointsOf(mTrickCards[std::size_t(i)]);
    return solveWindowed([&](int a, int b) { return afterPlay(card.index(), a, b); }, rest);
}

Solver::Entry& Solver::slot(std::uint8_t leaderTrump) {
    std::uint64_t h = (std::uint64_t(mHands[0]) << 32 | mHands[1]) * 0x9e3779b97f4a7c15ull;
    h ^= (std::uint64_t(mHands[2]) << 32 | mHands[3]) * 0xc2b2ae3d27d4eb4full;
    h ^= leaderTrump * 0x165667b19e3779f9ull;
    h ^= h >> 29;
    return mTable[std::size_t(h >> (64 - kTableBits))];
}

// Plays cardIndex for the seat to play and returns our points from here on (the card's trick
// included), within the window (alpha, beta).
int Solver::afterPlay(int cardIndex, int alpha, int beta) {
    const int seat = (mLeader + 3 * mTrickSize) & 3;
    mHands[std::size_t(seat)] &= ~(1u << cardIndex);
    mTrickCards[std::size_t(mTrickSize++)] = cardIndex;
    int value;
    if (mTrickSize < 4) {
        value = search(alpha, beta);
    } else {
        // The trick is complete: the highest trump, else the highest card of the suit led.
        int best = 0;
        for (int i = 1; i < 4; ++i) {
            const int c = mTrickCards[std::size_t(i)], b = mTrickCards[std::size_t(best)];
            const int cs = c >> 3, bs = b >> 3;
            if (cs == bs ? c > b : cs == mTrump) best = i;
        }
        const int winner = (mLeader + 3 * best) & 3;
        const int gain = isOurs(winner) ? pointsOf(mTrickCards[0]) + pointsOf(mTrickCards[1]) +
                                              pointsOf(mTrickCards[2]) + pointsOf(mTrickCards[3])
                                        : 0;
        const std::array<int, 4> savedTrick = mTrickCards;
        const int savedLeader = mLeader;
        mLeader = winner;
        mTrickSize = 0;
        value = gain + search(alpha - gain, beta - gain);
        mLeader = savedLeader;
        mTrickCards = savedTrick;
        mTrickSize = 4;
    }
    --mTrickSize;
    mHands[std::size_t(seat)] |= 1u << cardIndex;
    return value;
}

int Solver::search(int alpha, int beta) {
    const int seat = (mLeader + 3 * mTrickSize) & 3;
    const std::uint32_t hand = mHands[std::size_t(seat)];
    Entry* entry = nullptr;
    int tableBest = -1;
    if (mTrickSize == 0) {
        if (hand == 0) return 0;
        // Our points from here lie within 0..rest.
        const int rest = rules::CardSet(mHands[0] | mHands[1] | mHands[2] | mHands[3]).points();
        if (alpha >= rest) return rest;
        if (beta <= 0) return 0;
        const auto key = std::uint8_t(mLeader * 4 + mTrump);
        entry = &slot(key);
        if (entry->leaderTrump == key && entry->hands == mHands) {
            if (entry->lower >= beta) return entry->lower;
            if (entry->upper <= alpha) return entry->upper;
            if (entry->lower == entry->upper) return entry->lower;
            alpha = std::max(alpha, int(entry->lower));
            beta = std::min(beta, int(entry->upper));
            tableBest = entry->best;
        } else {
            entry->hands = mHands;
            entry->leaderTrump = key;
            entry->lower = 0;
            entry->upper = 28;
            entry->best = -1;
        }
    }

    const int alphaUsed = alpha, betaUsed = beta;

    // The legal cards: the suit led when held, else any card.
    std::uint32_t legal = hand;
    int winnerCard = -1, winnerSeat = -1;
    if (mTrickSize > 0) {
        const int led = mTrickCards[0] >> 3;
        const std::uint32_t follow = hand & (kSuitMask << (led * 8));
        if (follow) legal = follow;
        int best = 0;
        for (int i = 1; i < mTrickSize; ++i) {
            const int c = mTrickCards[std::size_t(i)], b = mTrickCards[std::size_t(best)];
            if ((c >> 3) == (b >> 3) ? c > b : (c >> 3) == mTrump) best = i;
        }
        winnerCard = mTrickCards[std::size_t(best)];
        winnerSeat = (mLeader + 3 * best) & 3;
    }

    // Cards still out elsewhere separate this seat's cards; two of its cards with none
    // between them and the same points are the same card for the rest of the hand.
    std::uint32_t elsewhere = 0;
    for (int s = 0; s < 4; ++s)
        if (s != seat) elsewhere |= mHands[std::size_t(s)];
    for (int i = 0; i < mTrickSize; ++i) elsewhere |= 1u << mTrickCards[std::size_t(i)];

    int moves[8] = {};
    int scores[8] = {};
    int count = 0;
    for (std::uint32_t rest = legal; rest;) {
        const int c = 31 - std::countl_zero(rest);  // strongest first within each suit
        rest &= ~(1u << c);
        // The lower cards of this card's run of equals are not tried on their own.
        for (int k = c - 1; k >= (c & ~7); --k) {
            const std::uint32_t bit = 1u << k;
            if (elsewhere & bit) break;
            if (rest & bit) {
                if (pointsOf(k) != pointsOf(c)) break;
                rest &= ~bit;
            }
        }
        // Order: the table's move first; then cards that take the trick (cheap ones first
        // for the last seat), feeding the partner's winning trick, low cards otherwise.
        int score = 0;
        if (c == tableBest) {
            score = 1000;
        } else if (mTrickSize == 0) {
            score = (c & 7) * 4 + ((c >> 3) == mTrump ? -8 : 0);
        } else {
            const bool beats =
                ((c >> 3) == (winnerCard >> 3)) ? c > winnerCard : (c >> 3) == mTrump;
            const bool partnerWins = isOurs(winnerSeat) == isOurs(seat);
            if (beats && !partnerWins)
                score = 200 - (c & 7) + pointsOf(c) * 4;
            else if (partnerWins)
                score = 100 + pointsOf(c) * 8 - (c & 7);
            else
                score = 50 - pointsOf(c) * 8 - (c & 7);
        }
        moves[count] = c;
        scores[count] = score;
        ++count;
    }
    // Insertion sort by score, highest first.
    for (int i = 1; i < count; ++i) {
        const int m = moves[i], s = scores[i];
        int j = i;
        while (j > 0 && scores[j - 1] < s) {
            moves[j] = moves[j - 1];
            scores[j] = scores[j - 1];
            --j;
        }
        moves[j] = m;
        scores[j] = s;
    }

    const bool maximise = isOurs(seat);
    int best = maximise ? -1 : 1000;
    int bestMove = moves[0];
    for (int i = 0; i < count; ++i) {
        const int v = afterPlay(moves[i], alpha, beta);
        if (maximise ? v > best : v < best) {
            best = v;
            bestMove = moves[i];
        }
        if (maximise)
            alpha = std::max(alpha, v);
        else
            beta = std::min(beta, v);
        if (alpha >= beta) break;
    }

    if (entry) {
        // The entry may have been replaced by the search below; find it again.
        const auto key = std::uint8_t(mLeader * 4 + mTrump);
        entry = &slot(key);
        if (entry->leaderTrump != key || entry->hands != mHands) {
            entry->hands = mHands;
            entry->leaderTrump = key;
            entry->lower = 0;
            entry->upper = 28;
        }
        if (best <= alphaUsed)
            entry->upper = std::int8_t(std::min(int(entry->upper), best));
        else if (best >= betaUsed)
            entry->lower = std::int8_t(std::max(int(entry->lower), best));
        else
            entry->lower = entry->upper = std::int8_t(best);
        entry->best = std::int8_t(bestMove);
    }
    return best;
}

}  // namespace ai
