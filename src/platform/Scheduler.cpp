#include "platform/Scheduler.h"

namespace eng {

void Scheduler::addCall(std::weak_ptr<void> owner, std::function<void()> fn, double due,
                        std::uint64_t seq) {
    mQueue.push(Entry{due, seq, std::move(owner), std::move(fn), {}, false});
}

void Scheduler::addWake(std::weak_ptr<SequenceState> sequence, double due, std::uint64_t seq) {
    mQueue.push(Entry{due, seq, {}, {}, std::move(sequence), true});
}

void Scheduler::addNextFrame(std::weak_ptr<SequenceState> sequence) {
    mNextFrame.push_back(std::move(sequence));
}

bool Scheduler::alive(const Entry& e) const {
    if (!e.isWake) return !e.owner.expired();
    auto s = e.sequence.lock();
    return s && !s->cancelled;
}

std::optional<std::pair<double, std::uint64_t>> Scheduler::next() {
    while (!mQueue.empty() && !alive(mQueue.top())) mQueue.pop();
    if (mQueue.empty()) return std::nullopt;
    return std::make_pair(mQueue.top().due, mQueue.top().seq);
}

Scheduler::Entry Scheduler::pop() {
    // Moving out of the top is safe: the entry is popped at once, and the heap's order only
    // looks at due and seq, which a move leaves as they were.
    Entry e = std::move(const_cast<Entry&>(mQueue.top()));
    mQueue.pop();
    return e;
}

std::vector<std::weak_ptr<SequenceState>> Scheduler::takeNextFrame() {
    std::vector<std::weak_ptr<SequenceState>> out;
    out.swap(mNextFrame);
    return out;
}

}  // namespace eng
