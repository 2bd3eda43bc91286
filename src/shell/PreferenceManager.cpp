// Typed access to the user's settings, and the preparation of the store on the first launch.
#include "shell/PreferenceManager.h"

#include <charconv>
#include <utility>
#include <variant>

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

void writeValue(eng::PreferenceStore& prefs, const char* key, std::int32_t value) {
    prefs.setInt(key, value);
}
void writeValue(eng::PreferenceStore& prefs, const char* key, float value) {
    prefs.setFloat(key, value);
}
void writeValue(eng::PreferenceStore& prefs, const char* key, const std::string& value) {
    prefs.setString(key, value);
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
    // The stored forms of the first-launch values, marker first: what the properties write.
    static const std::pair<const char*, eng::PreferenceValue> kFirstLaunch[] = {
        {KEY_FIRST_LAUNCH_MARKER, std::int32_t{0}},
        {KEY_COINS, std::string("1000")},
        {KEY_IS_SOUND_ENABLED, std::int32_t{1}},
        {KEY_AUDIO_VOLUME, 0.75f},
        {KEY_SFX_VOLUME, 1.0f},
        {KEY_BG_THEME, std::int32_t{2}},
        {KEY_GAME_TYPE, std::int32_t{1}},
        {KEY_PLAYER_NAME, std::string("GUEST")},
        {KEY_SHOW_TUTORIAL, std::int32_t{1}},
        {KEY_ADS_ENABLED, std::int32_t{1}},
    };
    eng::PreferenceStore& prefs = store();
    // With the marker, only keys that an interrupted first launch did not write are filled in.
    const bool firstLaunch = !prefs.hasKey(KEY_FIRST_LAUNCH_MARKER);
    if (firstLaunch) prefs.deleteAll();
    bool wrote = firstLaunch;
    for (const auto& [key, value] : kFirstLaunch) {
        if (prefs.hasKey(key)) continue;
        std::visit([&, key = key](const auto& v) { writeValue(prefs, key, v); }, value);
        wrote = true;
    }
    // One save for all of them: a kill leaves either the old file or every key.
    if (wrote) prefs.save();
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
        eng::Log::error(
            "coins: " + eng::quoteForLog(text) + " is not a 64-bit decimal number; reading 0",
            eng::LogAudience::User);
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
