// The part of a card in the user's hand that a ring around it may frame: the card's box up to
// the card that lies over its right part, and from the index of the card under its left
// part, less the ring's margin, so that the ring leaves the corner indices of those cards in
// sight.
#pragma once
#include "cards/CardObject.h"
#include "platform/Vec.h"

namespace eng {
class Node;
}

eng::Rect handCardFrame(const CardList& hand, const eng::Node* card, float ringMargin);
