// Synthesised clips are sane, the mixer plays and overlaps them, and a missing device is silent.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "sound/SoundSynth.h"

using eng::sdl::SdlAudio;

TEST(SoundSynth, EveryClipIsShortSoftAndStartsAndEndsQuietly) {
    for (const auto& name : eng::sound::clipNames()) {
        auto pcm = eng::sound::synthesizeClip(name);
        ASSERT_FALSE(pcm.empty()) << name;
        ASSERT_EQ(pcm.size() % 2, 0u);
        // Samples come in pairs, one for each stereo channel, so the count is halved before
        // dividing by the rate.
        double seconds = double(pcm.size()) / 2 / eng::sound::kSampleRate;
        int peak = 0;
        for (auto s : pcm) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000) << name << " is inaudible";
        // The limit is 20800, well under the 16-bit maximum of 32767, which leaves headroom when
        // clips are mixed together.
        EXPECT_LT(peak, 32000 * 0.65) << name << " is harsh";
        if (name == "bg0") {
            EXPECT_GE(seconds, 4.0);
            // A loop: the end runs into the start without a jump.
            EXPECT_LT(std::abs(pcm.front() - pcm[pcm.size() - 2]), 1500);
        } else {
            EXPECT_LE(seconds, 1.2) << name;
            EXPECT_LT(std::abs(int(pcm.front())), 2000) << name;
            EXPECT_LT(std::abs(int(pcm[pcm.size() - 2])), 300) << name << " ends with a click";
        }
    }
    EXPECT_TRUE(eng::sound::synthesizeClip("sfx9").empty());
}

TEST(SdlAudio, OneShotsOverlapOnTheDummyDevice) {
    // SDL reads this variable when audio starts up, so it has to be set before the first clip
    // opens the device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    audio.playOneShot({"sfx3"});
    audio.playOneShot({"sfx5"});
    ASSERT_TRUE(audio.deviceOpen());
    // Channel -1 asks SDL_mixer how many channels are playing in total, so the second clip must
    // not have cut off the first.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.playLoop({"bg0"});
    EXPECT_EQ(Mix_Playing(0), 1);  // the music's own channel
    audio.setVolume(0.4f);
    // A volume of -1 only reads the current value. MIX_MAX_VOLUME is 128, so 0.4 gives 51.7, which
    // the cast cuts to 51.
    EXPECT_EQ(Mix_Volume(1, -1), int(0.4f * MIX_MAX_VOLUME + 0.5f));
    EXPECT_EQ(Mix_Volume(0, -1), int(0.4f * MIX_MAX_VOLUME + 0.5f));
    EXPECT_FALSE(audio.poll().has_value());  // music keeps the device open
    EXPECT_TRUE(audio.deviceOpen());
    audio.stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SdlAudio, VolumeSetBeforeTheDeviceOpensIsApplied) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    // No device is open yet, so the value has to be remembered and handed to the channels once the
    // first clip opens it.
    audio.setVolume(0);
    audio.playOneShot({"sfx0"});
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_EQ(Mix_Volume(3, -1), 0);
    EXPECT_FLOAT_EQ(audio.volume(), 0);
}

TEST(SdlAudio, UnknownClipPlaysNothingAndIsLoggedOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::LogCapture log;
    SdlAudio audio;
    audio.playOneShot({"nope"});
    audio.playOneShot({"nope"});
    EXPECT_EQ(Mix_Playing(-1), 0);
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts the lines that name the clip.
    for (const auto& l : log.lines()) lines += l.find("nope") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(SdlAudio, NoDeviceMeansSilenceNotACrash) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::LogCapture log;
    {
        // The inner scope destroys the audio object before the log is read, so tearing down
        // without a device is exercised too.
        SdlAudio audio;
        audio.playOneShot({"sfx1"});
        audio.playLoop({"bg0"});
        audio.stop();
        audio.setVolume(0.5f);
        EXPECT_TRUE(audio.failed());
        EXPECT_FALSE(audio.deviceOpen());
        EXPECT_FLOAT_EQ(audio.volume(), 0.5f);
    }
    bool said = false;
    for (const auto& l : log.lines()) said = said || l.find("runs silent") != std::string::npos;
    EXPECT_TRUE(said);
    // The environment belongs to the whole process, so a working driver is put back for tests that
    // run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
