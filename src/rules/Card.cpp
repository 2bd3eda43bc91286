// Card names.
#include "rules/Card.h"

namespace rules {
namespace {
// Names are built from these two tables and read back by comparing against every built name, so
// both directions agree. Entries must stand in enum order: index 31 is suit 3, strength 7,
// "club_jack".
constexpr std::string_view kSuitNames[kSuits] = {"heart", "spade", "diamond", "club"};
constexpr std::string_view kStrengthNames[kCardsPerSuit] = {"7",  "8",   "queen", "king",
                                                            "10", "ace", "9",     "jack"};
}  // namespace

std::string_view suitName(Suit suit) {
    return kSuitNames[int(suit)];
}

std::string cardName(Card card) {
    std::string name(kSuitNames[int(card.suit())]);
    name += '_';
    name += kStrengthNames[int(card.strength())];
    return name;
}

std::optional<Card> cardFromName(std::string_view name) {
    // Only an exact match counts, so "Heart_7" finds nothing.
    for (int i = 0; i < kDeckSize; ++i)
        if (cardName(Card::fromIndex(i)) == name) return Card::fromIndex(i);
    return std::nullopt;
}

}  // namespace rules
