// Tweens of a node's position, rotation, scale or alpha, with start delay, easing and a
// completion callback. A tween whose node is destroyed is dropped silently.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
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
    // Enters a tween again after its timing changed.
    void retimed(TweenId id);

  private:
    using Key = std::pair<double, std::uint64_t>;
    static Key keyOf(const TweenRecord& r) { return {r.begun ? r.endAt() : r.beginAt(), r.seq}; }
    // A begin or end as it was due when entered. It is stale once its record is gone or due
    // at another moment (begun, delayed again), and then skipped.
    struct Due {
        Key key;
        TweenId id;
        bool operator>(const Due& o) const { return key > o.key; }
    };
    void enter(const TweenRecord& r) {
        mDue.push({keyOf(r), r.id});
        mTopKnown = false;
    }
    // The record of the earliest entry that is still current, dropping stale ones.
    TweenRecord* nextRecord() const;
    void apply(TweenRecord& r, float eased);
    std::vector<TweenRecord> mTweens;  // in creation order, so ascending ids
    mutable std::priority_queue<Due, std::vector<Due>, std::greater<Due>> mDue;
    // Where the earliest entry's record was last found (until the entries or indices change).
    mutable std::size_t mTopIndex = 0;
    mutable bool mTopKnown = false;
    TweenId mNextId = 0;
};

}  // namespace eng
