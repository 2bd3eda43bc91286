// Values of the fixed card tables.
#include "cards/Constants.h"

#include "rules/Card.h"

// The points are the rules' own; RANK_29 is the rules' strength plus one.
const std::map<Card::RANK_29, std::int32_t> Constants::CARD_RANK_TO_VALUE_MAP = [] {
    std::map<Card::RANK_29, std::int32_t> map;
    for (int strength = 0; strength < rules::kCardsPerSuit; ++strength)
        map[Card::RANK_29(strength + 1)] = rules::Card::kPointsByStrength[strength];
    return map;
}();

const std::map<Card::SUIT, std::string> Constants::SUIT_TO_SPRITE_MAP = {
    {Card::SUIT::Heart, "heart"},
    {Card::SUIT::Spade, "spade"},
    {Card::SUIT::Diamond, "diamond"},
    {Card::SUIT::Club, "club"},
};
