#include "platform/Tween.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/World.h"

namespace eng {

float applyEase(Ease ease, float t) {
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

TweenRecord* TweenHandle::record() const {
    return mWorld->tweens().find(mId);
}
TweenHandle& TweenHandle::setDelay(double seconds) {
    if (auto* r = record(); r && !r->begun) r->delay = std::max(0.0, seconds);
    mWorld->tweens().retimed(mId);
    return *this;
}
TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto* r = record()) r->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::setOnComplete(std::function<void()> fn) {
    if (auto* r = record()) r->onComplete = std::move(fn);
    return *this;
}

TweenId TweenSystem::add(TweenRecord record) {
    record.id = ++mNextId;
    mTweens.push_back(std::move(record));
    enter(mTweens.back());
    return mTweens.back().id;
}

TweenRecord* TweenSystem::find(TweenId id) {
    const auto it = std::lower_bound(mTweens.begin(), mTweens.end(), id,
                                     [](const TweenRecord& r, TweenId i) { return r.id < i; });
    return it != mTweens.end() && it->id == id ? &*it : nullptr;
}

static bool live(const TweenRecord& r) {
    return !r.finished && !r.nodeLife.expired();
}

void TweenSystem::retimed(TweenId id) {
    if (const TweenRecord* r = find(id); r && live(*r)) enter(*r);
}

TweenRecord* TweenSystem::nextRecord() const {
    auto& self = const_cast<TweenSystem&>(*this);
    while (!mDue.empty()) {
        const Due& top = mDue.top();
        TweenRecord* r = mTopKnown ? &self.mTweens[mTopIndex] : self.find(top.id);
        // Checked every time: the node may have died since.
        if (r && live(*r) && keyOf(*r) == top.key) {
            mTopIndex = std::size_t(r - self.mTweens.data());
            mTopKnown = true;
            return r;
        }
        mDue.pop();
        mTopKnown = false;
    }
    return nullptr;
}

std::optional<std::pair<double, std::uint64_t>> TweenSystem::nextEvent() const {
    if (const TweenRecord* r = nextRecord()) return keyOf(*r);
    return std::nullopt;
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

void TweenSystem::apply(TweenRecord& r, float eased) {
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

void TweenSystem::fireNext(World&) {
    TweenRecord* best = nextRecord();
    if (!best) return;
    mDue.pop();
    mTopKnown = false;
    if (!best->begun) {
        // The start value is taken when the delay has passed, so a delayed tween starts
        // from wherever the node is by then.
        best->begun = true;
        best->from = current(*best);
        enter(*best);
        return;
    }
    best->finished = true;
    apply(*best, 1.0f);
    auto done = std::move(best->onComplete);  // the callback may add tweens (and move records)
    if (done) done();
}

void TweenSystem::advance(double t) {
    std::size_t gone = 0;
    for (auto& r : mTweens) {
        if (!live(r)) {
            ++gone;
            continue;
        }
        if (!r.begun) continue;
        const double p = r.duration <= 0 ? 1.0 : (t - r.beginAt()) / r.duration;
        apply(r, applyEase(r.ease, float(std::clamp(p, 0.0, 1.0))));
    }
    // Dropped in batches: until then a finished record or one of a destroyed node costs a
    // test here.
    if (gone > mTweens.size() / 2) compact();
}

std::size_t TweenSystem::activeCount() const {
    return std::size_t(std::count_if(mTweens.begin(), mTweens.end(), live));
}

bool TweenSystem::moving(const Node& node) const {
    return std::any_of(mTweens.begin(), mTweens.end(), [&node](const TweenRecord& r) {
        return r.node == &node && live(r) &&
               (r.property == TweenProperty::Position ||
                r.property == TweenProperty::LocalPosition);
    });
}

void TweenSystem::cancelAll(Node& node) {
    for (auto& r : mTweens)
        if (r.node == &node) r.finished = true;
}

void TweenSystem::compact() {
    const auto kept = std::remove_if(mTweens.begin(), mTweens.end(),
                                     [](const TweenRecord& r) { return !live(r); });
    mTweens.erase(kept, mTweens.end());
    mTopKnown = false;  // indices moved
}

}  // namespace eng
