// The card comparers.
#include "cards/CardSorting.h"

#include "cards/Card.h"

// Each comparer returns -1 when the left card belongs first, so higher values lead. The combined
// order falls through to rank only when the suits tie, and the played-card order unwraps its
// entries and hands them to the rank comparer.
int CardSuitSort::Compare(eng::Node* lhs, eng::Node* rhs) {
    auto l = static_cast<std::int32_t>(cardOf(lhs).suit());
    auto r = static_cast<std::int32_t>(cardOf(rhs).suit());
    if (l > r) return -1;
    if (l < r) return 1;
    return 0;
}

int CardSuitRankSort::Compare(eng::Node* lhs, eng::Node* rhs) {
    const int bySuit = CardSuitSort::Compare(lhs, rhs);
    return bySuit != 0 ? bySuit : CardRank29Sort::Compare(lhs, rhs);
}

int CardRank29Sort::Compare(eng::Node* lhs, eng::Node* rhs) {
    const Card* l = findCard(lhs);
    const Card* r = findCard(rhs);
    // Equality here is not transitive: two hearts of different rank both equal a spade, yet still
    // differ from each other.
    if (!l || !r || l->suit() != r->suit()) return 0;
    auto lv = static_cast<std::int32_t>(l->rank29());
    auto rv = static_cast<std::int32_t>(r->rank29());
    if (lv > rv) return -1;
    if (lv < rv) return 1;
    return 0;
}

int PlayerToCardSort::Compare(const PlayerToCard* lhs, const PlayerToCard* rhs) {
    if (!lhs || !rhs) return 0;
    return CardRank29Sort::Compare(lhs->mCard, rhs->mCard);
}
