// Delayed calls and sequence wake-ups ordered by due time, then by creation order.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <vector>

#include "platform/Sequence.h"

namespace eng {

class Scheduler {
  public:
    void addCall(std::weak_ptr<void> owner, std::function<void()> fn, double due,
                 std::uint64_t seq);
    void addWake(std::weak_ptr<SequenceState> sequence, double due, std::uint64_t seq);
    void addNextFrame(std::weak_ptr<SequenceState> sequence);
    // Earliest live entry: (due, seq). Dead entries are skipped and dropped.
    std::optional<std::pair<double, std::uint64_t>> next();
    struct Entry {
        double due;
        std::uint64_t seq;
        std::weak_ptr<void> owner;  // delayed call: the owning component
        std::function<void()> fn;
        std::weak_ptr<SequenceState> sequence;  // wake-up: the sequence to resume
        bool isWake = false;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    Entry pop();
    // Sequences waiting for the next frame, taken all at once.
    std::vector<std::weak_ptr<SequenceState>> takeNextFrame();
    bool hasNextFrameWaiters() const { return !mNextFrame.empty(); }
    std::size_t size() const { return mQueue.size(); }

  private:
    bool alive(const Entry& e) const;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> mQueue;
    std::vector<std::weak_ptr<SequenceState>> mNextFrame;
};

}  // namespace eng
