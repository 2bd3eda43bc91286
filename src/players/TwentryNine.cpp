// The follow-suit rule and the computer seats' card choice, on the classic level's terms.
#include "players/TwentryNine.h"

#include <vector>

#include "ai/Classic.h"
#include "cards/RulesCard.h"

// Turns the card objects into rule values, lets the classic level choose one, and finds the object
// in the hand that carries the chosen value.
eng::Node* TwentryNine::getThrowableCard(eng::Node* droppedCard, const CardList& cards,
                                         bool isTrumpAnnounced) {
    std::vector<rules::Card> hand;
    hand.reserve(cards.size());
    for (eng::Node* card : cards) hand.push_back(rulesCard(card));
    const std::optional<rules::Card> led =
        droppedCard ? std::optional(rulesCard(droppedCard)) : std::nullopt;
    const std::optional<rules::Card> chosen = ai::classic::card(hand, led, isTrumpAnnounced);
    if (!chosen) return nullptr;
    // The choice is a bare value with no link to its object, so it is matched by value; the first
    // match is returned.
    for (eng::Node* card : cards)
        if (rulesCard(card) == *chosen) return card;
    return nullptr;
}
