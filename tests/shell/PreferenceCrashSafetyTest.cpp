// Kills a process that saves the preference file in a tight loop, many times, at random
// moments: every file left behind must load and be one complete version, never an older one.
// Also: a kill during the first launch, and two copies of the game saving at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "shell/JsonFilePreferenceStore.h"
#include "shell/PreferenceManager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 200;
constexpr int kFillerKeys = 40;

// Every value of version n is derived from n, and the sizes change with n, so a file made of
// two versions, or cut short, shows.
void writeVersion(eng::PreferenceStore& store, std::int32_t n) {
    store.setInt("version", n);
    store.setFloat("half", static_cast<float>(n) * 0.5f);
    store.setString("padding", std::string(static_cast<std::size_t>((n * 37) % 3000), 'x'));
    for (int k = 0; k < kFillerKeys; ++k)
        store.setInt("k" + std::to_string(k), n * kFillerKeys + k);
}

// The version a store holds, or -1 when its values do not make one complete version.
std::int32_t completeVersion(const eng::PreferenceStore& store) {
    const std::int32_t n = store.getInt("version", -1);
    if (n < 0) return -1;
    if (store.getFloat("half", -1.0f) != static_cast<float>(n) * 0.5f) return -1;
    if (store.getString("padding", "?") !=
        std::string(static_cast<std::size_t>((n * 37) % 3000), 'x'))
        return -1;
    for (int k = 0; k < kFillerKeys; ++k)
        if (store.getInt("k" + std::to_string(k), -1) != n * kFillerKeys + k) return -1;
    if (store.keys().size() != 3u + kFillerKeys) return -1;
    return n;
}

// The child: loads what is there and saves ever newer versions until it is killed.
[[noreturn]] void saveForever(const fs::path& file) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
    eng::Log::setQuiet(true);
    JsonFilePreferenceStore store(file);
    std::int32_t n = store.getInt("version", 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
        writeVersion(store, ++n);
        store.save();
    }
    ::_exit(0);
}

bool hasTemporaryFile(const fs::path& file) {
    std::error_code ec;  // the folder does not exist before the first save
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(file.filename().string() + ".tmp-", 0) == 0)
            return true;
    return false;
}

TEST(PreferenceCrashSafety, AKillAtAnyMomentLeavesTheOldOrANewCompleteFile) {
    TempFolder folder;
    const fs::path file = folder.path() / "twentynine" / "preferences.json";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 15000);

    std::int32_t lastVersion = 0;
    int killsMidWrite = 0, killsBeforeFirstSave = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(file);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";

        if (hasTemporaryFile(file)) ++killsMidWrite;
        if (!fs::exists(file)) {
            ASSERT_EQ(lastVersion, 0) << "the file vanished after kill " << kill;
            ++killsBeforeFirstSave;
            continue;
        }
        eng::LogCapture log;
        JsonFilePreferenceStore store(file);
        ASSERT_EQ(store.loadOutcome(), JsonFilePreferenceStore::LoadOutcome::Loaded)
            << "kill " << kill;
        const std::int32_t version = completeVersion(store);
        ASSERT_GE(version, lastVersion) << "torn or older file after kill " << kill;
        EXPECT_TRUE(log.lines().empty());
        lastVersion = version;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf(
        "%d kills in %.2f s: %d left a temporary file (killed mid-save), %d came before the first "
        "save; %d versions written\n",
        kKills, seconds, killsMidWrite, killsBeforeFirstSave, lastVersion);
    EXPECT_GT(lastVersion, 0);
}

// The child: one first launch, as the game makes it, then it waits to be killed.
[[noreturn]] void launchOnce(const fs::path& file) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    eng::Log::setQuiet(true);
    eng::World world;
    JsonFilePreferenceStore store(file);
    world.setPreferences(&store);
    world.createNode("PreferenceManager").addComponent<PreferenceManager>();
    ::pause();
    ::_exit(0);
}

TEST(PreferenceCrashSafety, AKillDuringTheFirstLaunchLeavesNoFileOrEveryFirstLaunchKey) {
    constexpr int kLaunches = 100;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 1500);
    int leftNoFile = 0;
    for (int launch = 0; launch < kLaunches; ++launch) {
        TempFolder folder;
        const fs::path file = folder.path() / "twentynine" / "preferences.json";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) launchOnce(file);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);

        if (!fs::exists(file)) {
            ++leftNoFile;
            continue;
        }
        JsonFilePreferenceStore store(file);
        ASSERT_EQ(store.loadOutcome(), JsonFilePreferenceStore::LoadOutcome::Loaded);
        EXPECT_EQ(store.keys().size(), 10u) << "launch " << launch;
        EXPECT_EQ(store.getString("coins"), "1000");
    }
    std::printf("%d of %d killed first launches left no file\n", leftNoFile, kLaunches);
}

// The child: a second copy of the game, started again and again, each time saving once.
[[noreturn]] void startAgainAndAgain(const fs::path& file,
                                     std::chrono::steady_clock::time_point end) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    eng::Log::setQuiet(true);
    while (std::chrono::steady_clock::now() < end) {
        JsonFilePreferenceStore store(file);
        writeVersion(store, 1000000 + store.getInt("version", 0) % 1000000);
        store.save();
        if (!store.lastSaveSucceeded()) ::_exit(1);
    }
    ::_exit(0);
}

TEST(PreferenceCrashSafety, TwoCopiesSavingAtOnceNeverBreakEachOthersSave) {
    TempFolder folder;
    const fs::path file = folder.path() / "twentynine" / "preferences.json";
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) startAgainAndAgain(file, end);

    eng::LogCapture log;  // a failed save logs a line
    JsonFilePreferenceStore store(file);
    int saves = 0;
    for (std::int32_t n = 1; std::chrono::steady_clock::now() < end; ++n, ++saves) {
        writeVersion(store, n);
        store.save();
        ASSERT_TRUE(store.lastSaveSucceeded()) << "save " << saves << ": " << log.lines().at(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy's save failed";
    EXPECT_GT(saves, 10);

    // The last save wins, whole.
    JsonFilePreferenceStore last(file);
    EXPECT_EQ(last.loadOutcome(), JsonFilePreferenceStore::LoadOutcome::Loaded);
    EXPECT_GT(completeVersion(last), 0);
}

}  // namespace
