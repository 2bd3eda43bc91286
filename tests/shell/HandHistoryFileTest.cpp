// The desktop's hand history file: where it goes, its rotation, a file it cannot write, a
// line cut short and a full disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "TempFolder.h"
#include "platform/Log.h"
#include "shell/HandHistoryFile.h"
#include "shell/StatisticsFile.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Sets an environment variable for one test and puts the old value back.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { mOld ? ::setenv(mName, mOld->c_str(), 1) : ::unsetenv(mName); }
    const char* mName;
    std::optional<std::string> mOld;
};

TEST(HandHistoryFile, TheDataFolderOrElseTheHomeFolder) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(defaultHistoryPath(), fs::path("/data/twentynine/history.jsonl"));
    }
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(defaultHistoryPath(),
                  fs::path("/home/player/.local/share/twentynine/history.jsonl"));
    }
}

TEST(HandHistoryFile, LinesAreAppendedAndTheFileIsRotatedAtItsLimit) {
    TempFolder folder;
    const fs::path path = folder.path() / "twentynine" / "history.jsonl";
    const std::string line(99, 'x');  // 100 bytes with its newline
    auto numbered = [&](int n) { return std::to_string(n) + line.substr(1); };
    {
        HandHistoryFile file(path, 350);
        for (int n = 1; n <= 3; ++n) ASSERT_TRUE(file.append(numbered(n)));
        EXPECT_EQ(linesOf(path).size(), 3u);
        EXPECT_FALSE(fs::exists(file.rotatedPath()));
        ASSERT_TRUE(file.append(numbered(4)));  // would make 400 bytes
        EXPECT_EQ(linesOf(file.rotatedPath()),
                  (std::vector<std::string>{numbered(1), numbered(2), numbered(3)}));
        EXPECT_EQ(linesOf(path), std::vector<std::string>{numbered(4)});
    }
    // A later run appends to what is there and counts it towards the limit.
    HandHistoryFile again(path, 350);
    for (int n = 5; n <= 7; ++n) ASSERT_TRUE(again.append(numbered(n)));
    EXPECT_EQ(linesOf(again.rotatedPath()),
              (std::vector<std::string>{numbered(4), numbered(5), numbered(6)}));
    EXPECT_EQ(linesOf(path), std::vector<std::string>{numbered(7)});
}

TEST(HandHistoryFile, AFileThatCannotBeWrittenIsReportedOnce) {
    TempFolder folder;
    std::ofstream(folder.path() / "not-a-folder") << "x";
    HandHistoryFile file(folder.path() / "not-a-folder" / "history.jsonl");
    eng::LogCapture log;
    EXPECT_FALSE(file.append("{}"));
    EXPECT_FALSE(file.append("{}"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("not-a-folder"), std::string::npos) << log.lines()[0];
}

TEST(HandHistoryFile, ALineLeftUnfinishedIsEndedBeforeTheNextOne) {
    TempFolder folder;
    const fs::path path = folder.path() / "history.jsonl";
    std::ofstream(path, std::ios::binary) << "{\"hand\": 1}\n{\"hand\": 2, \"de";
    HandHistoryFile file(path);
    ASSERT_TRUE(file.append("{\"hand\": 3}"));
    ASSERT_TRUE(file.append("{\"hand\": 4}"));
    EXPECT_EQ(linesOf(path), (std::vector<std::string>{"{\"hand\": 1}", "{\"hand\": 2, \"de",
                                                       "{\"hand\": 3}", "{\"hand\": 4}"}));
}

TEST(HandHistoryFile, ARotationThatCannotBeMadeStopsTheHistoryWithOneLine) {
    TempFolder folder;
    const fs::path path = folder.path() / "history.jsonl";
    HandHistoryFile file(path, 250);
    fs::create_directory(file.rotatedPath());
    const std::string line(99, 'x');
    eng::LogCapture log;
    ASSERT_TRUE(file.append(line));
    ASSERT_TRUE(file.append(line));
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(file.append(line));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(file.rotatedPath().string()), std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(fs::file_size(path), 200u) << "no line past the limit";
    EXPECT_TRUE(fs::is_empty(file.rotatedPath()));
}

// A disk that fills up, made with a file size limit in a child process (the signal a write
// past it sends is ignored, so the write fails as on a full disk): the history's line is cut
// short, the statistics keep their old file, each says so once; once there is room again the
// next hand is written whole on a line of its own, and each says that once.
TEST(HandHistoryFile, AFullDiskIsReportedOnceAndTheNextHandTriesAgain) {
    TempFolder folder;
    const fs::path path = folder.path() / "history.jsonl";
    const fs::path statisticsPath = folder.path() / "statistics.json";
    const std::string first = "{\"hand\": 1}",
                      second = "{\"hand\": 2, \"padding\": \"" + std::string(60, 'x') + "\"}",
                      third = "{\"hand\": 3}";
    std::ofstream(path, std::ios::binary) << first << "\n";
    HandRecord hand;
    hand.bidder = 1;
    hand.bid = 16;
    hand.points = {4, 10, 4, 10};
    {
        StatisticsFile statistics(statisticsPath);
        statistics.addHand(hand, "classic");
    }
    const Statistics before = StatisticsFile(statisticsPath).statistics();
    ASSERT_EQ(before.levels.at("classic").handsPlayed, 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t roomy = limit.rlim_cur;
        limit.rlim_cur = first.size() + 1 + 20;  // 20 bytes of the second line fit
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        eng::LogCapture log;
        HandHistoryFile history(path);
        StatisticsFile statistics(statisticsPath);
        const bool full = !history.append(second) && !history.append(second);
        statistics.addHand(hand, "classic");
        statistics.addHand(hand, "classic");
        const auto linesWhenFull = log.lines().size();
        const bool oldStatisticsKept = StatisticsFile(statisticsPath).statistics() == before;
        limit.rlim_cur = roomy;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool roomAgain = history.append(third) && history.append(third);
        statistics.addHand(hand, "classic");
        for (const std::string& line : log.lines()) std::fprintf(stderr, "log: %s\n", line.c_str());
        const bool ok =
            full && linesWhenFull == 2 && oldStatisticsKept && roomAgain && log.lines().size() == 4;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no file size limit can be set here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the log lines above";
    EXPECT_EQ(linesOf(path), (std::vector<std::string>{first, second.substr(0, 20), third, third}));
    const Statistics after = StatisticsFile(statisticsPath).statistics();
    EXPECT_EQ(after.levels.at("classic").handsPlayed, 4) << "saved once there was room";
}

}  // namespace
