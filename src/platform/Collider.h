// Axis-aligned touch areas, and the interface of components that receive pointer input.
#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Vec.h"

namespace eng {

class Widget;

class Collider final : public Component {
  public:
    Vec2 size{1, 1};  // local units, centred on the node plus offset
    Vec2 offset{};
    // World-space bounding box (scale and rotation of the node taken into account).
    Rect worldBounds() const {
        // A hit test looks at every collider, and most have not moved since the last one.
        if (node().worldVersion() == mBoundsVersion && size == mBoundsSize &&
            offset == mBoundsOffset)
            return mBounds;
        return computeBounds();
    }
    bool containsWorldPoint(Vec2 p) const { return worldBounds().contains(p); }
    bool intersects(const Collider& other) const {
        return worldBounds().intersects(other.worldBounds());
    }
    // Draw depth used to pick the top-most collider under a point: the depth of a widget
    // on the same node, else `depth`.
    int effectiveDepth() const;
    int depth = 0;

    void onDestroy() override { mWidgetSeenAt = kNotLooked; }

  private:
    Rect computeBounds() const;
    // The last bounds, for the node transform version, size and offset they came from.
    mutable Rect mBounds{};
    mutable std::uint64_t mBoundsVersion = 0;
    mutable Vec2 mBoundsSize{}, mBoundsOffset{};
    // The node's widget, found by a cast over its components, as of the component count it
    // was looked for at: components are only added while the collider lives (a renewal,
    // which may remove some, ends its life first).
    static constexpr std::size_t kNotLooked = ~std::size_t{0};
    mutable const Widget* mWidget = nullptr;
    mutable std::size_t mWidgetSeenAt = kNotLooked;
};

// Implemented by components that want pointer input on their node's collider.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // Touch went down (true) on this node's collider / the touch that went down was lifted (false).
    virtual void onPointerPress(bool /*isPressed*/) {}
    // Movement of the touch that went down here, in screen pixels, y pointing up.
    virtual void onPointerDrag(Vec2 /*deltaPixels*/) {}
    // Press and release over the same collider.
    virtual void onPointerClick() {}
};

}  // namespace eng
