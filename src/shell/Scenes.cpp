// Registration of the app's scenes by name: "TitleScene", "AboutScene" and "GameScene".
#include "shell/Scenes.h"

#include "interaction/SceneNames.h"
#include "platform/World.h"
#include "table/GameScene.h"

void registerShellScenes(eng::World& world) {
    world.registerScene(SceneNames::TITLE, &buildTitleScene);
    world.registerScene(SceneNames::ABOUT, &buildAboutScene);
    world.registerScene(SceneNames::STATISTICS, &buildStatisticsScene);
}

void registerAllScenes(eng::World& world) {
    registerShellScenes(world);
    registerGameScene(world);
}
