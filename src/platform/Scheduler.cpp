#include "platform/Scheduler.h"

#include <utility>

namespace eng {

template <class T>
std::uint32_t Scheduler::Slots<T>::put(T item) {
    if (free.empty()) {
        items.push_back(std::move(item));
        return std::uint32_t(items.size() - 1);
    }
    const std::uint32_t slot = free.back();
    free.pop_back();
    items[slot] = std::move(item);
    return slot;
}

template <class T>
T Scheduler::Slots<T>::take(std::uint32_t slot) {
    T item = std::move(items[slot]);
    items[slot] = T{};  // the moved-from slot lets go of what it held
    free.push_back(slot);
    return item;
}

void Scheduler::push(Due d) {
    // Moved in past the entries due before it; the queue is short (a few entries in play).
    mQueue.push_back(d);
    std::size_t i = mQueue.size() - 1;
    for (; i > 0 && d > mQueue[i - 1]; --i) mQueue[i] = mQueue[i - 1];
    mQueue[i] = d;
}

void Scheduler::addCall(std::weak_ptr<void> owner, Callback fn, double due, std::uint64_t seq) {
    push({due, seq, mCalls.put({std::move(owner), std::move(fn)}), Kind::Call});
}

void Scheduler::addWake(std::weak_ptr<SequenceState> sequence, double due, std::uint64_t seq) {
    const SequenceState* state = sequence.lock().get();
    push({due, seq, mWakes.put({std::move(sequence), state}), Kind::Wake});
}

void Scheduler::addTween(std::uint32_t tweenSlot, double due, std::uint64_t seq) {
    push({due, seq, tweenSlot, Kind::Tween});
}

void Scheduler::addNextFrame(std::weak_ptr<SequenceState> sequence) {
    mNextFrame.push_back(std::move(sequence));
}

bool Scheduler::alive(const Due& d) const {
    switch (d.kind) {
        case Kind::Call:
            return !mCalls.items[d.slot].owner.expired();
        case Kind::Wake: {
            const Wake& w = mWakes.items[d.slot];
            return !w.sequence.expired() && !w.state->cancelled;
        }
        case Kind::Tween:
            break;
    }
    return true;
}

const Scheduler::Due* Scheduler::topAfterDropping() {
    while (!mQueue.empty() && !alive(mQueue.back())) dropTop();
    return mQueue.empty() ? nullptr : &mQueue.back();
}

void Scheduler::dropTop() {
    const Due d = mQueue.back();
    mQueue.pop_back();
    if (d.kind == Kind::Call) mCalls.take(d.slot);
    if (d.kind == Kind::Wake) mWakes.take(d.slot);
}

Scheduler::Call Scheduler::takeCall() {
    Call c = std::move(mCalls.items[mQueue.back().slot]);
    dropTop();
    return c;
}

std::weak_ptr<SequenceState> Scheduler::takeWake() {
    std::weak_ptr<SequenceState> s = std::move(mWakes.items[mQueue.back().slot].sequence);
    dropTop();
    return s;
}

}  // namespace eng
