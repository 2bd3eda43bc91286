// The Card component: a card's suit, face rank, playing strength and display flags.
#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Node.h"

namespace eng {
struct Atlas;
class Sprite;
class Widget;
}  // namespace eng

class Card : public eng::Component {
  public:
    enum class SUIT : std::int32_t { Heart = 0, Spade = 1, Diamond = 2, Club = 3 };
    enum class RANK : std::int32_t {
        Ace = 1,
        Seven = 7,
        Eight = 8,
        Nine = 9,
        Ten = 10,
        Jack = 11,
        Queen = 12,
        King = 13
    };
    // Strength in play: within one suit the higher value wins.
    enum class RANK_29 : std::int32_t {
        Seven = 1,
        Eight = 2,
        Queen = 3,
        King = 4,
        Ten = 5,
        Ace = 6,
        Nine = 7,
        Jack = 8
    };

    SUIT suit() const { return mEnSuit; }
    void setSuit(SUIT suit) { mEnSuit = suit; }
    RANK rank() const { return mEnRank; }
    void setRank(RANK rank) { mEnRank = rank; }
    RANK_29 rank29() const { return mEnRank29; }
    void setRank29(RANK_29 rank29) { mEnRank29 = rank29; }

    // Base draw depth; the template gives the first value, SetCardDepth the later ones.
    std::int32_t mDepth = kTemplateDepth;
    bool IsFaceDown = true;

    static constexpr std::int32_t kTemplateDepth = 10;

    // The strength of the same name; a value that is no rank gives King.
    static RANK_29 getRank29Value(RANK rank);
    std::string GetSuitAsString() const;  // "heart", "spade", "diamond", "club"
    std::string GetRankAsString() const;  // "ace", "7" .. "10", "jack", "queen", "king"
    std::string GetCardColor() const;     // "red" or "black"

    // The card object's seven layers, found by name on first use (they live as long as the
    // card does): the drawing code touches them on every turn and depth change.
    struct Layers {
        std::array<eng::Node*, 7> nodes{};
        std::array<eng::Widget*, 7> widgets{};
        std::array<eng::Sprite*, 7> sprites{};
        bool found = false;
        // The face the layers show as the card manager last drew it face up (its sprite names
        // and atlas), or null: a depth change of a card still drawn so moves only depths.
        const void* drawnFace = nullptr;
        const eng::Atlas* drawnAtlas = nullptr;
    };
    Layers mLayers;
    SUIT mEnSuit = SUIT::Heart;
    RANK mEnRank = RANK::Ace;
    RANK_29 mEnRank29 = RANK_29::Ace;
};

// The Card component, or nullptr for no card / a node without one. (Inline: the table asks
// for it on every rule it applies to a card object.)
inline Card* findCard(eng::Node* cardObject) {
    return cardObject ? cardObject->getComponent<Card>() : nullptr;
}
// The Card component of a card object (which must be a card).
inline Card& cardOf(eng::Node* cardObject) {
    Card* card = findCard(cardObject);
    assert(card && "not a card object");
    return *card;
}
