// The card objects of the scene seen as the plain card values of the rules.
#pragma once
#include "cards/Card.h"
#include "cards/CardObject.h"
#include "rules/Card.h"
#include "rules/CardSet.h"

constexpr rules::Suit rulesSuit(Card::SUIT suit) {
    return rules::Suit(static_cast<int>(suit));
}
constexpr Card::SUIT cardSuit(rules::Suit suit) {
    return Card::SUIT(static_cast<int>(suit));
}
// The value of a card object (which must be a card).
rules::Card rulesCard(eng::Node* cardObject);
// The set of the cards in a list.
rules::CardSet rulesCards(const CardList& cards);
