/*
 * Passes a component's delayed calls, sequences and changes of its enabled flag on to its node's
 * world. The world is reached through mNode, so a delayed call or a sequence needs the node
 * attached first.
 */
#include "platform/Component.h"

#include "platform/Node.h"
#include "platform/World.h"

namespace eng {

Component::~Component() = default;

World& Component::world() const {
    return mNode->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled == mEnabled) return;
    mEnabled = enabled;
    if (mNode && mNode->activeInHierarchy() && !mDestroyed)
        mNode->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return mEnabled && !mDestroyed && mNode && mNode->activeInHierarchy();
}

void Component::invoke(Callback fn, double seconds) {
    world().invoke(*this, std::move(fn), seconds);
}

void Component::startSequence(Sequence sequence) {
    world().startSequence(*this, std::move(sequence));
}

void WaitSeconds::await_suspend(compat::coro::coroutine_handle<SequencePromise> h) {
    SequencePromise& p = h.promise();
    // At time 10 a wait of 2.5 gets the wake time 12.5; zero or less goes to the next frame's list
    // instead.
    if (seconds <= 0)
        p.world->scheduler().addNextFrame(p.self);
    else
        p.world->scheduler().addWake(p.self, p.world->time() + seconds, p.world->nextSeq());
}

void NextFrame::await_suspend(compat::coro::coroutine_handle<SequencePromise> h) {
    h.promise().world->scheduler().addNextFrame(h.promise().self);
}

}  // namespace eng
