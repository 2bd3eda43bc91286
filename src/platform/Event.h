// Class-wide multicast callbacks. Raising with no subscriber is harmless, and a handler
// may unsubscribe itself or others while the event is being raised.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventToken subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++mNextToken, std::move(handler), true});
        mEntries.push_back(entry);
        return entry->token;
    }

    void unsubscribe(EventToken token) {
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->live = false;
                mEntries.erase(it);
                return;
            }
        }
    }

    void raise(Args... args) {
        auto snapshot = mEntries;  // handlers may (un)subscribe while we iterate
        for (auto& e : snapshot)
            if (e->live) e->handler(args...);
    }

    std::size_t subscriberCount() const { return mEntries.size(); }
    void clear() {
        for (auto& e : mEntries) e->live = false;
        mEntries.clear();
    }

  private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> mEntries;
    EventToken mNextToken = 0;
};

}  // namespace eng
