// The desktop game: parses the options, opens the window and runs the scenes.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdSettings.h"
#include "desktop/DesktopOptions.h"
#include "interaction/RotateTransform.h"
#include "interaction/SceneNames.h"
#include "platform/Log.h"
#include "platform/sdl/DesktopApp.h"
#include "shell/FirstPlayPanel.h"
#include "shell/HandHistoryFile.h"
#include "shell/JsonFilePreferenceStore.h"
#include "shell/SavedMatchFile.h"
#include "shell/Scenes.h"
#include "shell/StatisticsFile.h"
#include "shell/TitleSceneNames.h"
#include "table/Autopilot.h"
#include "table/RunRules.h"
#include "table/SeatLevels.h"
#include "table/TableObservers.h"

namespace {

// The ad settings file named on the command line, else ads.conf beside the preference file.
AdSettings readAdSettings(const std::string& named, const std::filesystem::path& prefsPath) {
    if (!named.empty()) return AdSettings::load(named);
    if (!prefsPath.empty()) {
        const std::filesystem::path beside = prefsPath.parent_path() / "ads.conf";
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(beside, ec)))
            return AdSettings::load(beside.string());
    }
    return AdSettings::defaults();
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = eng::desktop::parseDesktopOptions({argv + 1, argv + argc});
    if (!parsed.outcome.run) return eng::cli::finish(parsed.outcome);
    eng::Log::setVerbose(parsed.options.verbose);
    std::filesystem::path prefsPath = parsed.options.prefsPath;
    if (prefsPath.empty()) {
        if (auto path = defaultPreferencePath())
            prefsPath = *path;
        else
            eng::Log::error("no home folder: settings are kept for this run only",
                            eng::LogAudience::User);
    }
    JsonFilePreferenceStore prefs(prefsPath);
    AdSettings adSettings = readAdSettings(parsed.options.adSettingsPath, prefsPath);
    // A window thinks off the frame loop; --level fixes the level for this run without
    // touching the saved choice.
    SeatLevels levels;
    levels.thinkAhead = true;
    if (parsed.options.level) levels.fixed.emplace().fill(*parsed.options.level);
    // --rules likewise fixes the rules of the run's new matches (a match taken up keeps its own).
    RunRules runRules{parsed.options.rules.value_or(rules::TableRules::original())};

    // What the table reports goes to the hand history, then to its file, the statistics and
    // the saved match, which read the history's record.
    HandHistory history(nullptr, false);
    TableObservers observers;
    observers.add(history);
    std::optional<HandHistoryFile> historyFile;
    std::optional<HandHistoryWriter> historyWriter;
    if (parsed.options.historyPath != "none") {
        std::optional<std::filesystem::path> historyPath;
        if (!parsed.options.historyPath.empty())
            historyPath = parsed.options.historyPath;
        else if (!(historyPath = defaultHistoryPath()))
            eng::Log::error("no home folder: the hands played are not recorded",
                            eng::LogAudience::User);
        if (historyPath) {
            historyFile.emplace(*historyPath);
            observers.add(historyWriter.emplace(history, *historyFile));
        }
    }
    // Beside a preference file that cannot be used (a device, say) nothing is written either.
    const bool besidePrefs =
        !prefsPath.empty() && prefs.loadOutcome() != JsonFilePreferenceStore::LoadOutcome::Unusable;
    StatisticsFile statistics(besidePrefs ? StatisticsFile::besidePreferences(prefsPath) : "");
    // Without a saved match beside the preferences a match left at the table is given up.
    StatisticsKeeper statisticsKeeper(history, statistics, besidePrefs);
    observers.add(statisticsKeeper);
    std::optional<SavedMatchFile> savedMatch;
    std::optional<MatchSaver> saver;
    if (besidePrefs) {
        savedMatch.emplace(SavedMatchFile::besidePreferences(prefsPath));
        observers.add(saver.emplace(history, *savedMatch));
    }

    eng::sdl::DesktopApp app(parsed.options);
    eng::World& world = app.world();
    world.setPreferences(&prefs);
    world.provide<AdSettings>(&adSettings);
    world.provide<SeatLevels>(&levels);
    if (parsed.options.rules) world.provide<RunRules>(&runRules);
    world.provide<TableObserver>(&observers);
    if (savedMatch) world.provide<SavedMatchFile>(&*savedMatch);
    world.provide<StatisticsFile>(&statistics);
    if (!app.open()) return eng::cli::kRuntimeFailure;
    registerAllScenes(world);
    if (parsed.options.autoplay) {
        eng::Node& pilotNode = world.createNode("Autopilot");
        pilotNode.dontDestroyOnLoad();
        Autopilot::Options pilot;
        pilot.user = Autopilot::User::Computer;
        auto& autopilot = pilotNode.addComponent<Autopilot>(pilot);
        // The first Play asks how the table plays: an autoplay takes the original rules.
        autopilot.pressWhenShown = {first_play_names::kOriginal, TitleSceneNames::PLAY};
        // The autopilot acts from its frames: one more after anything happened, also while
        // the table waits for the user; none while nothing changes.
        app.keepAnimating = [&autopilot](eng::World& w) {
            return anythingTurning(w) || autopilot.wantsFrame();
        };
    } else {
        app.keepAnimating = anythingTurning;
    }
    world.loadSceneNow(SceneNames::TITLE);
    return app.run();
}
