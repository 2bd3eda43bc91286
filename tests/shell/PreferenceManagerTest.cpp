// First-launch set-up and the typed settings of PreferenceManager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/World.h"
#include "shell/PreferenceManager.h"

namespace {

using Values = std::map<std::string, eng::PreferenceValue>;

// Remembers every store operation, to check the order of the writes and saves.
class JournalStore : public eng::MemoryPreferenceStore {
  public:
    // The journal records type and key but not the value, as in "int bgTheme". The call then goes
    // on to the base class, so values and save counts stay real.
    void setInt(const std::string& k, std::int32_t v) override {
        journal.push_back("int " + k);
        MemoryPreferenceStore::setInt(k, v);
    }
    void setFloat(const std::string& k, float v) override {
        journal.push_back("float " + k);
        MemoryPreferenceStore::setFloat(k, v);
    }
    void setString(const std::string& k, const std::string& v) override {
        journal.push_back("text " + k);
        MemoryPreferenceStore::setString(k, v);
    }
    void deleteAll() override {
        journal.push_back("deleteAll");
        MemoryPreferenceStore::deleteAll();
    }
    void save() override {
        journal.push_back("save");
        MemoryPreferenceStore::save();
    }
    // Public so that a test can clear it after its own set-up and then see only what follows.
    std::vector<std::string> journal;
};

// The exact types matter, because comparing two variants also compares which alternative they
// hold: 1 stored as a float would not match. The key "0" is the marker that tells a later launch
// that set-up has been done.
const Values kFirstLaunchValues{
    {"0", std::int32_t{0}},
    {"coins", std::string("1000")},
    {"isSoundEnabled", std::int32_t{1}},
    {"audioVolume", 0.75f},
    {"sfxVolume", 1.0f},
    {"bgTheme", std::int32_t{2}},
    {"gameType", std::int32_t{1}},
    {"playerName", std::string("GUEST")},
    {"showTutorial", std::int32_t{1}},
    {"adsEnabled", std::int32_t{1}},
};

class PreferenceManagerTest : public ::testing::Test {
  protected:
    // Attaching the store here is enough for the static getters and setters, so several tests use
    // them without creating a manager. The store is declared before the world and therefore
    // outlives it.
    PreferenceManagerTest() { world.setPreferences(&store); }
    // The set-up runs while the component is being added, so tests can check the store straight
    // away without running a frame. Calling this twice imitates a second launch on the same store.
    void createManager() {
        world.createNode("PreferenceManager").addComponent<PreferenceManager>();
    }

    JournalStore store;
    eng::World world;
};

TEST_F(PreferenceManagerTest, FirstLaunchWritesExactlyTheFirstLaunchKeys) {
    createManager();
    // Comparing whole maps fails on an extra key as well as on a missing or wrong one.
    EXPECT_EQ(store.values(), kFirstLaunchValues);
    EXPECT_EQ(store.getString("coins"), "1000");
}

TEST_F(PreferenceManagerTest, FirstLaunchWipesThenWritesEveryValueInOneSave) {
    createManager();
    // The order is the point: wipe, marker, the other nine values, then a single save at the end.
    // A save any earlier would let a half-finished set-up reach the disk.
    const std::vector<std::string> expected{
        "deleteAll",       "int 0",       "text coins",   "int isSoundEnabled", "float audioVolume",
        "float sfxVolume", "int bgTheme", "int gameType", "text playerName",    "int showTutorial",
        "int adsEnabled",  "save"};
    EXPECT_EQ(store.journal, expected);
}

TEST_F(PreferenceManagerTest, ASecondCreationChangesNothing) {
    createManager();
    // Differs from the first-launch value of 1, so a second set-up that reset it would show.
    PreferenceManager::setIsSoundEnabled(false);
    const Values before = store.values();
    // Drops the entries of the first set-up and of the setter, so an empty journal later means
    // that the second creation neither wrote nor saved.
    store.journal.clear();
    createManager();
    EXPECT_EQ(store.values(), before);
    EXPECT_TRUE(store.journal.empty());
    EXPECT_FALSE(PreferenceManager::isSoundEnabled());
}

TEST_F(PreferenceManagerTest, AStoreWithoutTheMarkerIsWipedAndReset) {
    // None of these keys is the marker "0". The store therefore counts as never set up: the sound
    // flag returns to 1, and the three keys outside the first-launch set disappear.
    store.setInt("isSoundEnabled", 0);
    store.setInt("resume", 1);
    store.setInt("isAppRated", 1);
    store.setString("somethingElse", "x");
    createManager();
    EXPECT_EQ(store.values(), kFirstLaunchValues);
    EXPECT_TRUE(PreferenceManager::isSoundEnabled());
}

TEST_F(PreferenceManagerTest, AMarkerWithoutTheOtherKeysIsCompletedWithoutTouchingWhatIsThere) {
    // What a first launch cut short by an older version could leave behind.
    store.setString("0", "not even an integer");
    store.setInt("isSoundEnabled", 0);
    store.setString("coins", "7");
    store.setInt("resume", 1);
    createManager();
    // Starts from the full first-launch set and puts back the four values stored above. The marker
    // counts by its presence alone, since a text is accepted there, and only absent keys are
    // filled in.
    Values expected = kFirstLaunchValues;
    expected["0"] = std::string("not even an integer");
    expected["isSoundEnabled"] = std::int32_t{0};
    expected["coins"] = std::string("7");
    expected["resume"] = std::int32_t{1};
    EXPECT_EQ(store.values(), expected);
    // The test's own writes above do not save, so this one save belongs to the manager, after all
    // the missing keys have been added.
    EXPECT_EQ(std::count(store.journal.begin(), store.journal.end(), "save"), 1);
    EXPECT_FALSE(PreferenceManager::isSoundEnabled());
}

TEST_F(PreferenceManagerTest, CoinsAreClampedAtZeroAndKeepTheFull64BitRange) {
    struct Case {
        std::int64_t written;
        const char* storedText;
        std::int64_t readBack;
    };
    // Negative amounts are stored as "0". 5'000'000'000 does not fit in 32 bits, whose signed
    // maximum is 2147483647, which is why coins are kept as text.
    const Case cases[] = {
        {-5, "0", 0},
        {std::numeric_limits<std::int64_t>::min(), "0", 0},
        {0, "0", 0},
        {1000, "1000", 1000},
        {5'000'000'000, "5000000000", 5'000'000'000},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807",
         std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        // The store is shared by all cases and its count keeps growing, so each case checks for an
        // increase of exactly one.
        const std::size_t savesBefore = store.saveCount();
        PreferenceManager::setCoins(c.written);
        EXPECT_EQ(store.getString("coins"), c.storedText) << c.written;
        EXPECT_EQ(PreferenceManager::coins(), c.readBack) << c.written;
        EXPECT_EQ(store.saveCount(), int(savesBefore) + 1);
    }
}

TEST_F(PreferenceManagerTest, CoinsReadZeroWhenAbsentEmptyOrNotANumber) {
    EXPECT_EQ(PreferenceManager::coins(), 0);
    store.setString("coins", "");
    EXPECT_EQ(PreferenceManager::coins(), 0);
    eng::LogCapture log;
    // The whole text must be a number within range: "12abc" is not read as 12, the leading space
    // in " 5" is refused, and twenty nines exceed the 64-bit maximum of about 9.22e18. Each bad
    // read logs one line, which makes the four counted below.
    for (const char* bad : {"12abc", "abc", "99999999999999999999", " 5"}) {
        store.setString("coins", bad);
        EXPECT_EQ(PreferenceManager::coins(), 0) << bad;
    }
    EXPECT_EQ(log.lines().size(), 4u);
    store.setString("coins", "-42");
    EXPECT_EQ(PreferenceManager::coins(), -42);  // only writes clamp
}

TEST_F(PreferenceManagerTest, FlagsAreOnOnlyWhenTheStoredIntegerIsExactlyOne) {
    struct Flag {
        const char* key;
        bool (*read)();
        // What the getter returns when the key is missing. For showTutorial and adsEnabled this is
        // false, although a first launch stores 1 for both.
        bool whenAbsent;
    };
    const Flag flags[] = {
        {"isSoundEnabled", &PreferenceManager::isSoundEnabled, true},
        {"showTutorial", &PreferenceManager::showTutorial, false},
        {"adsEnabled", &PreferenceManager::adsEnabled, false},
    };
    for (const Flag& f : flags) {
        store.deleteAll();
        EXPECT_EQ(f.read(), f.whenAbsent) << f.key << " absent";
        // 2 and -1 show that the getters compare with 1 rather than test for non-zero.
        for (auto [stored, expected] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
            store.setInt(f.key, stored);
            EXPECT_EQ(f.read(), expected) << f.key << " = " << stored;
        }
        // Replaces the integer under the same key. Sound therefore reads as on because its
        // fallback is true, not because 1.0 equals 1.
        store.setFloat(f.key, 1.0f);  // another type reads as absent
        EXPECT_EQ(f.read(), f.whenAbsent) << f.key << " as float";
    }
}

TEST_F(PreferenceManagerTest, PropertiesReadTheirDefaultsWhenAbsent) {
    // No manager is created, so the store is empty and these are the getters' own fallbacks. Some
    // differ from the first-launch values: sfxVolume reads 0.0 here but is set up as 1.0, and
    // playerName is empty rather than GUEST.
    EXPECT_EQ(PreferenceManager::gameType(), 1);
    EXPECT_EQ(PreferenceManager::bgTheme(), 2);
    EXPECT_EQ(PreferenceManager::sfxVolume(), 0.0f);
    EXPECT_EQ(PreferenceManager::audioVolume(), 0.0f);
    EXPECT_EQ(PreferenceManager::playerName(), "");
}

TEST_F(PreferenceManagerTest, EveryWriteIsStoredAndSavedAtOnce) {
    PreferenceManager::setIsSoundEnabled(false);
    PreferenceManager::setGameType(3);
    PreferenceManager::setBgTheme(4);
    PreferenceManager::setShowTutorial(true);
    PreferenceManager::setAdsEnabled(false);
    PreferenceManager::setSfxVolume(0.25f);
    PreferenceManager::setAudioVolume(0.5f);
    PreferenceManager::setPlayerName("Ann");
    const Values expected{
        {"isSoundEnabled", std::int32_t{0}},
        {"gameType", std::int32_t{3}},
        {"bgTheme", std::int32_t{4}},
        {"showTutorial", std::int32_t{1}},
        {"adsEnabled", std::int32_t{0}},
        {"sfxVolume", 0.25f},
        {"audioVolume", 0.5f},
        {"playerName", std::string("Ann")},
    };
    EXPECT_EQ(store.values(), expected);
    EXPECT_EQ(store.saveCount(), 8);
    // Eight setters leave sixteen entries, a write at each even index and its save right after it.
    // Together with the count of 8, this rules out saves that are delayed or grouped.
    for (std::size_t i = 1; i < store.journal.size(); i += 2) EXPECT_EQ(store.journal[i], "save");
    EXPECT_FALSE(PreferenceManager::isSoundEnabled());
    EXPECT_EQ(PreferenceManager::gameType(), 3);
    EXPECT_EQ(PreferenceManager::playerName(), "Ann");
}

}  // namespace
