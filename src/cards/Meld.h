// One seat's hand: card objects in the order they were added.
#pragma once
#include "cards/CardObject.h"

class Meld {
  public:
    void addCard(eng::Node* card) { mCards.push_back(card); }
    // Removes the first occurrence; a card not in the hand changes nothing.
    void removeCard(eng::Node* card);
    // The hand's own list (callers may reorder it in place).
    CardList& getCards() { return mCards; }
    const CardList& getCards() const { return mCards; }

  private:
    CardList mCards;
};
