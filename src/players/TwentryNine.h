// Play rules: the follow-suit rule and the computer seats' choice of card.
#pragma once
#include "cards/CardObject.h"

struct TwentryNine {
    // The card a seat plays from `cards` (its hand in hand order) on the trick led by
    // `droppedCard` (nullptr when the seat leads), or nullptr when it cannot follow and the
    // trump is still hidden (or it leads with an empty hand).
    static eng::Node* getThrowableCard(eng::Node* droppedCard, const CardList& cards,
                                       bool isTrumpAnnounced);
};
