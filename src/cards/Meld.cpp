// Removal from a hand.
#include "cards/Meld.h"

#include <algorithm>

void Meld::removeCard(eng::Node* card) {
    auto it = std::find(mCards.begin(), mCards.end(), card);
    if (it != mCards.end()) mCards.erase(it);
}
