// The player's choices on the settings screen. Each read goes to the store and each change is
// saved at once; none is written on the first launch, so an absent key reads as the default,
// which is how the game has always played.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ai/Level.h"
#include "platform/PreferenceStore.h"
#include "rules/TableRules.h"

namespace settings {

enum class Speed : std::int32_t { Slow, Normal, Fast, VeryFast };
inline constexpr std::array<Speed, 4> kSpeeds{Speed::Slow, Speed::Normal, Speed::Fast,
                                              Speed::VeryFast};

// Keys (integers unless noted). The sound on/off switch is the title's "isSoundEnabled".
inline constexpr const char* kSoundKey = "isSoundEnabled";
inline constexpr const char* kVolumeKey = "soundVolume";           // float 0..1, absent = 1
inline constexpr const char* kSpeedKey = "gameSpeed";              // 0..3 as Speed, absent = Normal
inline constexpr const char* kTapToPlayKey = "tapToPlay";          // flag, absent = drag to play
inline constexpr const char* kKeepLastTrickKey = "keepLastTrick";  // flag, absent = off
inline constexpr const char* kSortByRankKey = "sortByRank";        // flag, absent = off
inline constexpr const char* kLevelKey =
    "computerLevel";  // text classic|good|strong, absent = classic
// Text as rules::describe writes it, absent = original. Written only when the player chooses:
// its absence is what makes the first Play ask "How do you play?".
inline constexpr const char* kTableRulesKey = "tableRules";

// How much longer (above 1) or shorter every table delay and card motion is.
double durationFactor(Speed speed);
std::string speedName(Speed speed);  // "Slow", "Normal", "Fast", "Very fast"
// How a level is shown to the player: "Classic", "Good", "Strong".
std::string levelTitle(ai::Level level);
// A level stored by name shown the same way; a name this build does not know, as it is.
std::string levelTitle(const std::string& name);
// How a rule set is shown to the player: "Original", "Common", or the options that differ
// from the original as the rules page names them ("Pass is final, Pair").
std::string rulesTitle(const rules::TableRules& rules);
// A rule set stored by name shown the same way; a name this build cannot read, as it is.
std::string rulesTitle(const std::string& name);

Speed speed(const eng::PreferenceStore& store);
void setSpeed(eng::PreferenceStore& store, Speed speed);
bool soundOn(const eng::PreferenceStore& store);
void setSoundOn(eng::PreferenceStore& store, bool on);
float volume(const eng::PreferenceStore& store);
void setVolume(eng::PreferenceStore& store, float volume);
bool tapToPlay(const eng::PreferenceStore& store);
void setTapToPlay(eng::PreferenceStore& store, bool on);
bool keepLastTrick(const eng::PreferenceStore& store);
void setKeepLastTrick(eng::PreferenceStore& store, bool on);
// The level of the computer seats (and of a hint for the user's seat).
ai::Level computerLevel(const eng::PreferenceStore& store);
void setComputerLevel(eng::PreferenceStore& store, ai::Level level);
// The rules a new match is played under; a value this build cannot read plays the original
// rules (with one log line per unreadable value).
rules::TableRules tableRules(const eng::PreferenceStore& store);
void setTableRules(eng::PreferenceStore& store, const rules::TableRules& rules);
bool hasTableRulesChoice(const eng::PreferenceStore& store);
bool sortByRank(const eng::PreferenceStore& store);
void setSortByRank(eng::PreferenceStore& store, bool on);

}  // namespace settings
