// Things that are not a preference or ad settings file, found where one should be: each is
// refused at once with one line, left exactly as it was, and the game runs on its defaults.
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
#include <sstream>

#include "TempFolder.h"
#include "ads/AdSettings.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "shell/JsonFilePreferenceStore.h"
#include "shell/PreferenceManager.h"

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

INSTANTIATE_TEST_SUITE_P(Files, HostileFilesTest, ::testing::ValuesIn(hostileFiles()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
