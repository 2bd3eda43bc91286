// A card as a value: an index 0..31, suit * 8 + strength, so that within a suit a higher
// index is the stronger card. Strength runs Seven, Eight, Queen, King, Ten, Ace, Nine, Jack.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/Limits.h"

namespace rules {

// The same values as the card component's SUIT.
enum class Suit : std::uint8_t { Heart = 0, Spade = 1, Diamond = 2, Club = 3 };

// Playing strength within a suit, weakest first (the card component's RANK_29 minus one).
enum class Strength : std::uint8_t {
    Seven = 0,
    Eight = 1,
    Queen = 2,
    King = 3,
    Ten = 4,
    Ace = 5,
    Nine = 6,
    Jack = 7
};

inline constexpr Suit kAllSuits[kSuits] = {Suit::Heart, Suit::Spade, Suit::Diamond, Suit::Club};

class Card {
  public:
    constexpr Card() = default;
    constexpr Card(Suit suit, Strength strength)
        : mIndex(std::uint8_t(int(suit) * kCardsPerSuit + int(strength))) {}
    // index must be 0..31.
    static constexpr Card fromIndex(int index) {
        Card c;
        c.mIndex = std::uint8_t(index);
        return c;
    }

    constexpr int index() const { return mIndex; }
    constexpr Suit suit() const { return Suit(mIndex / kCardsPerSuit); }
    constexpr Strength strength() const { return Strength(mIndex % kCardsPerSuit); }
    // Jack 3, Nine 2, Ace 1, Ten 1, the rest 0.
    constexpr int points() const { return kPointsByStrength[mIndex % kCardsPerSuit]; }

    friend constexpr bool operator==(Card, Card) = default;
    friend constexpr auto operator<=>(Card, Card) = default;

    static constexpr int kPointsByStrength[kCardsPerSuit] = {0, 0, 0, 0, 1, 1, 2, 3};

  private:
    std::uint8_t mIndex = 0;
};

// The card's name as the table names its card objects: "heart_jack", "spade_10", "club_7".
std::string cardName(Card card);
// The card of such a name, or nothing for any other text.
std::optional<Card> cardFromName(std::string_view name);
// "heart", "spade", "diamond", "club".
std::string_view suitName(Suit suit);

}  // namespace rules
