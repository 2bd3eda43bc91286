// One seat for one hand: its cards, its won tricks and the computer seat's decisions.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardObject.h"
#include "cards/Meld.h"
#include "rules/Card.h"

class Player {
  public:
    Player(std::int32_t id, std::string name);

    std::int32_t mID;
    std::string mName;

    void addCard(eng::Node* card) { mMeld.addCard(card); }
    void removeCard(eng::Node* card) { mMeld.removeCard(card); }
    CardList& getCards() { return mMeld.getCards(); }
    const CardList& getCards() const { return mMeld.getCards(); }

    // Appends copies of the references; the caller may empty its list afterwards.
    void takeTheTrick(const CardList& cards);
    // Card points of the won tricks (0..28), counted as each trick comes in.
    std::int32_t getCurrentPoints() const { return mPoints; }
    // Every card of every trick won this hand, in the order received.
    const CardList& trickCards() const { return mTrickCards; }
    // The won cards go back to the deck: the seat holds no trick and no points after.
    CardList handBackTricks();

    // The card this seat plays; see TwentryNine::getThrowableCard.
    eng::Node* getThrowCard(eng::Node* cardDropped, bool isTrumpAnnounced);
    // A computer seat's bid above highestBid, or 0 for a pass. Draws from the world's
    // shared random source when the hand is strong in Jacks or holds one Nine.
    std::int32_t getBidAmount(std::int32_t highestBid);
    // The suit a computer seat names as trump: its longest suit.
    Card::SUIT getTrumpSuit();
    // The hand as rule values, in hand order.
    std::vector<rules::Card> handValues() const;

  private:
    Meld mMeld;
    CardList mTrickCards;
    std::int32_t mPoints = 0;
};
