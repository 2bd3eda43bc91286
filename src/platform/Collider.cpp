/*
 * Works out a collider's world box and draw depth, and stores both for reuse. worldBounds() comes
 * here only when the node's transform version, the size or the offset differs from the stored one.
 */
#include "platform/Collider.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Widgets.h"

namespace eng {

Rect Collider::computeBounds() const {
    const std::uint64_t version = node().worldVersion();
    const Affine m = node().worldTransform();
    const Vec2 lo{offset.x - size.x / 2, offset.y - size.y / 2};
    const Vec2 hi{offset.x + size.x / 2, offset.y + size.y / 2};
    // All four corners are needed because of rotation: a 2 by 2 square turned 45 degrees needs a
    // box about 2.83 wide.
    const Vec2 corners[4] = {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi),
                             m.apply({lo.x, hi.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    mBounds = {x0, y0, x1 - x0, y1 - y0};
    mBoundsVersion = version;
    mBoundsSize = size;
    mBoundsOffset = offset;
    return mBounds;
}

int Collider::effectiveDepth() const {
    const std::size_t components = node().components().size();
    // A search that finds no widget is remembered too, and repeated only when the component count
    // changes.
    if (components != mWidgetSeenAt) {
        mWidget = node().getComponent<Widget>();
        mWidgetSeenAt = components;
    }
    return mWidget ? mWidget->depth : depth;
}

}  // namespace eng
