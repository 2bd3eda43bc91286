// The audio seam: one source that plays clips once (overlapping) or in a loop, and a
// global output volume. Clips are named resources the back end knows how to make.
#pragma once
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    std::string name;
    bool operator==(const AudioClip&) const = default;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void playOneShot(const AudioClip& clip) = 0;
    virtual void playLoop(const AudioClip& clip) = 0;
    virtual void stop() = 0;
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
};

// Plays nothing and remembers nothing: long headless runs must not grow.
class SilentAudio : public AudioOutput {
  public:
    void playOneShot(const AudioClip&) override {}
    void playLoop(const AudioClip&) override {}
    void stop() override {}
    void setVolume(float v) override { mVolume = v; }
    float volume() const override { return mVolume; }

  private:
    float mVolume = 1;
};

// Plays nothing but remembers what it was asked, for the simulator and the tests.
class RecordingAudio : public AudioOutput {
  public:
    void playOneShot(const AudioClip& clip) override { oneShots.push_back(clip.name); }
    void playLoop(const AudioClip& clip) override { loop = clip.name; }
    void stop() override {
        loop.clear();
        ++stops;
    }
    void setVolume(float v) override { mVolume = v; }
    float volume() const override { return mVolume; }

    std::vector<std::string> oneShots;
    std::string loop;
    int stops = 0;

  private:
    float mVolume = 1.0f;
};

}  // namespace eng
