// The desktop's preference file: exact types, its shape, corrupt and unreadable files, location.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "shell/JsonFilePreferenceStore.h"
#include "shell/PreferenceFileFormat.h"
#include "shell/PreferenceManager.h"

namespace fs = std::filesystem;

namespace {

// Reads raw bytes, so comparing the result with a literal is a byte-for-byte check. A file that
// cannot be opened gives an empty string, just as an empty file does.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. No folder is created on the way and a failed open goes unreported,
// so the parent folder has to exist first.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Directory iteration has no defined order, so the names are sorted to let tests compare against a
// fixed list. The iterator throws when the folder does not exist.
std::vector<fs::path> folderEntries(const fs::path& folder) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

// Values compared bit for bit, so that -0.0 and NaN count as themselves.
bool sameBits(const PreferenceMap& a, const PreferenceMap& b) {
    // With equal sizes, finding every key of a in b also proves that b has no extra keys.
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        // The stored type must match before the values are compared: the integer 1 and 1.0f count
        // as different. It also guarantees that std::get<float> below cannot throw.
        if (it == b.end() || it->second.index() != value.index()) return false;
        // A plain == on floats would call NaN different from itself and -0.0 equal to 0.0, hiding
        // a lost sign and failing on a correct NaN.
        if (auto* f = std::get_if<float>(&value)) {
            if (std::bit_cast<std::uint32_t>(*f) !=
                std::bit_cast<std::uint32_t>(std::get<float>(it->second)))
                return false;
        } else if (value != it->second) {
            return false;
        }
    }
    return true;
}

class JsonFilePreferenceStoreTest : public ::testing::Test {
  protected:
    // The fixture does not create the twentynine folder. Tests that only save rely on the store to
    // make it, while tests that plant a file by hand call create_directories first.
    fs::path file() const { return folder.path() / "twentynine" / "preferences.json"; }
    TempFolder folder;
};

TEST_F(JsonFilePreferenceStoreTest, ValuesComeBackWithTheirExactTypes) {
    // Each entry sits on an edge where a text format tends to lose something: 1.0f could return as
    // an integer, "1000" as a number, and an empty key could be dropped. The non-UTF-8 text is
    // given its length of 4 because it contains a zero byte, which would otherwise end the literal
    // after two bytes.
    const PreferenceMap written{
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"zero", std::int32_t{0}},
        {"tenth", 0.1f},
        {"one as float", 1.0f},
        {"negative zero", -0.0f},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"infinite", -std::numeric_limits<float>::infinity()},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"text", std::string("GUEST")},
        {"digits as text", std::string("1000")},
        {"empty text", std::string()},
        {"unicode and quotes", std::string("Zaraz\xC3\xB3 \"\\\n\t")},
        {"not UTF-8", std::string("\xFF\xFE\x00\x01", 4)},
        {"", std::string("empty key")},
    };
    {
        // The inner scope destroys this store before the next one opens the file, so the values
        // checked below can only have come from disk.
        JsonFilePreferenceStore store(file());
        EXPECT_EQ(store.loadOutcome(), JsonFilePreferenceStore::LoadOutcome::NoFile);
        store.replaceAll(written);
        store.save();
        EXPECT_TRUE(store.lastSaveSucceeded());
    }
    JsonFilePreferenceStore reloaded(file());
    EXPECT_EQ(reloaded.loadOutcome(), JsonFilePreferenceStore::LoadOutcome::Loaded);
    EXPECT_TRUE(sameBits(reloaded.values(), written));
    EXPECT_EQ(reloaded.getInt("one as float", -1), -1);  // a float is not an integer
    EXPECT_EQ(reloaded.getString("digits as text"), "1000");
}

TEST(PreferenceFileFormat, EveryFloatReadsBackBitForBit) {
    // The fixed seed gives the same 20000 values in every run. They are raw 32-bit patterns rather
    // than numbers from a range, so NaNs with different payloads, infinities and subnormals can
    // occur too: about 1 in 256 patterns has the exponent of a NaN or infinity, some 78 here.
    std::mt19937 random(29);
    PreferenceMap values;
    for (int i = 0; i < 20000; ++i)
        values["f" + std::to_string(i)] =
            std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    auto decoded = decodePreferences(encodePreferences(values));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(sameBits(*decoded, values));
}

TEST_F(JsonFilePreferenceStoreTest, TheFileIsReadableJsonNamingEachType) {
    JsonFilePreferenceStore store(file());
    store.setString("coins", "1000");
    store.setInt("bgTheme", 2);
    store.setFloat("audioVolume", 0.75f);
    store.setFloat("tenth", 0.1f);
    store.save();
    const auto json = nlohmann::json::parse(readText(file()));
    EXPECT_EQ(json["format"], "twentynine-preferences");
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["values"]["coins"], nlohmann::json({{"text", "1000"}}));
    EXPECT_EQ(json["values"]["bgTheme"], nlohmann::json({{"int", 2}}));
    EXPECT_EQ(json["values"]["audioVolume"], nlohmann::json({{"float", 0.75}}));
    // The text itself is searched because a parsed number would not show how many digits were
    // written. The newline after 0.1 proves that the number ends there.
    EXPECT_NE(readText(file()).find("\"float\": 0.1\n"),
              std::string::npos);  // short, not 0.10000000149
    // After a successful save the folder holds the preference file alone, with no temporary file
    // beside it.
    EXPECT_EQ(folderEntries(file().parent_path()), std::vector<fs::path>{"preferences.json"});
}

TEST_F(JsonFilePreferenceStoreTest, ACorruptFileIsKeptAsideAndTheGameStartsAsOnAFirstLaunch) {
    std::string valid;
    {
        // A real save supplies the text that one of the cases below cuts in half, so that case
        // looks like a genuine truncated file.
        JsonFilePreferenceStore store(file());
        store.setInt("isSoundEnabled", 0);
        store.setString("playerName", "Ann");
        store.save();
        valid = readText(file());
    }
    // The cases move inward: text that is not JSON, a wrong root, a wrong header, then a wrong
    // entry. 3000000000 is above the int32 maximum of 2147483647, 1e39 is above the float maximum
    // of about 3.4e38, "abc" has an odd number of hex digits, and one entry names two types at
    // once. A single bad entry condemns the whole file.
    const std::string cases[] = {
        "",
        "not json at all",
        valid.substr(0, valid.size() / 2),
        "[1, 2, 3]",
        "\"text\"",
        "{}",
        R"({"format": "something else", "version": 1, "values": {}})",
        R"({"format": "twentynine-preferences", "version": 2, "values": {}})",
        R"({"format": "twentynine-preferences", "version": 1, "values": []})",
        R"({"format": "twentynine-preferences", "version": 1, "values": {"a": 5}})",
        R"({"format": "twentynine-preferences", "version": 1, "values": {"a": {"int": "5"}}})",
        R"({"format": "twentynine-preferences", "version": 1, "values": {"a": {"int": 3000000000}}})",
        R"({"format": "twentynine-preferences", "version": 1, "values": {"a": {"int": 1.5}}})",
        R"({"format": "twentynine-preferences", "version": 1, "values": {"a": {"float": 1e39}}})",
        R"({"format": "twentynine-preferences", "version": 1, "values": {"a": {"text": 7}}})",
        R"({"format": "twentynine-preferences", "version": 1, "values": {"a": {"textHex": "abc"}}})",
        R"({"format": "twentynine-preferences", "version": 1, "values": {"a": {"int": 1, "text": "x"}}})",
        R"({"format": "twentynine-preferences", "version": 1, "values": {"a": {"bool": true}}})",
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        // Starting each case in an empty folder keeps the file set aside by the previous case from
        // influencing this one.
        fs::remove_all(file().parent_path());
        fs::create_directories(file().parent_path());
        writeText(file(), bad);

        // The capture has to exist before the store, because the store loads the file and logs the
        // move in its constructor.
        eng::LogCapture log;
        eng::World world;
        JsonFilePreferenceStore store(file());
        world.setPreferences(&store);
        EXPECT_EQ(store.loadOutcome(), JsonFilePreferenceStore::LoadOutcome::MovedAside);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(store.movedAsidePath().string()), std::string::npos);
        EXPECT_EQ(readText(store.movedAsidePath()), bad);  // kept byte for byte
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_TRUE(store.values().empty());

        // Adding the manager to the emptied store performs the first-launch set-up and saves it.
        // The second store then shows that a good file took the place of the bad one, with the ten
        // first-launch keys.
        world.createNode("PreferenceManager").addComponent<PreferenceManager>();
        JsonFilePreferenceStore reloaded(file());
        EXPECT_EQ(reloaded.loadOutcome(), JsonFilePreferenceStore::LoadOutcome::Loaded);
        EXPECT_EQ(reloaded.getString("coins"), "1000");
        EXPECT_EQ(reloaded.values().size(), 10u);
    }
}

TEST_F(JsonFilePreferenceStoreTest, TwoCorruptFilesInTheSameSecondAreBothKept) {
    fs::create_directories(file().parent_path());
    writeText(file(), "first");
    // Constructing the store moves the file away, which frees the path for the second text.
    JsonFilePreferenceStore first(file());
    writeText(file(), "second");
    JsonFilePreferenceStore second(file());
    // The two moves happen almost together, so a name built from the time in seconds alone could
    // repeat, and the second file would then replace the first.
    ASSERT_NE(first.movedAsidePath(), second.movedAsidePath());
    EXPECT_EQ(readText(first.movedAsidePath()), "first");
    EXPECT_EQ(readText(second.movedAsidePath()), "second");
}

TEST_F(JsonFilePreferenceStoreTest, ASaveThatFailsLogsOnceKeepsTheValuesAndWorksAgainLater) {
    JsonFilePreferenceStore store(file());
    ASSERT_EQ(store.loadOutcome(), JsonFilePreferenceStore::LoadOutcome::NoFile);
    // A plain file where the folder should be: nothing can be written below it.
    writeText(folder.path() / "twentynine", "in the way");
    eng::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        store.setInt("a", i);
        store.save();
    }
    EXPECT_FALSE(store.lastSaveSucceeded());
    EXPECT_EQ(log.lines().size(), 1u);  // the first failed save, not every one
    // The failed saves did not roll back memory: the value from the last pass, i = 2, is still
    // there.
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(readText(folder.path() / "twentynine"), "in the way");

    fs::remove(folder.path() / "twentynine");
    // Nothing is set again before this save, so the 2 read back from disk must be the value kept
    // through the failures.
    store.save();
    EXPECT_TRUE(store.lastSaveSucceeded());
    EXPECT_EQ(JsonFilePreferenceStore(file()).getInt("a"), 2);
}

TEST_F(JsonFilePreferenceStoreTest, OnlyLeftoversOfProcessesThatAreGoneAreRemovedOnLoad) {
    // Yields a process id that is known to be unused: the child exits at once and waitpid reaps
    // it. Without the wait it would remain a zombie whose id still counts as existing. The child
    // uses _exit so that it does not run the test program's exit handlers or flush its buffers
    // twice.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    // The number after "tmp-" is the id of the process that wrote the file. This test is still
    // running, so the file with its own id must survive the load.
    const std::string ours = "preferences.json.tmp-" + std::to_string(::getpid()) + "-Ab12Cd";
    const std::string theirs = "preferences.json.tmp-" + std::to_string(gone) + "-Ab12Cd";

    fs::create_directories(file().parent_path());
    for (const std::string& name : {ours, theirs, std::string("other.txt")})
        writeText(file().parent_path() / name, "{ half a fi");
    // Construction alone does the clean-up, and it does so even though there is no
    // preferences.json to load.
    JsonFilePreferenceStore store(file());
    EXPECT_EQ(folderEntries(file().parent_path()), (std::vector<fs::path>{"other.txt", ours}));
}

// Sets or removes an environment variable for the life of the object, then puts the earlier state
// back. Overrides of one variable must end in reverse order, which scopes ensure. The optional
// separates a variable that was unset from one that was set to an empty string.
class EnvironmentOverride {
  public:
    EnvironmentOverride(const char* name, const char* value) : mName(name) {
        // The old value is copied because the pointer from getenv may become invalid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) mOld = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvironmentOverride() { mOld ? ::setenv(mName, mOld->c_str(), 1) : ::unsetenv(mName); }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* mName;
    std::optional<std::string> mOld;
};

TEST(DefaultPreferencePath, FollowsXdgConfigHomeElseTheHomeFolder) {
    EnvironmentOverride home("HOME", "/home/ann");
    {
        EnvironmentOverride xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(defaultPreferencePath(), fs::path("/cfg/twentynine/preferences.json"));
    }
    {
        // A relative XDG_CONFIG_HOME is treated as if it were unset, so the path does not depend
        // on the working directory.
        EnvironmentOverride xdg("XDG_CONFIG_HOME", "relative/is/ignored");
        EXPECT_EQ(defaultPreferencePath(),
                  fs::path("/home/ann/.config/twentynine/preferences.json"));
    }
    EnvironmentOverride xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(defaultPreferencePath(), fs::path("/home/ann/.config/twentynine/preferences.json"));
}

}  // namespace
