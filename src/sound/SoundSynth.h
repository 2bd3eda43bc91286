// The game's sounds, synthesised: 16-bit stereo PCM at 44.1 kHz for each clip name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng::sound {

constexpr int kSampleRate = 44100;

// Interleaved stereo samples of the named clip ("sfx0".."sfx5", "click", "bg0"); empty if unknown.
std::vector<std::int16_t> synthesizeClip(const std::string& name);
const std::vector<std::string>& clipNames();

}  // namespace eng::sound
