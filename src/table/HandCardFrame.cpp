#include "table/HandCardFrame.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace {
// A thread of cloth between the ring and the card over the framed one.
constexpr float kGap = 0.004f;
// The width of a card's corner index (rank and suit) from its left edge.
constexpr float kIndexWidth = 0.12f;

int depthOf(const eng::Node* card) {
    const auto* sprite = card->getComponent<eng::Sprite>();
    return sprite ? sprite->depth : 0;
}
}  // namespace

eng::Rect handCardFrame(const CardList& hand, const eng::Node* card, float ringMargin) {
    const auto* area = card->getComponent<eng::Collider>();
    if (!area) return {};
    eng::Rect frame = area->worldBounds();
    float left = frame.x;
    float right = frame.x + frame.w;
    for (const eng::Node* other : hand) {
        if (other == card) continue;
        const auto* otherArea = other->getComponent<eng::Collider>();
        if (!otherArea) continue;
        const eng::Rect o = otherArea->worldBounds();
        if (!(o.y < frame.y + frame.h && frame.y < o.y + o.h)) continue;
        if (depthOf(other) > depthOf(card)) {
            // A card over the right part: its index lies just right of the ring.
            if (o.x > frame.x && o.x < right) right = std::min(right, o.x - ringMargin - kGap);
        } else if (o.x < frame.x && frame.x - ringMargin < o.x + kIndexWidth) {
            // A card under the left part whose index the ring's margin would reach.
            left = std::max(left, o.x + kIndexWidth + ringMargin + kGap);
        }
    }
    frame.x = std::min(left, right);
    frame.w = std::max(0.0f, right - frame.x);
    return frame;
}
