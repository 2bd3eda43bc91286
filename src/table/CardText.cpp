// How the table's cues write a card and a suit (see CardText.h).
#include "table/CardText.h"

#include <array>

// Turns suits and ranks into display text, using the suit's numeric value as an index, so both
// tables must follow the enum's order: hearts, spades, diamonds, clubs.
std::string cardText(Card::SUIT suit, Card::RANK rank) {
    std::string r;
    switch (rank) {
        case Card::RANK::Ace:
            r = "A";
            break;
        case Card::RANK::Jack:
            r = "J";
            break;
        case Card::RANK::Queen:
            r = "Q";
            break;
        case Card::RANK::King:
            r = "K";
            break;
        default:
            // The remaining ranks print their enum value, which must therefore equal the number on
            // the card.
            r = std::to_string(int(rank));
            break;
    }
    static const std::array<const char*, 4> symbols{"\u2665", "\u2660", "\u2666", "\u2663"};
    return r + symbols[std::size_t(suit)];
}

std::string suitName(Card::SUIT suit) {
    static const std::array<const char*, 4> names{"Hearts", "Spades", "Diamonds", "Clubs"};
    return names[std::size_t(suit)];
}

bool isRedSuit(Card::SUIT suit) {
    return suit == Card::SUIT::Heart || suit == Card::SUIT::Diamond;
}
