// The timed work of a world in one queue: delayed calls, sequence wake-ups and the begins and
// ends of tweens, ordered by due time, then by creation order.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Callback.h"
#include "platform/Sequence.h"
#include "platform/Slots.h"

namespace eng {

class Scheduler {
  public:
    enum class Kind : std::uint8_t { Call, Wake, Tween };
    struct Due {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;  // of the call or wake-up here, or of the tween in the tween system
        Kind kind;
        bool operator>(const Due& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct Call {
        std::weak_ptr<void> owner;  // the component that asked for it
        Callback fn;
    };

    void addCall(std::weak_ptr<void> owner, Callback fn, double due, std::uint64_t seq);
    void addWake(std::weak_ptr<SequenceState> sequence, double due, std::uint64_t seq);
    // A tween's begin or end; the tween system tells whether it is still due when it comes up.
    void addTween(std::uint32_t tweenSlot, double due, std::uint64_t seq);
    void addNextFrame(std::weak_ptr<SequenceState> sequence);

    // The earliest entry, dead calls and wake-ups dropped on the way; nullptr when none is left.
    const Due* top() {
        if (!mQueue.empty() && (mQueue.back().kind == Kind::Tween || alive(mQueue.back())))
            return &mQueue.back();
        return topAfterDropping();
    }
    void dropTop();
    // Take the top entry, which must be of that kind.
    Call takeCall();
    std::weak_ptr<SequenceState> takeWake();

    // Sequences waiting for the next frame, swapped into `out` (emptied first) all at once.
    void takeNextFrame(std::vector<std::weak_ptr<SequenceState>>& out) {
        out.clear();
        if (!mNextFrame.empty()) out.swap(mNextFrame);
    }
    bool hasNextFrameWaiters() const { return !mNextFrame.empty(); }

  private:
    struct Wake {
        std::weak_ptr<SequenceState> sequence;
        // The same sequence, read only while `sequence` has not expired (a test for cancelled
        // that needs no lock).
        const SequenceState* state = nullptr;
    };
    // The slot's item, moved out; the place is blanked and let go.
    template <class T>
    static T take(Slots<T>& slots, std::uint32_t slot);
    void push(Due d);
    bool alive(const Due& d) const;
    const Due* topAfterDropping();
    // Only the order, latest first (the earliest is taken from the back); what runs waits in
    // a slot, so an entry is 24 bytes.
    std::vector<Due> mQueue;
    Slots<Call> mCalls;
    Slots<Wake> mWakes;
    std::vector<std::weak_ptr<SequenceState>> mNextFrame;
};

}  // namespace eng
