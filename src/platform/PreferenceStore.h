// The persistent key-value store of integers, floats and texts (the settings seam).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    virtual bool hasKey(const std::string& key) const = 0;
    // A key that is absent, or holds another type, reads as the default.
    virtual std::int32_t getInt(const std::string& key, std::int32_t def = 0) const = 0;
    virtual float getFloat(const std::string& key, float def = 0.0f) const = 0;
    virtual std::string getString(const std::string& key, const std::string& def = "") const = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void deleteAll() = 0;
    // Writes the store to its backing (a no-op for the in-memory store).
    virtual void save() = 0;
    virtual std::vector<std::string> keys() const = 0;

    // Changes with every change of a value, to a number no store has had before: a reader
    // may keep what it worked out from a store while its revision stays the same.
    std::uint64_t revision() const { return mRevision; }

  protected:
    void changed() { mRevision = freshRevision(); }

  private:
    static std::uint64_t freshRevision();
    std::uint64_t mRevision = freshRevision();
};

// Keeps values in memory: the simulator's and the tests' store, and the base of the file store.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    bool hasKey(const std::string& key) const override;
    std::int32_t getInt(const std::string& key, std::int32_t def = 0) const override;
    float getFloat(const std::string& key, float def = 0.0f) const override;
    std::string getString(const std::string& key, const std::string& def = "") const override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteAll() override;
    void save() override { ++mSaveCount; }
    std::vector<std::string> keys() const override;

    const std::map<std::string, PreferenceValue>& values() const { return mValues; }
    void replaceAll(std::map<std::string, PreferenceValue> values) {
        mValues = std::move(values);
        changed();
    }
    int saveCount() const { return mSaveCount; }

  protected:
    std::map<std::string, PreferenceValue> mValues;  // call changed() after writing it
    int mSaveCount = 0;
};

}  // namespace eng
