// A temporary folder of the process's own: named with its process id, gone with the object,
// and the folders of processes that are gone removed before a new one is made.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/TemporaryFolder.h"
#include "shell/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The id of a process that has come and gone.
long aGoneProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return long(child);
}

TEST(TemporaryFolder, ALeftoverOfAGoneProcessIsRemovedAndOursGoesWithTheObject) {
    TempFolder temp;
    const char* old = std::getenv("TMPDIR");
    const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TMPDIR", temp.path().c_str(), 1);
    const fs::path gone =
        temp.path() / ("twentynine-x-" + std::to_string(aGoneProcess()) + "-abcdef");
    const fs::path running =
        temp.path() / ("twentynine-x-" + std::to_string(::getppid()) + "-abcdef");
    const fs::path notOurs = temp.path() / "twentynine-x-notes";
    for (const fs::path& p : {gone, running, notOurs}) {
        fs::create_directories(p / "inside");
        std::ofstream(p / "inside" / "saved-match.json") << "{}";
    }
    fs::path made;
    {
        std::string error;
        const auto folder = eng::TemporaryFolder::make("twentynine-x-", &error);
        ASSERT_TRUE(folder) << error;
        made = folder->path();
        EXPECT_TRUE(fs::is_directory(made));
        EXPECT_EQ(made.parent_path(), temp.path());
        EXPECT_EQ(
            made.filename().string().rfind("twentynine-x-" + std::to_string(::getpid()) + "-", 0),
            0u)
            << made;
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(running / "inside" / "saved-match.json"));
    EXPECT_TRUE(fs::exists(notOurs / "inside" / "saved-match.json"));
    kept ? ::setenv("TMPDIR", kept->c_str(), 1) : ::unsetenv("TMPDIR");
}

}  // namespace
