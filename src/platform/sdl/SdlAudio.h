// The audio seam on SDL2_mixer: overlapping one-shots, one looping music channel, global volume.
// The device opens at the first sound and closes after a few quiet seconds, so an idle game
// costs no audio wake-ups.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace eng::sdl {

class SdlAudio : public AudioOutput {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playOneShot(const AudioClip& clip) override;
    void playLoop(const AudioClip& clip) override;
    void stop() override;
    void setVolume(float volume) override;
    float volume() const override { return mVolume; }

    // Called by the main loop: closes the device once nothing has sounded for a while.
    // Returns in how many real seconds it wants to be called again, if at all.
    std::optional<double> poll();
    bool deviceOpen() const { return mOpen; }
    bool failed() const { return mFailed; }

  private:
    bool ensureOpen();
    void closeDevice();
    Mix_Chunk* chunk(const std::string& name);
    void applyVolume();

    struct Clip {
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
        double seconds = 0;
    };
    std::map<std::string, Clip> mClips;
    std::set<std::string> mUnknown;
    float mVolume = 1.0f;
    bool mOpen = false;
    bool mFailed = false;
    bool mLooping = false;
    double mQuietFrom = 0;  // real time after which no one-shot is sounding
};

}  // namespace eng::sdl
