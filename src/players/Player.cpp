// The seat record and the computer seat's bid and trump choice.
#include "players/Player.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cards/Constants.h"
#include "cards/RulesCard.h"
#include "platform/World.h"
#include "players/TwentryNine.h"

Player::Player(std::int32_t id, std::string name) : mID(id), mName(std::move(name)) {}

void Player::takeTheTrick(const CardList& cards) {
    mTrickCards.insert(mTrickCards.end(), cards.begin(), cards.end());
}

std::int32_t Player::getCurrentPoints() const {
    return rulesCards(mTrickCards).points();
}

eng::Node* Player::getThrowCard(eng::Node* cardDropped, bool isTrumpAnnounced) {
    return TwentryNine::getThrowableCard(cardDropped, getCards(), isTrumpAnnounced);
}

std::int32_t Player::getBidAmount(std::int32_t highestBid) {
    int jacks = 0, nines = 0, aces = 0;
    for (eng::Node* card : getCards()) {
        switch (cardOf(card).rank()) {
            case Card::RANK::Jack:
                ++jacks;
                break;
            case Card::RANK::Nine:
                ++nines;
                break;
            case Card::RANK::Ace:
                ++aces;
                break;
            default:
                break;
        }
    }
    if (jacks >= 2 || nines == 1) {
        // Drawn afresh at every turn: a seat may pass now and bid later.
        const std::int32_t bid = eng::World::current().random().range(16, 20);
        return bid > highestBid ? bid : 0;
    }
    if (nines >= 2 || aces == 1) return highestBid <= 16 ? 17 : 0;
    return 0;
}

Card::SUIT Player::getTrumpSuit() {
    // Counts in suit order Heart, Spade, Diamond, Club. The longest suit wins; on a tie the
    // suit whose cards are worth more points wins (Jack 3, Nine 2, Ace/Ten 1), and after that
    // the one with the stronger top card, because a trump suit headed by its Jack or Nine
    // takes tricks the opponents cannot overruff. A full tie keeps the earlier suit.
    constexpr std::array<Card::SUIT, 4> order{Card::SUIT::Heart, Card::SUIT::Spade,
                                              Card::SUIT::Diamond, Card::SUIT::Club};
    struct Strength {
        int count = 0;
        int points = 0;
        int top = 0;
    };
    std::array<Strength, 4> strength{};
    for (eng::Node* card : getCards()) {
        const Card& c = cardOf(card);
        Strength& s = strength[static_cast<std::size_t>(c.suit())];
        ++s.count;
        s.points += Constants::CARD_RANK_TO_VALUE_MAP.at(c.rank29());
        s.top = std::max(s.top, static_cast<int>(c.rank29()));
    }
    Card::SUIT best = order[0];
    const Strength* bestStrength = nullptr;
    for (Card::SUIT suit : order) {
        const Strength& s = strength[static_cast<std::size_t>(suit)];
        const bool better = !bestStrength || s.count > bestStrength->count ||
                            (s.count == bestStrength->count &&
                             (s.points > bestStrength->points ||
                              (s.points == bestStrength->points && s.top > bestStrength->top)));
        if (better) {
            best = suit;
            bestStrength = &s;
        }
    }
    return best;
}
