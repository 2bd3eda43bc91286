// The follow-suit rule and the computer seats' card choice.
#include "players/TwentryNine.h"

#include "cards/Card.h"
#include "cards/CardSorting.h"

eng::Node* TwentryNine::getThrowableCard(eng::Node* droppedCard, const CardList& cards,
                                         bool isTrumpAnnounced) {
    // The sorted copy only reorders runs of one suit (and, with three cards, the outer pair),
    // so what a computer seat plays depends on its deal order.
    CardList sorted = cards;
    sortList(sorted, CardRank29Sort{});

    if (!droppedCard) return sorted.empty() ? nullptr : sorted.front();

    const Card::SUIT led = cardOf(droppedCard).suit();
    for (eng::Node* card : cards)
        if (cardOf(card).suit() == led) return card;

    if (isTrumpAnnounced && !sorted.empty()) return sorted.back();
    return nullptr;
}
