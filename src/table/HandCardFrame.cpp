/*
 * Starts from a card's collider box and, in one pass over the hand, pulls its right edge in where
 * a card of greater sprite depth overlaps it.
 */
#include "table/HandCardFrame.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace {
// A thread of cloth between the ring and the card over the framed one.
constexpr float kGap = 0.004f;

int depthOf(const eng::Node* card) {
    const auto* sprite = card->getComponent<eng::Sprite>();
    return sprite ? sprite->depth : 0;
}
}  // namespace

eng::Rect handCardFrame(const CardList& hand, const eng::Node* card, float ringMargin) {
    const auto* area = card->getComponent<eng::Collider>();
    if (!area) return {};
    eng::Rect frame = area->worldBounds();
    float right = frame.x + frame.w;
    for (const eng::Node* other : hand) {
        if (other == card || depthOf(other) <= depthOf(card)) continue;
        const auto* otherArea = other->getComponent<eng::Collider>();
        if (!otherArea) continue;
        const eng::Rect over = otherArea->worldBounds();
        const bool coversTheRightPart = over.x > frame.x && over.x < right &&
                                        over.y < frame.y + frame.h && frame.y < over.y + over.h;
        // With a box from x 0 to 1, a higher card starting at 0.3 and a margin of 0.05, the edge
        // moves to 0.246.
        if (coversTheRightPart) right = std::min(right, over.x - ringMargin - kGap);
    }
    // A higher card that starts within margin and gap of the left edge would otherwise give a
    // negative width.
    frame.w = std::max(0.0f, right - frame.x);
    return frame;
}
