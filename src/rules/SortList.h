// sortList, the one sorting procedure applied to card lists. Two of the card comparers call
// cards of different suits equal, so the outcome depends on these exact steps, and the
// computer seats' classic choices rely on them: compare-exchange for 2 and 3 entries,
// insertion from 4 entries on (longer lists never occur in play; insertion keeps them
// stable too).
#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>

namespace rules {

namespace sorting_detail {
// A comparer takes two entries, or (for lists of records) the addresses of two entries.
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

// Sorts `list` (anything with size() and operator[]) in place; cmp returns a negative value
// when its first argument belongs before the second, a positive one for the reverse.
template <class List, class Cmp>
void sortList(List& list, Cmp cmp) {
    using T = std::remove_cvref_t<decltype(list[0])>;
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

}  // namespace rules
