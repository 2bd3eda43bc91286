// Typed access to the user's settings, and the preparation of the store on the first launch.
#include "shell/PreferenceManager.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/World.h"

namespace {

eng::PreferenceStore& store() {
    return eng::World::current().preferences();
}

// A flag is on only when the stored integer is exactly 1.
bool readFlag(const char* key, std::int32_t absent) {
    return store().getInt(key, absent) == 1;
}

void writeInt(const char* key, std::int32_t value) {
    store().setInt(key, value);
    store().save();
}

}  // namespace

void PreferenceManager::awake() {
    SetupGamePreferenceOnFirstLaunch();
}

void PreferenceManager::SetupGamePreferenceOnFirstLaunch() {
    eng::PreferenceStore& prefs = store();
    if (prefs.hasKey(KEY_FIRST_LAUNCH_MARKER)) return;
    prefs.deleteAll();
    prefs.save();
    prefs.setInt(KEY_FIRST_LAUNCH_MARKER, 0);
    setCoins(1000);
    setIsSoundEnabled(true);
    setAudioVolume(0.75f);
    setSfxVolume(1.0f);
    setBgTheme(2);
    setGameType(1);
    setPlayerName("GUEST");
    setShowTutorial(true);
    setAdsEnabled(true);
    prefs.save();
}

bool PreferenceManager::isSoundEnabled() {
    return readFlag(KEY_IS_SOUND_ENABLED, 1);
}
void PreferenceManager::setIsSoundEnabled(bool value) {
    writeInt(KEY_IS_SOUND_ENABLED, value ? 1 : 0);
}

std::int32_t PreferenceManager::gameType() {
    return store().getInt(KEY_GAME_TYPE, 1);
}
void PreferenceManager::setGameType(std::int32_t value) {
    writeInt(KEY_GAME_TYPE, value);
}

std::int32_t PreferenceManager::bgTheme() {
    return store().getInt(KEY_BG_THEME, 2);
}
void PreferenceManager::setBgTheme(std::int32_t value) {
    writeInt(KEY_BG_THEME, value);
}

bool PreferenceManager::showTutorial() {
    return readFlag(KEY_SHOW_TUTORIAL, 0);
}
void PreferenceManager::setShowTutorial(bool value) {
    writeInt(KEY_SHOW_TUTORIAL, value ? 1 : 0);
}

bool PreferenceManager::adsEnabled() {
    return readFlag(KEY_ADS_ENABLED, 0);
}
void PreferenceManager::setAdsEnabled(bool value) {
    writeInt(KEY_ADS_ENABLED, value ? 1 : 0);
}

float PreferenceManager::sfxVolume() {
    return store().getFloat(KEY_SFX_VOLUME, 0.0f);
}
void PreferenceManager::setSfxVolume(float value) {
    store().setFloat(KEY_SFX_VOLUME, value);
    store().save();
}

float PreferenceManager::audioVolume() {
    return store().getFloat(KEY_AUDIO_VOLUME, 0.0f);
}
void PreferenceManager::setAudioVolume(float value) {
    store().setFloat(KEY_AUDIO_VOLUME, value);
    store().save();
}

std::int64_t PreferenceManager::coins() {
    const std::string text = store().getString(KEY_COINS, "");
    if (text.empty()) return 0;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end) {
        // A hand-edited or foreign store must not bring the game down.
        eng::Log::error("coins: \"" + text + "\" is not a 64-bit decimal number; reading 0");
        return 0;
    }
    return value;
}
void PreferenceManager::setCoins(std::int64_t value) {
    store().setString(KEY_COINS, std::to_string(value < 0 ? 0 : value));
    store().save();
}

std::string PreferenceManager::playerName() {
    return store().getString(KEY_PLAYER_NAME, "");
}
void PreferenceManager::setPlayerName(const std::string& value) {
    store().setString(KEY_PLAYER_NAME, value);
    store().save();
}
