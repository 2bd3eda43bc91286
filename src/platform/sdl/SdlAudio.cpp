// Chunks point at our own synthesised PCM, so they stay valid while the device is closed.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>

#include "platform/Log.h"
#include "sound/SoundSynth.h"

namespace eng::sdl {

namespace {
constexpr int kChannels = 16;
// Mix_ReserveChannels(1) keeps channel 0 out of the search that Mix_PlayChannel(-1) makes, so a
// one-shot cannot displace the loop.
constexpr int kMusicChannel = 0;  // reserved: one-shots never take it
constexpr double kCloseAfterQuiet = 3.0;

double realNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
    // Closing halts every channel first, so none is still playing a chunk when it is freed.
    closeDevice();
    for (auto& [name, clip] : mClips)
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::ensureOpen() {
    if (mOpen) return true;
    // A failure is remembered, so later sounds neither retry the device nor log again.
    if (mFailed) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(
            std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent",
            LogAudience::User);
        mFailed = true;
        return false;
    }
    if (Mix_OpenAudio(sound::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::error(
            std::string("audio: no audio device (") + Mix_GetError() + "); the game runs silent",
            LogAudience::User);
        mFailed = true;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);
    mOpen = true;
    // Opening sets up new channels at the mixer's default volume, so a volume chosen while the
    // device was closed is applied here.
    applyVolume();
    return true;
}

void SdlAudio::closeDevice() {
    if (!mOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    mOpen = false;
    mLooping = false;
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
    auto it = mClips.find(name);
    if (it == mClips.end()) {
        Clip clip;
        clip.pcm = sound::synthesizeClip(name);
        // The samples are interleaved stereo, hence the halving: at a rate of 48000, 96000 values
        // would last one second.
        clip.seconds = double(clip.pcm.size()) / 2.0 / sound::kSampleRate;
        if (clip.pcm.empty()) {
            if (mUnknown.insert(name).second) Log::error("audio: no clip named \"" + name + "\"");
            return nullptr;
        }
        it = mClips.emplace(name, std::move(clip)).first;
    }
    Clip& c = it->second;
    // SDL_mixer's quick load refers to the samples without copying them, so the clip's pcm must
    // not be resized or freed while its chunk exists.
    if (!c.chunk)
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                    Uint32(c.pcm.size() * sizeof(std::int16_t)));
    return c.chunk;
}

void SdlAudio::playOneShot(const AudioClip& clip) {
    if (!ensureOpen()) return;
    Mix_Chunk* c = chunk(clip.name);
    if (!c) return;
    Mix_PlayChannel(-1, c, 0);
    double end = realNow() + mClips[clip.name].seconds;
    // The later end is kept: a 2 s clip begun at 10 and a 0.5 s clip begun at 11 leave 12.
    mQuietFrom = std::max(mQuietFrom, end);
}

void SdlAudio::playLoop(const AudioClip& clip) {
    if (!ensureOpen()) return;
    Mix_Chunk* c = chunk(clip.name);
    if (!c) return;
    Mix_PlayChannel(kMusicChannel, c, -1);
    mLooping = true;
}

void SdlAudio::stop() {
    if (!mOpen) return;
    Mix_HaltChannel(-1);
    mLooping = false;
    mQuietFrom = realNow();
}

void SdlAudio::setVolume(float volume) {
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void SdlAudio::applyVolume() {
    if (mOpen) Mix_Volume(-1, int(mVolume * MIX_MAX_VOLUME + 0.5f));
}

std::optional<double> SdlAudio::poll() {
    // A loop has no end to wait for, so the device stays open until stop clears mLooping.
    if (!mOpen || mLooping) return std::nullopt;
    double real = realNow();
    if (Mix_Playing(-1) > 0 || real < mQuietFrom + kCloseAfterQuiet) {
        // Returns the seconds left before closing is due: with quiet from 12, a poll at 13 gives
        // 2. The floor of 0.05 covers a channel still playing past that time, when the difference
        // is zero or negative.
        return std::max(0.05, mQuietFrom + kCloseAfterQuiet - real);
    }
    closeDevice();
    return std::nullopt;
}

}  // namespace eng::sdl
