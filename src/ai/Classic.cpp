// The classic computer seat.
#include "ai/Classic.h"

#include <algorithm>
#include <array>
#include <vector>

#include "rules/SortList.h"

namespace ai::classic {
namespace {
// Within one suit the stronger card first; different suits are equal (so the outcome
// depends on the hand's order through sortList's exact steps).
struct StrengthFirst {
    int operator()(rules::Card lhs, rules::Card rhs) const {
        if (lhs.suit() != rhs.suit()) return 0;
        if (lhs.strength() > rhs.strength()) return -1;
        if (lhs.strength() < rhs.strength()) return 1;
        return 0;
    }
};
}  // namespace

int bid(std::span<const rules::Card> hand, int highestBid, RandomSource& random) {
    int jacks = 0, nines = 0, aces = 0;
    for (rules::Card c : hand) {
        jacks += c.strength() == rules::Strength::Jack;
        nines += c.strength() == rules::Strength::Nine;
        aces += c.strength() == rules::Strength::Ace;
    }
    if (jacks >= 2 || nines == 1) {
        // Drawn afresh at every turn: a seat may pass now and bid later.
        const int amount = random.range(16, 20);
        return amount > highestBid ? amount : 0;
    }
    if (nines >= 2 || aces == 1) return highestBid <= 16 ? 17 : 0;
    return 0;
}

rules::Suit trump(std::span<const rules::Card> hand) {
    // A trump suit headed by its Jack or Nine takes tricks the opponents cannot overruff,
    // hence the tie-breaks after the length.
    struct Strength {
        int count = 0;
        int points = 0;
        int top = -1;
    };
    std::array<Strength, rules::kSuits> strength{};
    for (rules::Card c : hand) {
        Strength& s = strength[std::size_t(c.suit())];
        ++s.count;
        s.points += c.points();
        s.top = std::max(s.top, int(c.strength()));
    }
    rules::Suit best = rules::Suit::Heart;
    for (rules::Suit suit : rules::kAllSuits) {
        const Strength& s = strength[std::size_t(suit)];
        const Strength& b = strength[std::size_t(best)];
        if (s.count > b.count || (s.count == b.count &&
                                  (s.points > b.points || (s.points == b.points && s.top > b.top))))
            best = suit;
    }
    return best;
}

std::optional<rules::Card> card(std::span<const rules::Card> hand, std::optional<rules::Card> led,
                                bool trumpRevealed) {
    std::vector<rules::Card> sorted(hand.begin(), hand.end());
    rules::sortList(sorted, StrengthFirst{});
    if (!led) {
        if (sorted.empty()) return std::nullopt;
        return sorted.front();
    }
    for (rules::Card c : hand)
        if (c.suit() == led->suit()) return c;
    if (trumpRevealed && !sorted.empty()) return sorted.back();
    return std::nullopt;
}

}  // namespace ai::classic
