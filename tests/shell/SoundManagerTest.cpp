// SoundManager: the sound setting read at every call, music and volume, one manager per run.
#include <gtest/gtest.h>

#include "interaction/SoundManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace {

// Makes a new world and a new manager for each test. The manager belongs to its node in the world,
// so the pointer is good only as long as the world is.
class SoundManagerTest : public ::testing::Test {
  protected:
    SoundManagerTest() {
        world.setPreferences(&store);
        world.setAudio(&audio);
        manager = createSoundManagerNode(world).getComponent<SoundManager>();
    }

    // The store and the audio are declared before the world, which holds pointers to them, so they
    // are destroyed after it.
    eng::MemoryPreferenceStore store;
    eng::RecordingAudio audio;
    eng::World world;
    eng::VirtualClock clock;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, SwitchingTheSoundOffSilencesTheNextEffectAndOnAgainPlaysIt) {
    eng::LogCapture log;
    store.setInt("isSoundEnabled", 0);
    manager->playSfx(2);
    EXPECT_TRUE(audio.oneShots.empty());
    // The call is logged even when it plays nothing, and the line tells which way the setting was
    // read.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"playSfx: False"});

    // Only the store changes here. The manager is not told, so the effect sounds only if the
    // setting is read again at the call.
    store.setInt("isSoundEnabled", 1);
    manager->playSfx(2);
    EXPECT_EQ(audio.oneShots, std::vector<std::string>{"sfx2"});
    EXPECT_TRUE(log.contains("playSfx: True"));
}

// With no key stored, sfx0 plays. With 2 stored, sfx1 does not, so the list ends with one entry: 1
// is the only stored value tried in these tests that lets an effect through.
TEST_F(SoundManagerTest, TheSettingIsOnWhenAbsentAndOffForAnyValueButOne) {
    manager->playSfx(0);
    store.setInt("isSoundEnabled", 2);
    manager->playSfx(1);
    EXPECT_EQ(audio.oneShots, std::vector<std::string>{"sfx0"});
}

TEST_F(SoundManagerTest, EffectsRequestedTogetherAllSoundAndBadIndicesPlayNothing) {
    eng::LogCapture log;
    manager->playSfx(1);
    manager->playSfx(3);
    // 6 is past the last clip and -1 is before the first.
    manager->playSfx(6);
    manager->playSfx(-1);
    EXPECT_EQ(audio.oneShots, (std::vector<std::string>{"sfx1", "sfx3"}));
    EXPECT_EQ(log.lines().size(), 4u);  // the log line comes before the index is looked at
}

TEST_F(SoundManagerTest, MusicLoopsAtReducedVolumeOrMutesEverythingWhenSoundIsOff) {
    manager->playBG(0);
    EXPECT_EQ(audio.loop, "bg0");
    EXPECT_FLOAT_EQ(audio.volume(), 0.4f);

    // Clears the loop first, so the empty name checked after the next playBG shows that it started
    // nothing.
    manager->stopBGSound();
    EXPECT_EQ(audio.loop, "");
    store.setInt("isSoundEnabled", 0);
    manager->playBG(0);
    EXPECT_EQ(audio.loop, "");
    EXPECT_FLOAT_EQ(audio.volume(), 0.0f);
}

// With the sound off, a clip that exists would set the volume to 0, as the test before shows. Here
// it stays at 1, so the index is checked before the setting has any effect. Once the clips are
// cleared, index 0 is out of range too.
TEST_F(SoundManagerTest, MusicWithoutSuchAClipChangesNothing) {
    store.setInt("isSoundEnabled", 0);
    manager->playBG(1);
    manager->mBGClips.clear();
    manager->playBG(0);
    EXPECT_FLOAT_EQ(audio.volume(), 1.0f);
    EXPECT_EQ(audio.loop, "");
}

TEST_F(SoundManagerTest, MuteAndUnMuteSetTheGlobalVolume) {
    manager->mute();
    EXPECT_FLOAT_EQ(audio.volume(), 0.0f);
    manager->unMute();
    EXPECT_FLOAT_EQ(audio.volume(), 1.0f);
}

// Counts the nodes in the world at this moment, including one that is already due to be removed.
int countNodesNamed(const eng::World& w, const std::string& name) {
    int count = 0;
    w.visit([&](eng::Node& n) { count += n.name() == name; });
    return count;
}

TEST_F(SoundManagerTest, TheFirstManagerServesTheRunAndASceneDuplicateRemovesItself) {
    EXPECT_EQ(SoundManager::myInstance, manager);
    // Scene "S" builds a manager of its own, as a real scene would, while the first one is still
    // alive from before the load.
    world.registerScene("S", [](eng::World& w) { createSoundManagerNode(w); });
    world.loadSceneNow("S");
    EXPECT_EQ(SoundManager::myInstance, manager);
    EXPECT_EQ(countNodesNamed(world, "SoundManager"),
              2);  // the duplicate lives to the end of the frame
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(countNodesNamed(world, "SoundManager"), 1);
    world.loadScene("S");
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(SoundManager::myInstance, manager);
    EXPECT_EQ(countNodesNamed(world, "SoundManager"), 1);
    // The duplicate's removal must not harm the survivor, which still plays through the same
    // audio.
    manager->playSfx(0);
    EXPECT_EQ(audio.oneShots, std::vector<std::string>{"sfx0"});
}

// Uses no fixture, whose own world would keep a manager alive past the inner block. myInstance is
// static and outlives any world, so if it were not cleared it would point at a destroyed manager.
TEST(SoundManagerLifetime, TheInstanceIsForgottenWithItsWorld) {
    {
        eng::World world;
        createSoundManagerNode(world);
        EXPECT_NE(SoundManager::myInstance, nullptr);
    }
    EXPECT_EQ(SoundManager::myInstance, nullptr);
}

}  // namespace
