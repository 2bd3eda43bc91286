// Items kept in places that are reused: a place let go is given to the next item put, so a
// stream of short-lived items keeps a few places and allocates nothing once warm.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class Slots {
  public:
    std::uint32_t put(T&& item) {
        if (mFree.empty()) {
            mItems.push_back(std::move(item));
            return std::uint32_t(mItems.size() - 1);
        }
        const std::uint32_t slot = mFree.back();
        mFree.pop_back();
        mItems[slot] = std::move(item);
        return slot;
    }
    // The place is free for the next item. What it holds stays until then: the caller blanks
    // whatever must not outlive the item.
    void letGo(std::uint32_t slot) { mFree.push_back(slot); }

    T& operator[](std::uint32_t slot) { return mItems[slot]; }
    const T& operator[](std::uint32_t slot) const { return mItems[slot]; }
    std::size_t size() const { return mItems.size(); }
    // Every place, the free ones included.
    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }

  private:
    std::vector<T> mItems;
    std::vector<std::uint32_t> mFree;
};

}  // namespace eng
