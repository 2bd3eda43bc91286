// The desktop game: parses the options, opens the window and runs the scenes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "interaction/RotateTransform.h"
#include "interaction/SceneNames.h"
#include "platform/Log.h"
#include "platform/sdl/DesktopApp.h"
#include "shell/JsonFilePreferenceStore.h"
#include "shell/Scenes.h"
#include "shell/TitleSceneNames.h"
#include "table/Autopilot.h"

namespace {

// A busy ring turns on its own: the loop must keep drawing while one shows.
bool anythingTurning(eng::World& world) {
    bool turning = false;
    world.visit([&](eng::Node& n) {
        if (turning || !n.activeInHierarchy()) return;
        if (auto* r = n.getComponent<RotateTransform>()) turning = r->enabled();
    });
    return turning;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = eng::desktop::parseDesktopOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "twentynine: %s\n\n%s", parsed.error.c_str(),
                     eng::desktop::desktopUsage("twentynine").c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", eng::desktop::desktopUsage("twentynine").c_str());
        return 0;
    }
    std::filesystem::path prefsPath = parsed.options.prefsPath;
    if (prefsPath.empty()) {
        if (auto path = defaultPreferencePath())
            prefsPath = *path;
        else
            eng::Log::error("no home folder: settings are kept for this run only");
    }
    JsonFilePreferenceStore prefs(prefsPath);

    eng::sdl::DesktopApp app(parsed.options);
    eng::World& world = app.world();
    world.setPreferences(&prefs);
    if (!app.open()) return 1;
    registerAllScenes(world);
    if (parsed.options.autoplay) {
        eng::Node& pilotNode = world.createNode("Autopilot");
        pilotNode.dontDestroyOnLoad();
        Autopilot::Options pilot;
        pilot.user = Autopilot::User::Computer;
        pilotNode.addComponent<Autopilot>(pilot).pressWhenShown = {TitleSceneNames::PLAY};
        // The autopilot acts from its frames, also while the table waits for the user.
        app.keepAnimating = [](eng::World&) { return true; };
    } else {
        app.keepAnimating = anythingTurning;
    }
    world.loadSceneNow(SceneNames::TITLE);
    return app.run();
}
