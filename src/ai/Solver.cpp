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
// By index within a suit: the cards of the suit with the same points.
constexpr std::uint8_t kSamePoints[8] = {0x0f, 0x0f, 0x0f, 0x0f, 0x30, 0x30, 0x40, 0x80};

constexpr int pointsOf(int cardIndex) {
    return kPoints[cardIndex & 7];
}

// Card points of the cards in one suit's byte; a table, since a popcount is a library call
// on a plain x86-64 build.
struct SuitPoints {
    std::array<std::uint8_t, 256> of{};
    constexpr SuitPoints() {
        for (int bits = 0; bits < 256; ++bits)
            for (int i = 0; i < 8; ++i)
                if ((bits >> i) & 1) of[std::size_t(bits)] += std::uint8_t(kPoints[i]);
    }
};
constexpr SuitPoints kSuitPoints;

int pointsIn(std::uint32_t cards) {
    return kSuitPoints.of[cards & 0xff] + kSuitPoints.of[(cards >> 8) & 0xff] +
           kSuitPoints.of[(cards >> 16) & 0xff] + kSuitPoints.of[cards >> 24];
}

constexpr bool isOurs(int seat) {
    return (seat & 1) == 0;
}

// Only the order of the cards left in a suit and their points matter for the rest of the hand,
// so the table keys a position on hands with the cards of each points class (Seven to King,
// Ten and Ace, Nine, Jack) moved up within the class, in their order: positions that differ
// only by which equal-points cards are gone share one entry.
struct Packing {
    // [cards left in the suit][some of them] -> the same cards moved up within their class.
    std::array<std::array<std::uint8_t, 256>, 256> packed{};
    Packing() {
        constexpr int kClassTop[8] = {3, 3, 3, 3, 5, 5, 6, 7};
        for (int left = 0; left < 256; ++left) {
            int to[8] = {};
            int next[8] = {};
            for (int i = 7; i >= 0; --i) {
                if (!((left >> i) & 1)) continue;
                const int top = kClassTop[i];
                to[i] = top - next[top]++;
            }
            for (int some = 0; some < 256; ++some) {
                if (some & ~left) continue;
                int bits = 0;
                for (int i = 0; i < 8; ++i)
                    if ((some >> i) & 1) bits |= 1 << to[i];
                packed[std::size_t(left)][std::size_t(some)] = std::uint8_t(bits);
            }
        }
    }
};
const Packing kPacking;

bool sameHands(const std::array<std::uint32_t, 4>& a, const std::array<std::uint32_t, 4>& b) {
    return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
}

// One card's index among the packed cards.
int packedCard(int cardIndex, std::uint32_t left) {
    const int suitBase = cardIndex & ~7;
    return suitBase +
           std::countr_zero(kPacking.packed[(left >> suitBase) & 0xff][1u << (cardIndex & 7)]);
}

std::uint32_t packedHand(std::uint32_t hand, std::uint32_t left) {
    std::uint32_t out = 0;
    for (int s = 0; s < 32; s += 8)
        out |= std::uint32_t(kPacking.packed[(left >> s) & 0xff][(hand >> s) & 0xff]) << s;
    return out;
}

// The exact value by null-window probes (MTD(f)): each probe only asks "at least b?", which
// prunes far more than one wide search, and the table carries what the probes learn.
template <class Probe>
int solveWindowed(Probe probe, int rest, int guess) {
    int lower = 0, upper = rest;
    guess = std::clamp(guess < 0 ? rest / 2 : guess, 0, rest);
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

int Solver::ourPoints(const Deal& deal, int guess) {
    load(deal);
    int rest = 0;
    for (std::uint32_t h : mHands) rest += rules::CardSet(h).points();
    for (int i = 0; i < mTrickSize; ++i) rest += pointsOf(mTrickCards[std::size_t(i)]);
    return solveWindowed([&](int a, int b) { return search(a, b); }, rest, guess);
}

int Solver::ourPointsAfter(const Deal& deal, rules::Card card, int guess) {
    load(deal);
    int rest = 0;
    for (std::uint32_t h : mHands) rest += rules::CardSet(h).points();
    for (int i = 0; i < mTrickSize; ++i) rest += pointsOf(mTrickCards[std::size_t(i)]);
    const int c = card.index();
    return solveWindowed([&](int a, int b) { return afterPlay(c, a, b, c); }, rest, guess);
}

int Solver::ourPointsAfterDiscard(const Deal& deal, rules::Card card, int guess) {
    load(deal);
    int rest = 0;
    for (std::uint32_t h : mHands) rest += rules::CardSet(h).points();
    for (int i = 0; i < mTrickSize; ++i) rest += pointsOf(mTrickCards[std::size_t(i)]);
    // In the trick it stands as the card of the same rank in a suit neither led nor trump:
    // the same points, and it never wins (the trick's cards are not part of any hand).
    const int led = mTrickCards[0] >> 3;
    int suit = 0;
    while (suit == led || suit == mTrump) ++suit;
    const int standIn = suit * 8 + (card.index() & 7);
    return solveWindowed([&](int a, int b) { return afterPlay(card.index(), a, b, standIn); }, rest,
                         guess);
}

Solver::Entry& Solver::slot(const std::array<std::uint32_t, 4>& hands, std::uint8_t leaderTrump) {
    std::uint64_t h = (std::uint64_t(hands[0]) << 32 | hands[1]) * 0x9e3779b97f4a7c15ull;
    h ^= (std::uint64_t(hands[2]) << 32 | hands[3]) * 0xc2b2ae3d27d4eb4full;
    h ^= leaderTrump * 0x165667b19e3779f9ull;
    h ^= h >> 29;
    return mTable[std::size_t(h >> (64 - kTableBits))];
}

// Plays cardIndex for the seat to play, standing in the trick as asCard (itself but for a
// discard that cannot win), and returns our points from here on (the card's trick
// included), within the window (alpha, beta).
int Solver::afterPlay(int cardIndex, int alpha, int beta, int asCard) {
    const int seat = (mLeader + 3 * mTrickSize) & 3;
    mHands[std::size_t(seat)] &= ~(1u << cardIndex);
    mTrickCards[std::size_t(mTrickSize++)] = asCard;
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

// Every seat holds one card: they are played in turn.
int Solver::lastTrick() const {
    int cards[4];
    for (int i = 0; i < 4; ++i)
        cards[i] = std::countr_zero(mHands[std::size_t((mLeader + 3 * i) & 3)]);
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        const int cs = cards[i] >> 3, bs = cards[best] >> 3;
        if (cs == bs ? cards[i] > cards[best] : cs == mTrump) best = i;
    }
    if (!isOurs((mLeader + 3 * best) & 3)) return 0;
    return pointsOf(cards[0]) + pointsOf(cards[1]) + pointsOf(cards[2]) + pointsOf(cards[3]);
}

void Solver::forget() {
    if (++mAge == 0) {
        std::fill(mTable.begin(), mTable.end(), Entry{});
        mAge = 1;
    }
}

int Solver::search(int alpha, int beta) {
    ++mNodes;
    const int seat = (mLeader + 3 * mTrickSize) & 3;
    const std::uint32_t hand = mHands[std::size_t(seat)];
    Entry* entry = nullptr;
    int tableBest = -1;
    std::array<std::uint32_t, 4> keyHands;
    const std::uint32_t left = mHands[0] | mHands[1] | mHands[2] | mHands[3];
    if (mTrickSize == 0) {
        if (hand == 0) return 0;
        // Our points from here lie within 0..rest.
        const int rest = pointsIn(left);
        if (alpha >= rest) return rest;
        if (beta <= 0) return 0;
        if ((hand & (hand - 1)) == 0) return lastTrick();
        // The seat with the highest trump wins a trick with each of its trumps above every
        // other seat's: their points are its side's for sure.
        if (const std::uint32_t trumps = left & (kSuitMask << (mTrump * 8))) {
            const int top = 31 - std::countl_zero(trumps);
            int holder = 0;
            while (!((mHands[std::size_t(holder)] >> top) & 1)) ++holder;
            const std::uint32_t others = trumps & ~mHands[std::size_t(holder)];
            const std::uint32_t run =
                others ? trumps & ~((2u << (31 - std::countl_zero(others))) - 1u) : trumps;
            const int sure = pointsIn(run);
            if (isOurs(holder)) {
                if (sure >= beta) return sure;
            } else if (rest - sure <= alpha) {
                return rest - sure;
            }
        }
        for (int s = 0; s < 4; ++s)
            keyHands[std::size_t(s)] = packedHand(mHands[std::size_t(s)], left);
        const auto key = std::uint8_t(mLeader * 4 + mTrump);
        entry = &slot(keyHands, key);
        if (entry->age == mAge && entry->leaderTrump == key && sameHands(entry->hands, keyHands)) {
            if (entry->lower >= beta) return entry->lower;
            if (entry->upper <= alpha) return entry->upper;
            if (entry->lower == entry->upper) return entry->lower;
            alpha = std::max(alpha, int(entry->lower));
            beta = std::min(beta, int(entry->upper));
            tableBest = entry->best;
        } else {
            entry->hands = keyHands;
            entry->age = mAge;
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
    std::uint32_t elsewhere = left & ~hand;
    for (int i = 0; i < mTrickSize; ++i) elsewhere |= 1u << mTrickCards[std::size_t(i)];

    int moves[8] = {};
    int scores[8] = {};
    int count = 0;
    for (std::uint32_t rest = legal; rest;) {
        const int c = 31 - std::countl_zero(rest);  // strongest first within each suit
        rest &= ~(1u << c);
        // The lower cards of this card's run of equals (down to a card still out elsewhere
        // or one of other points) are not tried on their own.
        const int suitBase = c & ~7;
        const std::uint32_t below = (1u << c) - (1u << suitBase);
        const std::uint32_t stops =
            below & (elsewhere | (rest & ~(std::uint32_t(kSamePoints[c & 7]) << suitBase)));
        rest &= stops ? ~below | ((2u << (31 - std::countl_zero(stops))) - 1u) : ~below;
        // Order: the table's move first; then cards that take the trick (cheap ones first
        // for the last seat), feeding the partner's winning trick, low cards otherwise.
        int score = 0;
        if (tableBest >> 3 == c >> 3 && packedCard(c, left) == tableBest) {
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
        const int v = afterPlay(moves[i], alpha, beta, moves[i]);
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
        entry = &slot(keyHands, key);
        if (entry->age != mAge || entry->leaderTrump != key || !sameHands(entry->hands, keyHands)) {
            entry->hands = keyHands;
            entry->age = mAge;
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
        entry->best = std::int8_t(packedCard(bestMove, left));
    }
    return best;
}

}  // namespace ai
