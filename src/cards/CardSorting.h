// The three card comparers for card object lists, applied through sortList. Two comparers
// call cards of different suits equal, so the outcome depends on sortList's exact steps; the
// computer seats' choices rely on them.
#pragma once
#include <vector>

#include "cards/CardObject.h"
#include "cards/PlayerToCard.h"
#include "rules/SortList.h"

// Higher suit value first: Club, Diamond, Spade, Heart.
struct CardSuitSort {
    static int Compare(eng::Node* lhs, eng::Node* rhs);
};

// CardSuitSort, and within one suit the stronger card first (the user's "sort by rank").
struct CardSuitRankSort {
    static int Compare(eng::Node* lhs, eng::Node* rhs);
};

// Within one suit the stronger card first; different suits (or a missing card) are equal.
struct CardRank29Sort {
    static int Compare(eng::Node* lhs, eng::Node* rhs);
};

// CardRank29Sort on the entries' cards; a missing entry is equal to anything.
struct PlayerToCardSort {
    static int Compare(const PlayerToCard* lhs, const PlayerToCard* rhs);
};

// The one sorting procedure (shared with the pure rules, which sort plain card values).
using rules::sortList;
