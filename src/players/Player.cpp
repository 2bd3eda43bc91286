// The seat record and the computer seat's bid and trump choice.
#include "players/Player.h"

#include <utility>

#include "ai/Classic.h"
#include "cards/Constants.h"
#include "cards/RulesCard.h"
#include "platform/World.h"
#include "players/SharedRandom.h"
#include "players/TwentryNine.h"

// Keeps a seat's won cards and their points in step, and passes the hand as rule values to the
// classic level, which picks the bid and the trump.
Player::Player(std::int32_t id, std::string name) : mID(id), mName(std::move(name)) {}

// Only the incoming cards are counted, so the total stays equal to the points of mTrickCards as
// long as each trick is handed over once.
void Player::takeTheTrick(const CardList& cards) {
    mTrickCards.insert(mTrickCards.end(), cards.begin(), cards.end());
    mPoints += rulesCards(cards).points();
}

CardList Player::handBackTricks() {
    mPoints = 0;
    return std::exchange(mTrickCards, {});
}

eng::Node* Player::getThrowCard(eng::Node* cardDropped, bool isTrumpAnnounced) {
    return TwentryNine::getThrowableCard(cardDropped, getCards(), isTrumpAnnounced);
}

std::int32_t Player::getBidAmount(std::int32_t highestBid) {
    SharedRandom random(eng::World::current().random());
    return ai::classic::bid(handValues(), highestBid, random);
}

Card::SUIT Player::getTrumpSuit() {
    return cardSuit(ai::classic::trump(handValues()));
}

// Hand order is kept because card comparers may call cards of different suits equal, which lets
// position decide.
std::vector<rules::Card> Player::handValues() const {
    std::vector<rules::Card> values;
    values.reserve(getCards().size());
    for (eng::Node* card : getCards()) values.push_back(rulesCard(card));
    return values;
}
