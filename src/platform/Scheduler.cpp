/*
 * Keeps timed work sorted so that the next entry due sits at the back of the queue. An entry holds
 * only its time, order, kind and a slot number; calls and wake-ups wait in slots here, tweens in
 * the tween system. Calls and wake-ups that have died stay queued until they reach the back, where
 * they are dropped and their slots freed.
 */
#include "platform/Scheduler.h"

#include <utility>

namespace eng {

template <class T>
T Scheduler::take(Slots<T>& slots, std::uint32_t slot) {
    T item = std::move(slots[slot]);
    slots[slot] = T{};  // the moved-from place lets go of what it held
    slots.letGo(slot);
    return item;
}

void Scheduler::push(Due d) {
    // Moved in past the entries due before it; the queue is short (a few entries in play).
    mQueue.push_back(d);
    std::size_t i = mQueue.size() - 1;
    // With dues 9, 5, 2 queued, a 6 shifts 2 and 5 one place on and lands after 9. At equal times
    // the lower seq ends nearer the back and so comes up first.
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
            return !mCalls[d.slot].owner.expired();
        case Kind::Wake: {
            const Wake& w = mWakes[d.slot];
            // Expiry is tested first: state is a plain pointer and dangles once the sequence is
            // gone.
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
    if (d.kind == Kind::Call) take(mCalls, d.slot);
    if (d.kind == Kind::Wake) take(mWakes, d.slot);
}

Scheduler::Call Scheduler::takeCall() {
    // Moved out before dropTop(), which pops the entry holding the slot number and blanks the
    // slot.
    Call c = std::move(mCalls[mQueue.back().slot]);
    dropTop();
    return c;
}

std::weak_ptr<SequenceState> Scheduler::takeWake() {
    std::weak_ptr<SequenceState> s = std::move(mWakes[mQueue.back().slot].sequence);
    dropTop();
    return s;
}

}  // namespace eng
