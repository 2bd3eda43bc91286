// A small table keyed by type: the world's singletons and services, a handful of entries
// looked up many times a frame. A linear scan on the type_info address, with the (slower)
// name compare only as a fallback, beats an ordered map whose every step compares names.
#pragma once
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
        for (auto& [key, value] : mEntries)
            if (*key == type) return &value;
        return nullptr;
    }
    const V* find(const std::type_info& type) const {
        return const_cast<TypeTable*>(this)->find(type);
    }
    void set(const std::type_info& type, V value) {
        if (V* v = find(type))
            *v = std::move(value);
        else
            mEntries.emplace_back(&type, std::move(value));
    }
    void erase(const std::type_info& type) {
        std::erase_if(mEntries, [&](const auto& e) { return *e.first == type; });
    }
    template <class Pred>
    void eraseIf(Pred pred) {
        std::erase_if(mEntries, [&](const auto& e) { return pred(e.second); });
    }

  private:
    std::vector<std::pair<const std::type_info*, V>> mEntries;
};

}  // namespace eng
