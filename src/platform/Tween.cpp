/*
 * Moves node properties from a start value to a target over time. add() stores a record in a slot
 * and schedules its begin; fire() handles the begin, which schedules the end, and later the end,
 * which runs the callback. In between, advance() applies the eased value of each running tween and
 * releases the slots of those that have finished or lost their node. Slots are reused, so a handle
 * finds its tween by id as well as slot.
 */
#include "platform/Tween.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/World.h"

namespace eng {

TweenRecord* TweenHandle::record() const {
    return mWorld->tweens().find(mId, mSlot);
}
TweenHandle& TweenHandle::setDelay(double seconds) {
    if (auto* r = record()) {
        // The delay counts from createdAt, not from this call: created at 10 with delay 0.5, the
        // tween begins at 10.5. Once begun, its delay stays as it was.
        if (!r->begun) r->delay = std::max(0.0, seconds);
        mWorld->tweens().retimed(mSlot);
    }
    return *this;
}
TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto* r = record()) r->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::setOnComplete(Callback fn) {
    if (auto* r = record()) r->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenSystem::add(World& world, TweenRecord&& record) {
    record.id = ++mNextId;
    const std::uint32_t slot = mTweens.put(std::move(record));
    enter(slot);
    return TweenHandle(&world, mNextId, slot);
}

TweenRecord* TweenSystem::find(TweenId id, std::uint32_t slot) {
    return slot < mTweens.size() && mTweens[slot].id == id ? &mTweens[slot] : nullptr;
}

void TweenSystem::enter(std::uint32_t slot) {
    const TweenRecord& r = mTweens[slot];
    mScheduler.addTween(slot, r.dueAt(), r.seq);
}

void TweenSystem::retimed(std::uint32_t slot) {
    if (slot < mTweens.size() && mTweens[slot].live()) enter(slot);
}

// A slot still listed in mRunning must be released by advance() alone, or the list would go on
// naming a slot that add() may give to another tween.
void TweenSystem::release(std::uint32_t slot) {
    // Blanked in place (cheaper than writing a fresh record over it); add() overwrites the rest.
    TweenRecord& r = mTweens[slot];
    r.id = 0;
    r.seq = 0;
    r.node = nullptr;
    r.finished = true;
    r.nodeLife.reset();
    r.onComplete = nullptr;
    mTweens.letGo(slot);
}

static Vec3 current(const TweenRecord& r) {
    switch (r.property) {
        case TweenProperty::Position:
            return r.node->position();
        case TweenProperty::LocalPosition:
            return r.node->localPosition();
        case TweenProperty::Rotation:
            return r.node->rotation();
        case TweenProperty::LocalRotation:
            return r.node->localRotation();
        case TweenProperty::Scale:
            return r.node->localScale();
        case TweenProperty::Alpha: {
            const float a = r.node->alpha();
            return {a, a, a};
        }
    }
    return {};
}

inline void TweenSystem::apply(TweenRecord& r, float eased) {
    const Vec3 v = r.from + (r.to - r.from) * eased;
    switch (r.property) {
        case TweenProperty::Position:
            r.node->setPosition(v);
            break;
        case TweenProperty::LocalPosition:
            r.node->setLocalPosition(v);
            break;
        case TweenProperty::Rotation:
            r.node->setRotation(v);
            break;
        case TweenProperty::LocalRotation:
            r.node->setLocalRotation(v);
            break;
        case TweenProperty::Scale:
            r.node->setLocalScale(v);
            break;
        case TweenProperty::Alpha:
            r.node->setAlpha(v.x);
            break;
    }
}

// Call only after stillDue() agreed, since the node pointer is used here unchecked.
void TweenSystem::fire(std::uint32_t slot) {
    TweenRecord& r = mTweens[slot];
    if (!r.begun) {
        // The start value is taken when the delay has passed, so a delayed tween starts
        // from wherever the node is by then.
        r.begun = true;
        r.from = current(r);
        // Keeps mRunning in creation order even when delays differ: with seq 4 and 9 running, 7
        // goes between them.
        const auto later = std::upper_bound(
            mRunning.begin(), mRunning.end(), r.seq,
            [this](std::uint64_t seq, std::uint32_t s) { return seq < mTweens[s].seq; });
        mRunning.insert(later, slot);
        enter(slot);
        return;
    }
    // Set before the callback runs, so that a cancelAll() made from it passes over this tween.
    r.finished = true;  // advance() lets it go
    apply(r, 1.0f);
    auto done = std::move(r.onComplete);  // the callback may add tweens (and move records)
    if (done) done();
}

void TweenSystem::advance(double t) {
    std::size_t kept = 0;
    for (const std::uint32_t slot : mRunning) {
        TweenRecord& r = mTweens[slot];
        if (!r.live()) {
            release(slot);
            continue;
        }
        mRunning[kept++] = slot;
        // For a begin at 10, duration 2 and t 11, p is 0.5, which OutQuad eases to 0.75. A
        // duration of 0 goes straight to the end value instead of dividing by it.
        const double p = r.duration <= 0 ? 1.0 : (t - r.beginAt()) / r.duration;
        apply(r, applyEase(r.ease, float(std::clamp(p, 0.0, 1.0))));
    }
    mRunning.resize(kept);
}

std::size_t TweenSystem::activeCount() const {
    return std::size_t(std::count_if(mTweens.begin(), mTweens.end(),
                                     [](const TweenRecord& r) { return r.live(); }));
}

bool TweenSystem::moving(const Node& node) const {
    return std::any_of(mTweens.begin(), mTweens.end(), [&node](const TweenRecord& r) {
        // live() is needed besides the address, as a new node may sit where a dead one was.
        return r.node == &node && r.live() &&
               (r.property == TweenProperty::Position ||
                r.property == TweenProperty::LocalPosition);
    });
}

// Leaves the node at the value it has reached and runs no completion callback.
void TweenSystem::cancelAll(Node& node) {
    for (std::uint32_t slot = 0; slot < mTweens.size(); ++slot) {
        TweenRecord& r = mTweens[slot];
        if (r.node != &node || r.finished) continue;
        r.finished = true;
        // A tween still waiting to begin is not in mRunning, so advance() would not reach it.
        if (!r.begun) release(slot);  // a begun one is let go by advance()
    }
}

}  // namespace eng
