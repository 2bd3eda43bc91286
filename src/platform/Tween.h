// Tweens of a node's position, rotation, scale or alpha, with start delay, easing and a
// completion callback. A tween whose node is destroyed is dropped silently.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Vec.h"

namespace eng {

class Node;
class World;

enum class Ease { Linear, OutQuad, InOutQuad };
constexpr Ease kDefaultEase = Ease::OutQuad;
float applyEase(Ease ease, float t);

enum class TweenProperty { Position, LocalPosition, Rotation, LocalRotation, Scale, Alpha };

using TweenId = std::uint64_t;

struct TweenRecord {
    TweenId id = 0;
    std::uint64_t seq = 0;  // creation order, shared with the world's other timed events
    std::weak_ptr<void> nodeLife;
    Node* node = nullptr;
    TweenProperty property = TweenProperty::Position;
    Vec3 from{};
    Vec3 to{};
    double createdAt = 0;
    double delay = 0;
    double duration = 0;
    Ease ease = kDefaultEase;
    bool begun = false;
    bool finished = false;
    std::function<void()> onComplete;
    double beginAt() const { return createdAt + delay; }
    double endAt() const { return createdAt + delay + duration; }
};

// A handle to adjust a tween right after creating it.
class TweenHandle {
  public:
    TweenHandle(World* world, TweenId id) : mWorld(world), mId(id) {}
    TweenHandle& setDelay(double seconds);
    TweenHandle& setEase(Ease ease);
    TweenHandle& setOnComplete(std::function<void()> fn);
    TweenId id() const { return mId; }

  private:
    TweenRecord* record() const;
    World* mWorld;
    TweenId mId;
};

class TweenSystem {
  public:
    TweenId add(TweenRecord record);
    TweenRecord* find(TweenId id);
    // The earliest pending begin or end among live tweens: (due time, seq).
    std::optional<std::pair<double, std::uint64_t>> nextEvent() const;
    // Runs the begin or end that nextEvent() named; may call a completion callback.
    void fireNext(World& world);
    // Moves every running tween to its value at time t (step 5 of a frame).
    void advance(double t);
    std::size_t activeCount() const;
    // Whether a tween of the node's position runs or waits to start.
    bool moving(const Node& node) const;
    void cancelAll(Node& node);
    // Drops finished and orphaned records.
    void compact();
    // Forgets the remembered next event (after a tween's timing changed).
    void invalidate() { mNextValid = false; }

  private:
    using Key = std::pair<double, std::uint64_t>;
    static Key keyOf(const TweenRecord& r) { return {r.begun ? r.endAt() : r.beginAt(), r.seq}; }
    // Index of the live record with the earliest key, remembered between calls.
    std::optional<std::size_t> nextIndex() const;
    void apply(TweenRecord& r, float eased);
    std::vector<TweenRecord> mTweens;
    mutable std::size_t mNextIndex = 0;
    mutable Key mNextKey{};
    mutable bool mNextValid = false;
    TweenId mNextId = 0;
};

}  // namespace eng
