// The run's single sound player: effects by index, looping music and a global mute.
#include "interaction/SoundManager.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Singleton.h"
#include "platform/World.h"

// Each thread has its own pointer, null until a manager on that thread claims the role in awake.
thread_local SoundManager* SoundManager::myInstance = nullptr;

SoundManager::~SoundManager() {
    // A world torn down without running onDestroy must not leave a dangling instance.
    if (myInstance == this) myInstance = nullptr;
}

void SoundManager::awake() {
    // The result tells the first manager from a duplicate; onDestroy relies on it, so that a
    // duplicate going away neither releases the first one's claim nor clears its pointer.
    mIsRegistered = eng::claimSingleton(*this, eng::DuplicatePolicy::DestroyAtEndOfFrame);
    if (mIsRegistered) myInstance = this;
}

void SoundManager::onDestroy() {
    if (!mIsRegistered) return;
    eng::releaseSingleton(*this);
    if (myInstance == this) myInstance = nullptr;
    mIsRegistered = false;
}

bool SoundManager::isSoundOn() const {
    // Read at every call: switching the sound off on the title screen silences the next effect.
    return world().preferences().getInt(kSoundSettingKey, 1) == 1;
}

void SoundManager::playSfx(std::int32_t index) {
    const bool on = isSoundOn();
    eng::Log::info(std::string("playSfx: ") + (on ? "True" : "False"));
    if (!on) return;
    // An index outside the list is dropped silently: with the six default clips, 0 to 5 pass while
    // 6 or -1 plays nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= mSFX.size()) return;
    const eng::AudioClip& clip = mSFX[static_cast<std::size_t>(index)];
    if (clip.name.empty()) return;
    world().audio().playOneShot(clip);
}

void SoundManager::playBG(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= mBGClips.size()) return;
    const eng::AudioClip& clip = mBGClips[static_cast<std::size_t>(index)];
    if (clip.name.empty()) return;
    eng::AudioOutput& audio = world().audio();
    if (!isSoundOn()) {
        // Volume 0 silences a loop already running, and the new clip is not started, so it needs
        // another playBG call once the setting is on again.
        audio.setVolume(0.0f);
        return;
    }
    audio.setVolume(0.4f);
    audio.playLoop(clip);
}

void SoundManager::stopBGSound() {
    world().audio().stop();
}

void SoundManager::mute() {
    // The loop itself is not stopped, so unMute lets it be heard again, which it could not do
    // after stopBGSound.
    world().audio().setVolume(0.0f);
}

void SoundManager::unMute() {
    world().audio().setVolume(1.0f);
}

std::vector<eng::AudioClip> defaultSoundEffects() {
    std::vector<eng::AudioClip> clips;
    for (int i = 0; i < 6; ++i) clips.push_back({"sfx" + std::to_string(i)});
    return clips;
}

std::vector<eng::AudioClip> defaultMusicClips() {
    return {{"bg0"}};
}

eng::Node& createSoundManagerNode(eng::World& world) {
    eng::Node& node = world.createNode("SoundManager");
    SoundManager& manager = node.addComponent<SoundManager>();
    manager.mSFX = defaultSoundEffects();
    manager.mBGClips = defaultMusicClips();
    return node;
}
