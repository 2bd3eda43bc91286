// The whole app on the virtual clock: title -> table -> back key -> quit yes -> title.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "ads/AdHelper.h"
#include "ads/HouseAdNetwork.h"
#include "interaction/QuitDialog.h"
#include "interaction/SoundManager.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/FirstPlayPanel.h"
#include "shell/JsonFilePreferenceStore.h"
#include "shell/Scenes.h"
#include "shell/TitleScene.h"
#include "shell/TitleSceneNames.h"
#include "table/GameSceneNames.h"

namespace {

void press(eng::World& world, const char* name) {
    eng::Node* n = world.find(name);
    ASSERT_NE(n, nullptr) << name;
    ASSERT_TRUE(n->activeInHierarchy()) << name << " is hidden";
    n->getComponent<eng::Button>()->click();
}

int countNodesNamed(const eng::World& world, const std::string& name) {
    int count = 0;
    world.visit([&](eng::Node& n) { count += n.name() == name; });
    return count;
}

TEST(SceneFlow, TitleToTableAndBackThroughTheQuitDialog) {
    eng::Log::setQuiet(true);
    eng::MemoryPreferenceStore store;
    eng::RecordingAudio audio;
    eng::World world;
    world.setPreferences(&store);
    world.setAudio(&audio);
    world.random().seed(29);
    eng::VirtualClock clock;
    registerAllScenes(world);
    world.loadSceneNow("TitleScene");
    eng::runFrames(world, clock, 1);
    SoundManager* soundManager = SoundManager::myInstance;
    AdHelper* adHelper = AdHelper::myInstance;
    ASSERT_NE(soundManager, nullptr);
    ASSERT_NE(adHelper, nullptr);

    press(world, TitleSceneNames::SOUND_TOGGLE);  // off: it must still be off when we return
    press(world, TitleSceneNames::PLAY);
    press(world, first_play_names::kOriginal);  // the first Play asks how the table plays
    ASSERT_TRUE(eng::runUntil(
        world, clock, [&] { return world.activeSceneName() == "GameScene"; }, 1.0));
    eng::runFor(world, clock, 3.0);  // the first half of the deal is under way

    eng::Node* table = world.find(scene::kGameScreen);
    ASSERT_NE(table, nullptr);
    auto* tableQuit = table->getComponent<QuitDialog>();
    ASSERT_NE(tableQuit, nullptr);
    world.input().queueBack();
    eng::runFrames(world, clock, 1);
    ASSERT_TRUE(tableQuit->isShowing());
    press(world, scene::kQuitYes);
    ASSERT_TRUE(eng::runUntil(
        world, clock, [&] { return world.activeSceneName() == "TitleScene"; }, 2.0));
    eng::runFrames(world, clock, 2);

    auto* title = world.findComponent<TitleScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(world.find(TitleSceneNames::SOUND_TOGGLE)->getComponent<eng::Sprite>()->spriteName,
              "sound-off");
    EXPECT_EQ(title->mSoundManager, soundManager);
    EXPECT_EQ(SoundManager::myInstance, soundManager);
    EXPECT_EQ(AdHelper::myInstance, adHelper);
    EXPECT_EQ(countNodesNamed(world, TitleSceneNames::SOUND_MANAGER), 1);
    EXPECT_EQ(countNodesNamed(world, TitleSceneNames::AD_HELPER), 1);
    EXPECT_EQ(world.find(scene::kGameScreen), nullptr);
    EXPECT_TRUE(audio.oneShots.empty());  // the sound was off the whole way

    // And out of the app through the title's own quit dialog, once the user has closed the
    // advertisements that came on the way (they take the back key while they are up).
    while (HouseAdNetwork::closeInterstitial(world)) {
    }
    world.input().queueBack();
    eng::runFor(world, clock, 1.0);
    while (HouseAdNetwork::closeInterstitial(world)) {
    }
    press(world, TitleSceneNames::QUIT_YES);
    EXPECT_TRUE(world.quitRequested());
    eng::Log::setQuiet(false);
}

// One launch of the app with its settings in `file`: opens the title, then runs `act`.
template <class Act>
void launch(const std::filesystem::path& file, Act act) {
    JsonFilePreferenceStore store(file);
    eng::World world;
    world.setPreferences(&store);
    eng::VirtualClock clock;
    registerAllScenes(world);
    world.loadSceneNow("TitleScene");
    eng::runFrames(world, clock, 1);
    act(world, store);
}

TEST(SceneFlow, FirstLaunchKeysAndTheSoundSettingSurviveARelaunch) {
    eng::Log::setQuiet(true);
    TempFolder folder;
    const auto file = folder.path() / "prefs.json";
    launch(file, [](eng::World& world, JsonFilePreferenceStore& store) {
        const std::vector<std::string> expected{
            "0",        "adsEnabled",     "audioVolume", "bgTheme",   "coins",
            "gameType", "isSoundEnabled", "playerName",  "sfxVolume", "showTutorial"};
        EXPECT_EQ(JsonFilePreferenceStore(store.path()).keys(), expected);
        press(world, TitleSceneNames::SOUND_TOGGLE);
    });
    launch(file, [](eng::World& world, JsonFilePreferenceStore&) {
        EXPECT_EQ(
            world.find(TitleSceneNames::SOUND_TOGGLE)->getComponent<eng::Sprite>()->spriteName,
            "sound-off");
    });
    eng::Log::setQuiet(false);
}

}  // namespace
