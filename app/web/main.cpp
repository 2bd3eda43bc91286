// The game in a browser tab: the desktop's scenes and SDL front end, run one pass per call
// from the page's own pacing (an animation frame while something moves, a timer while it
// waits), with its files in the browser's stored folder.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "ads/AdSettings.h"
#include "interaction/RotateTransform.h"
#include "interaction/SceneNames.h"
#include "platform/Log.h"
#include "platform/sdl/DesktopApp.h"
#include "shell/HandHistoryFile.h"
#include "shell/JsonFilePreferenceStore.h"
#include "shell/SavedMatchFile.h"
#include "shell/Scenes.h"
#include "shell/StatisticsFile.h"
#include "table/SeatLevels.h"
#include "table/TableObservers.h"
#include "web/PageProbe.h"
#include "web/WorkerThinker.h"

namespace {

// Everything the game keeps for as long as the page is open.
struct Game {
    explicit Game(const eng::sdl::WindowOptions& options, const std::filesystem::path& prefsPath,
                  const std::filesystem::path& historyPath)
        : prefs(prefsPath),
          historyFile(historyPath),
          historyWriter(history, historyFile),
          statistics(StatisticsFile::besidePreferences(prefsPath)),
          statisticsKeeper(history, statistics),
          savedMatch(SavedMatchFile::besidePreferences(prefsPath)),
          saver(history, savedMatch),
          app(options) {
        observers.add(history);
        observers.add(historyWriter);
        observers.add(statisticsKeeper);
        observers.add(saver);
    }
    JsonFilePreferenceStore prefs;
    AdSettings adSettings = AdSettings::defaults();
    SeatLevels levels;
    HandHistory history{nullptr, false};
    TableObservers observers;
    HandHistoryFile historyFile;
    HandHistoryWriter historyWriter;
    StatisticsFile statistics;
    StatisticsKeeper statisticsKeeper;
    SavedMatchFile savedMatch;
    MatchSaver saver;
    WorkerThinker thinker;
    eng::sdl::DesktopApp app;
};

Game* game = nullptr;

}  // namespace

// One pass of the game's loop. Returns when the page should call again: 0 at the next
// animation frame, else after that many milliseconds or at the next input, whichever comes
// first; -1 once the game has ended.
extern "C" EMSCRIPTEN_KEEPALIVE double twentyninePass() {
    if (!game) return -1;
    const auto pass = game->app.step();
    switch (pass.kind) {
        case eng::sdl::DesktopApp::Pass::Finished:
            game->app.finish();
            return -1;
        case eng::sdl::DesktopApp::Pass::Idle:
            return std::max(1.0, std::ceil(pass.seconds * 1000));
        default:
            return 0;
    }
}

int main(int argc, char** argv) {
    // Only a developer opens the browser's console: every line of the log goes there.
    eng::Log::setVerbose(true);
    eng::sdl::WindowOptions options;
    std::optional<ai::Level> level;
    // The page passes what its address asks for: "?level=strong" fixes the computer level,
    // "?speed=4" runs the game's clock that many times as fast (the tests' hands).
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--level") level = ai::levelFromName(argv[i + 1]);
        if (option == "--speed") options.speed = std::clamp(std::atof(argv[i + 1]), 0.1, 100.0);
    }

    // The stored folder is the home folder: the files land where the desktop puts them.
    const auto prefsPath = defaultPreferencePath();
    const auto historyPath = defaultHistoryPath();
    if (!prefsPath || !historyPath) {
        eng::Log::error("no home folder in the page's files");
        return 1;
    }
    game = new Game(options, *prefsPath, *historyPath);
    Game& g = *game;
    g.levels.thinkAhead = true;
    if (level) g.levels.fixed.emplace().fill(*level);

    eng::World& world = g.app.world();
    world.setCanQuit(false);
    world.setPreferences(&g.prefs);
    world.provide<AdSettings>(&g.adSettings);
    world.provide<SeatLevels>(&g.levels);
    world.provide<TableObserver>(&g.observers);
    world.provide<SavedMatchFile>(&g.savedMatch);
    world.provide<StatisticsFile>(&g.statistics);
    world.provide<CardThinker>(&g.thinker);
    g.app.capFrameRate = false;  // animation frames pace the game
    g.app.keepAnimating = anythingTurning;
    if (!g.app.open()) return 1;
    probeApp(&g.app);
    registerAllScenes(world);
    world.loadSceneNow(SceneNames::TITLE);
    // The page's pacing takes over from here; the game lives on after main returns.
    EM_ASM(Module.twentynineStarted());
    return 0;
}
