// The game program itself: its options, and --autoplay with --screenshot under a display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "TestDisplay.h"
#include "art/PngWriter.h"
#include "shell/TempFolder.h"
#include "table/HistoryFormat.h"

namespace {

// Runs the built game as a separate process through shell commands and judges it from outside, by
// its exit status, its standard error and the files it leaves. Most runs go through
// runWithDisplay; the one about a missing display calls std::system itself. Tests that need files
// keep them in a TempFolder of their own and pass the paths as options, so runs do not meet in one
// place. The statuses expected are 0 for success, 1 for a failure while running and 2 for a usage
// error.
const std::string kGame = TWENTYNINE_GAME;

// The redirections come last, so a caller may still put a prefix such as "timeout 60" or a
// variable assignment in front. Tests that read standard error build their command from kGame
// instead.
std::string quiet(const std::string& args) {
    return kGame + " " + args + " >/dev/null 2>&1";
}

// Checks that the parser's outcome really becomes the status of the process.
TEST(GameProgram, HelpVersionAndBadOptions) {
    EXPECT_EQ(runWithDisplay(quiet("--help")), 0);
    EXPECT_EQ(runWithDisplay(quiet("--version")), 0);
    EXPECT_EQ(runWithDisplay(quiet("--no-such-flag")), 2);
    EXPECT_EQ(runWithDisplay(quiet("--speed banana")), 2);
    EXPECT_EQ(runWithDisplay(quiet("--after 3")), 2);
    EXPECT_EQ(runWithDisplay(quiet("--fullscreen --fullscreen")), 2);
}

// SDL_VIDEODRIVER is removed along with the display variables, since an inherited driver that
// needs no display could let the game start.
TEST(GameProgram, WithoutADisplayItSaysSoAndExitsWith1) {
    TempFolder folder;
    const auto log = folder.path() / "said.txt";
    const int status =
        std::system(("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kGame + " --prefs " +
                     (folder.path() / "prefs.json").string() + " 2>" + log.string())
                        .c_str());
    // std::system gives a wait status, not the exit status: on Linux an exit with 1 comes back as
    // 256. WEXITSTATUS means something only once WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("DISPLAY is not set"), std::string::npos) << said;
    EXPECT_NE(said.find("tried the video drivers x11"), std::string::npos) << said;
}

// A preference path that is no file: the game starts at once and leaves it as it was.
TEST(GameProgram, PreferencesOnADeviceOrFifoAreLeftAloneAndTheGameRuns) {
    TempFolder folder;
    const auto device = folder.path() / "device";
    const auto fifo = folder.path() / "fifo";
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here; the
    // timeout below turns such a hang into a failed status.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::filesystem::path> paths{fifo};
    // Only root may make a device node; the real /dev/null is never put at risk.
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) paths.push_back(device);
    const std::string shot = (folder.path() / "shot.png").string();
    for (const auto& path : paths) {
        // lstat looks at the path itself, so a symbolic link put in its place would show. A file
        // written elsewhere and renamed over it changes the inode, a change of type shows in
        // st_mode, and st_rdev holds the device number.
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        EXPECT_EQ(runWithDisplay("timeout 60 " + quiet("--prefs " + path.string() +
                                                       " --screenshot " + shot + " --after 0")),
                  0)
            << path;
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << path;
        EXPECT_EQ(after.st_mode, before.st_mode) << path;
        EXPECT_EQ(after.st_rdev, before.st_rdev) << path;
        // Both nodes exist before the loop and each round overwrites the same shot, so the count
        // is the same in each round: 2 entries with the FIFO alone, 3 with the device.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  std::ptrdiff_t(paths.size() + 1))  // nothing written beside it but the shot
            << path;
    }
}

TEST(GameProgram, AutoplayScreenshotShowsTheTable) {
    TempFolder dir;  // of its own: other runs of these tests may be going on at the same time
    const std::string shot = (dir.path() / "shot.png").string();
    const std::string prefs = (dir.path() / "prefs.json").string();
    ASSERT_EQ(runWithDisplay(quiet("--autoplay --speed 10 --prefs " + prefs + " --screenshot " +
                                   shot + " --after 25")),
              0);
    std::ifstream in(shot, std::ios::binary);
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    auto px = eng::art::decodePng(file, w, h);
    // No --size is given, so this is the default size from the options.
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    // Compressed: at most a third of the 3.7 MB the pixels take raw.
    EXPECT_LT(file.size(), px.size() / 3);
    // The three colour tests cannot overlap, so no pixel is counted twice: paper needs r above
    // 215, where g > r + 40 would take a g above 255, and back needs g below 60 with r above 90.
    long cloth = 0, paper = 0, back = 0;
    // Four bytes a pixel; the fourth is not looked at.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        int r = px[i], g = px[i + 1], b = px[i + 2];
        cloth += g > r + 40 && g > b + 20;
        paper += r > 215 && g > 210 && b > 195;
        back += r > 90 && g < 60 && b < 75;
    }
    const long all = long(w) * h;
    // Of 921600 pixels, more than 307200 must be cloth, 46080 cards and 9216 card backs. The backs
    // are also tested alone because face-up cards could meet the card total by themselves.
    EXPECT_GT(cloth, all / 3) << "no table cloth";
    EXPECT_GT(paper + back, all / 20) << "no cards";
    EXPECT_GT(back, all / 100) << "no face-down hands";
}

// The arguments are well formed, so this is status 1 and not 2: the failure comes when the picture
// is written to a folder that does not exist.
TEST(GameProgram, UnwritableScreenshotFails) {
    TempFolder dir;
    const auto prefs = dir.path() / "prefs.json";
    EXPECT_EQ(runWithDisplay(quiet("--prefs " + prefs.string() +
                                   " --screenshot /nonexistent/x.png --after 0")),
              1);
}

// A file that cannot be opened gives an empty list, not an error, so a caller must check the size
// before it uses an element.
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
    // Must stop the test when it fails, because lines.back() below is undefined on an empty list.
    ASSERT_GE(lines.size(), 2u);
    expectHistoryFormat(lines);
    // A finished match removes its file, and the next one saves at its first trick: only
    // a shot taken between those two moments finds no saved match.
    const bool matchJustEnded = !nlohmann::json::parse(lines.back())["result"].is_null();
    // A null result in the last line means the match goes on, so its file must be there. After a
    // finished match either state is accepted, since the next one may or may not have saved yet.
    EXPECT_TRUE(matchJustEnded || std::filesystem::exists(folder.path() / "saved-match.json"))
        << "the match in progress is kept beside the preferences";
}

TEST(GameProgram, TheHistoryGoesToTheDataFolderUnlessTurnedOff) {
    TempFolder folder;
    for (const std::string choice : {"", "--history none"}) {
        // A folder for each round: the check that nothing was created would fail on what the first
        // round left.
        const auto data = folder.path() / (choice.empty() ? "data" : "data-none");
        // Setting XDG_DATA_HOME keeps the default history out of the data folder of whoever runs
        // the tests.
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

// A default start says nothing of the adverts' or the sounds' working on the terminal; every
// line shows with --verbose.
TEST(GameProgram, TheTerminalShowsTheProgramsWorkingOnlyWhenVerbose) {
    TempFolder dir;
    const auto said = dir.path() / "said.txt";
    // The shell empties said.txt at the start of each run, so the text returned belongs to that
    // run alone.
    const auto run = [&](const std::string& extra) {
        const int status = runWithDisplay(
            kGame + " --autoplay --speed 10 --prefs " + (dir.path() / "prefs.json").string() +
            " --history none --screenshot " + (dir.path() / "shot.png").string() + " --after 40" +
            extra + " 2>" + said.string() + " >/dev/null");
        std::ifstream in(said);
        return std::make_pair(status, std::string((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>()));
    };
    // The verbose run proves that these lines are really produced; without it, a reworded message
    // would let the quiet check pass for nothing.
    const char* working[] = {"OninitializationComplete", "placement loaded", "banner adUnitId",
                             "Request Interstitial", "playSfx"};
    // This local name hides the function quiet for the rest of the test.
    const auto [quietStatus, quiet] = run("");
    EXPECT_EQ(quietStatus, 0);
    for (const char* line : working) EXPECT_EQ(quiet.find(line), std::string::npos) << quiet;
    const auto [verboseStatus, verbose] = run(" --verbose");
    EXPECT_EQ(verboseStatus, 0);
    for (const char* line : working) EXPECT_NE(verbose.find(line), std::string::npos) << line;
}

// Each file holds a different unknown key, and the complaint about it on standard error shows
// which file was read. Such a key does not stop the game: the status stays 0.
TEST(GameProgram, ReadsTheAdSettingsBesideThePreferencesOrTheNamedFile) {
    TempFolder dir;
    const auto prefs = dir.path() / "prefs.json";
    const auto shot = dir.path() / "shot.png";
    const auto said = dir.path() / "said.txt";
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before the game starts.
    std::ofstream(dir.path() / "ads.conf") << "besideKey = 1\n";
    std::ofstream(dir.path() / "named.conf") << "namedKey = 1\n";
    const auto run = [&](const std::string& extra) {
        const int status =
            runWithDisplay(kGame + " --prefs " + prefs.string() + " --screenshot " + shot.string() +
                           " --after 0" + extra + " 2>" + said.string() + " >/dev/null");
        std::ifstream in(said);
        return std::make_pair(status, std::string((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>()));
    };
    const auto [besideStatus, beside] = run("");
    EXPECT_EQ(besideStatus, 0);
    EXPECT_NE(beside.find("unknown key \"besideKey\""), std::string::npos) << beside;
    const auto [namedStatus, named] = run(" --ad-settings " + (dir.path() / "named.conf").string());
    EXPECT_EQ(namedStatus, 0);
    EXPECT_NE(named.find("unknown key \"namedKey\""), std::string::npos) << named;
    // The named file replaces the one beside the preferences; the two are not merged.
    EXPECT_EQ(named.find("besideKey"), std::string::npos) << named;
}

}  // namespace
