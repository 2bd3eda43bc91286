/*
 * Keeps settings in a map whose values carry one of three types. A write or a clear changes the
 * map and then draws a new revision from a counter shared by all stores. A reader can compare
 * revisions to tell whether what it cached is stale.
 */
#include "platform/PreferenceStore.h"

#include <atomic>

namespace eng {

std::uint64_t PreferenceStore::freshRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Looks at the key alone: after setFloat("x", 2.0f) this is true, yet getInt("x", 7) gives 7, as
// get_if matches the exact type and converts nothing.
bool MemoryPreferenceStore::hasKey(const std::string& key) const {
    return mValues.count(key) != 0;
}

std::int32_t MemoryPreferenceStore::getInt(const std::string& key, std::int32_t def) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return def;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return def;
}
float MemoryPreferenceStore::getFloat(const std::string& key, float def) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}
std::string MemoryPreferenceStore::getString(const std::string& key, const std::string& def) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}
void MemoryPreferenceStore::setInt(const std::string& key, std::int32_t value) {
    // Replaces a value of another type too, and counts as a change even when the value is the
    // same.
    mValues[key] = value;
    changed();
}
void MemoryPreferenceStore::setFloat(const std::string& key, float value) {
    mValues[key] = value;
    changed();
}
void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
    mValues[key] = value;
    changed();
}
void MemoryPreferenceStore::deleteAll() {
    mValues.clear();
    changed();
}
std::vector<std::string> MemoryPreferenceStore::keys() const {
    std::vector<std::string> out;
    for (auto& [k, v] : mValues) out.push_back(k);
    return out;
}

}  // namespace eng
