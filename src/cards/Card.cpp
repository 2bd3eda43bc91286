// Texts and strength lookups of the Card component.
#include "cards/Card.h"

// Translates a card's rank and suit into its playing strength and into the words from which sprite
// names are built. The conversions only read or return values, so setting a rank does not update
// the stored strength. Each switch names its enumerators without a default, and the return after
// it catches numbers cast to the enum that match none.
Card::RANK_29 Card::getRank29Value(RANK rank) {
    switch (rank) {
        case RANK::Ace:
            return RANK_29::Ace;
        case RANK::Seven:
            return RANK_29::Seven;
        case RANK::Eight:
            return RANK_29::Eight;
        case RANK::Nine:
            return RANK_29::Nine;
        case RANK::Ten:
            return RANK_29::Ten;
        case RANK::Jack:
            return RANK_29::Jack;
        case RANK::Queen:
            return RANK_29::Queen;
        case RANK::King:
            return RANK_29::King;
    }
    return RANK_29::King;
}

std::string Card::GetSuitAsString() const {
    switch (mEnSuit) {
        case SUIT::Heart:
            return "heart";
        case SUIT::Spade:
            return "spade";
        case SUIT::Diamond:
            return "diamond";
        case SUIT::Club:
            return "club";
    }
    return "";
}

std::string Card::GetRankAsString() const {
    switch (mEnRank) {
        case RANK::Ace:
            return "ace";
        case RANK::Seven:
            return "7";
        case RANK::Eight:
            return "8";
        case RANK::Nine:
            return "9";
        case RANK::Ten:
            return "10";
        case RANK::Jack:
            return "jack";
        case RANK::Queen:
            return "queen";
        case RANK::King:
            return "king";
    }
    // Reached in practice: faceNamesOf casts 2 to 6, which are no ranks, while filling its table.
    return "";
}

// The word becomes part of the number sprite's name, as in "10_red_n", so its spelling must match
// the atlas.
std::string Card::GetCardColor() const {
    switch (mEnSuit) {
        case SUIT::Heart:
        case SUIT::Diamond:
            return "red";
        case SUIT::Spade:
        case SUIT::Club:
            return "black";
    }
    return "";
}
