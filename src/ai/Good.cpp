// The good level (see Good.h).
#include "ai/Good.h"

#include <algorithm>
#include <cmath>

#include "rules/FollowSuit.h"
#include "rules/Limits.h"
#include "rules/Rulings.h"
#include "rules/Seats.h"

namespace ai::good {
namespace {

using rules::Card;
using rules::CardSet;
using rules::Suit;

bool beats(Card challenger, Card holder, std::optional<Suit> trump) {
    if (challenger.suit() == holder.suit()) return challenger.index() > holder.index();
    return trump && challenger.suit() == *trump;
}

// The cards of `suit` stronger than `card` (same suit).
CardSet strongerInSuit(Card card) {
    const std::uint32_t suitBits = CardSet::ofSuit(card.suit()).bits();
    const std::uint32_t above = ~((2u << card.index()) - 1u);
    return CardSet(suitBits & above);
}

// No card this seat has not seen is stronger in its suit.
bool isMaster(const PlayContext& c, Card card) {
    return (strongerInSuit(card) & c.unseen()).empty();
}

bool isTrump(const PlayContext& c, Card card) {
    return c.trump && card.suit() == *c.trump;
}

// Whether a seat after this one in the trick, on the other side from `holderSeat`, may still
// beat `card` (with `ledSuit` led): by a stronger card of the suit led, or by trumping when
// it has none of it left (a hidden trump this seat does not know counts as a danger).
bool mayBeBeaten(const PlayContext& c, Card card, int holderSeat, Suit ledSuit, int seatsAfter) {
    const CardSet unseen = c.unseen();
    int s = c.seat;
    for (int i = 0; i < seatsAfter; ++i) {
        s = rules::nextInPlayOrder(s);
        if (rules::sameSide(s, holderSeat)) continue;
        const bool knownVoid = (c.voids[std::size_t(s)] >> int(ledSuit)) & 1u;
        const bool ledLeft = unseen.hasSuit(ledSuit);
        if (!knownVoid && ledLeft) {
            if (card.suit() == ledSuit && !(strongerInSuit(card) & unseen).empty()) return true;
            // It may also be void without having shown it.
        }
        if (knownVoid || !ledLeft) {
            if (!c.trump) return true;  // it may trump with a suit this seat does not know
            const Suit t = *c.trump;
            const bool trumpsLeft =
                unseen.hasSuit(t) && !((c.voids[std::size_t(s)] >> int(t)) & 1u);
            if (!trumpsLeft) continue;
            if (card.suit() != t) return true;
            if (!(strongerInSuit(card) & unseen).empty()) return true;
        }
    }
    return false;
}

// What a card costs to give away: its points, then its strength; trumps and masters are
// worth keeping.
int discardCost(const PlayContext& c, Card card, std::optional<Suit> led) {
    int cost = card.points() * 10 + int(card.strength());
    if (isTrump(c, card) && (!led || *led != *c.trump)) cost += 40;
    if (isMaster(c, card)) cost += 15;
    return cost;
}

Card cheapest(const PlayContext& c, CardSet cards, std::optional<Suit> led) {
    Card best = *cards.begin();
    int bestCost = 1 << 30;
    for (Card x : cards) {
        const int cost = discardCost(c, x, led);
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    }
    return best;
}

// The card to win with: the weakest that does it, a plain card before a trump.
Card cheapestWinner(const PlayContext& c, CardSet winners) {
    Card best = *winners.begin();
    int bestCost = 1 << 30;
    for (Card x : winners) {
        const int cost = int(x.strength()) + (isTrump(c, x) ? 20 : 0);
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    }
    return best;
}

Card feed(const PlayContext& c, CardSet legal, Suit led) {
    Card best = *legal.begin();
    int bestValue = -(1 << 30);
    for (Card x : legal) {
        int value = x.points() * 10 - int(x.strength());
        if (isMaster(c, x) && x.points() > 0 && legal.inSuit(x.suit()).size() > 1) value -= 25;
        if (isTrump(c, x) && led != *c.trump) value -= 60;
        if (value > bestValue) {
            bestValue = value;
            best = x;
        }
    }
    return best;
}

Card lead(const PlayContext& c, CardSet legal) {
    const CardSet unseen = c.unseen();
    const bool weBid = rules::sameSide(c.seat, c.bidder);
    // Draw the opponents' trumps with the master trump.
    if (c.trump && weBid) {
        const CardSet trumps = legal.inSuit(*c.trump);
        if (!trumps.empty() && isMaster(c, trumps.highest()) && unseen.hasSuit(*c.trump))
            return trumps.highest();
    }
    // A master in a plain suit, while the opponents still follow it.
    std::optional<Card> bestMaster;
    for (Suit s : rules::kAllSuits) {
        if (c.trump && s == *c.trump) continue;
        const CardSet mine = legal.inSuit(s);
        if (mine.empty() || !unseen.hasSuit(s)) continue;
        const Card top = mine.highest();
        if (!isMaster(c, top)) continue;
        bool opponentVoid = false;
        for (int o :
             {rules::nextInPlayOrder(c.seat), rules::nextInPlayOrder(rules::partnerOf(c.seat))})
            opponentVoid |= (c.voids[std::size_t(o)] >> int(s)) & 1u;
        if (opponentVoid) continue;
        if (!bestMaster || top.points() > bestMaster->points()) bestMaster = top;
    }
    if (bestMaster) return *bestMaster;
    // Otherwise a cheap card, from a suit the opponents are not known to lack.
    Card best = *legal.begin();
    int bestCost = 1 << 30;
    for (Card x : legal) {
        int cost = discardCost(c, x, std::nullopt);
        for (int o :
             {rules::nextInPlayOrder(c.seat), rules::nextInPlayOrder(rules::partnerOf(c.seat))})
            if ((c.voids[std::size_t(o)] >> int(x.suit())) & 1u) cost += 12;
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    }
    return best;
}

}  // namespace

Card card(const PlayContext& c) {
    const CardSet legal = c.legal();
    if (legal.size() == 1) return *legal.begin();
    if (c.trick.empty()) return lead(c, legal);

    const Suit led = c.trick.ledSuit();
    const std::optional<Suit> inForce = c.trumpInForce();
    const int winIndex = rules::winningPlay(c.trick, inForce);
    const Card winner = c.trick[winIndex].card;
    const int winnerSeat = c.trick[winIndex].seat;
    const int seatsAfter = rules::kSeats - 1 - c.trick.size();
    const int trickPoints = c.trick.cards().points();

    CardSet winners;
    for (Card x : legal)
        if (beats(x, winner, inForce)) winners.insert(x);
    CardSet safeWinners;
    for (Card x : winners)
        if (seatsAfter == 0 || !mayBeBeaten(c, x, c.seat, led, seatsAfter)) safeWinners.insert(x);

    if (rules::sameSide(winnerSeat, c.seat)) {
        if (seatsAfter == 0 || !mayBeBeaten(c, winner, winnerSeat, led, seatsAfter))
            return feed(c, legal, led);
        if (!safeWinners.empty() && trickPoints >= 2) return cheapestWinner(c, safeWinners);
        return cheapest(c, legal, led);
    }
    if (!safeWinners.empty()) {
        const Card w = cheapestWinner(c, safeWinners);
        // A trump only goes on a trick worth it, or when every other card would cost points.
        if (!isTrump(c, w) || led == *c.trump || trickPoints >= 1) return w;
        const CardSet plain = legal - legal.inSuit(*c.trump);
        bool allCost = !plain.empty();
        for (Card x : plain) allCost &= x.points() > 0;
        if (plain.empty() || allCost) return w;
    }
    return cheapest(c, legal, led);
}

double handValue(std::span<const Card> hand, Suit trump) {
    double value = 13.0;
    int trumps = 0;
    for (Card x : hand) {
        const bool isT = x.suit() == trump;
        trumps += isT;
        bool jackToo = false;
        for (Card y : hand)
            jackToo |= y.suit() == x.suit() && y.strength() == rules::Strength::Jack;
        switch (x.strength()) {
            case rules::Strength::Jack:
                value += isT ? 4.0 : 2.5;
                break;
            case rules::Strength::Nine:
                value += isT ? 2.5 : (jackToo ? 2.0 : 1.0);
                break;
            case rules::Strength::Ace:
                value += isT ? 1.2 : 0.8;
                break;
            case rules::Strength::Ten:
                value += isT ? 0.8 : 0.3;
                break;
            default:
                value += isT ? 0.6 : 0.0;
                break;
        }
    }
    if (trumps >= 2) value += 1.0 * (trumps - 1);
    return value;
}

Suit trump(std::span<const Card> hand) {
    Suit best = Suit::Heart;
    double bestValue = -1;
    for (Suit s : rules::kAllSuits) {
        bool held = false;
        for (Card x : hand) held |= x.suit() == s;
        if (!held) continue;
        const double v = handValue(hand, s);
        if (v > bestValue) {
            bestValue = v;
            best = s;
        }
    }
    return best;
}

int bid(std::span<const Card> hand, int seat, int highestBid, int highestBidder) {
    const int worth = int(std::floor(handValue(hand, trump(hand))));
    const int next = std::max(rules::kLowestBid, highestBid + 1);
    if (next > rules::kHighestBid) return rules::kPass;
    const bool partnerHolds = highestBidder >= 0 && rules::sameSide(highestBidder, seat);
    const int needed = partnerHolds ? next + 1 : next;
    return worth >= needed ? next : rules::kPass;
}

namespace {
// The best worth of the cards with any trump, as if this seat had named it.
double bestValue(std::span<const Card> hand) {
    double best = 0;
    for (Suit s : rules::kAllSuits) best = std::max(best, handValue(hand, s));
    return best;
}
// A defender doubles when its cards, as if it named the trump, are worth this much less the
// bid: a strong hand against a high bid (an average four cards are worth about 18).
constexpr double kDoubleAgainst = 38;
// The bidder redoubles when its cards with its trump are worth this much above the bid, its
// partner (who does not know the trump) with this much more.
constexpr double kRedoubleMargin = 4;
constexpr double kPartnerRedoubleMargin = 6;
constexpr int kAskForPoints = 2;
}  // namespace

bool doubles(const SeatView& view) {
    const rules::PublicRecord& r = view.record;
    const bool redouble = rules::sameSide(view.seat, r.bidder);
    if (!redouble) return bestValue(view.hand) >= kDoubleAgainst - double(r.bid);
    // The bidder knows its trump (unless it is the seventh card); the partner only its cards.
    if (view.seat == r.bidder && view.trump)
        return handValue(view.hand, *view.trump) >= double(r.bid) + kRedoubleMargin;
    return bestValue(view.hand) >= double(r.bid) + kPartnerRedoubleMargin;
}

bool declaresPair(const SeatView& view) {
    const rules::PublicRecord& r = view.record;
    const int after = rules::bidAfterPair(r.bid, r.bidder, view.seat);
    return rules::sameSide(view.seat, r.bidder) ? after < r.bidToMake() : after > r.bidToMake();
}

bool asksForTrump(const SeatView& view) {
    const rules::Trick& trick = view.record.current;
    if (trick.empty()) return false;
    const int holder = rules::trickWinner(trick, std::nullopt);
    if (rules::sameSide(holder, view.seat)) return false;  // the partner holds it: play on
    if (trick.cards().points() < kAskForPoints) return false;
    // The bidder knows whether it holds a trump; the others take the chance.
    return !view.trump || view.handSet().hasSuit(*view.trump);
}

}  // namespace ai::good
