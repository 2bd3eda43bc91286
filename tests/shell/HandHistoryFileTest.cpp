// The desktop's hand history file: where it goes, its rotation, and a file it cannot write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TempFolder.h"
#include "platform/Log.h"
#include "shell/HandHistoryFile.h"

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

}  // namespace
