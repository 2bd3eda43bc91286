// Card objects as rule values.
#include "cards/RulesCard.h"

// Converts card objects to rule values: the suit keeps its number, while rank29 counts from one,
// so 1 becomes strength 0.
rules::Card rulesCard(eng::Node* cardObject) {
    const Card& c = cardOf(cardObject);
    return {rulesSuit(c.suit()), rules::Strength(static_cast<int>(c.rank29()) - 1)};
}

rules::CardSet rulesCards(const CardList& cards) {
    rules::CardSet set;
    for (eng::Node* card : cards) set.insert(rulesCard(card));
    return set;
}
