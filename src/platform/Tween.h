// Tweens of a node's position, rotation, scale or alpha, with start delay, easing and a
// completion callback. A tween whose node is destroyed is dropped silently.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Callback.h"
#include "platform/Slots.h"
#include "platform/Vec.h"

namespace eng {

class Node;
class Scheduler;
class World;

enum class Ease { Linear, OutQuad, InOutQuad };
constexpr Ease kDefaultEase = Ease::OutQuad;
// Inline: it runs for every running tween every frame.
inline float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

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
    Callback onComplete;
    double beginAt() const { return createdAt + delay; }
    double endAt() const { return createdAt + delay + duration; }
    // Its next event: the begin, or the end once begun.
    double dueAt() const { return begun ? endAt() : beginAt(); }
    bool live() const { return !finished && !nodeLife.expired(); }
};

// A handle to adjust a tween right after creating it.
class TweenHandle {
  public:
    TweenHandle(World* world, TweenId id, std::uint32_t slot)
        : mWorld(world), mId(id), mSlot(slot) {}
    TweenHandle& setDelay(double seconds);
    TweenHandle& setEase(Ease ease);
    TweenHandle& setOnComplete(Callback fn);
    TweenId id() const { return mId; }

  private:
    TweenRecord* record() const;
    World* mWorld;
    TweenId mId;
    std::uint32_t mSlot;
};

// Keeps the tweens; their begins and ends wait in the world's scheduler.
class TweenSystem {
  public:
    explicit TweenSystem(Scheduler& scheduler) : mScheduler(scheduler) {}
    TweenHandle add(World& world, TweenRecord&& record);
    // The tween with this id if it is still kept in that slot.
    TweenRecord* find(TweenId id, std::uint32_t slot);
    // Whether a begin or end the scheduler holds for this slot is the tween's current one.
    bool stillDue(std::uint32_t slot, double due, std::uint64_t seq) {
        TweenRecord& r = mTweens[slot];
        // Another tween's (the slot was reused), or one it was due at before (begun, delayed
        // again).
        if (r.seq != seq || r.dueAt() != due) return false;
        // Checked every time: the node may have died since. A begun one is let go by advance().
        if (r.live()) return true;
        if (!r.begun) release(slot);
        return false;
    }
    // Runs that begin or end; may call a completion callback.
    void fire(std::uint32_t slot);
    // Moves every running tween to its value at time t (step 5 of a frame).
    void advance(double t);
    std::size_t activeCount() const;
    // Whether a tween of the node's position runs or waits to start.
    bool moving(const Node& node) const;
    void cancelAll(Node& node);
    // Enters a tween again after its timing changed.
    void retimed(std::uint32_t slot);

  private:
    // Schedules the tween's next event: its begin, or its end once begun.
    void enter(std::uint32_t slot);
    // Lets a dead tween's slot go; entries still waiting for it no longer match (seq 0).
    void release(std::uint32_t slot);
    void apply(TweenRecord& r, float eased);
    Scheduler& mScheduler;
    // Slots, reused once released; a released slot holds a blank record (seq 0).
    Slots<TweenRecord> mTweens;
    // The slots of begun tweens, in creation order (the order they are applied in).
    std::vector<std::uint32_t> mRunning;
    TweenId mNextId = 0;
};

}  // namespace eng
