// The game program itself: its options, and --autoplay with --screenshot under a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "TestDisplay.h"
#include "art/PngWriter.h"
#include "shell/TempFolder.h"
#include "table/HistoryFormat.h"

namespace {

const std::string kGame = TWENTYNINE_GAME;

std::string quiet(const std::string& args) {
    return kGame + " " + args + " >/dev/null 2>&1";
}

TEST(GameProgram, HelpAndBadOptions) {
    EXPECT_EQ(runWithDisplay(quiet("--help")), 0);
    EXPECT_EQ(runWithDisplay(quiet("--no-such-flag")), 2);
    EXPECT_EQ(runWithDisplay(quiet("--speed banana")), 2);
    EXPECT_EQ(runWithDisplay(quiet("--after 3")), 2);
}

TEST(GameProgram, AutoplayScreenshotShowsTheTable) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string shot = (dir / "twentynine-program-shot.png").string();
    const std::string prefs = (dir / "twentynine-program-prefs.json").string();
    std::remove(shot.c_str());
    ASSERT_EQ(runWithDisplay(quiet("--autoplay --speed 10 --prefs " + prefs + " --screenshot " +
                                   shot + " --after 25")),
              0);
    std::ifstream in(shot, std::ios::binary);
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    auto px = eng::art::decodeStoredPng(file, w, h);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    long cloth = 0, paper = 0, back = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        int r = px[i], g = px[i + 1], b = px[i + 2];
        cloth += g > r + 40 && g > b + 20;
        paper += r > 215 && g > 210 && b > 195;
        back += r > 90 && g < 60 && b < 75;
    }
    const long all = long(w) * h;
    EXPECT_GT(cloth, all / 3) << "no table cloth";
    EXPECT_GT(paper + back, all / 20) << "no cards";
    EXPECT_GT(back, all / 100) << "no face-down hands";
}

TEST(GameProgram, UnwritableScreenshotFails) {
    const auto prefs = std::filesystem::temp_directory_path() / "twentynine-program-prefs.json";
    EXPECT_EQ(runWithDisplay(quiet("--prefs " + prefs.string() +
                                   " --screenshot /nonexistent/x.png --after 0")),
              1);
}

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(GameProgram, AutoplayWritesOneHistoryLinePerScoredHand) {
    TempFolder folder;
    const auto history = folder.path() / "hands.jsonl";
    ASSERT_EQ(runWithDisplay(quiet("--autoplay --speed 100 --prefs " +
                                   (folder.path() / "p.json").string() + " --history " +
                                   history.string() + " --screenshot " +
                                   (folder.path() / "s.png").string() + " --after 700")),
              0);
    const auto lines = linesOf(history);
    EXPECT_GE(lines.size(), 2u);
    expectHistoryFormat(lines);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "saved-match.json"))
        << "the match in progress is kept beside the preferences";
}

TEST(GameProgram, TheHistoryGoesToTheDataFolderUnlessTurnedOff) {
    TempFolder folder;
    for (const std::string choice : {"", "--history none"}) {
        const auto data = folder.path() / (choice.empty() ? "data" : "data-none");
        ASSERT_EQ(runWithDisplay("XDG_DATA_HOME=" + data.string() + " " +
                                 quiet("--autoplay --speed 100 " + choice + " --prefs " +
                                       (folder.path() / "p.json").string() + " --screenshot " +
                                       (folder.path() / "s.png").string() + " --after 300")),
                  0);
        const auto file = data / "twentynine" / "history.jsonl";
        if (choice.empty())
            EXPECT_EQ(expectHistoryFormat(linesOf(file)), 0) << "one hand or two, no match over";
        else
            EXPECT_FALSE(std::filesystem::exists(data)) << "nothing written with --history none";
    }
}

}  // namespace
