// Values of the fixed card tables.
#include "cards/Constants.h"

const std::map<Card::RANK_29, std::int32_t> Constants::CARD_RANK_TO_VALUE_MAP = {
    {Card::RANK_29::Jack, 3},  {Card::RANK_29::Nine, 2},  {Card::RANK_29::Ace, 1},
    {Card::RANK_29::Ten, 1},   {Card::RANK_29::King, 0},  {Card::RANK_29::Queen, 0},
    {Card::RANK_29::Eight, 0}, {Card::RANK_29::Seven, 0},
};

const std::map<Card::SUIT, std::string> Constants::SUIT_TO_SPRITE_MAP = {
    {Card::SUIT::Heart, "heart"},
    {Card::SUIT::Spade, "spade"},
    {Card::SUIT::Diamond, "diamond"},
    {Card::SUIT::Club, "club"},
};
