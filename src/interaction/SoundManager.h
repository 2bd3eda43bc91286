// The run's single sound player: effects by index, looping music and a global mute.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"

namespace eng {
class Node;
class World;
}  // namespace eng

class SoundManager : public eng::Component {
  public:
    // The first sound manager of the run on this thread (the simulator plays tables on
    // several); a later one removes its own node.
    static thread_local SoundManager* myInstance;

    // Effects by index: 0 button or key, 1 card dealt to the user, 2 card played,
    // 3 our side takes a trick, 4 unused, 5 trump revealed.
    std::vector<eng::AudioClip> mSFX;
    std::vector<eng::AudioClip> mBGClips;

    ~SoundManager() override;
    void awake() override;
    void onDestroy() override;

    void playSfx(std::int32_t index);
    void playBG(std::int32_t index);
    void stopBGSound();
    void mute();
    void unMute();

    // The key of the user's sound setting (integer flag, on only when exactly 1, absent = on).
    static constexpr const char* kSoundSettingKey = "isSoundEnabled";

  private:
    bool isSoundOn() const;
    bool mIsRegistered = false;
};

// Clip names the front ends synthesise: "sfx0".."sfx5" and the music "bg0".
std::vector<eng::AudioClip> defaultSoundEffects();
std::vector<eng::AudioClip> defaultMusicClips();

// A root node "SoundManager" carrying a sound manager with the default clips. A scene that
// is loaded again brings a duplicate along, which removes its own node at the end of the frame.
eng::Node& createSoundManagerNode(eng::World& world);
