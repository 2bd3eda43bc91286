// A small table keyed by type: the world's singletons and services, a handful of entries
// looked up many times a frame. A linear scan on the type_info address, with the (slower)
// name compare only as a fallback, beats an ordered map whose every step compares names.
// Types asked for and not found are remembered by address until the next change, as the
// same absent type (an ad network the simulator has none of) is asked for every frame.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace eng {

template <class V>
class TypeTable {
  public:
    V* find(const std::type_info& type) {
        for (auto& [key, value] : mEntries)
            if (key == &type) return &value;
        if (std::find(mAbsent.begin(), mAbsent.end(), &type) != mAbsent.end()) return nullptr;
        for (auto& [key, value] : mEntries)
            if (*key == type) return &value;
        mAbsent.push_back(&type);
        return nullptr;
    }
    const V* find(const std::type_info& type) const {
        return const_cast<TypeTable*>(this)->find(type);
    }
    // Changes with every set or erase, to a number no table has had before: what a reader
    // found stays true while this stays the same.
    std::uint64_t revision() const { return mRevision; }

    void set(const std::type_info& type, V value) {
        mRevision = freshRevision();
        mAbsent.clear();
        if (V* v = find(type))
            *v = std::move(value);
        else
            mEntries.emplace_back(&type, std::move(value));
    }
    void erase(const std::type_info& type) {
        mRevision = freshRevision();
        std::erase_if(mEntries, [&](const auto& e) { return *e.first == type; });
    }
    template <class Pred>
    void eraseIf(Pred pred) {
        mRevision = freshRevision();
        std::erase_if(mEntries, [&](const auto& e) { return pred(e.second); });
    }

  private:
    static std::uint64_t freshRevision() {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }

    std::uint64_t mRevision = freshRevision();
    std::vector<std::pair<const std::type_info*, V>> mEntries;
    std::vector<const std::type_info*> mAbsent;
};

}  // namespace eng
