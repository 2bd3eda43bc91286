// The three card comparers and sortList, the one sorting procedure applied to card lists.
// Two comparers call cards of different suits equal, so the outcome depends on the exact
// steps below; the computer seats' choices and the trick winner rely on them.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "cards/CardObject.h"
#include "cards/PlayerToCard.h"

// Higher suit value first: Club, Diamond, Spade, Heart.
struct CardSuitSort {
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

namespace sorting_detail {
// Card lists are compared by element, PlayerToCard lists by address.
template <class T, class Cmp>
int compare(Cmp& cmp, const T& lhs, const T& rhs) {
    if constexpr (requires { Cmp::Compare(lhs, rhs); })
        return Cmp::Compare(lhs, rhs);
    else if constexpr (requires { Cmp::Compare(&lhs, &rhs); })
        return Cmp::Compare(&lhs, &rhs);
    else
        return cmp(lhs, rhs);
}
}  // namespace sorting_detail

// Sorts in place: compare-exchange for 2 and 3 entries, insertion from 4 entries on (lists
// past 16 never occur in play; insertion keeps them stable too).
template <class T, class Cmp>
void sortList(std::vector<T>& list, Cmp cmp) {
    const std::size_t n = list.size();
    auto compareExchange = [&](std::size_t a, std::size_t b) {
        if (a != b && sorting_detail::compare(cmp, list[a], list[b]) > 0)
            std::swap(list[a], list[b]);
    };
    if (n < 2) return;
    if (n == 2) {
        compareExchange(0, 1);
        return;
    }
    if (n == 3) {
        compareExchange(0, 1);
        compareExchange(0, 2);
        compareExchange(1, 2);
        return;
    }
    for (std::size_t i = 1; i < n; ++i) {
        T t = list[i];
        std::size_t j = i;
        while (j >= 1 && sorting_detail::compare(cmp, t, list[j - 1]) < 0) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = t;
    }
}
