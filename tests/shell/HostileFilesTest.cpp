// Things that are not a file of the game's own, found where one should be: each is refused at
// once with one line, left exactly as it was and never written, and the game runs on its
// defaults. Files of the game's own made hostile (nested without end, numbers past what the
// game holds) are moved aside as corrupt with one line, and a symbolic link to a file of ours
// is written through.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RealSaves.h"
#include "TempFolder.h"
#include "ads/AdSettings.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "shell/HandHistoryFile.h"
#include "shell/JsonFilePreferenceStore.h"
#include "shell/PreferenceManager.h"
#include "shell/SavedMatchFile.h"
#include "shell/StatisticsFile.h"

namespace fs = std::filesystem;

namespace {

// What can be seen of a path without opening it: its kind, identity and, for a regular file,
// its content; for a symbolic link, where it points.
std::string fingerprint(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "missing";
    std::ostringstream out;
    out << std::oct << st.st_mode << std::dec << " ino " << st.st_ino << " dev " << st.st_rdev
        << " size " << st.st_size;
    if (S_ISLNK(st.st_mode)) out << " -> " << fs::read_symlink(path).string();
    if (S_ISREG(st.st_mode) && st.st_size < 1024) {
        std::ifstream in(path, std::ios::binary);
        out << " " << in.rdbuf();
    }
    return out.str();
}

std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A Unix socket's path stays after the socket is closed.
bool makeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

struct HostileFile {
    const char* name;
    // Makes the thing at `path`; `limit` is the reader's size limit. Returns false when this
    // machine cannot make it (then the row says why and is skipped).
    std::function<bool(const fs::path& path, std::size_t limit)> make;
    const char* reason;  // what the error line says about it
};

void PrintTo(const HostileFile& file, std::ostream* out) {
    *out << file.name;
}

const std::vector<HostileFile>& hostileFiles() {
    static const std::vector<HostileFile> rows = {
        {"a device node",
         [](const fs::path& p, std::size_t) {
             return ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;  // as /dev/null
         },
         "a character device, not a regular file"},
        {"a FIFO", [](const fs::path& p, std::size_t) { return ::mkfifo(p.c_str(), 0600) == 0; },
         "a FIFO, not a regular file"},
        {"a socket", [](const fs::path& p, std::size_t) { return makeSocket(p); },
         "a socket, not a regular file"},
        {"a folder", [](const fs::path& p, std::size_t) { return fs::create_directory(p); },
         "a folder, not a regular file"},
        {"a symbolic link to a device",
         [](const fs::path& p, std::size_t) { return ::symlink("/dev/zero", p.c_str()) == 0; },
         "a character device, not a regular file"},
        {"a file one byte over the limit",
         [](const fs::path& p, std::size_t limit) {
             std::ofstream(p) << "x";
             fs::resize_file(p, limit + 1);
             return true;
         },
         "larger than"},
        {"a file nobody may read",
         [](const fs::path& p, std::size_t) {
             std::ofstream(p) << "{}";
             fs::permissions(p, fs::perms::none);
             return true;
         },
         "Permission denied"},
    };
    return rows;
}

class HostileFilesTest : public ::testing::TestWithParam<HostileFile> {
  protected:
    void SetUp() override {
        // A reader that blocks on the FIFO would hang the suite: end it instead.
        ::alarm(30);
        fs::create_directories(folder());
    }
    void TearDown() override { ::alarm(0); }

    fs::path folder() const { return temp.path() / "twentynine"; }
    // Makes the row's thing at `path`, or says why it cannot be made here.
    bool make(const fs::path& path, std::size_t limit) {
        if (!GetParam().make(path, limit)) return false;
        // Root reads every file whatever its permissions: that row then runs as nobody.
        asNobody = ::geteuid() == 0 && std::string(GetParam().name) == "a file nobody may read";
        if (asNobody) fs::permissions(temp.path(), fs::perms::others_exec, fs::perm_options::add);
        return true;
    }
    // Runs `check` in a child process as the user nobody when the row asks for it, else here.
    // A child reports only whether every check held.
    void run(const std::function<bool()>& check) {
        if (!asNobody) {
            EXPECT_TRUE(check());
            return;
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            ::_exit(check() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "as nobody: " << status;
    }

    TempFolder temp;
    bool asNobody = false;
};

TEST_P(HostileFilesTest, PreferencesAreNotReadNorReplacedAndTheGameRunsOnDefaults) {
    const fs::path path = folder() / "preferences.json";
    if (!make(path, JsonFilePreferenceStore::kMaxFileBytes))
        GTEST_SKIP() << "cannot make " << GetParam().name << " here: " << std::strerror(errno);
    const std::string before = fingerprint(path);
    run([&] {
        eng::LogCapture log;
        eng::World world;
        JsonFilePreferenceStore store(path);
        world.setPreferences(&store);
        world.createNode("PreferenceManager").addComponent<PreferenceManager>();
        PreferenceManager::setIsSoundEnabled(false);
        bool ok = true;
        auto check = [&](bool holds, const std::string& what) {
            if (!holds) std::fprintf(stderr, "failed: %s\n", what.c_str());
            ok = ok && holds;
        };
        check(store.loadOutcome() == JsonFilePreferenceStore::LoadOutcome::Unusable, "outcome");
        check(log.lines().size() == 1, "one log line");
        const std::string line = log.lines().empty() ? "" : log.lines()[0];
        check(line.find(path.string()) != std::string::npos, "the line names the file: " + line);
        check(line.find(GetParam().reason) != std::string::npos, "the line says why: " + line);
        check(store.getString("coins") == "1000", "first-launch values in memory");
        check(!PreferenceManager::isSoundEnabled(), "settings changed in memory");
        return ok;
    });
    EXPECT_EQ(fingerprint(path), before);
    EXPECT_EQ(folderEntries(folder()), std::vector<std::string>{"preferences.json"});
}

TEST_P(HostileFilesTest, AdSettingsAreNotReadAndTheDefaultsApply) {
    const fs::path path = folder() / "ads.conf";
    if (!make(path, AdSettings::kMaxFileBytes))
        GTEST_SKIP() << "cannot make " << GetParam().name << " here: " << std::strerror(errno);
    const std::string before = fingerprint(path);
    run([&] {
        eng::LogCapture log;
        const AdSettings settings = AdSettings::load(path.string());
        const std::string line = log.lines().empty() ? "" : log.lines()[0];
        const bool ok = log.lines().size() == 1 &&
                        line.find("Ad settings: cannot read " + path.string()) == 0 &&
                        line.find(GetParam().reason) != std::string::npos &&
                        settings.houseLoadDelay == AdSettings::defaults().houseLoadDelay;
        if (!ok) std::fprintf(stderr, "failed: %zu lines: %s\n", log.lines().size(), line.c_str());
        return ok;
    });
    EXPECT_EQ(fingerprint(path), before);
}

// A save in the middle of a hand, and a scored hand to count.
const SavedMatch& aSave() {
    for (const SavedMatch& m : realSaves())
        if (m.hand && !m.hand->tricks.empty()) return m;
    throw std::logic_error("no save in the middle of a hand");
}

HandRecord aScoredHand() {
    HandRecord hand = *aSave().hand;
    hand.points = {10, 5, 8, 5};
    hand.score = {1, 0};
    return hand;
}

// Each writer of the game at work on `path`: it reads what is there (where it reads) and writes
// as a run would; with `matchOver` the saved match is then removed, as at the end of a match.
struct Writer {
    const char* name;
    const char* file;
    std::size_t limit;
    std::function<void(const fs::path& path, bool matchOver)> run;
};

const std::vector<Writer>& writers() {
    static const std::vector<Writer> rows = {
        {"preferences", "preferences.json", JsonFilePreferenceStore::kMaxFileBytes,
         [](const fs::path& path, bool) {
             JsonFilePreferenceStore store(path);
             store.setString("coins", "5");
             store.save();
         }},
        {"saved match", "saved-match.json", SavedMatchFile::kMaxFileBytes,
         [](const fs::path& path, bool matchOver) {
             SavedMatchFile file(path);
             (void)file.load();
             file.save(aSave());
             file.save(aSave());
             if (matchOver) file.remove();
         }},
        {"statistics", "statistics.json", StatisticsFile::kMaxFileBytes,
         [](const fs::path& path, bool) {
             StatisticsFile file(path);
             file.addHand(aScoredHand(), "classic");
             file.reset();
         }},
        {"history", "history.jsonl", HandHistoryFile::kRotateBytes,
         [](const fs::path& path, bool) {
             HandHistoryFile file(path);
             file.append("{\"hand\": 1}");
             file.append("{\"hand\": 2}");
         }},
    };
    return rows;
}

TEST_P(HostileFilesTest, NoWriterReplacesItNorWritesToIt) {
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        // The history reads nothing and has no size limit: a large file is simply rotated.
        if (writer.file == std::string("history.jsonl") &&
            GetParam().name == std::string("a file one byte over the limit"))
            continue;
        const fs::path path = folder() / writer.file;
        if (!make(path, writer.limit))
            GTEST_SKIP() << "cannot make " << GetParam().name << " here: " << std::strerror(errno);
        const std::string before = fingerprint(path);
        run([&] {
            eng::LogCapture log;
            writer.run(path, true);
            const std::string line = log.lines().empty() ? "" : log.lines()[0];
            const bool ok = log.lines().size() == 1 &&
                            line.find(path.string()) != std::string::npos &&
                            line.find(GetParam().reason) != std::string::npos;
            if (!ok)
                std::fprintf(stderr, "failed: %zu lines: %s\n", log.lines().size(), line.c_str());
            return ok;
        });
        EXPECT_EQ(fingerprint(path), before);
        EXPECT_EQ(folderEntries(folder()), std::vector<std::string>{writer.file});
        fs::remove_all(path);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFilesTest, ::testing::ValuesIn(hostileFiles()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// Something that is not a regular file put at a writer's path after the file was read, or
// before anything was ever written there, is left alone too.
TEST(HostileFiles, AFifoPutThereAfterTheReadIsNotWritten) {
    ::alarm(30);
    TempFolder temp;
    const fs::path path = temp.path() / "saved-match.json";
    SavedMatchFile saved(path);
    EXPECT_FALSE(saved.load());
    StatisticsFile statistics(temp.path() / "statistics.json");
    JsonFilePreferenceStore preferences(temp.path() / "preferences.json");
    for (const char* name : {"saved-match.json", "statistics.json", "preferences.json"})
        ASSERT_EQ(::mkfifo((temp.path() / name).c_str(), 0600), 0);
    eng::LogCapture log;
    for (int twice = 0; twice < 2; ++twice) {
        saved.save(aSave());
        statistics.addHand(aScoredHand(), "classic");
        preferences.save();
    }
    ASSERT_EQ(log.lines().size(), 3u);
    for (const std::string& line : log.lines())
        EXPECT_NE(line.find("(a FIFO, not a regular file); it is left as it is"), std::string::npos)
            << line;
    for (const char* name : {"saved-match.json", "statistics.json", "preferences.json"})
        EXPECT_TRUE(fs::is_fifo(temp.path() / name)) << name;
    ::alarm(0);
}

// A link to a file of ours elsewhere stays a link; the file it leads to is what is written.
TEST(HostileFiles, ASymbolicLinkToAFileIsWrittenThrough) {
    TempFolder temp;
    const fs::path elsewhere = temp.path() / "elsewhere";
    const fs::path here = temp.path() / "twentynine";
    fs::create_directories(elsewhere);
    fs::create_directories(here);
    std::string error;
    // Files of ours to start from, each where the link leads.
    { JsonFilePreferenceStore(elsewhere / "preferences.json").save(); }
    std::ofstream(elsewhere / "saved-match.json") << encodeSavedMatch(aSave());
    std::ofstream(elsewhere / "statistics.json") << encodeStatistics(Statistics{});
    std::ofstream(elsewhere / "history.jsonl") << "{\"hand\": 0}\n";
    // What a killed write through each link left beside the file it leads to.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    for (const char* file : {"preferences.json", "saved-match.json", "statistics.json"})
        std::ofstream(elsewhere / (file + (".tmp-" + std::to_string(gone) + "-abcdef"))) << "{";
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        const fs::path link = here / writer.file, target = elsewhere / writer.file;
        fs::create_symlink(target, link);
        const std::string before = fingerprint(target);
        eng::LogCapture log;
        writer.run(link, false);
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), target);
        // Replaced (a new file of the same name) or appended to.
        EXPECT_NE(fingerprint(target), before);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    }
    EXPECT_EQ(folderEntries(elsewhere),
              (std::vector<std::string>{"history.jsonl", "preferences.json", "saved-match.json",
                                        "statistics.json"}));
}

// The game's own files made hostile: each reader moves the file aside as corrupt with one line
// and starts from nothing.
struct HostileContent {
    const char* reader;  // "preferences", "saved match" or "statistics"
    const char* what;
    std::string text;
};

void PrintTo(const HostileContent& c, std::ostream* out) {
    *out << c.reader << ": " << c.what;
}

std::string nested(int levels) {
    return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
}

// The statistics of one hand played, with `edit` made to them.
std::string statisticsWith(const std::function<void(nlohmann::json&)>& edit) {
    Statistics s;
    s.addHand(aScoredHand(), "classic");
    auto j = nlohmann::json::parse(encodeStatistics(s));
    edit(j);
    return j.dump();
}

std::vector<HostileContent> hostileContents() {
    const std::string deepVersion = "\"version\": " + nested(100000);
    auto count = [](const char* key, auto value) {
        return statisticsWith([=](nlohmann::json& j) { j["levels"]["classic"][key] = value; });
    };
    auto you = [](const char* key, auto value) {
        return statisticsWith(
            [=](nlohmann::json& j) { j["levels"]["classic"]["you"][key] = value; });
    };
    return {
        {"preferences", "a version nested 100,000 deep",
         R"({"format": "twentynine-preferences", )" + deepVersion + R"(, "values": {}})"},
        {"preferences", "a value nested 100,000 deep",
         R"({"format": "twentynine-preferences", "version": 1, "values": {"coins": )" +
             nested(100000) + "}}"},
        {"preferences", "an int past 2^32",
         R"({"format": "twentynine-preferences", "version": 1, "values": {"coins": {"int": 4294967297}}})"},
        {"saved match", "a version nested 100,000 deep",
         R"({"format": "twentynine-saved-match", )" + deepVersion + "}"},
        {"saved match", "the whole file nested 100,000 deep", nested(100000)},
        {"statistics", "a version nested 100,000 deep",
         R"({"format": "twentynine-statistics", )" + deepVersion + "}"},
        {"statistics", "hands played at 2^63-1", count("hands_played", INT64_MAX)},
        {"statistics", "points taken at 2^63-1", you("points_taken", INT64_MAX)},
        {"statistics", "a negative count", count("matches_won", -3)},
        {"statistics", "a count of 1e30", count("matches_played", 1e30)},
        {"statistics", "a count that is not whole", count("hints_used", 2.5)},
        {"statistics", "a streak past the int limit", count("best_streak", 4294967297)},
        {"statistics", "a last-match score that wraps",
         statisticsWith([](nlohmann::json& j) { j["last_match"]["scores"][0][0] = 4294967297; })},
    };
}

class HostileContentTest : public ::testing::TestWithParam<HostileContent> {};

TEST_P(HostileContentTest, TheFileIsMovedAsideAsCorruptWithOneLine) {
    TempFolder temp;
    const std::string reader = GetParam().reader;
    const fs::path path = temp.path() / (reader == "preferences"   ? "preferences.json"
                                         : reader == "saved match" ? "saved-match.json"
                                                                   : "statistics.json");
    std::ofstream(path, std::ios::binary) << GetParam().text;
    eng::LogCapture log;
    fs::path aside;
    if (reader == "preferences") {
        JsonFilePreferenceStore store(path);
        EXPECT_EQ(store.getString("coins"), "");
        aside = store.movedAsidePath();
    } else if (reader == "saved match") {
        SavedMatchFile file(path);
        EXPECT_FALSE(file.load());
        aside = file.movedAsidePath();
    } else {
        StatisticsFile file(path);
        EXPECT_TRUE(file.statistics().levels.empty());
        aside = file.movedAsidePath();
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("corrupt"), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(fs::exists(path));
    EXPECT_NE(aside.filename().string().find(".corrupt-"), std::string::npos) << aside;
    EXPECT_EQ(fs::file_size(aside), GetParam().text.size());
}

INSTANTIATE_TEST_SUITE_P(Contents, HostileContentTest, ::testing::ValuesIn(hostileContents()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param.reader) + " " + info.param.what)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
